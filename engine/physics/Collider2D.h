#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace engine {

class Transform;

// Base of the 2D shapes, which live on the XY plane: an object's transform places them through
// its matrix's XY part (so rotation about Z and X/Y scale apply), and its Z position is the
// depth that Physics2D queries may filter on.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset) { offset_ = offset; }
    // Enabled, active in the hierarchy, not destroyed.
    bool isLive() const;

    // World box around the shape; z is the object's depth, with no thickness.
    virtual Bounds bounds() const = 0;
    // True when the world point lies inside or on the edge of the shape.
    virtual bool OverlapPoint(const Vector2& point) const = 0;

protected:
    friend class Physics2D;

    // The XY part of the object's local-to-world matrix: world = m * local + t.
    struct Affine {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        Vector2 t;
        Vector2 Apply(const Vector2& p) const { return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y}; }
        Vector2 ApplyVector(const Vector2& v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
        // False when the plane part is singular (zero scale, or turned edge-on).
        bool Invert(Affine& out) const;
    };
    Affine WorldAffine() const;
    float depth() const;

    // A ray in the plane (unit direction). A ray that starts inside hits at distance 0 with the
    // normal against the ray.
    virtual bool CastRay(const Vector2& origin, const Vector2& dir, float maxDistance, float& distance,
                         Vector2& normal) const = 0;

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector2 offset_ = Vector2::zero();
};

// A rectangle of `size` around `offset`.
class BoxCollider2D : public Collider2D {
public:
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size) { size_ = size; }

    Bounds bounds() const override;
    bool OverlapPoint(const Vector2& point) const override;

protected:
    bool CastRay(const Vector2& origin, const Vector2& dir, float maxDistance, float& distance,
                 Vector2& normal) const override;

private:
    Vector2 half() const;
    Vector2 size_ = Vector2::one();
};

// A circle around `offset`; the radius grows with the larger of the X and Y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    Bounds bounds() const override;
    bool OverlapPoint(const Vector2& point) const override;

protected:
    bool CastRay(const Vector2& origin, const Vector2& dir, float maxDistance, float& distance,
                 Vector2& normal) const override;

private:
    void World(Vector2& center, float& radius) const;
    float radius_ = 0.5f;
};

}  // namespace engine
