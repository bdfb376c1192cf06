/*
 * Represents a half-line as an origin and a direction that the constructor and the setter both
 * normalise, so GetPoint can treat its argument as a distance.
 */
#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// Half-line; the direction is stored normalised.
class Ray {
public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    const Vector3& origin() const { return m_origin; }
    const Vector3& direction() const { return m_direction; }
    void SetOrigin(const Vector3& origin) { m_origin = origin; }
    // A vector of magnitude 1e-5 or less normalises to zero.
    void SetDirection(const Vector3& direction) { m_direction = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }
    std::string ToString() const;  // "Origin: (..), Dir: (..)"

private:
    Vector3 m_origin;
    Vector3 m_direction = Vector3::forward();
};

}  // namespace engine
