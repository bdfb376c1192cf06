/*
 * Treats a capsule as a world-space segment with a radius, built anew from the pose for each
 * query. Nearest-point, cast and support queries then reduce to work on that segment.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError(base::Format("CapsuleCollider direction must be 0, 1 or 2, not {0}", direction), this);
        return;
    }
    // Must stay within 0..2, because World() uses it to index the scale and to pick the axis.
    direction_ = direction;
}

CapsuleCollider::WorldCapsule CapsuleCollider::World() const {
    const Pose pose = WorldPose();
    const Vector3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    const int axis = direction_;
    const float crossScale = Mathf::Max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::fabs(radius_) * crossScale;
    // The caps are taken off the length: height 2 and radius 0.5 leave 0.5 on either side of the
    // centre. A height of 0.5 would give -0.25, which clamps to 0 and makes a sphere.
    const float half = Mathf::Max(std::fabs(height_) * s[axis] * 0.5f - radius, 0.0f);
    const Vector3 c = pose.Apply(center_);
    const Vector3 along = pose.Axis(axis) * half;
    return {c - along, c + along, radius};
}

Bounds CapsuleCollider::bounds() const {
    const WorldCapsule cap = World();
    Bounds b(cap.a, Vector3::zero());
    b.Encapsulate(cap.b);
    // Expand takes the growth in full size, so two radii add one on each side.
    b.Expand(2.0f * cap.radius);
    return b;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    const WorldCapsule cap = World();
    const Vector3 axisPoint = shape::ClosestOnSegment(position, cap.a, cap.b);
    const Vector3 offset = position - axisPoint;
    // This also catches a point on the axis, so the offset normalised below is not zero.
    if (offset.sqrMagnitude() <= cap.radius * cap.radius) return position;
    return axisPoint + offset.normalized() * cap.radius;
}

bool CapsuleCollider::CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const {
    const WorldCapsule cap = World();
    return shape::RayCapsule(origin, dir, cap.a, cap.b, cap.radius, maxDistance, hit);
}

bool CapsuleCollider::CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                                 shape::Hit& hit) const {
    const WorldCapsule cap = World();
    // Sweeping a sphere against a capsule equals casting its centre against a capsule thicker by
    // the sphere's radius.
    return shape::RayCapsule(origin, dir, cap.a, cap.b, cap.radius + radius, maxDistance, hit);
}

Vector3 CapsuleCollider::SupportPoint(const Vector3& direction) const {
    const WorldCapsule cap = World();
    const Vector3 end = Vector3::Dot(cap.b - cap.a, direction) >= 0.0f ? cap.b : cap.a;
    return end + direction.normalized() * cap.radius;
}

}  // namespace engine
