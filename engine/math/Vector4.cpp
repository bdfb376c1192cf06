/*
 * Implements the four-component vector functions that need a square root, Mathf or text
 * formatting. All four components take part equally, w included, and the rules common to the
 * vector types are forwarded to vectorops.
 */
#include "engine/math/Vector4.h"

#include <cmath>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {
// Places w at index 3; the array length is the limit Component enforces.
constexpr float Vector4::* kComponents[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
constexpr const char* kBadIndex = "Invalid Vector4 index!";
}  // namespace

Vector4 Vector4::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}
Vector4 Vector4::negativeInfinity() { return -positiveInfinity(); }

float& Vector4::operator[](int index) { return vectorops::Component(*this, index, kComponents, kBadIndex); }
// The cast only reaches the shared bounds check, and the float is returned by value.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector4 Vector4::normalized() const { return vectorops::Normalized(*this); }

std::string Vector4::ToString() const {
    return "(" + mathtext::Fixed(x, 2) + ", " + mathtext::Fixed(y, 2) + ", " +
           mathtext::Fixed(z, 2) + ", " + mathtext::Fixed(w, 2) + ")";
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    // Clamping keeps the result between a and b: t -0.5 gives a and t 2 gives b.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return vectorops::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqrMag = Dot(b, b);
    // Projecting onto a near-zero vector would divide by almost nothing, so it gives zero.
    if (sqrMag < Mathf::Epsilon) return zero();
    // b may have any usable length, because the division cancels it: doubling b doubles the dot
    // product and the factor outside, and quadruples sqrMag.
    return b * (Dot(a, b) / sqrMag);
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

// An infinite component makes this false even against the same vector, since infinity minus
// infinity is NaN.
bool operator==(const Vector4& a, const Vector4& b) { return vectorops::Equal(a, b); }

}  // namespace engine
