#pragma once
// A scene component that makes the rigid bodies carrying it attract one another: every pair with a
// force of the product of their masses over the square of their distance. Scene or template data
// attaches it; the engine adds the rigid body it requires (RegisterNetComponents).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace net {

class Body : public engine::Behaviour {
public:
    // Every started body whose object still exists, in the order they started. A disabled body
    // stays (it still pulls the others); a destroyed one leaves, so nothing reads its mass or
    // position afterwards.
    static const std::vector<Body*>& Bodies() { return s_bodies; }

    engine::Rigidbody* rb() const { return rb_.get(); }

    void Start() override;
    // This step's pull of every other body, added to this body's own rigid body only.
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    void SetRb(engine::Rigidbody* rb) { rb_ = rb; }

private:
    static constexpr float GravitationalConstant = 600.0f;
    static inline std::vector<Body*> s_bodies;

    engine::Ref<engine::Rigidbody> rb_;
};

// Registers the folder's scene components (Body, which requires a Rigidbody) with the engine.
void RegisterNetComponents();

}  // namespace net
