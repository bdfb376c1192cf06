/*
 * Exercises the follow camera and its configuration object through the shared camera fixture,
 * mostly by calling FollowStep with chosen times so that blend factors are easy to work out by
 * hand. The cases cover creation, zoom limits, both ways of placing the camera, blocking,
 * hand-back after an animation and refused input. Many of them raise the temporary speed first,
 * because a new camera otherwise does not move the module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "fx/BezierCurve.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/cameras/testing/CameraFixture.h"

using namespace camtest;

namespace {

// Builds a main camera, a player at the origin and a follow object with both components. The
// percentage is static and outlives a test, so it is put back to 0 for Awake to seed again. The
// configuration object is added before the camera, because the camera's Awake looks for it on the
// same object.
class HeadLookTest : public CameraRigTest {
protected:
    HeadLookTest() {
        HeadLookCamera::SetPatch_DistancePect(0.0f);
        camera = MakeMainCamera("Main", false);
        Frame();
        player = engine::GameObject::Create("Player")->transform();
        engine::GameObject* go = engine::GameObject::Create("Follow");
        configObj = go->AddComponent<HeadLookCameraConfigObj>();
        follow = go->AddComponent<HeadLookCamera>();
    }
    engine::Camera* camera = nullptr;
    engine::Transform* player = nullptr;
    HeadLookCameraConfigObj* configObj = nullptr;
    HeadLookCamera* follow = nullptr;
};

// Awake alone must have prepared all of this, since no target is set and no step is run. Switching
// the path off afterwards has to remove both the component reference and the child object.
TEST_F(HeadLookTest, CreationTakesTheOwnConfigurationWithItsDefaultPath) {
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 50.0f) << "the initial percentage";
    EXPECT_EQ(configObj->m_Config->m_Name, std::optional<std::string>("Follow"));
    ASSERT_NE(configObj->curve(), nullptr);
    EXPECT_EQ(configObj->curve()->pointCount(), 3);
    EXPECT_EQ(configObj->CurveRootObj()->name(), "CurveRoot");
    ExpectVec((*configObj->curve())[1]->localPosition(), {0, -3, -18});
    ExpectVec((*configObj->curve())[2]->handle1(), {0, -2, 0});
    configObj->SetHasCurve(false);
    EXPECT_EQ(configObj->curve(), nullptr);
    EXPECT_EQ(follow->transform()->Find("CurveRoot"), nullptr) << "the path root goes at once";
}

TEST_F(HeadLookTest, ZoomKeepsThePercentageBetweenTheMinimumAndAHundred) {
    follow->SetTarget(player, nullptr, false);
    // The cases build on each other, starting from 50: +100 is cut to 100, -100 is raised to the
    // minimum of 20, +20 gives 40 and -2 gives 38.
    struct Case {
        float offset, want;
    } cases[] = {{5000.0f, 100.0f}, {-5000.0f, 20.0f}, {1000.0f, 40.0f}, {-100.0f, 38.0f}};
    for (const Case& c : cases) {
        follow->ChangeCameraDistanceByOffset(c.offset);
        EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), c.want) << c.offset;
    }
}

TEST_F(HeadLookTest, AFreshCameraDoesNotMoveTheModuleUntilATransitionOrASpeed) {
    module.SetPos({3, 3, 3});
    follow->SetTarget(player, nullptr, false);
    // The speed is still 0, so the follow factor is 0 however many frames pass.
    for (int i = 0; i < 5; ++i) Frame();
    ExpectVec(module.Pos(), {3, 3, 3});
    // The value survives the next step because the transition flag is still in its initial true
    // state.
    follow->SetTempCameraChangeSpeed(1000.0f);  // as the map camera does
    Frame();
    EXPECT_GT((module.Pos() - Vector3(3, 3, 3)).magnitude(), 1.0f);
}

TEST_F(HeadLookTest, PointModeOrbitsTheTargetAtTheConfiguredDistance) {
    auto point = std::make_shared<HeadLookCameraConfig>();
    player->SetPosition({10, 0, 5});
    follow->SetTarget(player, point, false);
    EXPECT_EQ(follow->cameraType(), HeadLookCameraType::Point);
    EXPECT_FALSE(follow->useCurve());
    follow->FollowStep(0.1f, false);
    // Pitch 30, yaw -15 and distance 20 are the configuration's defaults, and at 100 percent the
    // distance is used in full.
    const Vector3 expected = Vector3(10, 0, 5) + (Quaternion::Euler(30, -15, 0) * Vector3(0, 0, -1)) * 20.0f;
    ExpectVec(follow->anchorPos(), expected);
    EXPECT_NEAR((follow->anchorPos() - player->position()).magnitude(), 20.0f, 1e-3f);

    // Back to the player: the next step takes the player's parameters at once.
    follow->SetTarget(player, nullptr, false);
    EXPECT_EQ(follow->cameraType(), HeadLookCameraType::Player);
    // Spoils the working copy so that the two outcomes differ: blending with a factor of 0.1 would
    // give 13.5, while the snap on leaving point mode gives 45 at once.
    follow->NowConfig()->m_CameraFOV = 10.0f;
    follow->FollowStep(0.1f, false);
    EXPECT_FLOAT_EQ(follow->NowConfig()->m_CameraFOV, 45.0f);
}

TEST_F(HeadLookTest, TheDesiredPositionNeverGoesBelowTheTarget) {
    auto below = std::make_shared<HeadLookCameraConfig>();
    below->m_PitchAngle = -40.0f;  // the orbit dips under the target
    player->SetPosition({0, 2, 0});
    follow->SetTarget(player, below, false);
    follow->SetTempCameraChangeSpeed(1000.0f);
    // The orbit point lies about 12.9 below the target, near y -10.9. One step at 0.1 from a zero
    // anchor gives about -1.1, which the height floor then lifts to 2.
    follow->FollowStep(0.1f, false);
    EXPECT_GE(follow->desiredPos().y, 2.0f);

    follow->SetTarget(player, nullptr, false);  // path mode: the path point is raised to the look-at
    follow->FollowStep(0.1f, false);
    EXPECT_GE(follow->anchorPos().y, 2.0f);
}

TEST_F(HeadLookTest, PathPercentageBelowTheMinimumClimbsAtTheChangeSpeed) {
    follow->SetTarget(player, nullptr, false);
    struct Case {
        float start, after;  // one step of 0.5 s, change speed 1: half way to 20 when below it
    } cases[] = {{10.0f, 15.0f}, {60.0f, 60.0f}};
    for (const Case& c : cases) {
        // The setter does not clamp, which is how a percentage below the minimum can be set up
        // here.
        HeadLookCamera::SetPatch_DistancePect(c.start);
        follow->FollowStep(0.5f, false);
        EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), c.after) << c.start;
    }
}

TEST_F(HeadLookTest, ABlockTaggedHitBecomesTheCameraPositionAndHoldsTheRotation) {
    auto point = std::make_shared<HeadLookCameraConfig>();
    point->m_PitchAngle = 0.0f;
    point->m_YawAngle = 0.0f;  // the camera sits 20 units behind on -z
    follow->IsUseCameraBlock = true;
    follow->SetTempCameraChangeSpeed(1000.0f);
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, -10});
    // The box is 1 deep around z -10, so its face towards the player is at -9.5, where the ray
    // from the origin enters.
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
    // The untagged pass comes first and shows that a collider in the way is ignored unless it
    // carries the tag.
    for (const char* tag : {"Untagged", "Block_01"}) {
        SCOPED_TRACE(tag);
        wall->SetTag(tag);
        // A rotation well away from the view direction makes it visible whether the step turned
        // the camera.
        module.SetRot(Quaternion::Euler(0, 90, 0));
        follow->SetTarget(player, point, false);
        // One second at a change speed of 1 gives a factor of 1, so the anchor reaches its full 20
        // units in a single step.
        follow->FollowStep(1.0f, false);
        const bool blocked = std::string(tag) == "Block_01";
        EXPECT_EQ(follow->blocked(), blocked);
        if (blocked) {
            ExpectVec(follow->desiredPos(), {0, 0, -9.5f}, "the hit point, without the speed smoothing");
            ExpectRot(module.Rot(), Quaternion::Euler(0, 90, 0), "the rotation stays this frame");
        }
    }
}

// Follows the whole cycle: following is suspended, the camera is moved from outside, and following
// resumes from the pose it was left in.
TEST_F(HeadLookTest, AnAnimationHandsTheCameraBackWithATransition) {
    follow->SetTarget(player, nullptr, false);
    follow->CameraAniState(true, false);
    EXPECT_FALSE(module.Enable);
    camera->transform()->SetPosition({0, 30, -30});
    follow->CameraAniState(false, false);
    EXPECT_TRUE(module.Enable);
    ExpectVec(module.Pos(), {0, 30, -30}, "the glide starts where the animation left the camera");
    Frame();
    EXPECT_GE(follow->tempCameraChangeSpeed(), 1.0f);
    EXPECT_LT(follow->tempCameraChangeSpeed(), 10.0f) << "rising over one second";
    // Enough frames to outlast the tween, after which the speed comes from the configuration
    // again.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FLOAT_EQ(follow->tempCameraChangeSpeed(), follow->NowConfig()->m_CameraSpeed) << "the tween has ended";
}

TEST_F(HeadLookTest, ImmediateChangePlacesTheCameraOnThePathAtOnce) {
    follow->SetTarget(player, nullptr, false);
    follow->SetChangeCameraImmediately(true);
    // The elapsed time has to be positive, or the step would return before reaching the immediate
    // branch.
    follow->FollowStep(1.0f / 60.0f, false);
    EXPECT_FALSE(follow->ChangeCameraImmediately());
    ExpectVec(module.Pos(), follow->anchorPos());
    // The look offset is zero by default, so the look-at point is the player's own position.
    ExpectRot(module.Rot(), Quaternion::LookRotation(player->position() - follow->anchorPos()));
}

TEST_F(HeadLookTest, MissingPiecesMakeAStepDoNothing) {
    module.SetPos({1, 1, 1});
    // With this speed a step that did run would visibly move the module, so an unchanged position
    // proves the early return.
    follow->SetTempCameraChangeSpeed(1000.0f);
    follow->FollowStep(0.1f, false);  // no target
    follow->SetTarget(player, nullptr, false);
    follow->FollowStep(0.0f, false);  // no time
    moduleFound = false;
    follow->FollowStep(0.1f, false);  // no module
    // Without a module this call returns before touching Enable, which is why it is still true at
    // the end.
    follow->CameraAniState(true, false);
    moduleFound = true;
    ExpectVec(module.Pos(), {1, 1, 1});
    EXPECT_TRUE(module.Enable);
}

// Two checks are tested apart: the array length against the stride, and the number of described
// points against the path. Loading needs the first, blending needs both.
TEST_F(HeadLookTest, CurvePointArraysMustMatchTheStrideAndThePath) {
    auto* path = configObj->curve();
    ASSERT_NE(path, nullptr);
    configObj->LoadToCurve({{0, 0, 0}, {0, 1, 0}, {0, 0, -5}});  // not a multiple of two: ignored
    EXPECT_EQ(path->pointCount(), 3);
    configObj->LoadToCurve({{0, 0, 0}, {0, 1, 0}, {0, 0, -5}, {0, 2, 0}});
    EXPECT_EQ(path->pointCount(), 2);
    ExpectVec((*path)[1]->handle1(), {0, 2, 0});
    configObj->LerpToNewCurve({{0, 0, 0}, {0, 1, 0}}, 1.0f);  // one point for a path of two: ignored
    ExpectVec((*path)[1]->localPosition(), {0, 0, -5});
    // Halfway from z -5 to -9 is -7.
    configObj->LerpToNewCurve({{0, 0, 0}, {0, 1, 0}, {0, 0, -9}, {0, 2, 0}}, 0.5f);
    ExpectVec((*path)[1]->localPosition(), {0, 0, -7});

    configObj->SetHasCurve(false);
    // With the path gone the call is refused and logged, and the curve's name in the message is
    // empty.
    configObj->LerpToNewCurve({{0, 0, 0}, {0, 1, 0}}, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "m_HasCurve[False],m_Curve == "));
}

// Source values differ from the defaults, so a member that was not copied shows up as its default:
// change speed 1 instead of 4, minimum 20 instead of 40.
TEST_F(HeadLookTest, ConfigurationCopyTakesOnlyTheViewFields) {
    HeadLookCameraConfig source;
    source.m_Name = "Area";
    source.m_Level = 3;
    source.m_CameraFOV = 30.0f;
    source.m_ChangeSpeed = 4.0f;
    source.m_DistancePectMin = 40.0f;
    source.m_AudioID = 7;
    source.m_HasCurve = true;
    source.CurvePoints = {{1, 1, 1}, {2, 2, 2}};
    const HeadLookCameraConfig copy(&source);
    EXPECT_FLOAT_EQ(copy.m_CameraFOV, 30.0f);
    EXPECT_EQ(copy.m_AudioID, 7);
    EXPECT_TRUE(copy.m_HasCurve);
    EXPECT_FALSE(copy.m_Name.has_value());
    EXPECT_EQ(copy.m_Level, 0);
    EXPECT_FLOAT_EQ(copy.m_ChangeSpeed, 1.0f);
    EXPECT_FLOAT_EQ(copy.m_DistancePectMin, 20.0f);
    EXPECT_TRUE(copy.CurvePoints.empty());
}

TEST(HeadLookPointTest, PiecewiseBezierThroughItsControlPoints) {
    // Seven points form two segments that meet at point 3. At t 0.25 the first is at its middle,
    // (0 + 3 + 6 + 3) / 8 = 1.5, and at t 0.5 the second begins at x 3. Values outside 0 to 1 give
    // the end points.
    const std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}, {5, 1, 0}, {6, 0, 0}};
    ExpectVec(HeadLookCamera::getPoint(pts, -1.0f), {0, 0, 0});
    ExpectVec(HeadLookCamera::getPoint(pts, 0.25f), {1.5f, 0, 0});
    ExpectVec(HeadLookCamera::getPoint(pts, 0.5f), {3, 0, 0});
    ExpectVec(HeadLookCamera::getPoint(pts, 0.75f), {4.5f, 0.75f, 0});
    ExpectVec(HeadLookCamera::getPoint(pts, 2.0f), {6, 0, 0});
}

}  // namespace
