/*
 * Checks pool reuse, template loading, release of loaded templates and idle collection against a
 * real PoolModule. Two hooks stand in for the resource loader: they write each load and release
 * into string lists, which the tests compare in exact order. Simulated time moves only through
 * Advance, so a test decides how long pools have been idle before it asks for a collection.
 */
#include "runtime/pools/PoolModule.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolCtrl.h"

namespace GameBase {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

struct ModuleFixture : ::testing::Test {
    PoolModule module;
    GameObject* parent = GameObject::Create("parent");
    GameObject* prefab = GameObject::Create("tpl");
    std::vector<std::string> loads, releases;
    ModuleFixture() {
        // Any name except "missing" yields the shared prefab, and the log entry joins name and
        // referrer, as in "fx|_Pool".
        RuntimeHooks::loadPrefabSync = [this](const std::string& name, const std::string& referrer) {
            loads.push_back(name + "|" + referrer);
            return name == "missing" ? nullptr : prefab;
        };
        RuntimeHooks::releaseResource = [this](const std::string& name, const std::string& referrer, bool byName) {
            releases.push_back(name + "|" + referrer + (byName ? "|1" : "|0"));
        };
    }
    // The hooks capture this fixture by pointer, so they must be reset before it goes away or a
    // later call would reach a dead object.
    ~ModuleFixture() override { RuntimeHooks::Reset(); }
    void Advance(float seconds) {
        // Steps of a quarter second: Advance(31) runs 124 of them.
        for (float t = 0; t < seconds; t += 0.25f) engine::Runtime::Instance().Step(0.25f);
    }
};

TEST_F(ModuleFixture, RepeatedRequestReturnsTheSamePoolAndIgnoresItsArguments) {
    int inits = 0;
    GameObjectPool* a = module.CreatePool("x", prefab, 2, false, parent);
    // Each argument differs from the first request, yet none takes effect: the count stays 2, not
    // 5, and the initializer never runs.
    GameObjectPool* b = module.CreatePool("x", prefab, 5, true, nullptr, [&](GameObject*) { ++inits; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->RefCount, 1);
    EXPECT_EQ(b->GetAllCount(), 2);
    EXPECT_EQ(inits, 0);
}

TEST_F(ModuleFixture, TemplatesLoadByNameAndALostTemplateIsReloaded) {
    engine::LogCapture logs;
    EXPECT_EQ(module.CreatePool("missing", nullptr, 1, false, parent), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "ResourceManager.Load:null == kPrefab : missing"));
    EXPECT_FALSE(module.CheckPoolExist("missing"));

    GameObjectPool* pool = module.CreatePool("fx", nullptr, 1, false, parent);
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->IsCreateFromAB);
    // Dropping the template while the pool lives forces the next request to load it again, which
    // accounts for the second "fx" entry in the load list.
    pool->SetPrefab(nullptr);
    EXPECT_EQ(module.CreatePool("fx", nullptr, 1, false, parent), pool);
    EXPECT_EQ(pool->Prefab(), prefab);
    EXPECT_EQ(loads, (std::vector<std::string>{"missing|_Pool", "fx|_Pool", "fx|_Pool"}));
}

TEST_F(ModuleFixture, ClearReleasesTheBundleReferenceOfFromBundlePoolsOnly) {
    module.CreatePool("fx", nullptr, 1, false, parent);
    module.CreatePool("own", prefab, 1, false, parent);
    module.Clear(false, "fx");
    // Clearing a name that has no pool must neither fail nor add a release entry.
    module.Clear(false, "unknown");
    EXPECT_FALSE(module.CheckPoolExist("fx"));
    EXPECT_EQ(releases, (std::vector<std::string>{"fx|_Pool|0"}));
    module.CreatePool("fx", nullptr, 1, false, parent);
    module.Clear(true);
    EXPECT_TRUE(module.GetPools().empty());
    // One release came from the named clear and one from the full clear; "own" was given its
    // prefab directly and adds none.
    EXPECT_EQ(releases.size(), 2u);
}

TEST_F(ModuleFixture, AutomaticCollectionIsOffByDefaultAndKeepsGCAbovePools) {
    for (int i = 0; i < 7; ++i) module.CreatePool("p" + std::to_string(i), prefab, 1, false, parent);
    GameObjectPool* busy = module.GetPool("p0");
    // The spawned object stays out, so p0 counts as in use and can't be collected although it is
    // first in the table.
    busy->Spawn(Vector3::zero(), Quaternion::identity());
    // 31 seconds pass both the 30 second GCInterval and the 30 second GCTime, so only the
    // GCPoolActive flag holds collection back.
    Advance(31.0f);
    module.OnUpdate();
    EXPECT_EQ(module.GetPools().size(), 7u);

    module.GCPoolActive = true;
    module.OnUpdate();
    ASSERT_EQ(module.GetPools().size(), 5u);
    // The busy pool is passed over, so the next two in table order go.
    EXPECT_TRUE(module.CheckPoolExist("p0"));
    EXPECT_FALSE(module.CheckPoolExist("p1"));
    EXPECT_FALSE(module.CheckPoolExist("p2"));
    // With five pools left the count equals GCAbove, so another update removes nothing.
    module.OnUpdate();
    EXPECT_EQ(module.GetPools().size(), 5u);
}

TEST_F(ModuleFixture, GCNowRemovesDownToGCAbove) {
    for (int i = 0; i < 6; ++i) module.CreatePool("p" + std::to_string(i), prefab, 1, false, parent);
    Advance(1.0f);
    module.GCNow();
    EXPECT_EQ(module.GetPools().size(), 5u);
    module.GCNow();
    EXPECT_EQ(module.GetPools().size(), 5u);
}

TEST_F(ModuleFixture, CreateObjectMakesPoolRootOnceAndSetsUpThePooledComponent) {
    GameObject* a = module.CreateObject("obj", prefab, false, {1, 0, 0}, Quaternion::identity());
    GameObject* b = module.CreateObject("obj", prefab, false, {2, 0, 0}, Quaternion::identity());
    ASSERT_NE(a, nullptr);
    GameObject* root = GameObject::Find("PoolRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(a->transform()->parent(), root->transform());
    EXPECT_EQ(b->transform()->parent(), root->transform());
    auto* ctrl = a->GetComponent<PoolCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->IsInitialized());
    // Only the first object goes back while the second stays out, hence exactly one available.
    ctrl->Release();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(module.GetPool("obj")->GetAvailableCount(), 1);
}

}  // namespace
}  // namespace GameBase
