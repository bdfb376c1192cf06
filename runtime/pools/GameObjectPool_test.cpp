/*
 * Exercises the pool with a small template and a counter of initialiser calls. The tests cover
 * creation, the order and pose of reuse, refused returns, entries destroyed from outside, and bulk
 * clearing and filling. Most compare the available, active and total counts after each step, since
 * a wrong list shows up there first.
 */
#include "runtime/pools/GameObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "runtime/RuntimeHooks.h"

namespace GameBase {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Quaternion;
using engine::Vector3;

// The template has a child, for the activation test, and is itself inactive, so an active spawned
// object proves that the pool switched it on. The parent sits away from the origin to tell world
// from local positions.
struct PoolFixture : ::testing::Test {
    GameObject* parent = GameObject::Create("parent");
    GameObject* prefab = GameObject::Create("item");
    int inits = 0;
    PoolFixture() {
        GameObject::Create("child")->transform()->SetParent(prefab->transform());
        prefab->SetActive(false);
        parent->transform()->SetPosition({10, 0, 0});
    }
    GameObjectPool Make(int count, bool activateChildren = false) {
        return GameObjectPool("p", prefab, count, [this](GameObject*) { ++inits; }, activateChildren, parent, false);
    }
};

TEST_F(PoolFixture, CreationMakesInactiveObjectsUnderTheParent) {
    auto pool = Make(2);
    EXPECT_EQ(pool.GetAvailableCount(), 2);
    EXPECT_EQ(pool.GetActiveCount(), 0);
    EXPECT_EQ(inits, 2);
    for (auto& r : pool.GetAllObjects()) {
        EXPECT_EQ(r->transform()->parent(), parent->transform());
        EXPECT_FALSE(r->activeSelf());
    }
}

TEST_F(PoolFixture, SpawnReusesInCreationOrderThenCreatesAtTheRequestedPose) {
    auto pool = Make(2);
    GameObject* first = pool.GetAllObjects()[0].get();
    GameObject* second = pool.GetAllObjects()[1].get();
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(pool.Spawn({1, 2, 3}, rot), first);
    EXPECT_EQ(pool.Spawn({1, 2, 3}, rot), second);
    GameObject* third = pool.Spawn({4, 5, 6}, rot);
    // Two calls from creation and one for the third copy; the two reuses added none.
    EXPECT_EQ(inits, 3);
    EXPECT_EQ(third->transform()->parent(), parent->transform());
    // Read as a local position under the parent at x 10, the result would be 14.
    EXPECT_NEAR(third->transform()->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(first->transform()->position().z, 3.0f, 1e-5f);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(pool.GetActiveCount(), 3);
}

TEST_F(PoolFixture, ActivateChildrenReactivatesDescendantsOnSpawn) {
    for (bool activate : {true, false}) {
        auto pool = Make(1, activate);
        GameObject* obj = pool.Spawn(Vector3::zero(), Quaternion::identity());
        GameObject* child = obj->transform()->GetChild(0)->gameObject();
        // The child's own flag survives the return and the next spawn of its root, so only
        // ActivateChildren can turn it back on.
        child->SetActive(false);
        pool.UnSpawn(obj);
        pool.Spawn(Vector3::zero(), Quaternion::identity());
        EXPECT_EQ(child->activeSelf(), activate);
    }
}

TEST_F(PoolFixture, DoubleUnSpawnIsRefusedWithTheScriptStack) {
    engine::LogCapture logs;
    std::string chunk;
    RuntimeHooks::doLuaString = [&](std::string_view s) { chunk = s; };
    auto pool = Make(0);
    // The pool starts empty, so this spawn makes the one object that is then returned twice.
    GameObject* obj = pool.Spawn(Vector3::zero(), Quaternion::identity());
    EXPECT_TRUE(pool.UnSpawn(obj));
    EXPECT_FALSE(pool.UnSpawn(obj));
    EXPECT_EQ(pool.GetAvailableCount(), 1);
    // The message ends in the template's name, which the copy carries unchanged.
    EXPECT_TRUE(logs.Contains(LogType::Error, "Object has UnSpawn!item"));
    EXPECT_EQ(chunk, "Debug.LogError(debug.traceback())");
    // The hook refers to a local string, so it must be replaced before the test returns.
    RuntimeHooks::Reset();
}

TEST_F(PoolFixture, UnSpawnRefusesAStranger) {
    engine::LogCapture logs;
    auto pool = Make(1);
    GameObject* stranger = GameObject::Create("stranger");
    EXPECT_FALSE(pool.UnSpawn(stranger));
    EXPECT_EQ(pool.GetAvailableCount(), 1);
    // The refusal comes before any change to the object, so the stranger keeps its active state.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
}

TEST_F(PoolFixture, SpawnDropsDestroyedEntriesAndGoesOn) {
    auto pool = Make(2);
    GameObject* second = pool.GetAllObjects()[1].get();
    engine::Object::DestroyImmediate(pool.GetAllObjects()[0].get());
    // The dead entry at the front is dropped and the next one is served, which takes the total
    // from 2 to 1.
    EXPECT_EQ(pool.Spawn(Vector3::zero(), Quaternion::identity()), second);
    EXPECT_EQ(pool.GetAllCount(), 1);  // the dead entry does not count as in use
    engine::Object::DestroyImmediate(second);
    // Now the only object died while lent out and the queue is empty, so a new copy has to be
    // made.
    EXPECT_NE(pool.Spawn(Vector3::zero(), Quaternion::identity()), nullptr);
}

TEST_F(PoolFixture, UnSpawnAllSkipsDeactivatedAndDestroyedEntries) {
    engine::LogCapture logs;
    auto pool = Make(0);
    GameObject* a = pool.Spawn(Vector3::zero(), Quaternion::identity());
    GameObject* b = pool.Spawn(Vector3::zero(), Quaternion::identity());
    GameObject* c = pool.Spawn(Vector3::zero(), Quaternion::identity());
    // One object for each path: a is returned, b is skipped without a message because it is
    // switched off, and c is destroyed and gets the error line.
    b->SetActive(false);
    engine::Object::DestroyImmediate(c);
    pool.UnSpawnAll();
    EXPECT_EQ(pool.GetAvailableCount(), 1);
    EXPECT_EQ(pool.GetUnspawnObjects().front().get(), a);
    EXPECT_TRUE(logs.Contains(LogType::Error, "[UnSpawnAll]error:p"));
}

TEST_F(PoolFixture, ClearAllEmptiesAtOnceAndDestroysAtFrameEnd) {
    auto pool = Make(2);
    engine::Ref<GameObject> obj = pool.GetAllObjects()[0].get();
    pool.ClearAll(false);
    EXPECT_EQ(pool.GetAllCount(), 0);
    // The pool has already let go, but the deferred destroy leaves the object alive until the
    // engine steps a frame.
    EXPECT_TRUE(obj);
    engine::Runtime::Instance().Step(0.016f);
    EXPECT_FALSE(obj);
    // Clearing keeps the template, so the emptied pool can still create.
    EXPECT_NE(pool.Spawn(Vector3::zero(), Quaternion::identity()), nullptr);
}

TEST_F(PoolFixture, PrePopulateTopsUpAvailableObjects) {
    auto pool = Make(1);
    pool.PrePopulate(3);
    // Three and not four: the object already there counts towards the requested number.
    EXPECT_EQ(pool.GetAvailableCount(), 3);
    EXPECT_EQ(pool.GetActiveCount(), 0);
    int visited = 0;
    pool.ForEach([&](GameObject*) { ++visited; }, true);
    // The returned objects are inactive, so the filtered walk visits none while the unfiltered one
    // below visits all three.
    EXPECT_EQ(visited, 0);
    pool.ForEach([&](GameObject*) { ++visited; }, false);
    EXPECT_EQ(visited, 3);
}

}  // namespace
}  // namespace GameBase
