/*
 * Answers ray, sphere-sweep, closest-point and overlap queries against a triangle list stored in
 * local space. Each query transforms the vertices to world space afresh, so it follows the current
 * transform at a cost that grows with the vertex count. Casts and the closest point visit
 * triangles through ForEachTriangle, while the bounds and the support point use the vertices
 * alone. SetMesh filters the indices up front, which is what lets the triangle loop index the
 * vertices unchecked.
 */
#include "engine/physics/MeshCollider.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // With 8 indices, whole is 6 and dropped starts at 2; one bad triple then raises it to 5.
    const std::size_t whole = triangles.size() - triangles.size() % 3;
    std::vector<int> kept;
    kept.reserve(whole);
    std::size_t dropped = triangles.size() - whole;
    const auto count = static_cast<long long>(vertices.size());
    for (std::size_t i = 0; i < whole; i += 3) {
        const bool valid = triangles[i] >= 0 && triangles[i] < count && triangles[i + 1] >= 0 &&
                           triangles[i + 1] < count && triangles[i + 2] >= 0 && triangles[i + 2] < count;
        if (!valid) {
            dropped += 3;
            continue;
        }
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    if (dropped > 0) {
        Debug::LogError(base::Format("MeshCollider: dropped {0} triangle indices that do not form valid triangles",
                                     dropped),
                        this);
    }
    // Vertices that no kept triangle uses stay in the list and still count in bounds and
    // SupportPoint.
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
}

std::vector<Vector3> MeshCollider::WorldVertices() const {
    std::vector<Vector3> out;
    out.reserve(vertices_.size());
    const Transform* t = transform();
    for (const Vector3& v : vertices_) out.push_back(t != nullptr ? t->TransformPoint(v) : v);
    return out;
}

template <class F>
void MeshCollider::ForEachTriangle(F&& fn) const {
    const std::vector<Vector3> world = WorldVertices();
    // A mirroring scale turns the winding over; swap two corners to keep the front in front.
    const Transform* t = transform();
    // A scale of (-1, 1, 1) gives a negative determinant; mirroring on two axes gives a positive
    // one and keeps the winding.
    const bool mirrored = t != nullptr && t->localToWorldMatrix().determinant() < 0.0f;
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3& a = world[triangles_[i]];
        const Vector3& b = world[triangles_[i + 1]];
        const Vector3& c = world[triangles_[i + 2]];
        if (mirrored) {
            fn(a, c, b);
        } else {
            fn(a, b, c);
        }
    }
}

Bounds MeshCollider::bounds() const {
    const std::vector<Vector3> world = WorldVertices();
    if (world.empty()) return Bounds(transform() != nullptr ? transform()->position() : Vector3::zero(), Vector3::zero());
    // The box starts at a real vertex, so the world origin is not drawn into it.
    Bounds b(world.front(), Vector3::zero());
    for (const Vector3& v : world) b.Encapsulate(v);
    return b;
}

// Compares squared distances, which order the same way without a square root. With no triangles
// the result is the query position itself.
Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    Vector3 best = position;
    float bestDist = std::numeric_limits<float>::infinity();
    ForEachTriangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 p = shape::ClosestOnTriangle(position, a, b, c);
        const float d = (p - position).sqrMagnitude();
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    });
    return best;
}

bool MeshCollider::CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, shape::Hit& hit) const {
    const bool twoSided = Physics::queriesHitBackfaces();
    bool have = false;
    ForEachTriangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
        shape::Hit h;
        if (shape::RayTriangle(origin, dir, a, b, c, twoSided, maxDistance, h)) shape::KeepNearer(hit, have, h);
    });
    return have;
}

bool MeshCollider::CastSphere(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                              shape::Hit& hit) const {
    const bool twoSided = Physics::queriesHitBackfaces();
    bool have = false;
    // One triangle within the radius at the start cancels the hits on all the others, so this flag
    // covers the whole mesh and is applied after the loop. By then hit may have been written, so
    // it means something only when the result is true.
    bool overlapping = false;
    ForEachTriangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
        if ((shape::ClosestOnTriangle(origin, a, b, c) - origin).sqrMagnitude() <= radius * radius) overlapping = true;
        shape::Hit h;
        if (shape::SphereCastTriangle(origin, dir, radius, a, b, c, twoSided, maxDistance, h)) {
            shape::KeepNearer(hit, have, h);
        }
    });
    return have && !overlapping;  // a sweep that starts touching the mesh does not report it
}

// Finds the vertex farthest along the direction. Only the order of the dot products matters, so
// the direction need not be a unit vector; on a tie the earlier vertex stays.
Vector3 MeshCollider::SupportPoint(const Vector3& direction) const {
    const std::vector<Vector3> world = WorldVertices();
    if (world.empty()) return transform() != nullptr ? transform()->position() : Vector3::zero();
    Vector3 best = world.front();
    float bestDot = Vector3::Dot(best, direction);
    for (const Vector3& v : world) {
        const float d = Vector3::Dot(v, direction);
        if (d > bestDot) {
            bestDot = d;
            best = v;
        }
    }
    return best;
}

bool MeshCollider::OverlapsSphere(const Vector3& center, float radius) const {
    // Vertices without a triangle overlap nothing, although they would give the hull below an
    // extent.
    if (triangles_.empty()) return false;
    const auto sphere = [&](const Vector3& d) { return center + d.normalized() * radius; };
    // Every call rebuilds the world vertices through SupportPoint, so each evaluation costs a full
    // pass over the mesh.
    const auto hull = [this](const Vector3& d) { return SupportPoint(d); };
    return shape::ConvexOverlap(hull, sphere, bounds().center() - center);
}

}  // namespace engine
