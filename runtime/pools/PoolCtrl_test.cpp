/*
 * Drives the controller through engine frames and counts the calls of its release callback. The
 * fixture replaces the battle-paused hook with a flag the tests can flip. The last test joins the
 * controller to a real pool to show how the two guards against a double return meet.
 */
#include "runtime/pools/PoolCtrl.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/GameObjectPool.h"

namespace GameBase {
namespace {

using engine::GameObject;
using engine::LogType;

struct CtrlFixture : ::testing::Test {
    GameObject* go = GameObject::Create("pooled");
    PoolCtrl* ctrl = go->AddComponent<PoolCtrl>();
    int releases = 0;
    bool paused = false;
    CtrlFixture() {
        ctrl->SetReleaseFunc(PoolCtrl::ReleaseFunc::From([this](GameObject* o) {
            EXPECT_EQ(o, go);
            ++releases;
            // The result is ignored by the controller, so false still counts as released.
            return false;
        }));
        RuntimeHooks::battlePaused = [this] { return paused; };
    }
    // The hook captures this fixture and must not outlive it.
    ~CtrlFixture() override { RuntimeHooks::Reset(); }
    // The default step of 0.25 is exact in binary, so the countdowns below reach zero on a
    // definite frame.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(dt);
    }
};

TEST_F(CtrlFixture, DelayedReleaseResetsThePoseWhenTheSumReachesTheDelay) {
    ctrl->Initialize();
    go->transform()->SetLocalPosition({3, 3, 3});
    go->transform()->SetLocalScale({2, 2, 2});
    ctrl->Release(1.5f);
    // Five frames take 1.25 off the 1.5, leaving 0.25; the sixth brings it to 0 and releases.
    Frames(5);
    EXPECT_EQ(releases, 0);
    Frames(1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one());
    EXPECT_FALSE(ctrl->IsInitialized());
}

TEST_F(CtrlFixture, PauseWithBattleHoldsTheCountdown) {
    for (bool hold : {true, false}) {
        releases = 0;
        ctrl->Initialize(hold);
        ctrl->Release(1.0f);
        paused = true;
        Frames(5);
        // Held, the full second is still left after the pause and runs out on the fourth later
        // frame. Not held, it runs out on the fourth paused frame, and the later frames add no
        // second release.
        EXPECT_EQ(releases, hold ? 0 : 1);
        paused = false;
        Frames(5);
        EXPECT_EQ(releases, 1);
    }
}

TEST_F(CtrlFixture, ReleaseStatesAndErrors) {
    engine::LogCapture logs;
    ctrl->Initialize();
    ctrl->Release(0.0f);
    // The first release disarmed the controller, so this one only logs.
    ctrl->Release();
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(logs.Contains(LogType::Error, "Release error!pooled"));

    ctrl->Initialize();
    ctrl->Release(-1.0f);  // stored, never counts down
    Frames(4);
    EXPECT_EQ(releases, 1);

    ctrl->SetReleaseFunc(nullptr);
    ctrl->Initialize();
    ctrl->Release();
    EXPECT_TRUE(logs.Contains(LogType::Error, "m_kReleaseFunc == null"));
    // A missing callback still uses up the armed state.
    EXPECT_FALSE(ctrl->IsInitialized());
}

TEST(PoolCtrlPoolTest, LateReleaseAfterUnSpawnAllMeetsTheDoubleReturnCheck) {
    engine::LogCapture logs;
    GameObject* parent = GameObject::Create("parent");
    GameObject* prefab = GameObject::Create("tpl");
    GameObjectPool pool("p", prefab, 0, nullptr, false, parent, false);
    GameObject* obj = pool.Spawn(engine::Vector3::zero(), engine::Quaternion::identity());
    auto* ctrl = obj->AddComponent<PoolCtrl>();
    ctrl->SetReleaseFunc(PoolCtrl::ReleaseFunc::From([&pool](GameObject* o) { return pool.UnSpawn(o); }));
    ctrl->Initialize();
    // Returns the object without telling its controller, which stays armed. The release below
    // therefore reaches the pool, and the pool's own check keeps the object from being queued
    // twice.
    pool.UnSpawnAll();
    ctrl->Release();
    EXPECT_TRUE(logs.Contains(LogType::Error, "Object has UnSpawn!tpl"));
    EXPECT_EQ(pool.GetAvailableCount(), 1);
}

}  // namespace
}  // namespace GameBase
