/*
 * Builds one isle in front of a camera at the origin and checks its life cycle, pans, taps,
 * pointers, walks and script handlers. The gesture handlers are called directly, without the
 * recognisers, so each test chooses the delta, the screen point and the UI flag itself. Two
 * listeners added in SetUp collect the pans and taps that come out, and the tests compare those
 * with the state left on the isle and its camera configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/scenes/IsleOfConquestSceneControl.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Isle = IsleOfConquestSceneControl;

using worldtest::ExpectNear;

// An isle whose camera stands at the origin looking along +z, with its follow-camera
// configuration beside it; layer-0 pickables sit under parents in front of the camera.
class IsleTest : public worldtest::WorldFixture {
protected:
    // The order matters because AddComponent runs the isle's Awake at once: the percentage of 42
    // has to be there to be saved, and the configuration with its offset of (0, 2, 0) has to be
    // there to be copied as the default.
    void SetUp() override {
        WorldFixture::SetUp();
        HeadLookCamera::SetPatch_DistancePect(42.0f);
        camera->transform()->SetPosition({0, 0, 0});
        camera->transform()->SetRotation(engine::Quaternion::identity());
        GameObject* go = GameObject::Create("Isle");
        config = go->AddComponent<HeadLookCameraConfigObj>();
        config->m_Config->m_CameraLookOffset = Vector3(0, 2, 0);
        isle = go->AddComponent<Isle>();
        isle->m_dollRoot = GameObject::Create("Dolls")->transform();
        isle->OnGesturePanCallback.Add(Isle::PanFunc::From([this](float x, float z) { pans.emplace_back(x, z); }));
        isle->OnGestureTapCallback.Add(Isle::TapFunc::From([this](GameObject* o) { taps.push_back(o); }));
    }
    // The remembered script handlers are static and would carry over into the next test. They go
    // before the base teardown, while the isle they are registered with can still be found.
    void TearDown() override {
        Isle::Lua_ClearGestureEventHandlers();
        WorldFixture::TearDown();
    }
    // Drops the depth, which leaves the screen point a tap at that world position would have.
    Vector2 ScreenOf(const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    HeadLookCameraConfigObj* config = nullptr;
    Isle* isle = nullptr;
    std::vector<std::pair<float, float>> pans;
    std::vector<GameObject*> taps;
};

TEST_F(IsleTest, InstanceAndThePathPercentageLiveWithTheScene) {
    EXPECT_EQ(Isle::Instance(), isle);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0.0f);
    ExpectNear(isle->m_defaultLookOffset, {0, 2, 0}, "the look offset at creation");
    // Runs OnDestroy before it returns, so the instance and the percentage can be checked right
    // away.
    engine::Object::DestroyImmediate(isle->gameObject());
    EXPECT_EQ(Isle::Instance(), nullptr);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 42.0f);
    EXPECT_TRUE(Isle::Lua_InitSceneBound({1, 2})) << "no isle: nothing to do";
    EXPECT_FLOAT_EQ(Isle::Lua_GetRandomHeight(), 0.0f);
}

TEST_F(IsleTest, PansAreClampedToTheBoundAndToATenthOfItsExtent) {
    // Both corners are still zero, so the limit of a tenth of the extent is zero too.
    isle->OnPan({-100, 0}, false);
    ExpectNear(isle->m_panDelta, {0, 0, 0}, "no bound yet: held");
    // The focus point lies at (0, 0, 18) for an unrotated camera. A delta of -1000 asks for 8 and
    // is cut to 2, a tenth of the width of 20. For the near edge a delta of 100 asks for -0.8,
    // which would end at 17.2; the edge at 17.7 gives back 0.5 and leaves -0.3. With a yaw of 90
    // the camera's right is world -z, so 0.8 to the right becomes -0.8 in z.
    struct Case {
        const char* what;
        std::vector<float> outline;
        float yaw;
        Vector2 delta;
        Vector3 pan;
    } cases[] = {
        {"inside", {-10, 10, 10, 10, 10, 30, -10, 30}, 0, {-100, 0}, {0.8f, 0, 0}},
        {"a tenth of the width", {-10, 10, 10, 10, 10, 30, -10, 30}, 0, {-1000, 0}, {2, 0, 0}},
        {"a tenth of the depth", {-10, 10, 10, 10, 10, 30, -10, 30}, 0, {0, 1000}, {0, 0, -2}},
        {"ends on the right edge", {-9.5f, 10, 0.5f, 10, 0.5f, 30, -9.5f, 30}, 0, {-100, 0}, {0.5f, 0, 0}},
        {"ends on the near edge", {-10, 17.7f, 10, 40}, 0, {0, 100}, {0, 0, -0.3f}},
        {"in the camera's axes", {-100, -100, 100, 100}, 90, {-100, 0}, {0, 0, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera turns before the bound is set, since the corners are stored in its axes.
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        ASSERT_TRUE(Isle::Lua_InitSceneBound(c.outline));
        // Cleared so that the offset after the pan equals this one pan.
        config->m_Config->m_CameraLookOffset = Vector3::zero();
        pans.clear();
        isle->OnPan(c.delta, false);
        ExpectNear(isle->m_panDelta, c.pan);
        ExpectNear(config->m_Config->m_CameraLookOffset, c.pan, "the look point shifted");
        ASSERT_EQ(pans.size(), 1u);
        EXPECT_NEAR(pans[0].first, c.pan.x, 1e-3f);
        EXPECT_NEAR(pans[0].second, c.pan.z, 1e-3f);
    }
    pans.clear();
    isle->OnPan({-100, 0}, true);
    EXPECT_TRUE(pans.empty()) << "over the UI";

    camera->transform()->SetRotation(engine::Quaternion::identity());
    // Remembered to show that the refused outline leaves the corner alone.
    const Vector3 lf = isle->m_boundLeftFar;
    EXPECT_FALSE(Isle::Lua_InitSceneBound({1, 2, 3})) << "an odd outline";
    ExpectNear(isle->m_boundLeftFar, lf, "kept");
    EXPECT_TRUE(Isle::Lua_InitSceneBound({}));
    ExpectNear(isle->m_boundLeftFar, {0, 0, 0}, "an empty outline: one point");
    isle->OnPan({-100, 0}, false);
    ExpectNear(isle->m_panDelta, {0, 0, 0}, "and no pan");
}

TEST_F(IsleTest, TapsReportTheParentOfTheLayer0HitOrNil) {
    // Three boxes stand side by side at z = 10: one under a parent, one without a parent, and one
    // on layer 4, which the pick mask leaves out.
    GameObject* house = GameObject::Create("House");
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetParent(house->transform(), false);
    wall->transform()->SetPosition({0, 0, 10});
    wall->AddComponent<engine::BoxCollider>();
    GameObject* loose = GameObject::Create("Loose");
    loose->transform()->SetPosition({3, 0, 10});
    loose->AddComponent<engine::BoxCollider>();
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({-3, 0, 10});
    other->AddComponent<engine::BoxCollider>();
    other->SetLayer(4);
    for (const Vector3& at : {Vector3(0, 0, 10), Vector3(3, 0, 10), Vector3(-3, 0, 10)}) isle->OnTap(ScreenOf(at), false);
    // The same point over the UI adds nothing, so three entries are expected from four taps.
    isle->OnTap(ScreenOf({0, 0, 10}), true);
    EXPECT_EQ(taps, (std::vector<GameObject*>{house, nullptr, nullptr}));
}

TEST_F(IsleTest, FrustumTestsTheViewportOnlyAndPointersTurnTowardTheTarget) {
    // The last point is behind the camera and still counts as inside, because only viewport x and
    // y are tested.
    struct Frustum {
        Vector3 at;
        bool in;
    } frustum[] = {{{0, 0, 10}, true}, {{30, 0, 10}, false}, {{0, 30, 10}, false}, {{0, 0, -10}, true}};
    for (const Frustum& f : frustum) {
        GameObject* t = GameObject::Create("T");
        t->transform()->SetPosition(f.at);
        EXPECT_EQ(isle->IsInFrustum(t->transform()), f.in) << f.at.x << "," << f.at.y << "," << f.at.z;
    }
    EXPECT_FALSE(isle->IsInFrustum(nullptr));

    GameObject* pointer = GameObject::Create("Pointer");
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform()->SetParent(pointer->transform(), false);
    // Away from the origin, so that the move to zero without a frame can be seen.
    pointer->transform()->SetPosition({5, 5, 5});
    // Angles run from 0 for a target below to 180 for one above, positive on the right and
    // negative on the left. The last target is behind the camera to the left and must give the
    // same -90 as the one in front.
    struct Angle {
        Vector3 at;
        float z;
    } angles[] = {{{20, 0, 10}, 90}, {{-20, 0, 10}, -90}, {{0, 20, 10}, 180}, {{0, -20, 10}, 0}, {{-20, 0, -10}, -90}};
    for (const Angle& a : angles) {
        SCOPED_TRACE(a.z);
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(a.at);
        isle->SetPointerRot(t->transform(), pointer->transform());
        ExpectNear(pointer->transform()->position(), {0, 0, 0}, "no frame hit");
        // Behind the camera the target is first moved onto the near plane, so its side holds.
        const Vector3 down = arrow->transform()->rotation() * Vector3(0, -1, 0);
        // Comparing the turned axis avoids the two readings of one rotation, -90 and 270. At 90
        // the down axis (0, -1) becomes (1, 0), which points right.
        const float rad = a.z * 3.14159265f / 180.0f;
        ExpectNear(down, {std::sin(rad), -std::cos(rad), 0}, "the arrow's down axis");
    }

    // A layer-5 frame between the screen centre and the target holds the pointer on its edge.
    engine::Camera* ui = isle->UiCamera();
    ASSERT_NE(ui, nullptr);
    const Vector3 centre = ui->ViewportToWorldPoint({0.5f, 0.5f, 0});
    const Vector3 right = ui->ViewportToWorldPoint({1.0f, 0.5f, 0});
    GameObject* frame = GameObject::Create("Frame");
    frame->SetLayer(5);
    // Halfway between the centre and the right edge of the view, as a thin upright bar far taller
    // than the view, so the level line from the target has to cross it.
    frame->transform()->SetPosition({(centre.x + right.x) / 2, centre.y, 0});
    auto* bar = frame->AddComponent<engine::BoxCollider2D>();
    bar->SetSize({0.01f * (right.x - centre.x), 10000});
    GameObject* t = GameObject::Create("FarRight");
    // Far beyond the right edge, so the line starts outside the frame and enters it from the
    // right.
    t->transform()->SetPosition({1000, 0, 10});
    isle->SetPointerRot(t->transform(), pointer->transform());
    const Vector3 p = pointer->transform()->position();
    EXPECT_GT(p.x, centre.x);
    EXPECT_LT(p.x, right.x);
    EXPECT_NEAR(p.y, centre.y, 1e-2f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(IsleTest, PlayersAreCreatedOnceWalkedAndClearedWithoutTheirFinish) {
    engine::LogCapture log;
    lua->DoString("loaded = {} function onLoaded(m) loaded[#loaded + 1] = m.name end");
    lua_getglobal(lua->state()->L(), "onLoaded");
    // Built from the value on top of the stack, so it has to come before the pop.
    lua::LuaFunction onLoaded(lua->state()->L(), -1);
    lua_pop(lua->state()->L(), 1);
    isle->CreatePlayer("7", "Hero", 1.5f, onLoaded);
    // Another model and scale under the same id, so the checks below would show it if the second
    // call took effect.
    isle->CreatePlayer("7", "Knight", 1.0f, onLoaded);
    Run(0.3f);
    EXPECT_EQ(Eval("#loaded"), "1") << "the id's doll exists: nothing more";
    DollControl* doll = isle->GetDoll("7");
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->transform()->parent(), isle->m_dollRoot.get());
    ExpectNear(doll->transform()->localScale(), {1.5f, 1.5f, 1.5f});
    // The factor of 1.5 as a whole percentage.
    EXPECT_EQ(doll->ModelScale, 150);
    EXPECT_TRUE(doll->IsCustomCtrlModel);

    int done = 0;
    // Four units at the default speed of 8 take about half a second, so the run of 0.7 ends after
    // the arrival.
    isle->MovePlayer("7", {0, 0, 4, 1}, Isle::FinishFunc::From([&done] { ++done; }));
    EXPECT_TRUE(doll->ActorCtrl()->IsPlayingAnim(AnimType::WALK));
    Run(0.7f);
    ExpectNear(doll->transform()->position(), {0, 0, 4});
    EXPECT_EQ(done, 1);

    // No frames run between this call and the check: the missing doll is noticed inside MovePlayer
    // itself.
    isle->MovePlayer("9", {1, 0, 0}, Isle::FinishFunc::From([&done] { ++done; }));
    EXPECT_EQ(done, 2) << "a missing doll finishes first";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "【征服岛】找不到PlayerDoll：9"));
    isle->PlayPlayerAnime(9, AnimType::IDLE);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Can't find player Doll for id=9"));
    isle->PlayPlayerAnime(7, AnimType::IDLE, true);
    EXPECT_TRUE(doll->ActorCtrl()->IsPlayingAnim(AnimType::IDLE));

    // Forty units would take about five seconds, so after 0.2 the walk is still on its way when
    // Clear stops it.
    isle->MovePlayer("7", {0, 0, 40}, Isle::FinishFunc::From([&done] { ++done; }));
    Run(0.2f);
    isle->Clear();
    EXPECT_FALSE(isle->IsWalking("7"));
    // Time goes on after the clear, to show that a late arrival does not call the finish either.
    Run(1.0f);
    EXPECT_EQ(done, 2) << "a cleared walk never finishes";
    EXPECT_EQ(isle->GetDoll("7"), nullptr);
}

// The first tap reaches both handlers and gives "Anil Bnil", nil because nothing stands at that
// screen point. The clear removes tapB and pan, the latest of their kinds, so the second tap
// reaches only tapA and the pan adds no entry.
TEST_F(IsleTest, ScriptHandlersAddBesideAndOneClearTakesTheLastSet) {
    lua->DoString("calls = {}\n"
                  "function tapA(o) calls[#calls + 1] = 'A' .. tostring(o) end\n"
                  "function tapB(o) calls[#calls + 1] = 'B' .. tostring(o) end\n"
                  "function pan(x, z) calls[#calls + 1] = 'pan' end");
    // Fetches a global function by name and leaves the Lua stack as it was.
    auto fn = [this](const char* name) {
        lua_getglobal(lua->state()->L(), name);
        lua::LuaFunction f(lua->state()->L(), -1);
        lua_pop(lua->state()->L(), 1);
        return f;
    };
    Isle::Lua_RegisterGestureEventHandlers(fn("tapA"), fn("pan"), {});
    Isle::Lua_RegisterGestureEventHandlers(fn("tapB"), {}, {});
    isle->OnTap({1, 1}, false);
    Isle::Lua_ClearGestureEventHandlers();
    isle->OnTap({1, 1}, false);
    isle->OnPan({-1, 0}, false);
    // The pan handler of the first set was still the latest one given, so the clear took it too.
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "Anil Bnil Anil") << "the first set's tap stays";

    // A list of one height makes the random choice certain.
    isle->RandomHeightList = {2.5f};
    EXPECT_FLOAT_EQ(Isle::Lua_GetRandomHeight(), 2.5f);

    // Following a target undoes the panning.
    auto* follow = isle->gameObject()->AddComponent<HeadLookCamera>();
    // The follow camera uses the same configuration as the isle, so both work on one look offset.
    follow->m_ConfigObj = config;
    // Stands in for panning; following has to bring back the (0, 2, 0) that Awake saved.
    config->m_Config->m_CameraLookOffset = Vector3(9, 9, 9);
    Isle::Lua_CameraFollowTarget(GameObject::Create("Hero")->transform());
    ExpectNear(config->m_Config->m_CameraLookOffset, {0, 2, 0});
}

}  // namespace
