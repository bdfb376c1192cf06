#include "host/GameManager.h"

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "core/testing/TestSupport.h"
#include "core/ManagerName.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace AppFramework;

namespace {

// Counts the events it receives and keeps the last frame number of either clock. Order is recorded
// only once a test sets trace, and only the scaled step and the plain update write to it.
struct CountingModule : GameModule {
    int unscaled = 0, scaled = 0, updates = 0, late = 0, starts = 0, closes = 0;
    std::uint64_t lastUnscaled = 0, lastScaled = 0;
    std::vector<std::string>* trace = nullptr;
    void OnUnscaledFixedUpdate(std::uint64_t f) override { ++unscaled; lastUnscaled = f; }
    void OnScaledFixedUpdate(std::uint64_t f) override {
        ++scaled;
        lastScaled = f;
        if (trace) trace->push_back("scaled");
    }
    void OnUpdate() override {
        ++updates;
        if (trace) trace->push_back("update");
    }
    void OnLateUpdate() override { ++late; }
    void OnStart() override { ++starts; }
    void Close() override { ++closes; }
};

class GameManagerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Must come before AddManager, because the GameManager constructor already reads the
        // current clock.
        base::Clock::Set(clock);
        root = engine::GameObject::Create("GameManager");
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        module = std::make_shared<CountingModule>();
        gm->AddGameModule("Counting", module);
    }
    // The clock is process-wide, so the fake has to be taken out again or it would carry over into
    // later tests.
    void TearDown() override { base::Clock::Set(nullptr); }

    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>();
    engine::GameObject* root = nullptr;
    GameManager* gm = nullptr;
    std::shared_ptr<CountingModule> module;
};

TEST_F(GameManagerTest, RegistersTheSevenModulesInOrderThenDrivesThem) {
    for (const char* name : {"PoolModule", "MessageManager", "RoleController", "CameraModule", "TimelineModule",
                             "ScalableScriptTimer", "NormalScriptTimer"}) {
        EXPECT_NE(gm->GetGameModule(name), nullptr) << name;
    }
    EXPECT_THROW(gm->GetGameModule("NoSuchModule"), std::out_of_range);
    coretest::Frames(1);
    EXPECT_EQ(module->starts, 1);
    EXPECT_EQ(module->updates, 1);
    EXPECT_EQ(module->late, 1);
    EXPECT_EQ(dynamic_cast<MessageManagerStandIn*>(gm->GetGameModule("MessageManager"))->starts, 1);
}

// One row: the length of a frame in seconds, how many such frames to run, and the step count
// expected on both clocks.
struct StepCase {
    float frame;
    int frames;
    std::uint64_t steps;
};

TEST_F(GameManagerTest, FixedStepUsesSinglePrecisionAccumulators) {
    // From an empty accumulator: 0.1 s runs six steps, 0.05 s two (not three), 0.01 s none.
    for (const StepCase& c : {StepCase{0.1f, 1, 6}, StepCase{0.05f, 1, 2}, StepCase{0.01f, 1, 0}}) {
        // Each row needs its own component, since the accumulators keep their remainder and cannot
        // be reset from outside. It is destroyed at the end of the row, so later frames do not
        // drive it.
        auto fresh = engine::GameObject::Create("probe")->AddComponent<GameManager>();
        coretest::Frames(c.frames, c.frame);
        EXPECT_EQ(fresh->unscaledFrame(), c.steps) << c.frame;
        EXPECT_EQ(fresh->scaledFrame(), c.steps) << c.frame;
        engine::Object::DestroyImmediate(fresh->gameObject());
    }
    auto probe = engine::GameObject::Create("probe")->AddComponent<GameManager>();
    coretest::Frames(1, 0.05f);
    // After two steps the float remainder lies just under 1/60, which is why a 0.05 s frame does
    // not reach a third step.
    EXPECT_FLOAT_EQ(probe->unscaledAccumulator(), 0.016666664f);
    EXPECT_LT(probe->unscaledAccumulator(), GameManager::ExecuteFrameTime);
    // The carried remainder joins the next frame: 0.066666664 s gives three more steps, not four.
    coretest::Frames(1, 0.05f);
    // Two steps from the first frame plus three from the second.
    EXPECT_EQ(probe->unscaledFrame(), 5u);
}

TEST_F(GameManagerTest, ScaledClockFollowsTheTimeScale) {
    EXPECT_EQ(gm->GetTimeScale(), 1.0f);
    gm->SetTimeScale(0.0f);
    // At scale 0 the scaled accumulator gets nothing, while the unscaled one goes on at about one
    // step per frame.
    coretest::Frames(60);
    EXPECT_EQ(module->scaled, 0);
    // The tolerance of one allows for float rounding, which can push a step over a frame boundary.
    EXPECT_NEAR(module->unscaled, 60, 1);
    gm->SetTimeScale(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    coretest::Frames(60);
    EXPECT_NEAR(module->scaled, 120, 1);
    // The counter starts at 0 and rises before the call, so the last number passed equals the
    // number of calls.
    EXPECT_EQ(module->lastScaled, static_cast<std::uint64_t>(module->scaled)) << "first step passes frame 1";

    gm->SetTimeScale(1.0f);
    // The step is read anew in each Update, so the change works at once: 60 frames of 1/60 s make
    // 1 s, or ten steps of 0.1 s.
    GameManager::ExecuteFrameTime = 0.1f;
    int before = module->unscaled;
    coretest::Frames(60);
    EXPECT_NEAR(module->unscaled - before, 10, 1);
}

TEST_F(GameManagerTest, StepsRunBeforeTheFrameUpdate) {
    std::vector<std::string> trace;
    module->trace = &trace;
    // A frame of exactly two steps: both must run before the single update.
    coretest::Frames(1, 2.0f / 60.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"scaled", "scaled", "update"}));
}

struct AbsenceCase {
    double seconds;
    const char* scene;
    int jumps;
};

TEST_F(GameManagerTest, LongAbsenceReturnsToTheUpdateCheck) {
    // The rows sit on either side of the 600 s limit, which itself counts as long, and the last
    // shows that the launcher scene is exempt even after 5000 s.
    for (const AbsenceCase& c : {AbsenceCase{599, "Scenes_Main", 0}, AbsenceCase{600, "Scenes_Main", 1},
                                 AbsenceCase{5000, "Scenes_Launcher", 0}}) {
        login().jumpsToCheckUpdate = 0;
        engine::Scene scene = engine::SceneManager::GetSceneByName(c.scene);
        // Scenes_Main appears in two rows, so an existing scene is looked up before one is
        // created.
        if (!scene.IsValid()) scene = engine::SceneManager::CreateScene(c.scene);
        engine::SceneManager::SetActiveScene(scene);
        gm->OnApplicationPause(true);
        // Monotonic time decides; a wall-clock jump back does not shorten the absence.
        clock->SetUtcNow(base::DateTime(2020, 1, 1));
        clock->AdvanceSeconds(c.seconds);
        gm->OnApplicationPause(false);
        EXPECT_EQ(login().jumpsToCheckUpdate, c.jumps) << c.seconds << " " << c.scene;
        EXPECT_TRUE(log.Contains(engine::LogType::Log, ", scene.name " + std::string(c.scene)));
    }
}

TEST_F(GameManagerTest, SdkLogoutWaitsForResume) {
    login().inGame = true;
    coretest::Frames(1);
    gm->OnApplicationPause(true);
    // Raised during the pause: three frames pass without a logout, and the first frame after the
    // resume performs it and initializes the SDK again.
    sdk().logoutSucc = true;
    coretest::Frames(3);
    EXPECT_EQ(login().logouts, 0);
    gm->OnApplicationPause(false);
    coretest::Frames(1);
    EXPECT_EQ(login().logouts, 1);
    EXPECT_EQ(sdk().initializes, 1);

    login().inGame = true;
    sdk().switchAcc = true;
    coretest::Frames(1);
    // The manager clears the switch request itself before it logs out, so one request is handled
    // once.
    EXPECT_FALSE(sdk().switchAcc);
    EXPECT_EQ(login().logouts, 2);
}

TEST_F(GameManagerTest, QuitClosesEveryModule) {
    coretest::Frames(1);
    engine::Runtime::Instance().BroadcastApplicationQuit();
    EXPECT_EQ(module->closes, 1);
}

TEST_F(GameManagerTest, ProbesRunOnlyWithACallback) {
    coretest::Frames(1);
    // Only shop counts as open, so the probe for arena answers false.
    launch().openFunctions = {"shop"};
    std::vector<bool> answers;
    int online = 0;
    gm->CheckFunctionState("shop", [&](bool open) { answers.push_back(open); });
    gm->CheckFunctionState("arena", [&](bool open) { answers.push_back(open); });
    // A null callback must start no probe at all. The exact list of two answers and the single
    // online count below would show an extra one.
    gm->CheckFunctionState("shop", nullptr);
    gm->CheckIAPConn([&] { ++online; });
    gm->CheckIAPConn(nullptr);
    coretest::Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(online, 1);
}

}  // namespace
