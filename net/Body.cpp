#include "net/Body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace net {

void Body::Start() {
    if (std::find(s_bodies.begin(), s_bodies.end(), this) == s_bodies.end()) s_bodies.push_back(this);
    SetRb(GetComponent<engine::Rigidbody>());
}

void Body::FixedUpdate() {
    engine::Rigidbody* own = rb();
    if (own == nullptr) return;
    const engine::Vector3 position = transform()->position();
    for (Body* other : s_bodies) {
        if (other == this) continue;
        engine::Rigidbody* theirs = other->rb();
        if (theirs == nullptr) continue;
        const engine::Vector3 toOther = other->transform()->position() - position;
        const float distance = toOther.magnitude();
        const engine::Vector3 direction = toOther.normalized();
        // Coincident bodies (closer than a direction can be formed) have no direction between
        // them: that pair exerts nothing, so no NaN (zero times an infinite size) reaches a body.
        if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) continue;
        const float magnitude = own->mass() * theirs->mass() / (distance * distance) * GravitationalConstant;
        if (!std::isfinite(magnitude)) continue;
        const engine::Vector3 force = direction * magnitude * engine::Time::fixedDeltaTime();
        own->AddForce(force);
    }
}

void Body::OnDestroy() { std::erase(s_bodies, this); }

void RegisterNetComponents() { engine::ComponentRegistry::Register<Body>("Body").Require<engine::Rigidbody>(); }

}  // namespace net
