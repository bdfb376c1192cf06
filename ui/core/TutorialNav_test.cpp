// The arrow trail on a real Detour mesh built from a flat floor, with a real object pool.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "runtime/pools/GameObjectPool.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class NavTrailTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto data = engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{},
                                                             {engine::NavMeshBuildSource::Plane(Vector3::zero(), 40.0f, 40.0f)});
        ASSERT_NE(data, nullptr);
        engine::NavMesh::AddNavMeshData(data);
        GameObject* walker = GameObject::Create("Walker");
        agent = walker->AddComponent<engine::NavMeshAgent>();
        UiHooks::ownPlayerAgent = [this] { return agent; };
        arrow = GameObject::Create("Arrow");
        pool = std::make_unique<GameBase::GameObjectPool>("Arrow", arrow, 0, nullptr, true, nullptr, false);
        nav = TutorialNav::Instance();
        nav->UseForTests(nullptr, pool.get());
        goal = GameObject::Create("Goal");
    }
    void TearDown() override {
        if (nav != nullptr && TutorialNav::ExistingInstance() == nav) GameObject::DestroyImmediate(nav->gameObject());
        pool.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        UiFixture::TearDown();
    }
    engine::NavMeshAgent* agent = nullptr;
    GameObject* arrow = nullptr;
    GameObject* goal = nullptr;
    std::unique_ptr<GameBase::GameObjectPool> pool;
    TutorialNav* nav = nullptr;
};

TEST_F(NavTrailTest, ArrowsPerPieceAndTheirHeights) {
    struct Case {
        float length;
        float distance;
        float height;
        int arrows;
    } cases[] = {
        {2.9f, 1.5f, 0.0f, 1}, {3.0f, 1.5f, 0.0f, 2}, {7.6f, 1.5f, 0.0f, 5},
        {3.0f, 0.0f, 0.0f, 1}, {3.0f, -2.0f, 0.0f, 1},  // no spacing: one arrow, no division
        {6.0f, 1.5f, 2.5f, 4},
    };
    for (const Case& c : cases) {
        nav->Distance = c.distance;
        nav->ArrowHeight = c.height;
        goal->transform()->SetPosition({c.length, 0.0f, 0.0f});
        nav->SetTarget("Arrow", goal->transform());
        EXPECT_EQ(pool->GetActiveCount(), c.arrows) << c.length << " at " << c.distance;
        EXPECT_EQ(nav->agent(), agent);
        int atHeight = 0;
        pool->ForEach([&](GameObject* a) { atHeight += a->transform()->position().y == c.height ? 1 : 0; }, true);
        EXPECT_EQ(atHeight, c.arrows);
    }
    EXPECT_EQ(TutorialNav::Instance(), nav);
    EXPECT_EQ(nav->gameObject()->name(), "__TutorialNav");
}

TEST_F(NavTrailTest, RedrawsOnlyWhenTheCharacterMovedAndHideReturnsTheArrows) {
    goal->transform()->SetPosition({6.0f, 0.0f, 0.0f});
    nav->SetTarget("Arrow", "Goal");
    EXPECT_EQ(pool->GetActiveCount(), 4);
    agent->transform()->SetHasChanged(false);
    pool->UnSpawnAll();
    Frames(2);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the character did not move: no redraw";
    agent->Warp({1.5f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(pool->GetActiveCount(), 3);

    nav->Hide();
    EXPECT_EQ(pool->GetActiveCount(), 0);
    EXPECT_EQ(nav->agent(), nullptr);
    agent->Warp({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    nav->SetTarget("Arrow", goal->transform());
    EXPECT_TRUE(nav->gameObject()->activeSelf());
    EXPECT_EQ(pool->GetActiveCount(), 4);

    nav->SetTarget("Arrow", "Nowhere");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "target is null."));
    UiHooks::ownPlayerAgent = [] { return static_cast<engine::NavMeshAgent*>(nullptr); };
    nav->Hide();
    nav->SetTarget("Arrow", goal->transform());
    EXPECT_TRUE(nav->gameObject()->activeSelf()) << "outside the town it only shows itself";
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

}  // namespace
