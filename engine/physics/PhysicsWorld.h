#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Collider;
class Collider2D;
class Rigidbody;

// Engine internal: every collider and body in creation order, and the fixed-step work. The
// first collider or body made hooks the runtime's fixed step (after FixedUpdate, so forces added
// there move the body in the same step): bodies are integrated, then trigger pairs are found
// and their messages sent.
class PhysicsWorld {
public:
    static void Add(Collider* c);
    static void Remove(Collider* c);
    static void Add(Collider2D* c);
    static void Remove(Collider2D* c);
    static void Add(Rigidbody* b);
    static void Remove(Rigidbody* b);

    static const std::vector<Collider*>& colliders();
    static const std::vector<Collider2D*>& colliders2D();

    // An enabled component on an object active in the hierarchy, neither being destroyed.
    static bool IsLive(const Component& c, bool enabled);
    static bool InLayerMask(int layerMask, int layer);

    // One fixed step: integrate the bodies, then deliver trigger enter/stay/exit.
    static void Step(float dt);

private:
    struct Contact {
        Ref<Collider> a, b;
    };
    struct State {
        std::vector<Collider*> colliders;
        std::vector<Collider2D*> colliders2D;
        std::vector<Rigidbody*> bodies;
        // Trigger pairs touching after the last step, keyed by the two instance ids (low first).
        std::map<std::pair<int, int>, Contact> touching;
        bool hooked = false;
    };
    static State& state();
    static void EnsureHooked();
    static void UpdateTriggers();
    static bool Overlap(const Collider& a, const Collider& b);
};

}  // namespace engine
