/*
 * Makes game objects that carry a single collider and, after each test, puts the global physics
 * settings back to fixed values.
 */
#pragma once

// For this folder's tests only: objects with one shape, and a fixture that restores the world
// settings tests change.
#include <string>

#include "engine/core/testing/TestSupport.h"
#include "engine/math/testing/TestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

namespace engine {

template <class TCollider>
TCollider* MakeShape(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    // Placed before the collider is added, so the collider never exists at another position.
    go->transform()->SetPosition(position);
    return go->AddComponent<TCollider>();
}

inline BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
    BoxCollider* box = MakeShape<BoxCollider>(name, position);
    box->SetSize(size);
    return box;
}

// The settings are static and would carry over into the next test. A fixture that overrides
// TearDown has to call this one, as the override here calls its base.
class PhysicsTest : public EngineTest {
protected:
    void TearDown() override {
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        Physics::SetQueriesHitTriggers(true);
        Physics::SetQueriesHitBackfaces(false);
        Physics2D::SetQueriesHitTriggers(true);
        Physics2D::SetQueriesStartInColliders(true);
        EngineTest::TearDown();
    }
};


}  // namespace engine
