#pragma once

// Rules shared by Vector2, Vector3 and Vector4, written once over any of them.

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine::vectorops {

// The engine's threshold for vector equality.
constexpr float kEqualSqrDistance = 9.99999944e-11f;
constexpr float kNormalizeMagnitude = 1e-5f;

template <class V>
V Normalized(const V& v) {
    float magnitude = std::sqrt(v.sqrMagnitude());
    return magnitude > kNormalizeMagnitude ? v / magnitude : V{};
}

template <class V>
bool Equal(const V& a, const V& b) {
    return (a - b).sqrMagnitude() < kEqualSqrDistance;
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return Normalized(v) * maxLength;
    return v;
}

// Degrees in 0..180; 0 when either vector is ~zero.
template <class V>
float Angle(const V& from, const V& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float dot = V::Dot(from, to) / denominator;
    dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
    return std::acos(dot) * (180.0f / 3.14159265358979f);
}

// Indexed access through a table of member pointers, e.g. {&Vector3::x, &Vector3::y, ...}.
template <class V, std::size_t N>
float& Component(V& v, int index, float V::*const (&members)[N], const char* message) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) throw std::out_of_range(message);
    return v.*members[index];
}

// The spring constants shared by every SmoothDamp: omega and the exp(-omega * dt)
// approximation, after the smooth time is kept above 0.0001.
struct Damping {
    float smoothTime;
    float omega;
    float exp;
};

inline Damping MakeDamping(float smoothTime, float deltaTime) {
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// SmoothDamp over a whole vector: the change is limited by length and the overshoot test uses
// the dot product, so the vector never passes the target along its path.
template <class V>
V SmoothDamp(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
             float deltaTime) {
    auto [time, omega, exp] = MakeDamping(smoothTime, deltaTime);
    V change = current - target;
    V originalTo = target;
    float maxChange = maxSpeed * time;
    float sqrChange = change.sqrMagnitude();
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;
    V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = V{};  // as in Mathf::SmoothDamp: no NaN on a zero step
    }
    return output;
}

// Any unit vector perpendicular to the unit vector v.
inline Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 axis = Vector3::Cross(v, Vector3::right());
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::up());
    return axis.normalized();
}

}  // namespace engine::vectorops
