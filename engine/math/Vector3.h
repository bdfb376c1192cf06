/*
 * Defines a three-float value type for positions, directions and scales, with implicit conversion
 * to and from Vector2. Component arithmetic is inline; interpolation, rotation and the rules
 * shared with the other vector types are only declared here. Functions named Unclamped accept any
 * t, while their plain counterparts limit it to 0..1 first. Angle and SignedAngle work in degrees,
 * but RotateTowards takes its limit in radians.
 */
#pragma once

#include <concepts>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit both ways, as game code expects (z dropped / z = 0). A template so that
    // Vector3(someVector4) picks Vector4's own conversion instead of being ambiguous.
    template <class V>
        requires std::same_as<V, Vector2>
    constexpr Vector3(const V& v) : x(v.x), y(v.y), z(0.0f) {}
    // Being implicit, this lets a Vector3 go wherever a Vector2 is expected, and z is lost without
    // notice.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    // This is +z, and also the direction of a default-constructed Ray.
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static Vector3 positiveInfinity();
    static Vector3 negativeInfinity();

    // Throws std::out_of_range outside 0..2.
    float& operator[](int index);
    // Returns a copy, so writing through an index needs a non-const vector.
    float operator[](int index) const;
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    float magnitude() const;
    // Compare it with a squared limit: a length test against 5 becomes a test against 25, with no
    // square root.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;  // zero when the magnitude is 1e-5 or less
    // Changes this vector, whereas the static overload returns the normalised copy and leaves its
    // argument alone.
    void Normalize() { *this = normalized(); }
    void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }
    std::string ToString() const;  // "(x.xx, y.yy, z.zz)"

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with length |a| |b| sin(angle), so it is zero for parallel
    // vectors. The order of the operands decides its sign.
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Spherical in direction, linear in length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // A t outside 0..1 keeps turning past b, or backwards from a, and extends the length in the
    // same proportion. If either vector is shorter than 1e-6 it falls back to LerpUnclamped.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Never overshoots with a non-negative maxDistanceDelta: from (0, 0, 0) to (3, 4, 0), a delta
    // of 5 or more returns target itself, and a delta of 1 gives (0.6, 0.8, 0).
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // Turns current toward target by at most maxRadiansDelta, changing length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    static float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
    // Angle signed by the side of axis the cross product falls on.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along planeNormal, which may have any non-zero length: (3, 4, 0) with
    // normal (0, 2, 0) leaves (3, 0, 0).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // inNormal must be a unit vector for a true mirror image, because the formula does not divide
    // by its length.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    // Only shortens: a vector within maxLength comes back unchanged.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Taken per component, so Min and Max of two opposite corners give the corners of their
    // bounding box.
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Keep one currentVelocity per smoothed value. It carries the motion between calls and is
    // reset to zero when a step would pass the target.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    // d is not checked; zero gives infinite or NaN components.
    Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    // Only scalar factors are defined, unlike Vector2; use Scale for a component-wise product.
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Approximate, like the engine: squared distance below ~1e-10.
    friend bool operator==(const Vector3& a, const Vector3& b);
    // Negates the approximate ==, so tiny differences do not count as a change.
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

}  // namespace engine
