#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// One 2D ray contact; reads as false when nothing was hit.
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // distance / the cast's length (0 for an endless cast).
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries over the live 2D colliders on the XY plane. Depth filters compare the collider
// object's world z with [minDepth, maxDepth].
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Whether a ray that starts inside a collider reports it at distance 0 (default true).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool on);

    // The first collider (in creation order) that contains the point.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -kInfinity, float maxDepth = kInfinity);

    // Nearest hit along the ray.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = kInfinity, int layerMask = DefaultRaycastLayers,
                                                float minDepth = -kInfinity, float maxDepth = kInfinity);
    // Nearest hit on the segment from start to end.
    static RaycastHit2D Linecast(const Vector2& start, const Vector2& end, int layerMask = DefaultRaycastLayers,
                                 float minDepth = -kInfinity, float maxDepth = kInfinity);
};

}  // namespace engine
