/*
 * Answers bounds, nearest-point, cast and support queries for an oriented box. Each query first
 * builds the world box from the current pose and then works on that, or hands it to the shape
 * functions. Nothing is cached, so a moved object or a changed size shows in the next query.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

BoxCollider::WorldBox BoxCollider::World() const {
    const Pose pose = WorldPose();
    // Abs keeps the half extents non-negative under mirrored scales: a size of 1 with scale -2
    // gives 1.
    return {pose.Apply(center_), pose.rotation, Abs(Vector3::Scale(pose.scale, size_)) * 0.5f};
}

Bounds BoxCollider::bounds() const {
    const WorldBox box = World();
    const Vector3 axes[3] = {box.rotation * Vector3::right(), box.rotation * Vector3::up(),
                             box.rotation * Vector3::forward()};
    // Each world extent sums the box axes' shares. A box with half extents 1 turned 45° about y
    // reaches 0.71 + 0.71 = 1.41 along x.
    const Vector3 extents = Abs(axes[0]) * box.halfExtents.x + Abs(axes[1]) * box.halfExtents.y +
                            Abs(axes[2]) * box.halfExtents.z;
    return Bounds(box.center, extents * 2.0f);
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const WorldBox box = World();
    return shape::ClosestOnBox(position, box.center, box.rotation, box.halfExtents);
}

bool BoxCollider::CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const {
    const WorldBox box = World();
    return shape::RayBox(origin, dir, box.center, box.rotation, box.halfExtents, maxDistance, hit);
}

bool BoxCollider::CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                             shape::Hit& hit) const {
    const WorldBox box = World();
    return shape::SphereCastBox(origin, dir, radius, box.center, box.rotation, box.halfExtents, maxDistance, hit);
}

Vector3 BoxCollider::SupportPoint(const Vector3& direction) const {
    const WorldBox box = World();
    // In the box's own frame the farthest corner follows from the signs alone; a zero component
    // takes the positive side.
    const Vector3 local = Quaternion::Inverse(box.rotation) * direction;
    const Vector3 corner{local.x >= 0.0f ? box.halfExtents.x : -box.halfExtents.x,
                         local.y >= 0.0f ? box.halfExtents.y : -box.halfExtents.y,
                         local.z >= 0.0f ? box.halfExtents.z : -box.halfExtents.z};
    return box.center + box.rotation * corner;
}

}  // namespace engine
