// The scene decorations driven frame by frame: the fog switched at the water's surface, the
// ambient colour, leapfrogging planes, spins, the wandering decoration's log and the scene helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "ui/core/testing/TestSupport.h"
#include "world/behaviours/SceneDecorations.h"

namespace {

// The fixture supplies Frames, which steps the engine by 1/60 second a frame, and the captured
// log; the numbers expected below rest on that step.
class DecorationsTest : public uitest::UiFixture {};

TEST_F(DecorationsTest, FogSnapsOnAndOffAtTheSurfaceFromTheFirstFrame) {
    auto* cam = engine::GameObject::Create("Cam");
    cam->AddComponent<engine::Camera>();
    auto* fog = cam->AddComponent<UnderWaterFog>();
    fog->height = 0.0f;
    cam->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    // Added after the camera is in place, because InitFog already runs on enabling and compares
    // the height then. No frame has passed when the alpha is checked.
    auto* ctrl = cam->AddComponent<FogControl>();
    EXPECT_EQ(fog->fogColor.a, 0.0f) << "above the water at start the fog is clear";
    struct Case { float y; float alpha; bool enabled; };
    // The order matters: the second case disables the fog, so the third also shows that it is
    // enabled again. The third puts the camera exactly on the surface, which counts as under
    // water.
    for (const Case& c : {Case{-1.0f, 1.0f, true}, Case{3.0f, 0.0f, false}, Case{0.0f, 1.0f, true}}) {
        cam->transform()->SetPosition({0.0f, c.y, 0.0f});
        Frames(1);
        EXPECT_FLOAT_EQ(fog->fogColor.a, c.alpha) << c.y;
        EXPECT_EQ(fog->enabled(), c.enabled) << c.y;
    }
    // Three frames add 3 × (1/60) / 10, taking the factor from 1 to about 1.005.
    EXPECT_GT(ctrl->m_FadeFactor, 1.0f) << "the factor only grows";

    // Without a camera or a fog effect nothing happens.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<FogControl>();
    // Update returns before it touches the factor, so it keeps its initial 1.
    Frames(2);
    EXPECT_FLOAT_EQ(bare->m_FadeFactor, 1.0f);
}

TEST_F(DecorationsTest, AmbientColourIsHeldWhileEnabledAndRestoredOnlyWhenAsked) {
    for (bool reset : {true, false}) {
        // Set before the component is added, since OnEnable saves the colour in force at that
        // point. The component of the first pass is disabled by now and no longer writes.
        engine::RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.1f, 1.0f});
        auto* env = engine::GameObject::Create("Env")->AddComponent<EnvLightingUpdater>();
        env->AmbientColor = {0.5f, 0.4f, 0.3f, 1.0f};
        env->ResetWhenDisable = reset;
        Frames(1);
        EXPECT_EQ(engine::RenderSettings::ambientLight(), env->AmbientColor);
        env->SetEnabled(false);
        EXPECT_EQ(engine::RenderSettings::ambientLight(),
                  reset ? engine::Color(0.1f, 0.1f, 0.1f, 1.0f) : env->AmbientColor) << reset;
    }
}

TEST_F(DecorationsTest, ThePlayerEnteringATriggerMovesTheOtherPlaneAhead) {
    auto plane = [](const char* tag, float z) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetLocalPosition({0.0f, 0.0f, z});
        auto* trigger = engine::GameObject::Create("Trigger");
        // Passing false keeps the trigger's local position at zero, so it sits on its plane and
        // moves along with it.
        trigger->transform()->SetParent(go->transform(), false);
        trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        trigger->AddComponent<BgTrigger>();
        return go;
    };
    auto* p1 = plane("Plane_1", 0.0f);
    auto* p2 = plane("Plane_2", 100.0f);
    auto* walker = engine::GameObject::Create("Walker");
    walker->AddComponent<engine::BoxCollider>();
    // Starts at the origin, inside Plane_1's trigger. Entering there puts Plane_2 at 0 + 100,
    // where it already stands, so the start does not disturb the checks.
    auto* player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<engine::BoxCollider>();
    player->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    walker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    walker->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    Frames(2);
    EXPECT_EQ(p1->transform()->localPosition().z, 0.0f) << "only the player counts";
    player->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    Frames(2);
    EXPECT_EQ(p1->transform()->localPosition().z, 200.0f) << "under Plane_2: Plane_1 goes ahead of it";
    // Plane_1 now stands at 200 with its trigger, so the player enters that one and Plane_2 goes
    // to 200 + 100.
    player->transform()->SetPosition({0.0f, 0.0f, 200.0f});
    Frames(2);
    EXPECT_EQ(p2->transform()->localPosition().z, 300.0f);
}

TEST_F(DecorationsTest, SpinsOrbitsAndTimeScale) {
    auto* spinner = engine::GameObject::Create("Spin");
    spinner->transform()->SetEulerAngles({10.0f, 30.0f, 0.0f});
    auto* rotate = spinner->AddComponent<behaviours::Rotate>();
    // Half a second, so 50 degrees on top of the starting 30.
    Frames(30);
    EXPECT_NEAR(rotate->m_EulerAngles.y, 30.0f + 50.0f, 0.01f) << "100 degrees a second";

    auto* target = engine::GameObject::Create("Target");
    auto* cam = engine::GameObject::Create("Orbit");
    cam->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    auto* orbit = cam->AddComponent<CameraRotate>();
    orbit->target = target->transform();
    // One second at 20 × 0.1 gives 2 degrees. The orbit starts on the x axis, where the angle is
    // 0, and the absolute value leaves the direction of turning open.
    Frames(60);
    EXPECT_NEAR(cam->transform()->position().magnitude(), 10.0f, 1e-3f);
    const float angle = std::atan2(cam->transform()->position().z, cam->transform()->position().x) * 57.29578f;
    EXPECT_NEAR(std::fabs(angle), 2.0f, 0.05f) << "2 degrees a second with the default speed";

    behaviours::World::ChangeTime(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The time scale is global, so it is put back to keep later tests at normal speed.
    behaviours::World::ChangeTime(1.0f);
}

TEST_F(DecorationsTest, TheWanderingDecorationLogsItsSpeedFromTheOrigin) {
    auto* ball = engine::GameObject::Create("Ball")->AddComponent<SphereBehaviour>();
    // One frame runs Start and the first Update, well before the first extra point is due at 1.6
    // seconds.
    Frames(1);
    ASSERT_NE(ball->m_Spline, nullptr);
    EXPECT_EQ(ball->m_ControlPoints.size(), 10u);
    for (const auto& p : ball->m_ControlPoints) {
        const auto v = p.Position();
        for (float c : {v.x, v.y, v.z}) {
            EXPECT_TRUE(c >= -50.0f && c <= 49.0f && c == std::floor(c)) << c;
        }
    }
    const auto lines = log.Messages(engine::LogType::Log);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("speed is  ", 0) == 0; });
    ASSERT_NE(first, lines.end());
    // The prefix is ten characters long, counting both spaces after "is"; the number follows it.
    const float speed = std::stof(first->substr(10));
    // Distance divided by 1/60 second equals distance × 60. The tolerance is relative, 0.1 percent
    // of the speed, as the distance is random.
    EXPECT_NEAR(speed, ball->transform()->position().magnitude() * 60.0f, speed * 1e-3f) << "measured from (0, 0, 0)";
}

TEST_F(DecorationsTest, TheLoginSceneHelperLogsAndIsFound) {
    auto* ctrl = engine::GameObject::Create("Login")->AddComponent<LoginSceneCtrl>();
    // Holds before any frame has run because Awake sets the instance while the component is being
    // added; the Start message needs the frame below.
    EXPECT_EQ(LoginSceneCtrl::GetInst(), ctrl);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "LoginSceneCtrl Start"));
}

}  // namespace
