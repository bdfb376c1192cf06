/*
 * Answers bounds, closest-point, cast and support queries for a sphere in world space. Each query
 * first calls World, which works out centre and radius from the current pose, so nothing is cached
 * and a moved transform shows at the next call.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void SphereCollider::World(Vector3& center, float& radius) const {
    const Pose pose = WorldPose();
    center = pose.Apply(center_);
    const float scale = Mathf::Max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    // The absolute values keep the radius non-negative under mirroring: radius 0.5 with scale (1,
    // -3, 2) gives 1.5.
    radius = std::fabs(radius_) * scale;
}

Bounds SphereCollider::bounds() const {
    Vector3 c;
    float r = 0.0f;
    World(c, r);
    return Bounds(c, Vector3::one() * (2.0f * r));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    Vector3 c;
    float r = 0.0f;
    World(c, r);
    const Vector3 offset = position - c;
    // Also catches a zero offset, which has no direction to normalise.
    if (offset.sqrMagnitude() <= r * r) return position;
    return c + offset.normalized() * r;
}

bool SphereCollider::CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const {
    Vector3 c;
    float r = 0.0f;
    World(c, r);
    return shape::RaySphere(origin, dir, c, r, maxDistance, hit);
}

bool SphereCollider::CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                                shape::Hit& hit) const {
    Vector3 c;
    float r = 0.0f;
    World(c, r);
    // Sweeping one sphere against another equals casting a ray at a sphere with both radii added.
    return shape::RaySphere(origin, dir, c, r + radius, maxDistance, hit);
}

Vector3 SphereCollider::SupportPoint(const Vector3& direction) const {
    Vector3 c;
    float r = 0.0f;
    World(c, r);
    return c + direction.normalized() * r;
}

}  // namespace engine
