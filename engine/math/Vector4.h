/*
 * Defines a four-float value type that converts implicitly to and from Vector2 and Vector3.
 * Widening fills the absent components with zero and narrowing drops the extra ones, so a round
 * trip through a smaller type loses data. Lengths, dot products and equality count w like any
 * other component. Arithmetic is inline, and functions that rely on Mathf or the shared templates
 * are only declared.
 */
#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Defaults to all zeros, including w.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0 rather than 1, so a caller who wants a homogeneous point must pass w explicitly.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Implicit both ways, as game code expects (missing components are 0).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // w is simply dropped, without a perspective divide: (2, 4, 6, 2) becomes (2, 4, 6), not (1,
    // 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static Vector4 positiveInfinity();
    static Vector4 negativeInfinity();

    // Throws std::out_of_range outside 0..3.
    float& operator[](int index);
    // Gives a copy, so assignment through an index works only on a non-const vector.
    float operator[](int index) const;
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    float magnitude() const;
    // Includes w, so (0, 3, 0, 4) yields 25 and a magnitude of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const;  // zero when the magnitude is 1e-5 or less
    // Divides w along with the rest, and sets the whole vector to zero when it is too short.
    void Normalize() { *this = normalized(); }
    // Changes this vector in place; the static overload returns the product instead.
    void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }
    std::string ToString() const;  // "(x.xx, y.yy, z.zz, w.ww)"

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // With t outside 0..1 the result lies on the line beyond a or b.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    // The distance is measured across all four components, so a difference in w uses up part of
    // maxDistanceDelta.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta);
    // The part of a that lies along b, or zero when b is nearly zero.
    static Vector4 Project(const Vector4& a, const Vector4& b);
    // Chosen separately for each component, so the result can mix values from both inputs.
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);

    Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    // There is no check on d, so dividing by zero yields infinite or NaN components.
    Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Approximate, like the engine: squared distance below ~1e-10.
    friend bool operator==(const Vector4& a, const Vector4& b);
    // Follows the tolerance of ==, so vectors that differ only by rounding near zero count as
    // equal.
    friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

}  // namespace engine
