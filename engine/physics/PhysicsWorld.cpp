#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <any>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Every program that makes a physics component links this file, so the types are known to
// templates and scenes from start-up.
[[maybe_unused]] const bool registeredAtStartup = (Physics::RegisterComponentTypes(), true);

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
    const Bounds ba = a.bounds(), bb = b.bounds();
    if (!ba.Intersects(bb)) return false;
    return shape::ConvexOverlap([&a](const Vector3& d) { return a.SupportPoint(d); },
                                [&b](const Vector3& d) { return b.SupportPoint(d); }, ba.center() - bb.center());
}

namespace {

// Trigger events need a trigger on either side and a body on at least one; two colliders of the
// same body never trigger each other.
bool TriggerPair(const Collider& a, const Collider& b) {
    if (!a.isTrigger() && !b.isTrigger()) return false;
    const Rigidbody* ra = a.attachedRigidbody();
    const Rigidbody* rb = b.attachedRigidbody();
    return (ra != nullptr || rb != nullptr) && ra != rb;
}

// To the collider's object, and to its body's object when the body sits higher up.
void Deliver(std::string_view message, Collider* self, Collider* other) {
    if (self == nullptr || other == nullptr || self->IsDestroyed() || other->IsDestroyed()) return;
    GameObject* own = self->gameObject();
    const Rigidbody* body = self->attachedRigidbody();
    GameObject* bodyObject = body != nullptr ? body->gameObject() : nullptr;
    const std::any arg(other);
    if (own != nullptr) own->SendMessage(message, arg, SendMessageOptions::DontRequireReceiver);
    if (bodyObject != nullptr && bodyObject != own && !other->IsDestroyed()) {
        bodyObject->SendMessage(message, arg, SendMessageOptions::DontRequireReceiver);
    }
}

}  // namespace

PhysicsWorld::State& PhysicsWorld::state() {
    static State* s = new State();  // never destroyed: components may outlive static teardown
    return *s;
}

void PhysicsWorld::EnsureHooked() {
    State& s = state();
    if (s.hooked) return;
    s.hooked = true;
    Runtime::Instance().AddHook(Phase::AfterFixedUpdate, [] { Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::Add(Collider* c) {
    EnsureHooked();
    state().colliders.push_back(c);
}
void PhysicsWorld::Remove(Collider* c) { Erase(state().colliders, c); }
void PhysicsWorld::Add(Collider2D* c) { state().colliders2D.push_back(c); }
void PhysicsWorld::Remove(Collider2D* c) { Erase(state().colliders2D, c); }
void PhysicsWorld::Add(Rigidbody* b) {
    EnsureHooked();
    state().bodies.push_back(b);
}
void PhysicsWorld::Remove(Rigidbody* b) { Erase(state().bodies, b); }

bool PhysicsWorld::IsLive(const Component& c, bool enabled) {
    const GameObject* go = c.gameObject();
    return enabled && !c.IsDestroyed() && go != nullptr && go->activeInHierarchy() && !go->isBeingDestroyed();
}

bool PhysicsWorld::InLayerMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

const std::vector<Collider*>& PhysicsWorld::colliders() { return state().colliders; }
const std::vector<Collider2D*>& PhysicsWorld::colliders2D() { return state().colliders2D; }

void PhysicsWorld::Step(float dt) {
    const Vector3 g = Physics::gravity();
    // A copy: integration runs no user code, but a body may still be made by a hook meanwhile.
    const std::vector<Rigidbody*> bodies = state().bodies;
    for (Rigidbody* b : bodies) {
        const GameObject* go = b->gameObject();
        if (b->IsDestroyed() || go == nullptr || !go->activeInHierarchy()) continue;
        b->Integrate(dt, g);
    }
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    State& s = state();
    std::map<std::pair<int, int>, Contact> now;
    const std::vector<Collider*>& list = s.colliders;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Collider* a = list[i];
        if (!a->isLive()) continue;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            Collider* b = list[j];
            if (!b->isLive() || !TriggerPair(*a, *b) || !Overlap(*a, *b)) continue;
            Collider* lo = a->GetInstanceID() < b->GetInstanceID() ? a : b;
            Collider* hi = lo == a ? b : a;
            now.emplace(std::make_pair(lo->GetInstanceID(), hi->GetInstanceID()), Contact{lo, hi});
        }
    }

    // The new set is in place before any message runs, so a handler that queries or steps sees
    // it; handlers may destroy either side, hence the references.
    std::vector<Contact> exits, enters, stays;
    for (const auto& [key, contact] : s.touching) {
        if (!now.contains(key)) exits.push_back(contact);
    }
    for (const auto& [key, contact] : now) {
        (s.touching.contains(key) ? stays : enters).push_back(contact);
    }
    s.touching = std::move(now);

    auto send = [](std::string_view message, const std::vector<Contact>& contacts) {
        for (const Contact& c : contacts) {
            Deliver(message, c.a.get(), c.b.get());
            Deliver(message, c.b.get(), c.a.get());
        }
    };
    send("OnTriggerExit", exits);
    send("OnTriggerEnter", enters);
    send("OnTriggerStay", stays);
}

}  // namespace engine
