#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z). `height` is
// the whole length, caps included; a height below twice the radius gives a sphere. The radius
// grows with the larger of the two cross axes' scale, the height with the axis' own scale.
class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    int direction() const { return direction_; }
    // Values outside 0..2 are refused (kept as they were).
    void SetDirection(int direction);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    bool CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const override;
    bool CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                    shape::Hit& hit) const override;
    Vector3 SupportPoint(const Vector3& direction) const override;

private:
    struct WorldCapsule {
        Vector3 a, b;  // ends of the inner segment
        float radius;
    };
    WorldCapsule World() const;

    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
