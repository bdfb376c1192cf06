/*
 * Implements the two-component vector functions that need a square root, Mathf or text formatting.
 * Normalising, stepping, angles, length clamping, damping and equality forward to templates in
 * vectorops, so a change to those rules belongs there and reaches the other vector types too.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <limits>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {
// The order fixes which member each index selects, and the array length is the bound that
// Component checks.
constexpr float Vector2::* kComponents[] = {&Vector2::x, &Vector2::y};
constexpr const char* kBadIndex = "Invalid Vector2 index!";
}  // namespace

Vector2 Vector2::positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
Vector2 Vector2::negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

float& Vector2::operator[](int index) { return vectorops::Component(*this, index, kComponents, kBadIndex); }
// Casting const away reuses the checked lookup; the value is returned by copy, so nothing is
// written through it.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const { return vectorops::Normalized(*this); }

std::string Vector2::ToString() const {
    return "(" + mathtext::Fixed(x, 2) + ", " + mathtext::Fixed(y, 2) + ")";
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return vectorops::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) { return vectorops::Angle(from, to); }

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z part of the 3D cross product. From (1, 0) to (0, 1) it is 1 * 1 -
    // 0 * 0 = 1, giving +90; swapping the arguments gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Mirrors correctly only for a unit normal, which is not normalised here. For (1, -1) against
    // (0, 1) the dot product is -1, so (0, 2) is added and the result is (1, 1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return vectorops::ClampMagnitude(v, maxLength);
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return vectorops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool operator==(const Vector2& a, const Vector2& b) { return vectorops::Equal(a, b); }

}  // namespace engine
