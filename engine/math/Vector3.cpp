/*
 * Implements the three-component vector, including the direction work that needs 3D: cross
 * products, spherical interpolation, turning and projection. Slerp clamps t and hands over to
 * SlerpUnclamped, which RotateTowards also calls with the share of the angle it may cover.
 * Operations that do not depend on the number of components forward to vectorops.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {
// Index 0, 1 and 2 follow this order, and the array length sets the range that Component accepts.
constexpr float Vector3::* kComponents[] = {&Vector3::x, &Vector3::y, &Vector3::z};
constexpr const char* kBadIndex = "Invalid Vector3 index!";
}  // namespace

Vector3 Vector3::positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
Vector3 Vector3::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float& Vector3::operator[](int index) { return vectorops::Component(*this, index, kComponents, kBadIndex); }
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const { return vectorops::Normalized(*this); }

std::string Vector3::ToString() const {
    return "(" + mathtext::Fixed(x, 2) + ", " + mathtext::Fixed(y, 2) + ", " +
           mathtext::Fixed(z, 2) + ")";
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    // Swapping the operands flips the result: right with up gives (0, 0, 1), which is forward,
    // while up with right gives back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    // A near-zero vector has no usable direction and the divisions below would blow up, so this
    // case is blended linearly.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN.
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(dot);
    float length = lengthA + (lengthB - lengthA) * t;
    // For almost parallel directions the cross product is too small to give a reliable axis, and a
    // normalised linear blend is practically the same.
    if (angle < 1e-5f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
    // Rotate dirA in the plane it spans with dirB (any plane when they are opposite).
    Vector3 axis = Cross(dirA, dirB);
    // The cross product has length sin(angle), so it must be normalised before it can serve as a
    // rotation axis. Opposite directions make it vanish as well, hence the fallback.
    axis = axis.sqrMagnitude() > 1e-12f ? axis.normalized() : vectorops::AnyPerpendicular(dirA);
    float turned = angle * t;
    // Rodrigues' rotation without its term along the axis, which is zero because axis is
    // perpendicular to dirA. From right to up with t 0.5, turned is 45 degrees and the direction
    // is about (0.71, 0.71, 0).
    Vector3 direction = dirA * std::cos(turned) + Cross(axis, dirA) * std::sin(turned);
    return direction * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return vectorops::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target,
                               float maxRadiansDelta, float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude();
    float lengthTarget = target.magnitude();
    // With no direction to turn from or to, only the magnitude limit applies, as a straight step.
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f)
        return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    // The share of the full angle allowed in this call: 90 degrees is about 1.571 radians, so a
    // limit of 0.785 gives t of about 0.5. The zero-angle case avoids a division by zero.
    float t = angle > 0.0f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
    // Unit inputs leave only the turn to the slerp; the length is stepped separately under its own
    // limit.
    Vector3 direction = SlerpUnclamped(current / lengthCurrent, target / lengthTarget, t);
    float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return direction.normalized() * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) { return vectorops::Angle(from, to); }

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    // Avoids dividing by zero. ProjectOnPlane then subtracts nothing and returns v unchanged.
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    return vectorops::ClampMagnitude(v, maxLength);
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return vectorops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool operator==(const Vector3& a, const Vector3& b) { return vectorops::Equal(a, b); }

}  // namespace engine
