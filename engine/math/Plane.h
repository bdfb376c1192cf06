#pragma once

#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p with Dot(normal, p) + distance == 0; the normal side is the positive side.
class Plane {
public:
    Plane() = default;
    Plane(const Vector3& inNormal, float distance);            // normal normalised
    Plane(const Vector3& inNormal, const Vector3& inPoint);    // through inPoint
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);  // normal Cross(b - a, c - a)

    const Vector3& normal() const { return m_normal; }
    float distance() const { return m_distance; }
    void SetNormal(const Vector3& normal) { m_normal = normal; }
    void SetDistance(float distance) { m_distance = distance; }
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    Plane flipped() const { return Plane(-m_normal, -m_distance); }
    void Flip() { *this = flipped(); }
    void Translate(const Vector3& translation) { m_distance += Vector3::Dot(m_normal, translation); }

    float GetDistanceToPoint(const Vector3& point) const;  // signed
    bool GetSide(const Vector3& point) const;              // true on the normal side
    bool SameSide(const Vector3& a, const Vector3& b) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // Distance along the ray to the plane. False when parallel (enter = 0) or when the plane
    // lies behind the origin (enter is then the negative distance).
    bool Raycast(const Ray& ray, float& enter) const;
    std::string ToString() const;  // "(normal:(..), distance:d.dd)"

private:
    Vector3 m_normal;
    float m_distance = 0.0f;
};

}  // namespace engine
