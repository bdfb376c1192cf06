#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Shape geometry shared by the colliders: ray and swept-sphere tests against primitives,
// closest points, and a boolean convex overlap test. World space, unit ray directions.
namespace engine::shape {

struct Hit {
    float distance = 0.0f;
    Vector3 normal;
};

// Every ray test reports nothing when the origin starts inside the shape, and only hits within
// [0, maxDistance].
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius,
               float maxDistance, Hit& hit);
// Capsule as the segment a-b swollen by radius.
bool RayCapsule(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b,
                float radius, float maxDistance, Hit& hit);
// Oriented box: centre, rotation and half extents along the rotated axes.
bool RayBox(const Vector3& origin, const Vector3& dir, const Vector3& center, const Quaternion& rotation,
            const Vector3& halfExtents, float maxDistance, Hit& hit);
// A triangle is hit from its front (a, b, c clockwise as seen from the front) unless twoSided.
// No inside test: a triangle has no inside.
bool RayTriangle(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b,
                 const Vector3& c, bool twoSided, float maxDistance, Hit& hit);

// Swept sphere against a box: the box grown by radius (faces pushed out, edges rounded). The
// normal is the box surface normal at the contact.
bool SphereCastBox(const Vector3& origin, const Vector3& dir, float radius, const Vector3& center,
                   const Quaternion& rotation, const Vector3& halfExtents, float maxDistance, Hit& hit);
bool SphereCastTriangle(const Vector3& origin, const Vector3& dir, float radius, const Vector3& a,
                        const Vector3& b, const Vector3& c, bool twoSided, float maxDistance, Hit& hit);

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
Vector3 ClosestOnBox(const Vector3& p, const Vector3& center, const Quaternion& rotation,
                     const Vector3& halfExtents);

// Farthest point of a convex shape in a direction (need not be unit).
using Support = std::function<Vector3(const Vector3&)>;
// True when the two convex shapes touch or overlap. `hint` is any direction, e.g. between centres.
bool ConvexOverlap(const Support& a, const Support& b, const Vector3& hint);

// Entry of a ray into an axis-aligned box of half extents e around the origin, in N dimensions
// (Vector2 or Vector3). False when the origin is inside, the box is missed or lies behind.
template <int N, class Vec>
bool SlabEntry(const Vec& o, const Vec& d, const Vec& e, float& tNear, int& nearAxis) {
    bool inside = true;
    for (int axis = 0; axis < N; ++axis) inside = inside && std::fabs(o[axis]) <= e[axis];
    if (inside) return false;
    float tFar = std::numeric_limits<float>::infinity();
    tNear = -tFar;
    nearAxis = -1;
    for (int axis = 0; axis < N; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > e[axis]) return false;
            continue;
        }
        float t1 = (-e[axis] - o[axis]) / d[axis];
        float t2 = (e[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    return nearAxis >= 0 && tNear >= 0.0f;
}

// Keeps the nearer of two hits; true when `candidate` won.
inline bool KeepNearer(Hit& best, bool& have, const Hit& candidate) {
    if (have && candidate.distance >= best.distance) return false;
    best = candidate;
    have = true;
    return true;
}

}  // namespace engine::shape
