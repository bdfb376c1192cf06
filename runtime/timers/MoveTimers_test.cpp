/*
 * Drives the timers by hand with fixed steps, without the engine loop, and reads the results from
 * real transforms and materials. The expected values follow from both timers using the time
 * elapsed before a step: the first update leaves things at the start unless the duration is zero.
 */
#include "runtime/timers/MoveTimers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "runtime/testing/TestSupport.h"

namespace GameBase {
namespace {

using engine::GameObject;
using engine::Vector3;

using runtime::testing::ExpectNear;

TEST(LinearMoveTimerTest, LinearPathAndLastStepOnTheDestination) {
    GameObject* mover = GameObject::Create("m");
    LinearMoveTimer t(0, 1.0f, 1.0f, mover, nullptr, {10, 0, 0}, 0.0f, false, false, false);
    for (int i = 0; i < 4; ++i) {
        t.Update(0.25f);
        ExpectNear(mover->transform()->position(), {2.5f * i, 0, 0});  // where the line puts it at e
    }
    // Four steps have used up the move time, so the fifth update sets the destination itself and
    // ends the timer.
    t.Update(0.25f);
    EXPECT_FALSE(t.Running());
    ExpectNear(mover->transform()->position(), {10, 0, 0});
}

TEST(LinearMoveTimerTest, EasedAndDegenerateMovesStayFinite) {
    struct Case {
        float moveTime, accel, delta;
    };
    // Steps longer than the move, zero move time and fractional exponents.
    for (const Case c : {Case{1, 0.5f, 0.2f}, Case{1, 2.5f, 0.3f}, Case{0, 0.5f, 0.1f}, Case{0.3f, 0.7f, 0.5f}}) {
        GameObject* mover = GameObject::Create("m");
        LinearMoveTimer t(0, c.moveTime, c.moveTime, mover, nullptr, {3, 4, 0}, c.accel, false, false, false);
        // A long step after short ones makes the earlier eased ratio negative.
        t.Update(c.delta);
        t.Update(c.delta * 0.1f);
        t.Update(c.delta * 5.0f);
        // The limit of 20 keeps a timer that never ends from hanging the test.
        for (int i = 0; i < 20 && t.Running(); ++i) t.Update(c.delta);
        const Vector3 p = mover->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        ExpectNear(p, {3, 4, 0});
    }
}

TEST(LinearMoveTimerTest, TargetOffsetsFollowingAndLookAt) {
    GameObject* mover = GameObject::Create("m");
    GameObject* target = GameObject::Create("t");
    target->transform()->SetPosition({0, 0, 10});
    target->transform()->SetLocalScale({2, 0, 2});
    // Local offset: divided by the scale at creation (a zero axis left alone), then carried by it.
    LinearMoveTimer local(0, 0, 0, mover, target, {2, 1, 0}, 0, true, false, true);
    // The stored offset is (2/2, 1, 0/2), with y kept because its scale is 0.
    EXPECT_EQ(local.Offset, Vector3(1, 1, 0));
    local.Update(0.1f);
    // TransformPoint scales back: 1*2 in x, 1*0 in y, plus the target's z of 10.
    ExpectNear(mover->transform()->position(), {2, 0, 10});
    // The turn comes before the move in the same update, so the direction is taken from the
    // origin; from the destination there would be none.
    ExpectNear(mover->transform()->forward(), Vector3(2, 0, 10).normalized());

    LinearMoveTimer follow(0, 1, 1, mover, target, {0, 0, 0}, 0, false, true, false);
    follow.Update(0.5f);
    // Moved between the updates, so only a destination read again in the second one can match.
    target->transform()->SetPosition({0, 0, 20});
    follow.Update(0.5f);
    EXPECT_EQ(follow.Destination, Vector3(0, 0, 20));

    LinearMoveTimer noTarget(0, 0, 0, mover, nullptr, {2, 2, 2}, 0, false, false, true);
    // No target means no scale to divide by, even with localOffset set.
    EXPECT_EQ(noTarget.Offset, Vector3(2, 2, 2));
}

TEST(MaterialTimerTest, BlendLagsOneStepAndHoldsTheEnd) {
    GameObject* go = GameObject::Create("r");
    auto* renderer = go->AddComponent<engine::Renderer>();
    auto shader = engine::Shader::Find("Standard");
    auto mat = engine::Object::Create<engine::Material>(shader);
    renderer->SetSharedMaterial(mat.get());
    // The hold of 2 s is longer than the blend of 1 s, which leaves updates that must repeat the
    // end value.
    MaterialTimer t(0, 2.0f, 1.0f, go, "_Cut", 0.0f, 1.0f);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        t.Update(0.5f);
        seen.push_back(renderer->material()->GetFloat("_Cut"));
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1, 1, 1, 1}));

    MaterialTimer instant(0, 0, 0.0f, go, "_V", engine::Vector4(0, 0, 0, 0), engine::Vector4(1, 2, 3, 4));
    instant.Update(0.1f);
    EXPECT_EQ(renderer->material()->GetVector("_V"), engine::Vector4(1, 2, 3, 4));
}

}  // namespace
}  // namespace GameBase
