#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle list in the object's local space: `triangles` holds three vertex indices per
// triangle, clockwise as seen from the front. Rays hit front faces only unless
// Physics::queriesHitBackfaces is set. Overlap tests (triggers, OverlapSphere) treat the mesh as
// its convex hull, as a convex mesh collider would be.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Triangles naming a vertex out of range, and a trailing incomplete triple, are dropped
    // (error logged) so that no query ever reads past the vertex list.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    Bounds bounds() const override;
    // Nearest point of the surface (a mesh has no inside here).
    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    bool CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const override;
    bool CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                    shape::Hit& hit) const override;
    Vector3 SupportPoint(const Vector3& direction) const override;
    bool OverlapsSphere(const Vector3& center, float radius) const override;

private:
    std::vector<Vector3> WorldVertices() const;
    // Calls fn(a, b, c) for each triangle in world space; fn returns nothing.
    template <class F>
    void ForEachTriangle(F&& fn) const;

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
