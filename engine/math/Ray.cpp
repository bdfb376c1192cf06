/*
 * Builds rays with a normalised direction and formats both parts as text.
 */
#include "engine/math/Ray.h"

namespace engine {

Ray::Ray(const Vector3& origin, const Vector3& direction)
    : m_origin(origin), m_direction(direction.normalized()) {}

std::string Ray::ToString() const {
    return "Origin: " + m_origin.ToString() + ", Dir: " + m_direction.ToString();
}

}  // namespace engine
