/*
 * Drives the generic map, the world map and the boss challenge controls with injected touches and
 * hand-stepped frames, then checks camera poses, registered recognizers and what reached the
 * callbacks. The first fixture sets up the engine, a main camera, the gesture hub and a Lua state;
 * the second builds a challenge scene around a world map on top of it. Tests share the global tap
 * guard time, so a simulated tap is followed by enough frames for the guard to run out. Where the
 * camera module must not interfere, a test steps the runtime directly instead of calling Frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DelayLuaFun.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "fx/BezierCurve.h"
#include "lua/LuaState.h"
#include "lua/testing/TestSupport.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/cameras/testing/CameraFixture.h"
#include "world/characters/BubbleInfo.h"
#include "world/scenes/AdvChallengeCtrl.h"
#include "world/scenes/AdventureMapCtrl.h"
#include "world/scenes/GenericMapSceneCtrl.h"

using namespace camtest;
using engine::GameObject;

namespace {

// Touches go through the real gesture hub, 100 pixels a centimetre; script callbacks append to
// the Lua list `calls`.
class MapSceneTest : public CameraRigTest {
protected:
    MapSceneTest() {
        engine::SetUpEngine();
        // 254 dots an inch over 2.54 centimetres an inch gives the 100 pixels a centimetre that
        // the gestures are measured in.
        engine::Screen::SetDpi(254.0f);
        camera = MakeMainCamera("Main", false);
        Frame();
        Gesmo::instance();
        // The guard time is global, so it is cleared here and in the destructor to keep one test's
        // taps from blocking the next test's.
        DelayLuaFun::ClearTime();
        lua.DoString(R"(
            calls = {}
            self = {name = "self"}
            function record(s, name) calls[#calls + 1] = s.name .. ":" .. name end
        )");
    }
    ~MapSceneTest() override {
        DelayLuaFun::ClearTime();
        BubbleInfo::ResetForTests();
    }

    static void Touch(engine::TouchPhase phase, engine::Vector2 p) { engine::Input::InjectTouch(0, phase, p); }
    void Tap(engine::Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        Frame();
        Touch(engine::TouchPhase::Ended, p);
        // The release needs a frame of its own; both phases injected before a single frame would
        // not play out as a press followed by a lift.
        Frame();
        // Past the shared tap guard.
        for (int i = 0; i < 15; ++i) Frame();
    }
    // With the camera at the origin and unrotated, the ray through this point runs along +z, where
    // Target puts its colliders.
    static engine::Vector2 Centre() {
        return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    }
    static bool Registered(const std::shared_ptr<GesmoAbstractGestureRecognizer>& r) {
        const auto& list = Gesmo::instance()->gestureRecognizers();
        return std::find(list.begin(), list.end(), r) != list.end();
    }
    // Compares addresses for callers that hold a plain pointer; it takes no ownership and also
    // works for a recognizer that has already left the hub.
    template <class R>
    static bool Registered(R* r) {
        for (const auto& known : Gesmo::instance()->gestureRecognizers()) {
            if (known.get() == r) return true;
        }
        return false;
    }
    lua::LuaFunction Fn(const char* name) {
        // The global is pushed, wrapped from the top of the stack and popped, in that order, so
        // the Lua stack is level again on return. Self does the same for the table.
        lua_getglobal(lua.L(), name);
        lua::LuaFunction f(lua.L(), -1);
        lua_pop(lua.L(), 1);
        return f;
    }
    lua::LuaTable Self() {
        lua_getglobal(lua.L(), "self");
        lua::LuaTable t(lua.L(), -1);
        lua_pop(lua.L(), 1);
        return t;
    }
    // Joins the log with spaces: no calls give an empty string, two taps on one boss give
    // "self:boss_1 self:boss_1".
    std::string Calls() { return lua::testing::Eval(lua, "return table.concat(calls, ' ')"); }
    // A collider of the given name and layer in front of the camera, under the screen centre.
    GameObject* Target(const std::string& name, int layer, float z = 10.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<engine::BoxCollider>();
        go->SetLayer(layer);
        return go;
    }
    // A straight curve from (0, 0, 0) to (10, 0, 0).
    BezierCurve* Curve() {
        BezierCurve* curve = GameObject::Create("Curve")->AddComponent<BezierCurve>();
        curve->AddPointAt({0, 0, 0}, false);
        curve->AddPointAt({10, 0, 0}, false);
        return curve;
    }

    engine::Camera* camera = nullptr;
    lua::LuaState lua;
};

TEST_F(MapSceneTest, GenericMapGivesItsCornersOnceAndHandlesTouchesOnlyWhileEnabled) {
    GameObject* go = GameObject::Create("Map");
    auto* scene = go->AddComponent<GenericMapSceneCtrl>();
    GameObject* lb = GameObject::Create("LB");
    lb->transform()->SetPosition({-10, 3, -5});
    GameObject* rt = GameObject::Create("RT");
    rt->transform()->SetPosition({30, 7, 25});
    // The markers are set before the first frame because the corners are handed over during it.
    // The recognizers are in the hub even earlier, as soon as the component is added.
    scene->_PointLB = lb->transform();
    scene->_PointRT = rt->transform();
    MapCameraCtrl& map = *scene->CameraCtrl;
    EXPECT_TRUE(Registered(map._tapRecognizer));
    EXPECT_TRUE(Registered(map._panRecognizer));
    Frame();
    // The marker heights 3 and 7 are dropped: the corners keep x and z and get y = 0.
    ExpectVec(map._minCorner, {-10, 0, -5}, "lower left");
    ExpectVec(map._maxCorner, {30, 0, 25}, "upper right");

    std::vector<GameObject*> taps;
    std::vector<std::pair<float, float>> pans;
    scene->SetRayActions(MapCameraCtrl::TapFunc::From([&taps](GameObject* o) { taps.push_back(o); }),
                         MapCameraCtrl::PanFunc::From([&pans](float x, float z) { pans.emplace_back(x, z); }));
    // Puts the view at the origin looking along +z, so that the box at z = 10 lies under the
    // screen centre. With EventLayer at 1 a collider on layer 0 takes the tap.
    module.SetPos({0, 0, 0});
    module.SetRot(engine::Quaternion::identity());
    map.EventLayer = 1;
    GameObject* box = Target("Box", 0);
    Tap(Centre());
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], box);

    scene->SetEnabled(false);
    EXPECT_FALSE(Registered(map._tapRecognizer));
    EXPECT_FALSE(Registered(map._panRecognizer));
    Tap(Centre());
    EXPECT_EQ(taps.size(), 1u);
    // The callbacks outlast the disabling: the next tap is counted without a second SetRayActions.
    scene->SetEnabled(true);
    EXPECT_TRUE(Registered(map._tapRecognizer));
    Tap(Centre());
    EXPECT_EQ(taps.size(), 2u);

    // Without a marker the bounds are never given.
    auto* bare = GameObject::Create("Bare")->AddComponent<GenericMapSceneCtrl>();
    // One marker is not enough; the corner that could be given stays at zero too.
    bare->_PointLB = lb->transform();
    Frame();
    ExpectVec(bare->CameraCtrl->_minCorner, {0, 0, 0});
    ExpectVec(bare->CameraCtrl->_maxCorner, {0, 0, 0});
}

TEST_F(MapSceneTest, WorldMapDragsMoveTheTargetAlongTheCurveWithinItsEnds) {
    Curve();
    auto* map = GameObject::Create("Verdholm")->AddComponent<AdventureMapCtrl>();
    Frame(0.25f);  // the game's first 0.2 s are inside the tap window
    struct Case {
        float delta;
        bool onUI, guarded;
        float pect;
    } cases[] = {
        {-1000, false, false, 1.0f}, {-50, false, false, 1.0f},  {500, false, false, 0.5f},
        {100, true, false, 0.5f},    {100, false, true, 0.5f},   {2000, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        // Each row starts with the guard open, so that a refusal comes from the row's own flags.
        DelayLuaFun::ClearTime();
        if (c.guarded) DelayLuaFun::SetNow();
        map->OnDrag(c.delta, c.onUI);
        EXPECT_FLOAT_EQ(map->CurvePect(), c.pect) << c.delta;
    }
    DelayLuaFun::ClearTime();
    // A real stroke to the left goes forward.
    Touch(engine::TouchPhase::Began, {900, 300});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Touch(engine::TouchPhase::Moved, {900.0f - 100.0f * i, 300});
        Frame();
    }
    Touch(engine::TouchPhase::Ended, {400, 300});
    Frame();
    // The table left the target at 0. The stroke covers 900 - 400 = 500 pixels, worth 0.5 at most;
    // the lower bound allows for less than 100 pixels of travel that do not count towards the
    // drag.
    EXPECT_GT(map->CurvePect(), 0.4f);
    EXPECT_LE(map->CurvePect(), 0.5f);
}

TEST_F(MapSceneTest, WorldMapCameraGlidesTowardsTheTargetAndWritesOnlyWhenThePoseChanges) {
    BezierCurve* curve = Curve();
    auto* map = GameObject::Create("Verdholm")->AddComponent<AdventureMapCtrl>();
    // This sets the target alone; the current value follows by smoothing, and that waits for
    // IsCanMoveCamera.
    map->SetCurvePect(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(map->m_CurCurvePect, 0.0f) << "still until the motion is switched on";
    map->IsCanMoveCamera = true;
    Frame();
    // From 0 towards 0.5 the first frame covers 0.5 / 12, about 0.0417.
    EXPECT_NEAR(map->m_CurCurvePect, 0.5f / 12.0f, 1e-5f) << "a twelfth of the way at 60 frames a second";
    engine::Vector3 dir;
    ExpectVec(module.Pos(), *curve->GetPointAt(map->m_CurCurvePect, dir), "the module took the pose");
    ExpectVec(camera->transform()->position(), module.Pos(), "and the camera at once");

    // Settled: the pose repeats, so neither the module nor the camera is written again.
    map->m_CurCurvePect = map->m_CurvePect = 1.0f;
    // The first step takes up the new end pose. The camera is then moved by hand, so a write in
    // the second step would show as a jump away from y = 50.
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    camera->transform()->SetPosition({0, 50, 0});
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    ExpectVec(camera->transform()->position(), {0, 50, 0}, "no late pass");

    // Each call advances the smoothing.
    map->m_CurCurvePect = 0.0f;
    engine::Vector3 pos;
    engine::Quaternion rot;
    // With the motion off, the smoothing seen here comes from the two calls themselves. Each
    // leaves 11/12 of the way to 1, so the result is 1 - 0.8403, about 0.16.
    map->IsCanMoveCamera = false;
    map->GetCurrentCamPosAndRot(pos, rot);
    map->GetCurrentCamPosAndRot(pos, rot);
    EXPECT_NEAR(map->m_CurCurvePect, 1.0f - (11.0f / 12.0f) * (11.0f / 12.0f), 1e-4f);
}

TEST_F(MapSceneTest, WorldMapWithoutAGameManagerSmoothsTheMainCameraASecondTime) {
    BezierCurve* curve = Curve();
    // Cleared before the component is created, so that it has to fall back on the main camera.
    moduleFound = false;
    auto* map = GameObject::Create("Verdholm")->AddComponent<AdventureMapCtrl>();
    EXPECT_EQ(map->m_Camera.get(), camera);
    camera->transform()->SetPosition({0, 0, 0});
    // Current and target are equal, which leaves the curve smoothing nothing to do. The twelfth
    // measured below is therefore the camera's own: from the origin towards x = 10 it gets to
    // about 0.83.
    map->m_CurCurvePect = map->m_CurvePect = 1.0f;
    map->IsCanMoveCamera = true;
    engine::Runtime::Instance().Step(1.0f / 60.0f);  // no module pass
    engine::Vector3 dir;
    const engine::Vector3 end = *curve->GetPointAt(1.0f, dir);
    ExpectVec(camera->transform()->position(), end / 12.0f, "a twelfth of the way");

    // No curve in the scene: the motion does nothing.
    engine::Object::DestroyImmediate(curve->gameObject());
    auto* lost = GameObject::Create("Lost")->AddComponent<AdventureMapCtrl>();
    lost->IsCanMoveCamera = true;
    camera->transform()->SetPosition({1, 2, 3});
    map->SetEnabled(false);
    engine::Runtime::Instance().Step(1.0f / 60.0f);  // no module pass
    ExpectVec(camera->transform()->position(), {1, 2, 3});
}

TEST_F(MapSceneTest, WorldMapTapsReportTheNameOnceAGuardWindowAndOnlyWhileTheTapIsOn) {
    module.SetPos({0, 0, 0});
    module.SetRot(engine::Quaternion::identity());
    Frame();
    Curve();
    GameObject* go = GameObject::Create("Verdholm");
    // The object is inactive while the component is added, so the tap is switched on before the
    // component is first enabled. The wish is remembered and the recognizer registered on
    // activation.
    go->SetActive(false);
    auto* map = go->AddComponent<AdventureMapCtrl>();
    map->SetEnableTap(true);
    EXPECT_FALSE(map->TapRegistered()) << "not while disabled";
    go->SetActive(true);
    EXPECT_TRUE(map->TapRegistered());
    EXPECT_TRUE(Registered(map->PanRecognizer()));
    Target("Area_3", 0);
    Tap(Centre());
    EXPECT_EQ(Calls(), "") << "no callback yet: consumed";
    // The earlier tap is not replayed once a callback is there, so the log gets a single entry
    // from the tap that follows.
    map->InitCallback(Fn("record"), Self());
    Tap(Centre());
    Tap({10, 10});  // misses
    EXPECT_EQ(Calls(), "self:Area_3");

    DelayLuaFun::SetNow();
    // Calling OnTap directly skips the recognizer and tests the guard alone.
    map->OnTap(Centre(), false);
    EXPECT_EQ(Calls(), "self:Area_3") << "inside the guard window";
    for (int i = 0; i < 15; ++i) Frame();
    // The window has run out by now, so the first call would pass if it were not over the UI. It
    // reports nothing but starts a new window, which swallows the second.
    map->OnTap(Centre(), true);
    map->OnTap(Centre(), false);
    EXPECT_EQ(Calls(), "self:Area_3") << "the tap over the UI restarted the guard";

    map->SetEnableTap(false);
    EXPECT_FALSE(Registered(map->TapRecognizer()));
    map->SetEnabled(false);
    EXPECT_FALSE(Registered(map->PanRecognizer()));
}

// A challenge map: the world map "Verdholm" on its curve, the glide, the map entries, boss
// anchors with layer-17 colliders and a camera anchor "CameraAnchors/boss_1".
class ChallengeTest : public MapSceneTest {
protected:
    ChallengeTest() {
        module.SetPos({0, 0, 0});
        module.SetRot(engine::Quaternion::identity());
        Frame();
        Curve();
        map = GameObject::Create("Verdholm")->AddComponent<AdventureMapCtrl>();
        lerp = GameObject::Create("Lerp")->AddComponent<LerpMoveCamera>();
        entries = GameObject::Create("Entries");
        GameObject* anchors = GameObject::Create("Bosses");
        // Two objects are called boss_1: this tappable one under Bosses, and the camera pose under
        // CameraAnchors. The parent tells them apart.
        GameObject* boss = Target("boss_1", 17);
        boss->transform()->SetParent(anchors->transform(), true);
        anchors->SetActive(false);
        GameObject* root = GameObject::Create("Challenge");
        GameObject* camAnchors = GameObject::Create("CameraAnchors");
        camAnchors->transform()->SetParent(root->transform(), false);
        focus = GameObject::Create("boss_1")->transform();
        focus->SetParent(camAnchors->transform(), false);
        focus->SetPosition({20, 5, -3});
        focus->SetRotation(engine::Quaternion::Euler(30, 10, 0));
        // The root stays inactive until the references are filled in, so the controller is first
        // enabled with a complete scene.
        root->SetActive(false);
        ctrl = root->AddComponent<AdvChallengeCtrl>();
        ctrl->m_kMapCtrl = map;
        ctrl->m_kMapFuncEnter = entries;
        ctrl->m_kBossAnchors = anchors->transform();
        ctrl->m_kCamLerp = lerp;
        root->SetActive(true);
    }
    void Glide() {
        // The frame limit turns a glide that does not arrive into a failure instead of an endless
        // loop. The assertion ends this helper, not the test that called it.
        for (int i = 0; i < 3000 && lerp->Moving(); ++i) Frame();
        ASSERT_FALSE(lerp->Moving());
    }
    AdventureMapCtrl* map = nullptr;
    LerpMoveCamera* lerp = nullptr;
    GameObject* entries = nullptr;
    engine::Transform* focus = nullptr;
    AdvChallengeCtrl* ctrl = nullptr;
};

TEST_F(ChallengeTest, AFocusCutStaysUntilBackGlidesOutAndTheMapReturnsOnArrival) {
    EXPECT_EQ(ctrl->m_OverviewMap.get(), map) << "found by name";
    ctrl->Focus(1, true);
    ExpectVec(module.Pos(), {20, 5, -3}, "cut to the anchor");
    EXPECT_FALSE(map->enabled());
    EXPECT_TRUE(ctrl->m_IsFocused);
    Frame();
    EXPECT_FALSE(map->enabled()) << "a cut does not bring the map back";

    ctrl->Back();
    EXPECT_TRUE(lerp->Moving());
    EXPECT_FALSE(map->enabled()) << "only when the glide arrives";
    Glide();
    EXPECT_TRUE(map->enabled());
    EXPECT_TRUE(ctrl->m_IsFocused) << "only Reset clears it";
    engine::Vector3 pos;
    engine::Quaternion rot;
    // Every call advances the smoothing, so the current value is put back to 0 before the pose is
    // asked for.
    map->m_CurCurvePect = 0.0f;
    map->GetCurrentCamPosAndRot(pos, rot);
    ExpectVec(module.Pos(), pos, "back where the curve camera is", 0.05f);

    // An unknown anchor changes nothing.
    ctrl->Focus(9, true);
    EXPECT_TRUE(map->enabled());
    EXPECT_EQ(ctrl->GetBossAnchor(9), nullptr);
    EXPECT_EQ(ctrl->GetBossAnchor(1)->gameObject()->name(), "boss_1");
}

TEST_F(ChallengeTest, BackWithoutFocusAndResetAndDisablingMidGlide) {
    // Without a focus there is nowhere to glide back from: the map stays enabled and just loses
    // its tap.
    ctrl->Back();
    EXPECT_TRUE(map->enabled());
    EXPECT_FALSE(map->TapRegistered()) << "the map's tap goes off";
    EXPECT_FALSE(lerp->Moving());

    ctrl->SetEnableCtrl(true);
    // Switching the controls on swaps the two groups: the map entries are hidden and the boss
    // anchors shown.
    EXPECT_FALSE(entries->activeSelf());
    EXPECT_TRUE(ctrl->m_kBossAnchors->gameObject()->activeSelf());
    ctrl->Focus(1, false);
    EXPECT_TRUE(lerp->Moving()) << "a glide in";
    Glide();
    ExpectVec(module.Pos(), {20, 5, -3}, "at the anchor", 0.05f);
    EXPECT_FALSE(map->enabled());

    // Unlike Back, Reset enables the map at once, while the camera is still gliding, because it
    // also switches the controls off.
    ctrl->Reset();
    EXPECT_TRUE(lerp->Moving()) << "gliding back";
    EXPECT_FALSE(ctrl->m_kBossAnchors->gameObject()->activeSelf());
    EXPECT_TRUE(entries->activeSelf());
    EXPECT_TRUE(map->enabled()) << "the controls off enable the map";
    EXPECT_TRUE(map->TapRegistered());
    EXPECT_FALSE(ctrl->m_IsFocused);
    Glide();

    // Disabled in the middle of a glide: stopped without its finish.
    ctrl->Focus(1, false);
    Frame();
    ctrl->SetEnabled(false);
    EXPECT_FALSE(lerp->Moving());
    EXPECT_FALSE(Registered(ctrl->TapRecognizer()));
    ctrl->SetEnabled(true);
    // The map is still disabled from the focus. Stopping the way back drops its arrival step, so
    // the map stays off however many frames pass.
    ctrl->Back();
    ctrl->SetEnabled(false);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_FALSE(map->enabled());

    // Without the map entries the controls do not switch.
    ctrl->m_kMapFuncEnter = nullptr;
    // The entries are needed for either half of the swap: with them gone the anchors stay hidden
    // as well.
    ctrl->SetEnableCtrl(true);
    EXPECT_FALSE(ctrl->m_kBossAnchors->gameObject()->activeSelf());
}

TEST_F(ChallengeTest, MissingSceneReferencesMakeEachStepDoNothing) {
    // The references are cleared after the controller was enabled, so each call below meets the
    // null itself, for a glide and a cut alike.
    ctrl->m_kMapCtrl = nullptr;
    ctrl->m_kCamLerp = nullptr;
    ctrl->m_kBossAnchors = nullptr;
    ctrl->Focus(1, false);
    ctrl->Focus(1, true);
    ctrl->Back();
    ctrl->SetEnableCtrl(true);
    ctrl->Reset();
    Frame();
    EXPECT_EQ(ctrl->GetBossAnchor(1), nullptr);
    EXPECT_TRUE(map->enabled()) << "the map it no longer holds is left alone";
}

TEST_F(ChallengeTest, TapsReportBossesOnLayer17Only) {
    // The bosses sit under an inactive parent until the controls are on; before that their
    // colliders cannot be hit.
    ctrl->SetEnableCtrl(true);
    Tap(Centre());
    EXPECT_EQ(Calls(), "") << "no action set";
    ctrl->LuaSelf = Self();
    ctrl->TapAction = Fn("record");
    Tap(Centre());
    // At z = 5 the wall stands between the camera and the boss at z = 10, yet on layer 0 it does
    // not block the tap. Moved to layer 17 it is the nearer hit and is reported instead.
    GameObject* front = Target("wall", 0, 5.0f);
    Tap(Centre());
    front->SetLayer(17);
    front->SetName("boss_2");
    Tap(Centre());
    Tap({5, 5});
    EXPECT_EQ(Calls(), "self:boss_1 self:boss_1 self:boss_2") << "other layers are looked through";
    // Raised by hand to give the handler a tap marked as over the UI; the log must not grow.
    ctrl->TapRecognizer()->isOnUI = true;
    ctrl->TapRecognizer()->gestureRecognizedEvent.Raise(ctrl->TapRecognizer());
    EXPECT_EQ(Calls(), "self:boss_1 self:boss_1 self:boss_2");
}

}  // namespace
