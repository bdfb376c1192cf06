/*
 * Implements a plane as a unit normal and an offset, with the point-based constructors funnelling
 * through SetNormalAndPosition. The side, closest-point and distance queries rest on one signed
 * distance, and Raycast solves the same equation along a ray.
 */
#include "engine/math/Plane.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, float distance)
    : m_normal(inNormal.normalized()), m_distance(distance) {}

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    m_normal = inNormal.normalized();
    // Uses the normal just stored, not inNormal, so the offset is in world units: normal (0, 2, 0)
    // through (5, 3, 1) gives distance -3.
    m_distance = -Vector3::Dot(m_normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    SetNormalAndPosition(Vector3::Cross(b - a, c - a), a);
}

float Plane::GetDistanceToPoint(const Vector3& point) const {
    return Vector3::Dot(m_normal, point) + m_distance;
}

bool Plane::GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
    float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
    // A point exactly on the plane counts with the negative side, matching GetSide.
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - m_normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction(), m_normal);
    float toPlane = -Vector3::Dot(ray.origin(), m_normal) - m_distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // The sign of along is not tested, so hits from either side count; an origin on the plane
    // gives 0 and returns false.
    enter = toPlane / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const {
    return "(normal:" + m_normal.ToString() + ", distance:" + mathtext::Fixed(m_distance, 2) + ")";
}

}  // namespace engine
