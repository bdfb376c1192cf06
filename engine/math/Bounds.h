#pragma once

#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box as centre and half-size.
class Bounds {
public:
    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : m_center(center), m_extents(size * 0.5f) {}

    const Vector3& center() const { return m_center; }
    const Vector3& extents() const { return m_extents; }
    Vector3 size() const { return m_extents * 2.0f; }
    Vector3 min() const { return m_center - m_extents; }
    Vector3 max() const { return m_center + m_extents; }
    void SetCenter(const Vector3& center) { m_center = center; }
    void SetExtents(const Vector3& extents) { m_extents = extents; }
    void SetSize(const Vector3& size) { m_extents = size * 0.5f; }
    void SetMin(const Vector3& min) { SetMinMax(min, max()); }
    void SetMax(const Vector3& max) { SetMinMax(min(), max); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grow to include the point / the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grow the size by amount on every axis (half of it on each side).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Faces count as inside.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    bool IntersectRay(const Ray& ray) const;
    // Distance along the ray to the entry point; negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(const Vector3& point) const;  // the point itself when inside
    float SqrDistance(const Vector3& point) const;     // 0 when inside
    std::string ToString() const;  // "Center: (..), Extents: (..)"

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_center == b.m_center && a.m_extents == b.m_extents;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

private:
    Vector3 m_center;
    Vector3 m_extents;
};

}  // namespace engine
