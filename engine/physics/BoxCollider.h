/*
 * Holds a box's centre and size in local space and derives its world form on demand for the
 * queries that Collider declares. The setters just store values, with no cached shape to refresh.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; }

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    bool CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const override;
    bool CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                    shape::Hit& hit) const override;
    Vector3 SupportPoint(const Vector3& direction) const override;

private:
    // The box with scale already applied: halfExtents are world lengths along the rotated axes,
    // not along the world's.
    struct WorldBox {
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;
    };
    WorldBox World() const;

    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
