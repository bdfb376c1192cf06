// The built orbit-client run as a process, on temporary content folders.
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/orbit-client/RunnerProcess.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

using runner::testing::Finished;
using runner::testing::Launch;

class RunnerTest : public ::testing::Test {
protected:
    // The demo's content copied, so a case can break one file of it.
    fs::path DemoCopy() {
        fs::path copy = temp / "content";
        fs::copy(fs::path(ORBIT_SOURCE_DIR) / "demo" / "content", copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path Write(const fs::path& file, const std::string& text) {
        base::CreateDirectories(file.parent_path());
        base::WriteAllText(file, text);
        return file;
    }

    Finished Run(const Launch& launch) { return runner::testing::RunProcess(ORBIT_CLIENT_BINARY, launch, temp.path()); }
    Finished Run(std::vector<std::string> args) { return Run(Launch{std::move(args), {}, {}}); }
    // A run on a content folder with a fresh data folder.
    Finished RunOn(const fs::path& content, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--content", content.string(), "--data", (temp / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }

    base::testing::TempDir temp{"orbit-runner"};
};

TEST_F(RunnerTest, HelpExitsZeroAndRefusalsExitTwo) {
    for (const char* flag : {"--help", "-h"}) {
        Finished help = Run({flag});
        EXPECT_EQ(help.code, 0) << flag;
        EXPECT_THAT(help.out, HasSubstr("usage: orbit-client (--content DIR | --package DIR)")) << flag;
        EXPECT_THAT(help.out, HasSubstr("LinuxPlayer")) << "the platform names";
    }
    fs::path content = DemoCopy();
    const fs::path badDevice = Write(temp / "phone.json", R"({"profile":{"memory_mb":"lots"}})");
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    const Case cases[] = {
        {{"--content", content.string(), "--platform", "Amiga"}, "unknown platform 'Amiga'; the platforms are OSXEditor"},
        {{"--content", content.string(), "--frames", "1e99"}, "--frames 1e99 is too large"},
        {{"--content", content.string(), "--seconds", "0"}, "--seconds takes more than 0 seconds"},
        {{"--content", content.string(), "--frames", "5", "--seconds", "1"}, "cannot be given together"},
        {{"--content", (temp / "nowhere").string()}, "no content folder"},
        {{"--content", content.string(), "--device", (temp / "none.json").string()}, "cannot read device description"},
        {{"--content", content.string(), "--device", badDevice.string()}, "profile.memory_mb: must be a positive integer"},
    };
    for (const auto& c : cases) {
        Finished f = Run(c.args);
        EXPECT_EQ(f.code, 2) << c.problem;
        EXPECT_THAT(f.err, HasSubstr(c.problem));
        EXPECT_THAT(f.err, HasSubstr("usage: orbit-client"));
        EXPECT_THAT(f.err, Not(HasSubstr("GameManager created"))) << "refused before anything starts";
    }
}

TEST_F(RunnerTest, TheDemoRunsTheFramesAskedAndTearsTheSceneDown) {
    Finished f = RunOn(DemoCopy(), {"--frames", "120"});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.err, HasSubstr("[Demo] DemoPanel: 120 frames"));
    EXPECT_THAT(f.err, HasSubstr("[Demo] push token received (32 characters)")) << "the device's push client answered the scripts";
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 120 frames, 0 errors logged"));
    // The scripts' objects go while the scripts still run, then the managers close.
    auto destroyed = f.err.find("[Demo] DemoPanel.OnDestroy after 120 frames");
    auto managers = f.err.find("~GameManager was destroyed");
    ASSERT_NE(destroyed, std::string::npos) << f.err;
    ASSERT_NE(managers, std::string::npos);
    EXPECT_LT(destroyed, managers);
    EXPECT_TRUE(fs::exists(temp / "data" / "log" / "SysLog.log"));
}

// The whole road passes in the end-to-end test (DemoRoadEndToEnd.sh); here, one that breaks: a
// package without bundles or a file server stops at the logo, and the report names the first
// error.
TEST_F(RunnerTest, TheLaunchRoadThatBreaksSaysWhereAndShowsTheLastLines) {
    const fs::path package = DemoCopy();
    Write(package / "PkgCustomCfg.json", "{}");
    Write(package / "extra.json", "{}");
    Finished f = Run({"--package", package.string(), "--data", (temp / "data").string(), "--launch", "--frames", "400",
                      "--press", "Nowhere/Button"});
    EXPECT_EQ(f.code, 1) << f.out << f.err;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: logo\n"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: failed at stage logo: "));
    EXPECT_THAT(f.out, HasSubstr("errors logged; still waiting for --press Nowhere/Button\n"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: the first error logged: Unable to open AssetBundle file"));
    EXPECT_THAT(f.out, HasSubstr(" log lines:\norbit-client:   "));
    EXPECT_THAT(f.out, Not(HasSubstr("stage: launch files")));
}

// A small game that is not the demo, for the launch road: the privacy terms accepted at start; its
// entry creates a role for an account without one and, once a role is in, prints the name it sees
// and quits. Nothing of it logs the demo's lines.
constexpr const char* kCardsGame = R"(
Game = {}
function Game.OnInitOK()
  AppFramework.GameManager.IsPrivacyOk = true
end
EnterGame = {}
function EnterGame.Enter(hasRole)
  print('[Cards] entry ' .. tostring(hasRole) .. ' as ' .. tostring(AppFramework.LuaHelper.GetMe().NickName))
  if not hasRole then
    RoleController.Instance:CreateRole('Ann', 1)
    return
  end
  OrbitEngine.Application.Quit(0)
end
Player = { OnLogin = function(me) print('[Cards] Player.OnLogin as ' .. tostring(me.NickName)) end }
)";

// The launch road (scripts/demo-road: the package, its served update and the dev server with the
// demo's world) on a game of its own: the demo's content without the demo's scripts, scenes and
// tour, with the game above.
class LaunchRoadTest : public RunnerTest {
protected:
    fs::path CardsGame(const std::string& name) {
        const fs::path content = temp / name;
        fs::copy(fs::path(ORBIT_SOURCE_DIR) / "demo" / "content", content, fs::copy_options::recursive);
        for (const char* demo : {"Base", "Tour", "SceneBundles", "Battle", "UI/UI_Demo_Panel.prefab.json"}) fs::remove_all(content / demo);
        Write(content / "bundles.json", R"({"bundles": [{"name": "ui/ui_cards.orbit3d", "folder": "UI"},
                                                       {"name": "ui_login_panel.orbit3d", "folder": "Login"}]})");
        Write(content / "Main.lua", "function Main() end");
        Write(content / "PreLoad.lua", "");
        Write(content / "Base/EventManager.lua", "EventManager = {}");
        Write(content / "Base/Game_C.lua", kCardsGame);
        return content;
    }
    // The road on `content` with the runner's `args` (after a bound of `seconds` of real time),
    // its progress lines in `out` and the engine log in `err`.
    Finished Road(const fs::path& content, int seconds, std::vector<std::string> args) {
        const fs::path run = content.parent_path() / (content.filename().string() + "-run");
        fs::create_directories(temp / "empty-update");
        std::vector<std::string> road{(fs::path(ORBIT_SOURCE_DIR) / "scripts" / "demo-road").string(),
                                      "--build", ORBIT_BUILD_DIR, "--run", run.string(), "--content", content.string(),
                                      "--update", (temp / "empty-update").string(), "--", "--seconds",
                                      std::to_string(seconds)};
        road.insert(road.end(), args.begin(), args.end());
        fs::create_directories(run);
        Finished f = runner::testing::RunProcess("/bin/bash", Launch{road, {}, {}}, run);
        f.out = base::TryReadAllText(run / "runner.txt").value_or(f.out);
        f.err = base::TryReadAllText(run / "orbit-client.log").value_or(f.err);
        return f;
    }
    const std::vector<std::string> sdkLogin{"--device", (fs::path(ORBIT_SOURCE_DIR) / "demo" / "device.json").string(),
                                            "--press", "Node_SwitchServer/Button_GameEnter"};
};

// The entry is the system's call of EnterGame.Enter(true), whatever the game logs; the login's
// stage names the road taken; the role's name is there when the entry and Player.OnLogin run.
TEST_F(LaunchRoadTest, AnotherGamesEntryIsKnownByItsCallAndTheRoleItEnteredHasItsName) {
    const std::string form = "Node_SwitchServer/";
    auto sdk = std::async(std::launch::async, [&] { return Road(CardsGame("sdk"), 240, sdkLogin); });
    auto account = std::async(std::launch::async, [&] {
        return Road(CardsGame("account"), 240,
                    {"--type", form + "InputField_Account=demo", "--type", form + "InputField_Password=demo-password",
                     "--press", form + "Button_Login"});
    });
    struct Case {
        Finished run;
        const char* login;
        const char* other;
        const char* name;
    };
    const Case cases[] = {{sdk.get(), "device SDK login", "account form login", "Ann"},
                          {account.get(), "account form login", "device SDK login", "Wren"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.code, 0) << c.run.out;
        EXPECT_THAT(c.run.out, HasSubstr(std::string("orbit-client: stage: ") + c.login + "\n"));
        EXPECT_THAT(c.run.out, Not(HasSubstr(std::string("stage: ") + c.other)));
        EXPECT_THAT(c.run.out, HasSubstr("orbit-client: stage: game entry\norbit-client: the road ended at stage game entry\n"));
        EXPECT_THAT(c.run.err, HasSubstr(std::string("[Cards] entry true as ") + c.name + "\n"));
        EXPECT_THAT(c.run.err, HasSubstr(std::string("[Cards] Player.OnLogin as ") + c.name + "\n"));
        EXPECT_THAT(c.run.err, Not(HasSubstr("[Demo]")));
    }
    EXPECT_THAT(cases[0].run.err, HasSubstr("[Cards] entry false as nil\n")) << "the SDK's new account had no role";
}

// A road the game leaves waiting runs until the frames run out; the report names what the game
// has not done at the stage it stopped in.
TEST_F(LaunchRoadTest, AStallNamesWhatTheGameHasNotDone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> forget;
        const char* stage;
        const char* missing;
    };
    const Case cases[] = {
        {"privacy", [&](const fs::path& c) { Write(c / "Base/Game_C.lua", std::string(kCardsGame) + "Game.OnInitOK = nil"); },
         "scripts", "IsPrivacyOk is still false (the login screen waits for AppFramework.GameManager.IsPrivacyOk to be true)"},
        {"entry", [&](const fs::path& c) { Write(c / "Base/Game_C.lua", std::string(kCardsGame) + "EnterGame = nil"); },
         "roles", "no EnterGame.Enter (the game entry calls EnterGame.Enter(hasRole): the scripts define no global table "
                  "EnterGame with a function Enter)"},
        {"login-panel", [&](const fs::path& c) { fs::remove(c / "Login/ui_login_panel.prefab.json"); }, "scripts",
         "the template ui_login_panel was asked for and not found"},
        // A table the game reads itself, which the read does not log (its folder's bundle is there).
        {"table",
         [&](const fs::path& c) {
             Write(c / "Base/Game_C.lua", std::string(kCardsGame) + R"(
local enter = EnterGame.Enter
function EnterGame.Enter(hasRole)
  if not hasRole then return enter(hasRole) end
  print('[Cards] quests: ' .. #AppFramework.ResourceManager.LoadConfig('normal/Quests'))
end)");
         },
         "game entry", "the table normal/Quests was asked for and not found"},
    };
    std::vector<std::future<Finished>> runs;
    for (const Case& c : cases) {
        const fs::path content = CardsGame(c.name);
        c.forget(content);
        // The stage is reached in seconds; the bound is what the road waits in it.
        runs.push_back(std::async(std::launch::async, [this, content] { return Road(content, 60, sdkLogin); }));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        const Finished f = runs[i].get();
        EXPECT_EQ(f.code, 1) << c.name << "\n" << f.out;
        EXPECT_THAT(f.out, HasSubstr(std::string("orbit-client: failed at stage ") + c.stage + ": ")) << c.name;
        EXPECT_THAT(f.out, HasSubstr(std::string("orbit-client: what the game has not done: ") + c.missing + "\n")) << c.name;
    }
}

// An object that never appears (a row numbered from 0 tapped as if from 1) is named at the end and
// fails a run that is otherwise clean; the typed text stays out of the line.
TEST_F(RunnerTest, ActionsNeverPerformedAreNamedAndFailTheRun) {
    Finished f = RunOn(DemoCopy(), {"--frames", "5", "--tap", "Row500", "--type", "Form/Account=secret"});
    EXPECT_EQ(f.code, 1) << f.out << f.err;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: never performed: --tap Row500, --type Form/Account=...\n"));
    EXPECT_THAT(f.out + f.err, Not(HasSubstr("secret")));
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 5 frames, 0 errors logged"));
}

// A script error in a panel's callback leaves the actions after it undone; the failure names it,
// where and what, beside them.
TEST_F(RunnerTest, TheScriptErrorThatStoppedTheActionsIsNamed) {
    fs::path content = DemoCopy();
    Write(content / "UI/UI_Quest_Panel.prefab.json", R"({"name": "UI_Quest_Panel", "transform": {"type": "RectTransform"}})");
    Write(content / "Quest/Board.lua", R"(QuestBoard = {}
function QuestBoard.Open(tbl, panel)
  local quest = nil
  print(quest.title)
end
)");
    Write(content / "Main.lua", R"(require 'Quest/Board'
function Main() AppFramework.PanelManager.CreatePanel('UI_Quest_Panel', QuestBoard.Open, {}) end
)");
    Finished f = RunOn(content, {"--frames", "120", "--press", "UI_Quest_Panel/Accept"});
    EXPECT_EQ(f.code, 1) << f.out << f.err;
    EXPECT_THAT(f.err, HasSubstr("stack traceback:")) << "the traceback stays on the log";
    EXPECT_THAT(f.out, HasSubstr("orbit-client: never performed: --press UI_Quest_Panel/Accept\n"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: script error: Quest/Board.lua:4: attempt to index local 'quest' (a nil "
                                 "value)\n"));
    EXPECT_THAT(f.out, Not(HasSubstr("stack traceback:")));
}

// A scene object the runner finds in the frame its scene is loaded, before the scene's start places
// the follow camera: the tap goes where the frame after shows it, and the town reports its hits
// there, the object first.
TEST_F(RunnerTest, ATapOnASceneObjectLandsOnItInTheFrameItsSceneComesUp) {
    fs::path content = DemoCopy();
    const fs::path scene = content / "SceneBundles/DemoTownSquare/DemoTownSquare.scene.json";
    std::string town = base::TryReadAllText(scene).value_or("");
    const auto roots = town.find("\"roots\": [");
    ASSERT_NE(roots, std::string::npos);
    town.insert(roots + 10, R"({"name": "LighthouseSpot", "transform": {"localPosition": [8, 0.5, 8]},
                                "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},)");
    Write(scene, town);
    Write(content / "Base/Game_C.lua", "Game = {}\nfunction Game.OnInitOK() end\n");
    Write(content / "Main.lua", R"(
        Clicks = {}
        function Main()
          SceneSchedulerNative.AddScene(10, 'DemoTownSquare')
          SceneSchedulerNative.SetMainScene(10, 'DemoTownSquare')
          SceneSchedulerNative.Goto(10, nil, function()
            local town = AppFramework.LuaHelper.GetGameTownSceneControl()
            town:SetClickObjCallbackLuaFunc(Clicks, function(self, kind, point, obj)
              print('[Tap] ' .. obj.name)
            end, nil, nil, nil, nil)
            local _, born = town:GetSceneObjPos(1)
            town:CreateOwnPlayer('Hero', 100, 1, 'Sailor', born, false, false, 120)
            town:EnterTownWithNoAni()
          end, nil, 0)
        end)");
    Finished f = RunOn(content, {"--frames", "300", "--tap", "LighthouseSpot"});
    EXPECT_EQ(f.code, 0) << f.out << f.err;
    const auto tap = f.err.find("[Tap] ");
    ASSERT_NE(tap, std::string::npos) << f.err;
    EXPECT_EQ(f.err.substr(tap, f.err.find('\n', tap) - tap), "[Tap] LighthouseSpot") << "the nearest hit";
}

TEST_F(RunnerTest, ADescribedPhoneRunsTheDemo) {
    const fs::path phone = Write(temp / "phone.json", R"({"profile":{"memory_mb":1024,"model":"Tiny"},
        "answers":{"Login":[{"result_code":202},{"user_id":"7","session_id":"s","after_frames":3}]}})");
    Finished f = RunOn(DemoCopy(), {"--frames", "5", "--device", phone.string()});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 5 frames, 0 errors logged"));
}

TEST_F(RunnerTest, RealTimeRunsForTheSecondsGivenAndEnds) {
    Finished f = RunOn(DemoCopy(), {"--seconds", "0.25"});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran "));
    EXPECT_THAT(f.err, HasSubstr("[Demo] DemoPanel.OnDestroy"));
}

TEST_F(RunnerTest, ScriptErrorsDuringTheFramesFailTheRun) {
    fs::path content = DemoCopy();
    Write(content / "Main.lua", R"(
        function Main()
          local n = 0
          UpdateBeat:Add(function()
            n = n + 1
            if n == 5 or n == 9 then error('broken at frame ' .. n) end
          end)
        end)");
    Finished f = RunOn(content, {"--frames", "20"});
    EXPECT_EQ(f.code, 1);
    EXPECT_THAT(f.err, HasSubstr("broken at frame 5"));
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 20 frames, 2 errors logged"));

    // One that raises while it is destroyed counts as well.
    Write(content / "Main.lua", "function Main() end");
    Write(content / "PreLoad.lua", R"(
        DemoPanel = {}
        function DemoPanel.OnDestroy() error('cannot let go') end)");
    f = RunOn(content, {"--frames", "3"});
    EXPECT_EQ(f.code, 1);
    EXPECT_THAT(f.err, HasSubstr("cannot let go"));
    EXPECT_THAT(f.err, HasSubstr("1 error logged"));
}

// On virtual frames the server time and the date move with the frames: a countdown on a text
// counts the frames' seconds, however fast they ran, and two runs show the same texts in the
// same frames.
TEST_F(RunnerTest, VirtualFramesMoveTheCountdownAndTheDateTheSameWayEveryRun) {
    fs::path content = DemoCopy();
    Write(content / "Main.lua", R"(
        function Main()
          local go = OrbitEngine.GameObject.New('Countdown')
          local text = go:AddComponent(typeof(OrbitEngine.UI.Text))
          go:AddComponent(CountDownTimer):StartTimer(10)
          local start, frame, shown = os.time(), 0, nil
          UpdateBeat:Add(function()
            frame = frame + 1
            if text.text ~= shown then
              shown = text.text
              print('[countdown] frame ' .. frame .. ': ' .. shown)
            end
            if frame == 180 then print('[date] ' .. (os.time() - start) .. ' s on, ' .. tostring(os.date('%X') == os.date('%X', start + 3))) end
          end)
        end)");
    const auto lines = [](const std::string& err) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while ((at = err.find("[countdown]", at)) != std::string::npos) {
            out.push_back(err.substr(at, err.find('\n', at) - at));
            ++at;
        }
        return out;
    };
    Finished first = RunOn(content, {"--frames", "200"});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<std::string> seen = lines(first.err);
    ASSERT_EQ(seen.size(), 4u) << first.err;
    EXPECT_THAT(seen.front(), HasSubstr(": 0:00:10"));
    EXPECT_THAT(seen.back(), HasSubstr(": 0:00:07")) << "200 frames are 3.3 s";
    EXPECT_THAT(first.err, HasSubstr("[date] 3 s on, true")) << "os.time and os.date on the frames' calendar";
    Finished second = RunOn(content, {"--frames", "200"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(lines(second.err), seen);
}

TEST_F(RunnerTest, TheWatchdogStopsAScriptThatNeverReturns) {
    fs::path content = DemoCopy();
    struct Case {
        const char* main;
        const char* where;
    };
    const Case cases[] = {
        {"function Main() while true do end end", "in start-up, frame "},
        {R"(function Main()
              local n = 0
              UpdateBeat:Add(function() n = n + 1 if n == 3 then while true do end end end)
            end)",
         "in the frames, frame "},
    };
    for (const Case& c : cases) {
        Write(content / "Main.lua", c.main);
        Finished f = RunOn(content, {"--frames", "50", "--frame-timeout", "0.5"});
        EXPECT_EQ(f.code, 3) << f.err;
        EXPECT_THAT(f.err, HasSubstr("orbit-client: the watchdog stopped the run: nothing moved for 0.5 s")) << c.where;
        EXPECT_THAT(f.err, HasSubstr(c.where));
        EXPECT_THAT(f.err, HasSubstr(", stuck in "));
    }
}

TEST_F(RunnerTest, AScriptThatOverflowsTheNativeStackEndsAsAFailureThatSaysSo) {
    fs::path content = DemoCopy();
    const char* cases[] = {
        // A gsub callback that recurses: each level nests a C call of the interpreter.
        R"(function Main()
             print('[Deep] going down')
             local function f(s) return (string.gsub(s, '.', f)) end
             f('x')
           end)",
        // Coroutines wrapped inside each other, resumed from the innermost out.
        R"(function Main()
             print('[Deep] going down')
             local function g() return coroutine.wrap(g)() end
             g()
           end)",
    };
    for (const char* main : cases) {
        Write(content / "Main.lua", main);
        Finished f = RunOn(content, {"--frames", "5"});
        EXPECT_EQ(f.code, 1) << main << "\n" << f.err;
        EXPECT_THAT(f.err, HasSubstr("orbit-client: the script overflowed the native stack\n"));
        EXPECT_THAT(f.out, HasSubstr(" log lines:\norbit-client:   "));
        EXPECT_THAT(f.out, HasSubstr("orbit-client:   [Deep] going down\n")) << "the script's last line among them";
    }
}

// Every desktop and console name gives the scripts a data folder that works here.
TEST_F(RunnerTest, EveryPlatformNameComesUp) {
    fs::path content = DemoCopy();
    for (const char* platform : {"LinuxPlayer", "LinuxEditor", "OSXPlayer", "WindowsPlayer", "WindowsEditor", "WebGLPlayer",
                                 "Switch"}) {
        Finished f = RunOn(content, {"--frames", "3", "--platform", platform});
        EXPECT_EQ(f.code, 0) << platform << "\n" << f.err;
    }
}

TEST_F(RunnerTest, ScriptsComeOnlyFromTheContentFolder) {
    fs::path content = DemoCopy();
    fs::path elsewhere = temp / "elsewhere";
    Write(elsewhere / "Main.lua", "print('[Stray] Main.lua of the current folder ran') function Main() end");
    Write(elsewhere / "Stray.lua", "print('[Stray] a module off the content folder ran') return {}");
    Write(content / "Main.lua", R"(
        function Main()
          print('[Probe] path "' .. package.path .. '" cpath "' .. package.cpath .. '"')
          print('[Probe] Stray found: ' .. tostring((pcall(require, 'Stray'))))
        end)");
    Launch launch{{"--content", content.string(), "--data", (temp / "data").string(), "--frames", "2"},
                  elsewhere,
                  {{"LUA_PATH", (elsewhere / "?.lua").string()}, {"LUA_CPATH", (elsewhere / "?.so").string()}}};
    Finished f = Run(launch);
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.err, HasSubstr("[Probe] path \"\" cpath \"\""));
    EXPECT_THAT(f.err, HasSubstr("[Probe] Stray found: false"));
    EXPECT_THAT(f.err, Not(HasSubstr("[Stray]")));

    // Without a Main.lua of its own, the content folder does not come up on the current folder's.
    fs::remove(content / "Main.lua");
    f = Run(launch);
    EXPECT_EQ(f.code, 1);
    EXPECT_THAT(f.err, HasSubstr("cannot open Main.lua"));
    EXPECT_THAT(f.err, HasSubstr("orbit-client: the scripts did not come up"));
    EXPECT_THAT(f.err, Not(HasSubstr("[Stray]")));
}

TEST_F(RunnerTest, AnUnwritableDataFolderStopsTheStart) {
    Write(temp / "occupied", "a file where the data folder's parent would be");
    const std::string content = DemoCopy().string(), data = (temp / "occupied" / "data").string();
    Finished f = Run({"--content", content, "--data", data});
    EXPECT_EQ(f.code, 2);
    EXPECT_THAT(f.err, HasSubstr("orbit-client: the data folder " + data + " cannot be written: "));
    EXPECT_THAT(f.err, Not(HasSubstr("GameManager created")));

    // The default folder is checked the same way.
    Launch launch{{"--content", content, "--frames", "1"}, {}, {{"XDG_DATA_HOME", (temp / "occupied").string()}}};
    f = Run(launch);
    EXPECT_EQ(f.code, 2);
    EXPECT_THAT(f.err, HasSubstr("the data folder " + (temp / "occupied" / "orbit" / "orbit-client").string() +
                                 " cannot be written: "));
}

TEST_F(RunnerTest, WithoutDataTheDefaultFolderTakesTheLog) {
    Launch launch{{"--content", DemoCopy().string(), "--frames", "0"}, {}, {{"XDG_DATA_HOME", (temp / "xdg").string()}}};
    Finished f = Run(launch);
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 0 frames, 0 errors logged"));
    EXPECT_TRUE(fs::exists(temp / "xdg" / "orbit" / "orbit-client" / "log" / "SysLog.log"));
}

TEST_F(RunnerTest, AMissingConfigurationTableNamesItsFileAndItsUser) {
    fs::path content = DemoCopy();
    fs::remove(content / "Config" / "normal" / "BadWords.json");
    Finished f = RunOn(content, {"--frames", "2"});
    EXPECT_EQ(f.code, 1);
    EXPECT_THAT(f.err, HasSubstr("WordFilterManager: the configuration table normal/BadWords was not found at " +
                                 (content / "Config" / "normal" / "BadWords.json").string() +
                                 ": Value cannot be null. (Parameter 'bytes')"));
    EXPECT_THAT(f.err, HasSubstr("1 error logged"));
}

}  // namespace
