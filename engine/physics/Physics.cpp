/*
 * Runs the 3D scene queries as a linear pass over the world's collider list, with no spatial index
 * in between. ForEachCandidate filters by live state, layer and trigger rule, and each query hands
 * it a lambda that either keeps the nearest hit or collects them all. The remaining overloads,
 * Linecast and CheckSphere forward to these main queries. The settings are one process-wide
 * object, read and written without a lock.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
};

// The local static is built on first use, so the settings can be reached even from another file's
// static initialisers.
Settings& settings() {
    static Settings s;
    return s;
}

// An explicit Collide overrides the global switch. A value other than Collide or UseGlobal hides
// triggers whatever the switch says.
bool SeesTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && settings().queriesHitTriggers);
}

// Calls fn for every collider the query may see, in creation order. Queries run no user code,
// so the world's list cannot change under the loop.
template <class F>
void ForEachCandidate(int layerMask, QueryTriggerInteraction triggers, F&& fn) {
    const bool seeTriggers = SeesTriggers(triggers);
    for (Collider* c : PhysicsWorld::colliders()) {
        // The live test comes first, so a layer is read only from a live collider.
        if (!c->isLive() || !PhysicsWorld::InLayerMask(layerMask, c->gameObject()->layer())) continue;
        if (c->isTrigger() && !seeTriggers) continue;
        fn(c);
    }
}

// A usable ray: finite origin, non-zero direction, non-negative reach. NaN fails every test.
bool ValidCast(const Vector3& direction, float maxDistance) {
    return direction.sqrMagnitude() > 0.0f && maxDistance >= 0.0f;
}

// The point lies on the ray at the hit distance. For a sphere sweep that is the sphere's centre,
// which SphereCast then moves to the contact.
RaycastHit MakeHit(Collider* c, const Ray& ray, const shape::Hit& h) {
    RaycastHit hit;
    hit.point = ray.GetPoint(h.distance);
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = c;
    return hit;
}

}  // namespace

Vector3 Physics::gravity() { return settings().gravity; }
void Physics::SetGravity(const Vector3& g) { settings().gravity = g; }
bool Physics::queriesHitTriggers() { return settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { settings().queriesHitTriggers = on; }
bool Physics::queriesHitBackfaces() { return settings().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool on) { settings().queriesHitBackfaces = on; }

// Keeps the nearest hit over all candidates. On a miss or a rejected ray hitInfo is left as the
// caller passed it.
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    if (!ValidCast(ray.direction(), maxDistance)) return false;
    bool have = false;
    shape::Hit best;
    Collider* bestCollider = nullptr;
    ForEachCandidate(layerMask, triggers, [&](Collider* c) {
        shape::Hit h;
        // The && order matters: h is compared only after the cast has filled it, and bestCollider
        // changes only when KeepNearer accepts h, so collider and hit stay a pair.
        if (c->CastRay(ray.origin(), ray.direction(), maxDistance, h) && shape::KeepNearer(best, have, h)) {
            bestCollider = c;
        }
    });
    if (have) hitInfo = MakeHit(bestCollider, ray, best);
    return have;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    // Dropping the hit saves no work: the nearest one is still searched for among all candidates.
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ValidCast(ray.direction(), maxDistance)) return hits;
    ForEachCandidate(layerMask, triggers, [&](Collider* c) {
        shape::Hit h;
        if (c->CastRay(ray.origin(), ray.direction(), maxDistance, h)) hits.push_back(MakeHit(c, ray, h));
    });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // The full list is built first, so a small span shortens the result and not the search. What
    // is kept are the earliest created colliders, not the nearest: with 5 hits and room for 3, the
    // first 3 in creation order are copied and 3 is returned.
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    const std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 span = end - start;
    // The segment's length is the reach, so nothing beyond end is reported: from (0, 0, 0) to (0,
    // 3, 4) it is 5.
    return Raycast(Ray(start, span), hitInfo, span.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    // Written as a negated >= so that a NaN radius is refused too; radius < 0 would let it
    // through. Zero is accepted.
    if (!ValidCast(ray.direction(), maxDistance) || !(radius >= 0.0f)) return false;
    bool have = false;
    shape::Hit best;
    Collider* bestCollider = nullptr;
    ForEachCandidate(layerMask, triggers, [&](Collider* c) {
        shape::Hit h;
        if (c->CastSphere(ray.origin(), ray.direction(), radius, maxDistance, h) && shape::KeepNearer(best, have, h)) {
            bestCollider = c;
        }
    });
    if (!have) return false;
    hitInfo = MakeHit(bestCollider, ray, best);
    // A sphere of radius 0.5 dropped on a floor at y = 0 stops with its centre at y = 0.5; with
    // the normal pointing up, the contact comes out at y = 0. The distance remains the path of the
    // centre.
    hitInfo.point = hitInfo.point - best.normal * radius;  // from the sphere's centre to the contact
    return true;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(Ray(origin, direction), radius, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    ForEachCandidate(layerMask, triggers, [&](Collider* c) {
        // The box test is the cheap one and runs first, so the shape test is spared for colliders
        // whose box is already out of reach.
        if (c->bounds().SqrDistance(position) <= radius * radius && c->OverlapsSphere(position, radius)) {
            out.push_back(c);
        }
    });
    return out;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Collects every overlap before testing for none. The mask is handed on explicitly because the
    // defaults differ: this function leaves out IgnoreRaycastLayer, OverlapSphere takes all
    // layers.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine
