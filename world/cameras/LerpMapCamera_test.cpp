/*
 * Drives the gliding camera and the map camera frame by frame and checks the resulting pose, look
 * offset and callbacks. Injected touches pass through the gesture hub to the recognisers, while
 * pose changes go through the fixture's camera module, so a MoveTo or a stroke shows its effect
 * only after Frame has run. The base fixture sets the screen density and main camera before a
 * component is made; the map fixture adds a follow camera, its configuration and a player. Over-UI
 * checks set the flag and raise the recogniser's event by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/cameras/MapCameraCtrl.h"
#include "world/cameras/testing/CameraFixture.h"

using namespace camtest;

namespace {

// Touches go through the real gesture hub, 100 pixels a centimetre.
class GlideTest : public CameraRigTest {
protected:
    GlideTest() {
        engine::SetUpEngine();
        // 254 / 2.54 * 0.5 = 50, so a pan has to travel 50 pixels to pass the recognisers' 0.5 cm
        // start distance.
        engine::Screen::SetDpi(254.0f);
        camera = MakeMainCamera("Main", false);
        Frame();
        Gesmo::instance();
    }
    static void Touch(engine::TouchPhase phase, engine::Vector2 p) { engine::Input::InjectTouch(0, phase, p); }
    // A one-finger stroke, one step a frame.
    void Stroke(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
        Touch(engine::TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start, not from the previous one, so the last
            // step lands on the end: 100 to 600 in 5 steps gives 200, 300, 400, 500, 600.
            Touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        Touch(engine::TouchPhase::Ended, to);
        Frame();
        Frame();
    }
    LerpMoveCamera* MakeLerp() {
        return engine::GameObject::Create("Lerp")->AddComponent<LerpMoveCamera>();
    }
    engine::Camera* camera = nullptr;
};

// With the default epsilons, up to 0.005 left on each axis finishes the move, up to 0.1 makes the
// factor grow, and anything beyond leaves it at 0.01.
TEST_F(GlideTest, AMoveFinishesWithinItsEpsilonAndSpeedsUpOnlyNearTheTarget) {
    LerpMoveCamera* lerp = MakeLerp();
    struct Case {
        Vector3 from, to;
        int finishedAfterOneFrame;
        const char* what;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 1, "already there"},
        {{1, 2, 3}, {1.004f, 2, 3}, 1, "inside the finish epsilon"},
        {{1, 2, 3}, {1.05f, 2, 3}, 0, "inside the speed-up region only"},
        {{1, 2, 3}, {9, 2, 3}, 0, "far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        module.SetPos(c.from);
        module.SetRot(Quaternion::identity());
        int finished = 0;
        lerp->OnMoveFinished = LerpMoveCamera::FinishFunc::From([&finished] { ++finished; });
        // The rotation is 10 degrees off in each case, yet the near ones finish after one frame,
        // because only the position decides arrival.
        lerp->MoveTo(c.to, Quaternion::Euler(0, 10, 0));
        EXPECT_FLOAT_EQ(lerp->CurFactor(), 0.01f);
        Frame();
        EXPECT_EQ(finished, c.finishedAfterOneFrame);
        EXPECT_EQ(lerp->Moving(), c.finishedAfterOneFrame == 0);
        lerp->StopMove();
    }

    // Near the target the factor grows by each frame's time until the finish test passes.
    module.SetPos({1, 2, 3});
    int finished = 0;
    lerp->OnMoveFinished = LerpMoveCamera::FinishFunc::From([&finished] { ++finished; });
    lerp->MoveTo(Vector3(1.05f, 2, 3), Quaternion::identity());
    Frame(0.1f);
    EXPECT_NEAR(lerp->CurFactor(), 0.11f, 1e-5f);
    Frame(0.1f);
    EXPECT_NEAR(lerp->CurFactor(), 0.21f, 1e-5f);
    // With the factor growing by 0.1 a frame, the gap of 0.05 shrinks to roughly 0.0495, 0.044,
    // 0.035, 0.024, 0.014, 0.007 and 0.003, so it drops under 0.005 on about the seventh frame; 30
    // only guards against an endless loop.
    for (int i = 0; i < 30 && lerp->Moving(); ++i) Frame(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_LE(std::fabs(module.Pos().x - 1.05f), 0.005f);
    const float factor = lerp->CurFactor();
    Frame();
    EXPECT_EQ(finished, 1) << "reported once";
    EXPECT_FLOAT_EQ(lerp->CurFactor(), factor);

    // Far away the factor stays put: the approach is per frame.
    lerp->MoveTo(Vector3(50, 2, 3), Quaternion::identity());
    Frame(0.1f);
    EXPECT_FLOAT_EQ(lerp->CurFactor(), 0.01f);
}

TEST_F(GlideTest, ACutStopsTheMoveWithoutItsFinishAndANewMoveRestartsTheFactor) {
    LerpMoveCamera* lerp = MakeLerp();
    int finished = 0;
    lerp->OnMoveFinished = LerpMoveCamera::FinishFunc::From([&finished] { ++finished; });
    module.SetPos({0, 0, 0});
    lerp->MoveTo(Vector3(0, 0.05f, 0), Quaternion::identity());
    // The first step leaves just under 0.05 to go, inside the speed-up region, so the 0.2 second
    // frame lifts the factor from 0.01 to 0.21.
    Frame(0.2f);
    EXPECT_GT(lerp->CurFactor(), 0.2f);
    lerp->MoveTo(Vector3(0, 0.05f, 0), Quaternion::identity());
    EXPECT_FLOAT_EQ(lerp->CurFactor(), 0.01f);

    engine::Transform* anchor = engine::GameObject::Create("Anchor")->transform();
    anchor->SetPosition({4, 5, 6});
    anchor->SetRotation(Quaternion::Euler(20, 30, 0));
    // The second move is still under way here; the cut has to drop it, or later frames would pull
    // the camera off the anchor and report a finish.
    lerp->SetTarget(anchor);
    EXPECT_FALSE(lerp->Moving());
    ExpectVec(module.Pos(), {4, 5, 6});
    ExpectRot(module.Rot(), Quaternion::Euler(20, 30, 0));
    Frame();
    EXPECT_EQ(finished, 0);
    lerp->MoveTo(static_cast<engine::Transform*>(nullptr));
    EXPECT_FALSE(lerp->Moving()) << "no transform, no move";
    lerp->MoveTo(anchor);
    EXPECT_TRUE(lerp->Moving());
    Frame();
    EXPECT_EQ(finished, 1) << "already at the anchor";

    lerp->SetEnableCameraModule(false);
    EXPECT_FALSE(module.Enable);
    lerp->SetEnableCameraModule(true);
    EXPECT_TRUE(module.Enable);
}

TEST_F(GlideTest, WithoutACameraModuleNothingMoves) {
    moduleFound = false;
    LerpMoveCamera* lerp = MakeLerp();
    // The module can be found again from here on, but the component looked it up once in Awake and
    // keeps the null it got.
    moduleFound = true;
    module.SetPos({1, 1, 1});
    int finished = 0;
    lerp->OnMoveFinished = LerpMoveCamera::FinishFunc::From([&finished] { ++finished; });
    // The target equals the current position, so with a module this would finish on the next
    // frame; without one LateUpdate returns before the arrival test.
    lerp->MoveTo(Vector3(1, 1, 1), Quaternion::identity());
    Frame();
    EXPECT_EQ(finished, 0);
    engine::Transform* anchor = engine::GameObject::Create("Anchor")->transform();
    anchor->SetPosition({7, 7, 7});
    lerp->SetTarget(anchor);
    lerp->SetEnableCameraModule(false);
    ExpectVec(module.Pos(), {1, 1, 1});
    EXPECT_TRUE(module.Enable);
    int pans = 0;
    lerp->OnPanFinished = LerpMoveCamera::PanFunc::From([&pans](Vector3) { ++pans; });
    Stroke({100, 100}, {600, 100});
    EXPECT_EQ(pans, 0) << "the pan handler is never subscribed";
}

TEST_F(GlideTest, AFinishedPanReportsItsWholeStrokeWhileTheComponentIsEnabled) {
    LerpMoveCamera* lerp = MakeLerp();
    std::vector<Vector3> pans;
    lerp->OnPanFinished = LerpMoveCamera::PanFunc::From([&pans](Vector3 v) { pans.push_back(v); });
    Stroke({100, 100}, {600, 300});
    ASSERT_EQ(pans.size(), 1u);
    ExpectVec(pans[0], {500, 200, 0});
    lerp->SetEnabled(false);
    Stroke({100, 100}, {600, 300});
    EXPECT_EQ(pans.size(), 1u) << "unregistered while disabled";
    // Disabling only took the recogniser out of the hub; the handler stayed subscribed, so the
    // event raised by hand below does reach it and isOnUI alone stops the report.
    lerp->SetEnabled(true);
    lerp->SwipeRecognizer()->isOnUI = true;
    lerp->SwipeRecognizer()->gestureCompleteEvent.Raise(lerp->SwipeRecognizer());
    EXPECT_EQ(pans.size(), 1u) << "a pan over the UI is not reported";
}

class MapCameraTest : public GlideTest {
protected:
    MapCameraTest() {
        engine::GameObject* go = engine::GameObject::Create("Follow");
        configObj = go->AddComponent<HeadLookCameraConfigObj>();
        follow = go->AddComponent<HeadLookCamera>();
        follow->m_ConfigObj = configObj;
        map = std::make_unique<MapCameraCtrl>();
        map->_headLookObj = configObj;
        map->_camFollow = follow;
        player = engine::GameObject::Create("Player")->transform();
    }
    ~MapCameraTest() override { map.reset(); }
    HeadLookCameraConfigObj* configObj = nullptr;
    HeadLookCamera* follow = nullptr;
    engine::Transform* player = nullptr;
    std::unique_ptr<MapCameraCtrl> map;
};

TEST_F(MapCameraTest, BoundsSpanThePairsShiftedByTheOffset) {
    // The 7 in y must have no effect: only x and z shift the corners, and both keep y at 0. In the
    // first case x runs from -10 + 1 to 30 + 1 and z from -5 + 2 to 25 + 2.
    map->BoundsOffset = Vector3(1, 7, 2);
    struct Case {
        std::vector<float> points;
        Vector3 min, max;
    } cases[] = {
        {{-10, -5, 30, 25}, {-9, 0, -3}, {31, 0, 27}},
        {{30, 25, -10, -5}, {-9, 0, -3}, {31, 0, 27}},
        {{0, 10, 4, -2, -6, 3}, {-5, 0, 0}, {5, 0, 12}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(map->InitSceneBound(c.points));
        ExpectVec(map->_minCorner, c.min, "min");
        ExpectVec(map->_maxCorner, c.max, "max");
    }
    EXPECT_FALSE(map->InitSceneBound({1, 2, 3}));
    ExpectVec(map->_minCorner, {-5, 0, 0}, "an odd array leaves the corners");
    // No points is an even count, so the call succeeds and the corners keep the search's start
    // values, minimum above maximum; adding 1 or 2 to so large a float changes nothing.
    EXPECT_TRUE(map->InitSceneBound({}));
    EXPECT_FLOAT_EQ(map->_minCorner.x, std::numeric_limits<float>::max() + 1.0f);
    EXPECT_FLOAT_EQ(map->_maxCorner.z, -std::numeric_limits<float>::max() + 2.0f);
}

TEST_F(MapCameraTest, DragsMoveTheLookOffsetInsideTheBoundsWhileBegun) {
    // A yaw of 0 leaves drags unrotated, so screen x and y map straight to world x and z. It has
    // to be set before Begin, which reads it.
    configObj->m_Config->m_YawAngle = 0.0f;
    map->InitSceneBound({-2, -2, 2, 2});
    map->CameraFollowTarget(player);
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {0, 1, 0}, "reset to the player look point");
    EXPECT_FLOAT_EQ(follow->tempCameraChangeSpeed(), configObj->m_Config->m_CameraSpeed);
    std::vector<std::pair<float, float>> pans;
    map->OnPanAction = MapCameraCtrl::PanFunc::From([&pans](float x, float z) { pans.emplace_back(x, z); });

    Stroke({600, 300}, {700, 300});
    EXPECT_TRUE(pans.empty()) << "nothing before Begin";

    HeadLookCamera::SetPatch_DistancePect(64.0f);
    map->Begin();
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0.0f);
    Stroke({600, 300}, {700, 300});
    ASSERT_FALSE(pans.empty());
    float sumX = 0.0f;
    for (auto [x, z] : pans) {
        sumX += x;
        EXPECT_FLOAT_EQ(z, 0.0f);
    }
    // Past the 0.5 cm start the rest of the 100-pixel drag counts, to the left.
    EXPECT_LT(sumX, -0.3f);
    // The full 100 pixels at a DragSpeed of 0.008 make 0.8, the most this stroke can give; the
    // extra 1e-5 allows for rounding in the sum.
    EXPECT_GE(sumX, -0.8f - 1e-5f);
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {sumX, 1, 0}, "moved left, height kept");

    Stroke({600, 300}, {1200, 300}, 10);
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {-2, 1, 0}, "held on the edge");
    Stroke({600, 100}, {600, 700}, 10);
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {-2, 1, -2}, "dragging up comes towards the camera");

    map->Target = nullptr;
    const std::size_t before = pans.size();
    Stroke({600, 300}, {700, 300});
    EXPECT_GT(pans.size(), before) << "without a target only reported";
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {-2, 1, -2});

    map->End();
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 64.0f);
    const std::size_t ended = pans.size();
    Stroke({600, 300}, {700, 300});
    EXPECT_EQ(pans.size(), ended);
}

TEST_F(MapCameraTest, TapsReportTheObjectHitOnTheEventLayerOrNothing) {
    module.SetPos({0, 0, -10});
    // From z = -10 with no rotation the camera faces the box at the origin, so a ray through the
    // middle of the screen hits it.
    module.SetRot(Quaternion::identity());
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->AddComponent<engine::BoxCollider>();
    box->SetLayer(3);
    std::vector<engine::GameObject*> taps;
    map->OnTapAction = MapCameraCtrl::TapFunc::From([&taps](engine::GameObject* o) { taps.push_back(o); });
    map->Begin();
    const engine::Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    auto tap = [&](engine::Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        Frame();
        Touch(engine::TouchPhase::Ended, p);
        Frame();
    };
    // EventLayer is a bit mask, not a layer number: 1 << 3 is 8 and matches the box on layer 3.
    map->EventLayer = 1 << 3;
    tap(centre);
    map->EventLayer = 1 << 4;
    tap(centre);
    map->EventLayer = 1 << 3;
    tap({10, 10});
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0], box);
    EXPECT_EQ(taps[1], nullptr) << "another layer";
    EXPECT_EQ(taps[2], nullptr) << "missed";
    EXPECT_EQ(map->SceneCamera(), camera) << "the module's camera";
    map->_tapRecognizer->isOnUI = true;
    map->_tapRecognizer->gestureRecognizedEvent.Raise(map->_tapRecognizer.get());
    EXPECT_EQ(taps.size(), 3u) << "over the UI";
    map->End();

}

TEST_F(MapCameraTest, AnOffsetMoveGlidesLinearlyAndCompletesOnce) {
    configObj->m_Config->m_CameraLookOffset = Vector3(1, 1, 1);
    int done = 0;
    // The argument is added to the current offset, so the goal is (1 + 2, 1 + 0, 1 - 4) = (3, 1,
    // -3).
    ASSERT_NE(map->MoveCameraOffset({2, 0, -4}, 1.0f, [&done](engine::TweenBase<Vector3>*) { ++done; }), nullptr);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    // Half of the one second has passed, where a linear ease is at the midpoint. The tolerance of
    // 0.05 is well below a frame's step of 0.2 in x, so a tween one frame late would fail.
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {2, 1, -1}, "half way", 0.05f);
    for (int i = 0; i < 8; ++i) Frame(0.1f);
    ExpectVec(configObj->m_Config->m_CameraLookOffset, {3, 1, -3}, "there");
    EXPECT_EQ(done, 1);
    map->_headLookObj = nullptr;
    EXPECT_EQ(map->MoveCameraOffset({1, 0, 0}, 1.0f, nullptr), nullptr) << "no configuration to move";
}

}  // namespace
