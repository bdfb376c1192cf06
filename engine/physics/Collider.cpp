/*
 * Ties a collider to the physics registry for its lifetime and supplies what the shapes share:
 * pose, liveness, body lookup and the public ray test. The shapes themselves come in through
 * CastRay and ClosestPoint.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

// The derived shape is not yet constructed here, and is already gone in the destructor, so its
// virtual methods cannot be reached while it is being added or removed.
Collider::Collider() { PhysicsWorld::Add(this); }

Collider::~Collider() { PhysicsWorld::Remove(this); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

bool Collider::isLive() const { return PhysicsWorld::IsLive(*this, enabled_); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    shape::Hit hit;
    // A miss leaves hitInfo as it was.
    if (!CastRay(ray.origin(), ray.direction(), maxDistance, hit)) return false;
    hitInfo.point = ray.GetPoint(hit.distance);
    hitInfo.normal = hit.normal;
    hitInfo.distance = hit.distance;
    hitInfo.collider = const_cast<Collider*>(this);
    return true;
}

Collider* Collider::FromMessage(const std::any& arg) {
    // The stored type must be exactly Collider*; an any holding a BoxCollider* gives null.
    if (const auto* c = std::any_cast<Collider*>(&arg)) return *c;
    return nullptr;
}

bool Collider::OverlapsSphere(const Vector3& center, float radius) const {
    // A centre inside a solid shape is its own closest point, so the distance is 0 and the test
    // passes.
    return (ClosestPoint(center) - center).sqrMagnitude() <= radius * radius;
}

Collider::Pose Collider::WorldPose() const {
    const Transform* t = transform();
    if (t == nullptr) return {};
    return Pose{t->position(), t->rotation(), t->lossyScale()};
}

}  // namespace engine
