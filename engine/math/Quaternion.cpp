/*
 * Builds, combines, interpolates and takes apart rotations held as quaternions. Angles enter and
 * leave in degrees, while the trigonometry works in radians, mostly in double, and is rounded to
 * float at the end. LookRotation turns its directions into a basis for FromBasis and falls back to
 * FromToRotation when no basis can be formed. RotateTowards measures with Angle and steps with
 * SlerpUnclamped, so both must take the short way round. Many results pass through normalized(),
 * which turns a near-zero length into identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

constexpr float kEqualDot = 1.0f - 1e-6f;
constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Degrees in [0, 360), never -0 and never 360 after rounding to float.
float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, hence the shift that turns -10 into 350. A tiny negative
    // such as -1e-9 lands just below 360 in double and rounds to 360.0f, which the last test folds
    // to 0.
    double degrees = std::fmod(radians * kDegPerRad, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

// Rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times the component written as 0.25f * s, so the branch must
    // pick a component that is not near zero. A half turn about up has trace -1 and w = 0; it
    // takes the m11 branch with s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

// The cast shares the switch and its range check; the element is only read and returned by value.
float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

Vector3 Quaternion::eulerAngles() const {
    Quaternion n = normalized();
    double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // Rotation matrix entries of Ry * Rx * Rz that pin the three angles down.
    double sinX = 2.0 * (qw * qx - qy * qz);  // -m12
    double ex, ey, ez;
    // Near the poles both arguments of the atan2 calls in the other branch shrink to zero and
    // their angles turn to noise. This test also keeps a sinX that rounding pushed past 1 away
    // from asin, which would return NaN.
    if (std::fabs(sinX) > 0.999999) {
        // Gimbal lock at x = +-90: only y -+ z is defined; keep it all in y.
        ex = std::copysign(3.14159265358979323846 / 2.0, sinX);
        ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        ez = 0.0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return identity();
    return Scaled(*this, 1.0f / length);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion n = normalized();
    // Rounding in normalized() can leave w a hair outside -1..1, where acos and the square root
    // below would give NaN.
    double w = n.w < -1.0f ? -1.0 : (n.w > 1.0f ? 1.0 : n.w);
    angle = static_cast<float>(2.0 * std::acos(w) * kDegPerRad);
    double s = std::sqrt(1.0 - w * w);
    if (s < 1e-6) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(n.x / s), static_cast<float>(n.y / s),
                   static_cast<float>(n.z / s));
}

std::string Quaternion::ToString() const {
    return "(" + mathtext::Fixed(x, 5) + ", " + mathtext::Fixed(y, 5) + ", " +
           mathtext::Fixed(z, 5) + ", " + mathtext::Fixed(w, 5) + ")";
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    double hx = x * 0.5 / kDegPerRad, hy = y * 0.5 / kDegPerRad, hz = z * 0.5 / kDegPerRad;
    double cx = std::cos(hx), sx = std::sin(hx);
    double cy = std::cos(hy), sy = std::sin(hy);
    double cz = std::cos(hz), sz = std::sin(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz),
            static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz),
            static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    double half = angle * 0.5 / kDegPerRad;
    float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 right = Vector3::Cross(upwards, f);
    // The cross product vanishes when upwards is parallel to f or zero, leaving no right axis to
    // build on.
    if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    right = right.normalized();
    // f and right are perpendicular unit vectors by now, so their cross product needs no
    // normalising of its own.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float dot = Vector3::Dot(a, b);
    if (dot > kEqualDot) return identity();
    // Opposite directions give a zero cross product and 1 + dot near 0, so the half-angle form
    // below would have no axis to work with.
    if (dot < -kEqualDot) return AngleAxis(180.0f, vectorops::AnyPerpendicular(a));
    // Half-angle form: (a x b, 1 + a.b) normalised is the rotation taking a to b.
    Vector3 axis = Vector3::Cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    if (dot < 0.0f) {  // the short way round
        end = Scaled(b, -1.0f);
        dot = -dot;
    }
    // sinTheta tends to zero for close rotations and would blow up the weights; over so small an
    // arc a normalised straight blend is nearly the same.
    if (dot > 0.9995f) return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).normalized();
    double theta = std::acos(static_cast<double>(dot));
    double sinTheta = std::sin(theta);
    // From identity to a 90 degree yaw, theta is 45 degrees. At t = 0.25 wb is sin(11.25) /
    // sin(45) = 0.276, and the result is a 22.5 degree yaw.
    float wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Sum(Scaled(a, wa), Scaled(end, wb)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float lengthSq = Dot(q, q);
    Quaternion conjugate(-q.x, -q.y, -q.z, q.w);
    // Dividing by the squared length makes this a true inverse for non-unit input as well; a zero
    // quaternion skips the division.
    return lengthSq > 0.0f ? Scaled(conjugate, 1.0f / lengthSq) : conjugate;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped. The cap at 1 keeps acos defined
    // after rounding.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The cap stops the step at the target, while a negative maxDegreesDelta gives a negative t
    // and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part; assumes a unit quaternion.
    Vector3 u(q.x, q.y, q.z);
    // Yawing forward by 90 degrees: t is (1.414, 0, 0), t * w adds (1, 0, 0) and u x t adds (0, 0,
    // -1), which together give right.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > kEqualDot;
}

}  // namespace engine
