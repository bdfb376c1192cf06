#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One ray or sweep contact. Valid for the current call, like every raw engine pointer.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Transform* transform() const;
    // The body the collider belongs to (on its object or an ancestor), if any.
    Rigidbody* rigidbody() const;
};

// Base of the 3D shapes. Shapes follow their object's world position, rotation and lossy
// scale. A collider takes part in queries and triggers while it is enabled, its object is active
// in the hierarchy and it is not destroyed.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The Rigidbody on this object or the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // Enabled, active in the hierarchy, not destroyed.
    bool isLive() const;

    // World-space axis-aligned box around the shape.
    virtual Bounds bounds() const = 0;
    // The point of the shape nearest to `position` (the position itself when inside; a mesh
    // answers with the nearest point of its surface).
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
    // Against this shape alone, whatever its layer, trigger flag or state. A ray that starts
    // inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The other collider carried by an "OnTriggerEnter"/"OnTriggerStay"/"OnTriggerExit"
    // message argument; null for any other argument.
    static Collider* FromMessage(const std::any& arg);

protected:
    friend class Physics;
    friend class PhysicsWorld;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        // A local offset (scaled, rotated, moved) in world space; most shapes sit at their
        // object's origin, which needs no rotation.
        Vector3 Apply(const Vector3& local) const {
            if (local.x == 0.0f && local.y == 0.0f && local.z == 0.0f) return position;
            return position + rotation * Vector3::Scale(scale, local);
        }
        // The rotated unit axis 0 (x), 1 (y) or 2 (z): a column of the rotation, without the
        // general rotation of a vector.
        Vector3 Axis(int axis) const {
            const Quaternion& q = rotation;
            switch (axis) {
                case 0:
                    return {1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
                            2.0f * (q.x * q.z - q.w * q.y)};
                case 1:
                    return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                            2.0f * (q.y * q.z + q.w * q.x)};
                default:
                    return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                            1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
            }
        }
    };
    // The object's world position, rotation and lossy scale (identity when unattached).
    Pose WorldPose() const;

    // Shape tests in world space, unit direction.
    virtual bool CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const = 0;
    virtual bool CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                            shape::Hit& hit) const = 0;
    // Farthest point in a direction, for overlap tests (a mesh counts as its convex hull).
    virtual Vector3 SupportPoint(const Vector3& direction) const = 0;
    // Touching or inside a world sphere; by default through ClosestPoint.
    virtual bool OverlapsSphere(const Vector3& center, float radius) const;

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
