/*
 * Answers point and ray queries on the XY plane with one pass over the world's 2D collider list
 * per query. ForEachCandidate applies the live, layer, trigger and depth filters and passes the
 * survivors to the query's lambda. RaycastAll does the ray work; Raycast takes its first hit and
 * Linecast goes through Raycast, so they share its order and rules.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

struct Settings2D {
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
};

Settings2D& settings() {
    static Settings2D s;
    return s;
}

template <class F>
void ForEachCandidate(int layerMask, float minDepth, float maxDepth, F&& fn) {
    const bool seeTriggers = settings().queriesHitTriggers;
    for (Collider2D* c : PhysicsWorld::colliders2D()) {
        if (!c->isLive()) continue;
        if (!PhysicsWorld::InLayerMask(layerMask, c->gameObject()->layer())) continue;
        if (c->isTrigger() && !seeTriggers) continue;
        const float z = c->transform()->position().z;
        // Both ends are inclusive: a range of 1 to 10 keeps depths 1, 5 and 10.
        if (z < minDepth || z > maxDepth) continue;
        fn(c);
    }
}

}  // namespace

Transform* RaycastHit2D::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

bool Physics2D::queriesHitTriggers() { return settings().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { settings().queriesHitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return settings().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { settings().queriesStartInColliders = on; }

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask, float minDepth, float maxDepth) {
    Collider2D* found = nullptr;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c) {
        // The pass cannot be stopped early, so the null check keeps the first match and spares the
        // later shape tests.
        if (found == nullptr && c->OverlapPoint(point)) found = c;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask, float minDepth,
                                                    float maxDepth) {
    std::vector<Collider2D*> out;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c) {
        if (c->OverlapPoint(point)) out.push_back(c);
    });
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> hits;
    // A unit direction makes distance a length in the plane: (0, -3) with distance 10 reaches 10
    // units, not 30.
    const Vector2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(distance >= 0.0f)) return hits;
    const bool startInside = settings().queriesStartInColliders;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c) {
        // With the switch off, a collider around the origin is skipped entirely, so the edge where
        // the ray leaves it is not reported either.
        if (!startInside && c->OverlapPoint(origin)) return;
        RaycastHit2D h;
        if (!c->CastRay(origin, dir, distance, h.distance, h.normal)) return;
        h.point = origin + dir * h.distance;
        // A hit at 4.5 on a cast of 10 gives 0.45. The zero-length case is split off because it
        // would divide 0 by 0.
        h.fraction = std::isinf(distance) || distance == 0.0f ? 0.0f : h.distance / distance;
        h.collider = c;
        hits.push_back(h);
    });
    // Stable, so equal distances keep creation order. When two colliders both contain the origin,
    // both are at 0 and Raycast returns the older one.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                                float minDepth, float maxDepth) {
    const std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask, float minDepth,
                                 float maxDepth) {
    const Vector2 span = end - start;
    return Raycast(start, span, span.magnitude(), layerMask, minDepth, maxDepth);
}

}  // namespace engine
