// The arrow trail on a real Detour mesh built from a flat floor, with a real object pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolModule.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets up a flat 40 by 40 floor, a walker with an agent, an arrow pool and a trail already wired
// to that pool.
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
        // SetTarget takes the agent from this hook, so the one passed to UseForTests can be null.
        UiHooks::ownPlayerAgent = [this] { return agent; };
        arrow = GameObject::Create("Arrow");
        pool = std::make_shared<GameBase::GameObjectPool>("Arrow", arrow, 0, nullptr, true, nullptr, false);
        nav = TutorialNav::Instance();
        // With the pool in place Draw has nothing to wait for, and SetTarget has drawn by the time
        // it returns.
        nav->UseForTests(nullptr, pool);
        goal = GameObject::Create("Goal");
    }
    void TearDown() override {
        // The instance is static and would outlive the test. One test destroys it itself, so nav
        // may dangle: it is compared here, and followed only when it is still the live instance.
        // The pool goes afterwards, since OnDestroy clears it.
        if (nav != nullptr && TutorialNav::ExistingInstance() == nav) GameObject::DestroyImmediate(nav->gameObject());
        pool.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        ResourceHooks::Reset();
        RuntimeHooks::Reset();
        UiFixture::TearDown();
    }
    engine::NavMeshAgent* agent = nullptr;
    GameObject* arrow = nullptr;
    GameObject* goal = nullptr;
    std::shared_ptr<GameBase::GameObjectPool> pool;
    TutorialNav* nav = nullptr;
};

TEST_F(NavTrailTest, ArrowsPerPieceAndTheirHeights) {
    // The walker's own point on the mesh: the height of the path it walks.
    engine::NavMeshPath probe;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(agent->transform()->position(), {1.0f, 0.0f, 0.0f}, -1, probe));
    const float pathHeight = probe.corners().front().y;
    struct Case {
        float length;
        float distance;
        float height;
        int arrows;
        float y;  // where the arrows stand
    } cases[] = {
        {2.9f, 1.5f, 0.0f, 1, 0.0f}, {3.0f, 1.5f, 0.0f, 2, 0.0f}, {7.6f, 1.5f, 0.0f, 5, 0.0f},
        {3.0f, 0.0f, 0.0f, 1, 0.0f}, {3.0f, -2.0f, 0.0f, 1, 0.0f},  // no spacing: one arrow, no division
        {6.0f, 1.5f, 2.5f, 4, 2.5f}, {6.0f, 1.5f, -1.0f, 4, pathHeight},  // below 0: the path's own height
    };
    // The walker does not move and the floor is open, so the path is one straight piece and the
    // count is its length over the spacing, rounded down: 2.9 / 1.5 = 1.93 gives 1, 7.6 / 1.5 =
    // 5.07 gives 5. Redraw takes the earlier arrows back, so the counts do not add up over the
    // cases.
    for (const Case& c : cases) {
        nav->Distance = c.distance;
        nav->ArrowHeight = c.height;
        goal->transform()->SetPosition({c.length, 0.0f, 0.0f});
        nav->SetTarget("Arrow", goal->transform());
        EXPECT_EQ(pool->GetActiveCount(), c.arrows) << c.length << " at " << c.distance;
        EXPECT_EQ(nav->agent(), agent);
        int atHeight = 0;
        // An exact comparison holds because both ends of the piece share one height, so the steps
        // between them add nothing to y.
        pool->ForEach([&](GameObject* a) { atHeight += a->transform()->position().y == c.y ? 1 : 0; }, true);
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
    // With the flag down and the arrows taken back by hand, arrows seen after the frames could
    // only come from a redraw.
    pool->UnSpawnAll();
    Frames(2);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the character did not move: no redraw";
    agent->Warp({1.5f, 0.0f, 0.0f});
    Frames(1);
    // 4.5 units are left, and 4.5 / 1.5 = 3.
    EXPECT_EQ(pool->GetActiveCount(), 3);

    nav->Hide();
    EXPECT_EQ(pool->GetActiveCount(), 0);
    // Hiding runs OnDisable, which drops the agent; that is why the move below draws nothing.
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
    // Hidden first, so that being active afterwards is SetTarget's doing.
    nav->Hide();
    nav->SetTarget("Arrow", goal->transform());
    EXPECT_TRUE(nav->gameObject()->activeSelf()) << "outside the town it only shows itself";
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

TEST_F(NavTrailTest, AZigZagPathOfMoreThan32CornersDrawsAlongTheFirst32AndOneCornerDrawsNone) {
    // A corridor whose walls leave their gaps at alternate sides.
    engine::NavMesh::RemoveAllNavMeshData();
    std::vector<engine::NavMeshBuildSource> sources{engine::NavMeshBuildSource::Plane({50.0f, 0.0f, 0.0f}, 100.0f, 20.0f)};
    // The floor spans x 0 to 100 and z -10 to 10. A wall 16 deep centred on z 2 covers -6 to 10
    // and leaves a gap below; one centred on -2 leaves it above. The walls stand 4.5 apart up to x
    // 90, between the walker at 1 and the goal at 95, so the path must weave past all 20.
    for (int i = 1; i <= 20; ++i) {
        const float z = (i % 2 == 0) ? 2.0f : -2.0f;
        sources.push_back(engine::NavMeshBuildSource::Box({4.5f * static_cast<float>(i), 1.0f, z}, {0.5f, 2.0f, 16.0f}));
    }
    engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources));
    agent->Warp({1.0f, 0.0f, 0.0f});
    goal->transform()->SetPosition({95.0f, 0.0f, 0.0f});
    engine::NavMeshPath full;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(agent->transform()->position(), goal->transform()->position(), -1, full));
    ASSERT_GT(full.corners().size(), 32u);
    nav->Distance = 1000.0f;  // one arrow per piece: the count is the pieces drawn
    nav->SetTarget("Arrow", goal->transform());
    // 32 corners fit the trail's array and make 31 pieces.
    EXPECT_EQ(pool->GetActiveCount(), 31);
    float furthest = 0.0f;
    pool->ForEach([&](GameObject* a) { furthest = std::max(furthest, a->transform()->position().x); }, true);
    // The last arrow stands at the start of the last piece, corner 30, so it stays behind corner
    // 31.
    EXPECT_LT(furthest, full.corners()[31].x) << "the trail stops short of the target";

    // A path of one corner has no piece; the arrows of the drawing before are still taken back.
    goal->transform()->SetPosition(agent->transform()->position());
    nav->SetTarget("Arrow", goal->transform());
    engine::NavMeshPath here;
    engine::NavMesh::CalculatePath(agent->transform()->position(), goal->transform()->position(), -1, here);
    ASSERT_EQ(here.corners().size(), 1u) << "the character already at the target";
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

// The arrow template from a bundle the bundle tool built, through the facade's pooled load: the
// drawings made while it loads wait for it, and once it is there one trail remains.
TEST_F(NavTrailTest, TheFirstDrawingsLoadTheArrowPoolFromItsBundle) {
    auto pools = std::make_shared<GameBase::PoolModule>();
    // The lambda shares ownership, so the module lives at least as long as the hook, which
    // TearDown resets.
    ResourceHooks::findGameModule = [pools](const std::string& name) -> GameModule* {
        return name == "PoolModule" ? pools.get() : nullptr;
    };
    RuntimeHooks::loadPrefabSync = [](const std::string& name, const std::string& referrer) {
        return AssetBundleModule::GetInst()->LoadPrefabSync(name, referrer);
    };
    const auto text = [](std::string_view t) { return std::vector<std::uint8_t>(t.begin(), t.end()); };
    // The Tip child marks arrows made from this template, as the fixture's own Arrow has none.
    BuildBundles({{"bundles.json", text(R"({"bundles": [{"name": "arrows.orbit3d", "folder": "Arrows"}]})")},
                  {"Arrows/GuideArrow.prefab.json", text(R"({"name": "GuideArrow", "children": [{"name": "Tip"}]})")}});
    nav->UseForTests(nullptr, nullptr);
    goal->transform()->SetPosition({6.0f, 0.0f, 0.0f});
    agent->transform()->SetHasChanged(false);  // no redraw of its own while the template loads
    nav->SetTarget("GuideArrow", goal->transform());
    // A second call during the load starts a second waiting routine with its own request.
    nav->SetTarget("GuideArrow", goal->transform());
    EXPECT_EQ(nav->arrowPool(), nullptr) << "the template is still loading";
    // The bound ends the wait if the load fails, and the assertion below then reports it.
    for (int i = 0; i < 20 && nav->arrowPool() == nullptr; ++i) Frames(1);
    GameBase::GameObjectPool* loaded = nav->arrowPool();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(pools->GetPool("GuideArrow"), loaded);
    Frames(1);
    EXPECT_EQ(loaded->GetActiveCount(), 4) << "both waiting drawings ran; the second took the first one's arrows back";
    int fromTemplate = 0;
    loaded->ForEach([&](GameObject* a) { fromTemplate += a->transform()->Find("Tip") != nullptr ? 1 : 0; }, true);
    EXPECT_EQ(fromTemplate, 4);

    nav->Hide();
    EXPECT_EQ(loaded->GetActiveCount(), 0);
    EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.at("GuideArrow").count, 2) << "each waiting drawing asked once";

    // The module drops the idle pool: the trail does not touch it again, and the next drawing asks anew.
    pools->GCAbove = 0;
    pools->GCNow();
    ASSERT_FALSE(pools->CheckPoolExist("GuideArrow"));
    EXPECT_EQ(nav->arrowPool(), nullptr);
    nav->SetTarget("GuideArrow", goal->transform());
    for (int i = 0; i < 20 && nav->arrowPool() == nullptr; ++i) Frames(1);
    Frames(1);
    ASSERT_NE(pools->GetPool("GuideArrow"), nullptr);
    EXPECT_EQ(pools->GetPool("GuideArrow")->GetActiveCount(), 4);
    pools->Clear(true);  // a reset drops every pool; destroying the trail afterwards is safe
    GameObject::DestroyImmediate(nav->gameObject());
    // The dictionary belongs to the class, not to the fixture, so its entry would stay for later
    // tests.
    AppFramework::ResourceManager::m_kPreloadDict.erase("GuideArrow");
}

}  // namespace
