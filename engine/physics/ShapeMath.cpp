/*
 * Answers ray casts, sphere casts, closest-point queries and convex overlap for simple shapes. A
 * sphere cast becomes a ray cast against the shape grown by the radius: faces pushed outwards plus
 * a capsule along each edge, with KeepNearer picking the first contact. The closest-point
 * functions also serve the casts, which use them to turn down a start that already touches.
 * Directions must have unit length, since dot products with them are used directly as distances,
 * and a hit is written only on success. ConvexOverlap stands apart: it searches the difference of
 * two shapes for the origin, with Line, Triangle and Tetrahedron trimming its point set.
 */
#include "engine/physics/ShapeMath.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine::shape {

namespace {

// Compared with squared lengths, determinants and direction components alike. As a squared length
// it stands for 1e-6 units.
constexpr float kParallel = 1e-12f;

using V = Vector3;

float Dot(const V& a, const V& b) { return V::Dot(a, b); }
V Cross(const V& a, const V& b) { return V::Cross(a, b); }

// Nearest non-negative root of |origin + t dir - center|^2 = r^2, for an origin outside.
bool RaySphereRoot(const V& origin, const V& dir, const V& center, float radius, float& t) {
    const V oc = origin - center;
    const float b = Dot(oc, dir);
    const float c = Dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return false;  // inside or on the surface
    // r^2 - (the ray's squared distance from the centre): b^2 - c cancels away a small sphere's
    // radius once the origin is a thousand units off, in single precision.
    const float disc = radius * radius - (oc - dir * b).sqrMagnitude();
    if (disc < 0.0f) return false;
    // The smaller root is the entry. From (0, 0, -5) along +z at a unit sphere around the origin,
    // b = -5 and disc = 1, so t = 4. A sphere behind the origin gives a negative t.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

}  // namespace

bool RaySphere(const V& origin, const V& dir, const V& center, float radius, float maxDistance, Hit& hit) {
    float t = 0.0f;
    if (!RaySphereRoot(origin, dir, center, radius, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (origin + dir * t - center).normalized();
    return true;
}

bool RayCapsule(const V& origin, const V& dir, const V& a, const V& b, float radius, float maxDistance,
                Hit& hit) {
    if ((origin - ClosestOnSegment(origin, a, b)).sqrMagnitude() <= radius * radius) return false;
    const V ba = b - a;
    const float baba = Dot(ba, ba);
    Hit best;
    bool have = false;
    if (baba > kParallel) {
        // The cylinder between the caps, solved from the ray's point abreast of the segment's
        // middle: from a far origin the quadratic's terms would cancel the radius away.
        const float shift = Dot((a + b) * 0.5f - origin, dir);
        // From here on, local is measured from this point and shift + local from the real origin.
        // The shift may be negative.
        const V near = origin + dir * shift;
        const V oa = near - a;
        const float bard = Dot(ba, dir), baoa = Dot(ba, oa), rdoa = Dot(dir, oa), oaoa = Dot(oa, oa);
        // This is the segment's squared length times the squared sine of its angle to the ray. It
        // vanishes when the ray runs along the axis, and such a ray can enter only through an end
        // sphere.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
        const float h = qb * qb - qa * qc;
        if (qa > kParallel && h >= 0.0f) {
            // For a = (-1, 0, 0), b = (1, 0, 0), radius 0.5 and a ray from (0, 0, -5) along +z:
            // shift = 5, qa = 4, qb = 0, qc = -1, so local = -0.5 and t = 4.5.
            const float local = (-qb - std::sqrt(h)) / qa;
            const float t = shift + local;
            // The place along the axis, scaled so that 0 is a and baba is b. Contacts outside that
            // range belong to the end spheres.
            const float y = baoa + local * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) {
                const V p = near + dir * local;
                KeepNearer(best, have, Hit{t, (p - (a + ba * (y / baba))).normalized()});
            }
        }
    }
    // No limit is passed here, as maxDistance is applied once to the nearest hit. A sphere entry
    // hidden inside the cylinder lies farther along and loses.
    for (const V& end : {a, b}) {
        Hit cap;
        if (RaySphere(origin, dir, end, radius, Mathf::Infinity, cap)) KeepNearer(best, have, cap);
    }
    if (!have || best.distance > maxDistance) return false;
    hit = best;
    return true;
}

bool RayBox(const V& origin, const V& dir, const V& center, const Quaternion& rotation, const V& halfExtents,
            float maxDistance, Hit& hit) {
    // The ray is turned into the box's axes. Rotation keeps lengths, so the distance found there
    // holds in world space too.
    const Quaternion inv = Quaternion::Inverse(rotation);
    const V o = inv * (origin - center);
    const V d = inv * dir;
    float tNear = 0.0f;
    int nearAxis = -1;
    if (!SlabEntry<3>(o, d, halfExtents, tNear, nearAxis) || tNear > maxDistance) return false;
    V n = V::zero();
    // The ray enters through the face that looks against it: moving along +x it meets the -x face.
    n[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
    hit.distance = tNear;
    hit.normal = rotation * n;
    return true;
}

bool RayTriangle(const V& origin, const V& dir, const V& a, const V& b, const V& c, bool twoSided,
                 float maxDistance, Hit& hit) {
    const V e1 = b - a, e2 = c - a;
    const V faceNormal = Cross(e1, e2);
    // Only the sign matters, so faceNormal can stay unnormalized until a hit is certain.
    const float facing = Dot(dir, faceNormal);
    if (!twoSided && facing >= 0.0f) return false;  // seen from behind or edge-on
    const V p = Cross(dir, e2);
    // Equal to -facing, so it is positive for a front hit and near zero for a ray lying in the
    // plane.
    const float det = Dot(e1, p);
    if (std::fabs(det) < kParallel) return false;
    const float invDet = 1.0f / det;
    const V s = origin - a;
    const float u = Dot(s, p) * invDet;
    // u and v are the weights of b and c, and a has the remaining 1 - u - v. The bounds are
    // inclusive, so a hit on an edge counts.
    if (u < 0.0f || u > 1.0f) return false;
    const V q = Cross(s, e1);
    const float v = Dot(dir, q) * invDet;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = Dot(e2, q) * invDet;
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (facing < 0.0f ? faceNormal : -faceNormal).normalized();
    return true;
}

bool SphereCastBox(const V& origin, const V& dir, float radius, const V& center, const Quaternion& rotation,
                   const V& halfExtents, float maxDistance, Hit& hit) {
    if ((origin - ClosestOnBox(origin, center, rotation, halfExtents)).sqrMagnitude() <= radius * radius) {
        return false;
    }
    const Quaternion inv = Quaternion::Inverse(rotation);
    const V o = inv * (origin - center);
    const V d = inv * dir;
    const V& e = halfExtents;
    Hit best;
    bool have = false;
    // Faces pushed out by the radius; a contact there lies inside the face rectangle.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const float approach = side * d[axis];
            // Skips faces the sphere moves away from or along, which also keeps the divisor below
            // clear of zero.
            if (approach >= -kParallel) continue;
            // Solves for the centre being e + radius out on this side. With e = 1, radius 0.5, o =
            // -4 and d = 1, the -1 side gives (1.5 - 4) / -1 = 2.5, which puts the centre at -1.5.
            const float t = (e[axis] + radius - side * o[axis]) / approach;
            if (t < 0.0f) continue;
            const V p = o + d * t;
            const int j = (axis + 1) % 3, k = (axis + 2) % 3;
            // Beyond the rectangle the sphere would first touch an edge or a corner, which the
            // capsules below handle.
            if (std::fabs(p[j]) > e[j] || std::fabs(p[k]) > e[k]) continue;
            V n = V::zero();
            n[axis] = side;
            KeepNearer(best, have, Hit{t, n});
        }
    }
    // Edges rounded by the radius: twelve capsules (their end spheres cover the corners).
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (float sj : {-1.0f, 1.0f}) {
            for (float sk : {-1.0f, 1.0f}) {
                V a = V::zero(), b = V::zero();
                a[axis] = -e[axis];
                b[axis] = e[axis];
                a[j] = b[j] = sj * e[j];
                a[k] = b[k] = sk * e[k];
                Hit edge;
                if (RayCapsule(o, d, a, b, radius, Mathf::Infinity, edge)) KeepNearer(best, have, edge);
            }
        }
    }
    if (!have || best.distance > maxDistance) return false;
    hit.distance = best.distance;
    // Only the normal needs turning back to world axes.
    hit.normal = rotation * best.normal;
    return true;
}

bool SphereCastTriangle(const V& origin, const V& dir, float radius, const V& a, const V& b, const V& c,
                        bool twoSided, float maxDistance, Hit& hit) {
    if ((origin - ClosestOnTriangle(origin, a, b, c)).sqrMagnitude() <= radius * radius) return false;
    V n = Cross(b - a, c - a).normalized();
    const float facing = Dot(dir, n);
    // Motion parallel to the plane counts as coming from behind. A two-sided triangle still goes
    // on, since its edges can be struck that way.
    if (facing >= 0.0f) {
        if (!twoSided) return false;
        n = -n;
    }
    Hit best;
    bool have = false;
    // The sphere touches the face when its centre reaches the triangle raised by the radius
    // towards it. The side has been settled above, hence the two-sided ray test.
    const V lift = n * radius;
    Hit face;
    if (RayTriangle(origin, dir, a + lift, b + lift, c + lift, true, Mathf::Infinity, face)) {
        KeepNearer(best, have, Hit{face.distance, n});
    }
    const V corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Hit edge;
        if (RayCapsule(origin, dir, corners[i], corners[(i + 1) % 3], radius, Mathf::Infinity, edge)) {
            KeepNearer(best, have, edge);
        }
    }
    if (!have || best.distance > maxDistance) return false;
    hit = best;
    return true;
}

// Projects p onto the line and clamps the fraction to the ends: for p = (3, 1, 0) and a segment
// from the origin to (2, 0, 0), 6 / 4 clamps to 1, giving b.
V ClosestOnSegment(const V& p, const V& a, const V& b) {
    const V ab = b - a;
    const float len2 = Dot(ab, ab);
    if (len2 <= kParallel) return a;
    return a + ab * Mathf::Clamp01(Dot(p - a, ab) / len2);
}

V ClosestOnTriangle(const V& p, const V& a, const V& b, const V& c) {
    // Voronoi regions of the vertices, then of the edges, else the face.
    const V ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const V bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the ratio is the fraction along it. For a = (0, 0,
    // 0), b = (2, 0, 0), c = (0, 2, 0) and p = (1, -1, 0), d1 = 2, d3 = -2 and vc = -8, giving (1,
    // 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const V cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // va, vb and vc are the unscaled weights of a, b and c, so dividing by their sum makes them
    // add up to 1.
    const float denom = va + vb + vc;
    if (std::fabs(denom) <= kParallel) return a;  // degenerate triangle
    return a + ab * (vb / denom) + ac * (vc / denom);
}

// A point inside the box clamps to itself, so its distance is zero and SphereCastBox takes it as a
// start in contact.
V ClosestOnBox(const V& p, const V& center, const Quaternion& rotation, const V& halfExtents) {
    V local = Quaternion::Inverse(rotation) * (p - center);
    local.x = Mathf::Clamp(local.x, -halfExtents.x, halfExtents.x);
    local.y = Mathf::Clamp(local.y, -halfExtents.y, halfExtents.y);
    local.z = Mathf::Clamp(local.z, -halfExtents.z, halfExtents.z);
    return center + rotation * local;
}

// ---- convex overlap: GJK on the Minkowski difference a - b, boolean form

namespace {

constexpr float kTiny = 1e-12f;

// The order is part of the contract: the functions below take the newest point from the end, and
// whatever rebuilds the set must keep it last.
struct Simplex {
    V pts[4];  // pts[n-1] is the newest point
    int n = 0;
    void Set(std::initializer_list<V> list) {
        n = 0;
        for (const V& p : list) pts[n++] = p;
    }
};

// The origin lies on the line through a and b, or in the plane of a triangle: overlap.
bool Degenerate(const V& d) { return d.sqrMagnitude() < kTiny; }

// Segment case with a newest; sets the next search direction. True when the origin is on it.
bool Line(Simplex& s, V& d) {
    const V a = s.pts[1], b = s.pts[0];
    const V ab = b - a, ao = -a;
    // Only a's end is tested. The search ran from b towards the origin and a got at least level
    // with it, so the origin cannot lie beyond b.
    if (Dot(ab, ao) > 0.0f) {
        // Gives a direction at right angles to ab on the origin's side. For a = (1, 0, 0) and b =
        // (-1, 1, 0) it is (-1, -2, 0).
        d = Cross(Cross(ab, ao), ab);
        return Degenerate(d);
    }
    s.Set({a});
    d = ao;
    return false;
}

bool Triangle(Simplex& s, V& d) {
    const V a = s.pts[2], b = s.pts[1], c = s.pts[0];
    const V ab = b - a, ac = c - a, ao = -a;
    const V abc = Cross(ab, ac);
    auto edge = [&](const V& far) {  // origin beyond edge a-far, or beyond vertex a
        if (Dot(far - a, ao) > 0.0f) {
            s.Set({far, a});
            return Line(s, d);
        }
        s.Set({a});
        d = ao;
        return false;
    };
    // Cross(abc, ac) lies in the triangle's plane and points out past edge ac. Edge bc needs no
    // test, because a was found by searching from it towards the origin.
    if (Dot(Cross(abc, ac), ao) > 0.0f) return Dot(ac, ao) > 0.0f ? edge(c) : edge(b);
    if (Dot(Cross(ab, abc), ao) > 0.0f) return edge(b);
    const float side = Dot(abc, ao);
    if (std::fabs(side) < kTiny) return true;
    // The origin is above or below the face, so the next point is sought on that side.
    d = side > 0.0f ? abc : -abc;
    return false;
}

bool Tetrahedron(Simplex& s, V& d) {
    const V a = s.pts[3], b = s.pts[2], c = s.pts[1], e = s.pts[0];
    const V ao = -a;
    // Each face through a, with the remaining point; normals are turned away from that point.
    const V faces[3][3] = {{b, c, e}, {c, e, b}, {e, b, c}};
    for (const auto& f : faces) {
        V n = Cross(f[0] - a, f[1] - a);
        // Turning the normal here makes the winding of the stored points irrelevant.
        if (Dot(n, f[2] - a) > 0.0f) n = -n;
        if (Dot(n, ao) > 0.0f) {
            // The point opposite this face is dropped and a stays last, as Triangle expects. The
            // face b, c, e is not tested, as a was sought from it towards the origin.
            s.Set({f[1], f[0], a});
            return Triangle(s, d);
        }
    }
    return true;
}

}  // namespace

bool ConvexOverlap(const Support& a, const Support& b, const V& hint) {
    // The farthest point of the difference a - b is a's farthest point along dir minus b's
    // farthest point the opposite way.
    auto support = [&](const V& dir) { return a(dir) - b(-dir); };
    V d = Degenerate(hint) ? V::right() : hint;
    Simplex s;
    s.Set({support(d)});
    d = -s.pts[0];
    for (int iteration = 0; iteration < 64; ++iteration) {
        if (Degenerate(d)) return true;  // the newest point is the origin
        const V p = support(d);
        // Even the farthest point falls short of the origin, so the shapes are apart. Unit spheres
        // at x = 0 and x = 3 with hint +x give p = (-1, 0, 0) and d = (1, 0, 0), so the product is
        // -1. Zero passes, which makes touching count as overlap.
        if (Dot(p, d) < 0.0f) return false;  // a separating direction
        // There is always room: Tetrahedron either ends the search or cuts the set to three points
        // or fewer.
        s.pts[s.n++] = p;
        bool contains = false;
        switch (s.n) {
            case 2: contains = Line(s, d); break;
            case 3: contains = Triangle(s, d); break;
            default: contains = Tetrahedron(s, d); break;
        }
        if (contains) return true;
    }
    return true;  // no progress: touching within rounding
}

}  // namespace engine::shape
