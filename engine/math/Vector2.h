/*
 * Defines a two-float value type and its arithmetic. Simple component work is inline here, while
 * functions that need a square root or the shared vector rules are only declared. Members such as
 * Normalize, Set and the compound operators change the vector in place; normalized and the binary
 * operators return a new one.
 */
#pragma once

#include <string>

namespace engine {

// Default construction gives (0, 0), which the shared templates rely on when they return V{} as
// the zero vector.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static Vector2 positiveInfinity();
    static Vector2 negativeInfinity();

    // Throws std::out_of_range outside 0..1.
    float& operator[](int index);
    // Returns a copy, so a const vector cannot be changed through its index.
    float operator[](int index) const;
    void Set(float newX, float newY) { x = newX; y = newY; }

    float magnitude() const;
    // Needs no square root, which makes it the cheaper choice for comparing lengths, provided the
    // other side is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;  // zero when the magnitude is 1e-5 or less
    // A vector too short to normalise becomes zero, so unit length is not guaranteed afterwards.
    void Normalize() { *this = normalized(); }
    void Scale(const Vector2& s) { x *= s.x; y *= s.y; }
    std::string ToString() const;  // "(x.xx, y.yy)"

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // Values of t outside 0..1 extrapolate: from (0, 0) to (2, 0), t 1.5 gives (3, 0), where Lerp
    // stops at (2, 0).
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Lands exactly on target once it is within maxDistanceDelta. A negative delta moves away from
    // target instead, unless the two points already coincide.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta);
    static float Angle(const Vector2& from, const Vector2& to);  // degrees, 0..180
    static float SignedAngle(const Vector2& from, const Vector2& to);  // counter-clockwise > 0
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    // currentVelocity is read and rewritten on each call; pass the same variable from step to step
    // to keep the motion continuous.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                              Vector2& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component; the scalar product is Dot.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Approximate, like the engine: squared distance below ~1e-10.
    friend bool operator==(const Vector2& a, const Vector2& b);
    // The exact negation of ==, so it shares that tolerance.
    friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

}  // namespace engine
