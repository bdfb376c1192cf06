// The built orbit-client run as a process, on temporary content folders.
#include <filesystem>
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

// An object that never appears (a row numbered from 0 tapped as if from 1) is named at the end and
// fails a run that is otherwise clean; the typed text stays out of the line.
TEST_F(RunnerTest, ActionsNeverPerformedAreNamedAndFailTheRun) {
    Finished f = RunOn(DemoCopy(), {"--frames", "5", "--tap", "Row500", "--type", "Form/Account=secret"});
    EXPECT_EQ(f.code, 1) << f.out << f.err;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: never performed: --tap Row500, --type Form/Account=...\n"));
    EXPECT_THAT(f.out + f.err, Not(HasSubstr("secret")));
    EXPECT_THAT(f.err, HasSubstr("orbit-client: ran 5 frames, 0 errors logged"));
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
