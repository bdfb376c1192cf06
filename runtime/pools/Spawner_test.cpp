/*
 * Steps the engine in small fixed slices and counts the copies a Spawner has made, found by their
 * name. The tests cover the rate, the strength of the throw, a stopped clock, a rate of 0 and
 * templates without a rigid body.
 */
#include "runtime/pools/Spawner.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;

int Copies() {
    int n = 0;
    // Matches names that begin with "bullet", because a copy's name starts with that of its
    // template.
    for (auto* go : engine::Object::FindObjectsOfType<GameObject>(true)) n += go->name().rfind("bullet", 0) == 0;
    return n - 1;  // minus the template
}

void RunFor(float seconds) {
    // The small margin absorbs float rounding in t, which could otherwise add one step too many.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine::Runtime::Instance().Step(0.05f);
}

TEST(SpawnerTest, TwoCopiesPerSecondAndNoneWhileTimeStands) {
    GameObject* tpl = GameObject::Create("bullet");
    auto* body = tpl->AddComponent<engine::Rigidbody>();
    // Copies inherit this setting, so their velocity comes from the impulse alone.
    body->SetUseGravity(false);
    GameObject* host = GameObject::Create("spawner");
    host->transform()->SetPosition({0, 5, 0});
    host->AddComponent<Spawner>()->obj = tpl;
    RunFor(0.05f);
    EXPECT_EQ(Copies(), 1);
    RunFor(1.0f);
    EXPECT_EQ(Copies(), 3);
    RunFor(0.05f);  // impulses take effect at the next fixed step
    // Each copy was thrown with an impulse between a third of the multiplier and all of it.
    for (auto* b : engine::Object::FindObjectsOfType<engine::Rigidbody>()) {
        if (b == body) continue;
        // Velocity times mass gives back the impulse, here between 1/3 and 1 as the multiplier is
        // 1.
        const float speed = b->velocity().magnitude() * b->mass();
        EXPECT_GE(speed, 1.0f / 3.0f - 1e-4f);
        EXPECT_LE(speed, 1.0f + 1e-4f);
    }
    engine::Time::SetTimeScale(0.0f);
    RunFor(2.0f);
    EXPECT_EQ(Copies(), 3);
    // The time scale is global, so it has to be restored for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST(SpawnerTest, ZeroRateMakesOneCopyAndCopiesWithoutBodyStayPut) {
    GameObject* tpl = GameObject::Create("bullet");
    GameObject* host = GameObject::Create("spawner");
    host->transform()->SetPosition({1, 2, 3});
    auto* s = host->AddComponent<Spawner>();
    s->obj = tpl;
    s->spawnRate = 0.0f;
    RunFor(3.0f);
    EXPECT_EQ(Copies(), 1);
    for (auto* go : engine::Object::FindObjectsOfType<GameObject>()) {
        if (go != tpl && go->name().rfind("bullet", 0) == 0) {
            EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 2, 3));
        }
    }
}

}  // namespace
