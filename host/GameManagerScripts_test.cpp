/*
 * Runs the manager against a real Lua host with small scripts that print their own names, so the
 * engine log becomes a record of the bring-up order. The tests follow both ways into the bring-up,
 * a script that fails during it, and a reset followed by a second start. The last one checks that
 * a timer module's time point comes back through the services callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweenable.h"

using namespace AppFramework;

namespace {

class GameManagerScriptsTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // Main.lua prints once while loading and again when Main is called, which lets the log
        // tell the two moments apart.
        Script("Main.lua", "print('Main.lua') function Main() print('Main') end");
        Script("PreLoad.lua", "print('PreLoad')");
        Script("Base/Game_C.lua",
               "print('Game_C') Game = { OnInitOK = function() print('OnInitOK') end, Clear = function() print('Clear') end }");
        Script("Base/EventManager.lua", "print('EventManager')");
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    }
    // Keeps the log lines that equal a step name exactly, in log order, so other output is ignored
    // and \"Main\" does not match \"Main.lua\".
    std::vector<std::string> Bringup() {
        std::vector<std::string> out;
        for (const auto& m : log.Messages(engine::LogType::Log)) {
            for (const char* step : {"Main.lua", "Main", "PreLoad", "Game_C", "OnInitOK", "EventManager", "Clear"}) {
                if (m == step) out.push_back(m);
            }
        }
        return out;
    }
    GameManager* gm = nullptr;
};

// OnInitOK stands before EventManager because the manager calls it between the two DoFile calls.
const std::vector<std::string> kBringup = {"Main.lua", "Main", "PreLoad", "Game_C", "OnInitOK", "EventManager"};

TEST_F(GameManagerScriptsTest, InitBringsTheScriptsUpOnceAFrameLater) {
    coretest::Frames(1);
    gm->Init();
    // The second call comes before the first has brought anything up. The initialize flag must
    // stop the repeat, or the steps would appear twice in the list below.
    gm->Init();
    EXPECT_TRUE(Bringup().empty()) << "the ready routine waits a frame";
    coretest::Frames(2);
    EXPECT_EQ(Bringup(), kBringup);
    EXPECT_TRUE(GameManager::initialize);
    EXPECT_EQ(root->scene(), engine::SceneManager::persistentScene());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(engine::TweenSettings::targetGuard);
    EXPECT_EQ(engine::TweenSettings::defaultEase, engine::TweenEase::Linear);
}

TEST_F(GameManagerScriptsTest, ResetTearsDownAndTheNextInitStartsAfresh) {
    coretest::Frames(1);
    gm->Init();
    coretest::Frames(2);
    lua->DoString("leftover = true");
    // Holds Reset in its first wait loop. The switch screen is released ahead of that loop, the
    // script's Clear runs behind it, and the next two checks tell these apart.
    resources().loading = true;
    gm->StartCoroutine(gm->Reset());
    coretest::Frames(3);
    EXPECT_EQ(ui().switchScreenReleases, 1);
    EXPECT_EQ(Printed("Clear"), 0u) << "waits while bundles load";
    resources().loading = false;
    // More than enough frames for the single-frame waits that remain once loading is over.
    coretest::Frames(8);
    EXPECT_EQ(Printed("Clear"), 1u);
    EXPECT_EQ(resources().panelClears, 1);
    EXPECT_EQ(resources().bundleResets, 1);
    EXPECT_EQ(resources().resetCallbacks, 1);
    EXPECT_EQ(lua->state(), nullptr);
    EXPECT_FALSE(GameManager::initialize);
    EXPECT_TRUE(ui().firstEnterHome);
    EXPECT_EQ(dynamic_cast<CameraModuleStandIn*>(gm->GetGameModule("CameraModule"))->state, 0);

    // Without this, Bringup would also return the first start and the Clear. The global leftover
    // then shows whether the second start got a new Lua state.
    log.Clear();
    gm->Init();
    coretest::Frames(2);
    EXPECT_EQ(Bringup(), kBringup);
    EXPECT_EQ(Eval("leftover"), "nil");
}

TEST_F(GameManagerScriptsTest, ResourcesReadyAtStartBringTheScriptsUpBeforeModulesStart) {
    resources().loaded = true;
    auto* messages = dynamic_cast<MessageManagerStandIn*>(gm->GetGameModule("MessageManager"));
    coretest::Frames(1);
    EXPECT_EQ(Bringup(), kBringup);
    EXPECT_EQ(messages->starts, 1);
}

TEST_F(GameManagerScriptsTest, AFailingBringUpIsRecordedAndLogged) {
    // Replaces the script from SetUp. The error leaves DoFile before initialize is set, which is
    // why the flag is still false at the end.
    Script("Base/Game_C.lua", "error('broken game')");
    coretest::Frames(1);
    gm->Init();
    coretest::Frames(2);
    EXPECT_THAT(GameManager::StartupError(), ::testing::HasSubstr("broken game"));
    EXPECT_FALSE(GameManager::initialize);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken game"));
}

TEST_F(GameManagerScriptsTest, TimePointsReachTheScriptCallback) {
    std::vector<std::pair<double, bool>> reached;
    services().setTimePointCallback([&](double p, bool scaled) { reached.emplace_back(p, scaled); });
    auto* normal = dynamic_cast<IScriptTimerModule*>(gm->GetGameModule("NormalScriptTimer"));
    coretest::Frames(1, 1.0f / 60.0f);
    // Registered twice for the same frame, three ahead, yet one call is expected: equal time
    // points collapse into one. Four frames of one step each are enough to pass it.
    normal->Register(static_cast<std::uint64_t>(gm->GetLogicFrame() + 3));
    normal->Register(static_cast<std::uint64_t>(gm->GetLogicFrame() + 3));
    coretest::Frames(4, 1.0f / 60.0f);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_FALSE(reached[0].second);
}

}  // namespace
