#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space). The radius grows with the largest axis of the lossy
// scale, so a sphere stays round under non-uniform scale.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    bool CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const override;
    bool CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                    shape::Hit& hit) const override;
    Vector3 SupportPoint(const Vector3& direction) const override;

private:
    void World(Vector3& center, float& radius) const;

    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace engine
