/*
 * Implements 2D boxes and circles in the xy plane, registered with PhysicsWorld from construction
 * to destruction. Box queries carry the point or ray into local space through the inverse of the
 * object's transform, while circle queries work in world space. In both, a ray that starts inside
 * hits at distance 0 with the normal facing back along it.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

Collider2D::Collider2D() { PhysicsWorld::Add(this); }

Collider2D::~Collider2D() { PhysicsWorld::Remove(this); }

bool Collider2D::isLive() const { return PhysicsWorld::IsLive(*this, enabled_); }

bool Collider2D::Affine::Invert(Affine& out) const {
    const float det = m00 * m11 - m01 * m10;
    // A determinant near zero means the shape is flattened to a line or a point. There is no
    // inverse then, and the box queries that need one report a miss.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out.m00 = m11 * inv;
    out.m01 = -m01 * inv;
    out.m10 = -m10 * inv;
    out.m11 = m00 * inv;
    // Must follow the four lines above, since it uses the finished inverse to undo the
    // translation. out must not be this same object, or those lines would read coefficients
    // already overwritten.
    out.t = -out.ApplyVector(t);
    return true;
}

Collider2D::Affine Collider2D::WorldAffine() const {
    const Transform* tr = transform();
    if (tr == nullptr) return {};
    const Matrix4x4& m = tr->localToWorldMatrix();
    Affine a;
    // Keeping just the x and y parts projects a tilted object onto the xy plane.
    a.m00 = m.m00;
    a.m01 = m.m01;
    a.m10 = m.m10;
    a.m11 = m.m11;
    a.t = {m.m03, m.m13};
    return a;
}

float Collider2D::depth() const { return transform() != nullptr ? transform()->position().z : 0.0f; }

// ---- box

Vector2 BoxCollider2D::half() const { return {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f}; }

Bounds BoxCollider2D::bounds() const {
    const Affine a = WorldAffine();
    const Vector2 h = half();
    // Starts at the box's own centre, so the world origin does not slip into the bounds.
    Bounds b(Vector3(a.Apply(offset()).x, a.Apply(offset()).y, depth()), Vector3::zero());
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const Vector2 corner = a.Apply(offset() + Vector2(sx * h.x, sy * h.y));
            b.Encapsulate(Vector3(corner.x, corner.y, depth()));
        }
    }
    return b;
}

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
    Affine inv;
    if (!WorldAffine().Invert(inv)) return false;
    const Vector2 local = inv.Apply(point) - offset();
    const Vector2 h = half();
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y;
}

bool BoxCollider2D::CastRay(const Vector2& origin, const Vector2& dir, float maxDistance, float& distance,
                            Vector2& normal) const {
    const Affine world = WorldAffine();
    Affine inv;
    if (!world.Invert(inv)) return false;
    // The line's parameter is the same in both spaces, so distances stay world distances.
    const Vector2 o = inv.Apply(origin) - offset();
    // Left unnormalised on purpose. At scale 2 a unit dir becomes 0.5 long, so a local gap of 3
    // gives 3 / 0.5 = 6, the world distance.
    const Vector2 d = inv.ApplyVector(dir);
    const Vector2 h = half();
    // Handled first because a start inside has no entry face to take a normal from.
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y) {
        distance = 0.0f;
        normal = -dir;
        return true;
    }
    float tNear = 0.0f;
    int nearAxis = -1;
    if (!shape::SlabEntry<2>(o, d, h, tNear, nearAxis) || tNear > maxDistance) return false;
    // A face normal goes to world space through the inverse transpose.
    Vector2 n = Vector2::zero();
    // The face entered looks against the ray: moving towards +x meets the -x side.
    n[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
    distance = tNear;
    normal = Vector2(inv.m00 * n.x + inv.m10 * n.y, inv.m01 * n.x + inv.m11 * n.y).normalized();
    return true;
}

// ---- circle

void CircleCollider2D::World(Vector2& center, float& radius) const {
    center = WorldAffine().Apply(offset());
    const Vector3 s = transform() != nullptr ? transform()->lossyScale() : Vector3::one();
    // An uneven scale still gives a circle, sized by the larger axis: radius 0.5 at scale (2, 3)
    // becomes 1.5.
    radius = std::fabs(radius_) * Mathf::Max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider2D::bounds() const {
    Vector2 c;
    float r = 0.0f;
    World(c, r);
    return Bounds(Vector3(c.x, c.y, depth()), Vector3(2.0f * r, 2.0f * r, 0.0f));
}

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
    Vector2 c;
    float r = 0.0f;
    World(c, r);
    return (point - c).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::CastRay(const Vector2& origin, const Vector2& dir, float maxDistance, float& distance,
                               Vector2& normal) const {
    Vector2 c;
    float r = 0.0f;
    World(c, r);
    const Vector2 oc = origin - c;
    const float cc = Vector2::Dot(oc, oc) - r * r;
    if (cc <= 0.0f) {
        distance = 0.0f;
        normal = -dir;
        return true;
    }
    const float b = Vector2::Dot(oc, dir);
    // The quadratic takes dir as unit length. From 3 units left of a unit circle, heading right, b
    // = -3 and cc = 8, so disc = 1 and t = 3 - 1 = 2.
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    // With the start outside, both roots share a sign, so a negative t means the circle lies
    // behind the ray.
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = (origin + dir * t - c).normalized();
    return true;
}

}  // namespace engine
