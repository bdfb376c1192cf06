/*
 * Checks that a waking test scene initialises the game manager and that the force component pushes
 * its body once.
 */
#include "host/TestGame.h"

#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "host/GameManager.h"
#include "host/Main.h"

using namespace AppFramework;

namespace {

using TestSceneTest = coretest::CoreTest;

TEST_F(TestSceneTest, TestSceneBringsTheGameManagerUp) {
    engine::GameObject::Create("GameManager");
    engine::GameObject::Create("scene")->AddComponent<TestGame>();
    EXPECT_NE(AppFacade::Instance().GetManager<GameManager>("GameManager"), nullptr);
    EXPECT_EQ(sdk().analyticsInits, 1) << "Init ran";
}

TEST_F(TestSceneTest, StartForceGivesOneImpulse) {
    auto* go = engine::GameObject::Create("ball");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    go->AddComponent<StartForce>()->force = engine::Vector3(0, 0, 2);
    coretest::Frames(3, 0.02f);
    // An impulse changes velocity by force over mass, so a force of 2 gives 2 / mass; a push
    // repeated in each of the three frames would give about three times that.
    EXPECT_NEAR(body->velocity().z, 2.0f / body->mass(), 1e-4f);
}

}  // namespace
