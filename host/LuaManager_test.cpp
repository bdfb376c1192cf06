/*
 * Tests the life of the script state: start, frame beats, native calls, failure, close and
 * restart. Scripts are written to the content folder, InitStart runs them, and the outcome is read
 * back with Eval, the log or the native return value. Scripts must be written before the step that
 * loads them.
 */
#include "host/LuaManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/testing/TestSupport.h"
#include "core/Util.h"

using namespace AppFramework;
using ::testing::HasSubstr;

namespace {

class LuaManagerTest : public coretest::LuaHostTest {};

TEST_F(LuaManagerTest, BringsUpTheStateAndRunsMain) {
    // The dot in require('Lib.Greeting') stands for the folder, so the module is found at
    // Lib/Greeting.lua.
    Script("Lib/Greeting.lua", "return { text = 'hi' }");
    lua->InitStart();
    EXPECT_EQ(Printed("Main ran"), 1u);
    EXPECT_EQ(Eval("GM_GAMECLIENT"), "false");
    EXPECT_EQ(Eval("INTERNAL_PAY"), "nil");
    EXPECT_EQ(Eval("VERSION_2_0_1_OR_NEWER"), "true");
    EXPECT_EQ(Eval("require('Lib.Greeting').text"), "hi");
    EXPECT_EQ(Eval("require('cjson').encode({1, 2})"), "[1,2]");
    // cjson is reached through require and leaves no global of that name.
    EXPECT_EQ(Eval("require('cjson.safe') ~= nil and cjson == nil"), "true");
    EXPECT_EQ(Eval("type(require('lpeg').match)"), "function");
    EXPECT_EQ(Eval("package.path"), "");
    EXPECT_EQ(Eval("package.cpath"), "") << "no native module off the content folder";
    // Only the content folder and the data folder: no "./?.lua", no system Lua folders.
    EXPECT_EQ(LuaFileUtils::Instance().searchPatterns(),
              (std::vector<std::string>{content().string() + "/?.lua", Util::DataPath() + "lua/?.lua"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Current Version: VERSION_2_0_1_OR_NEWER"));
    EXPECT_NE(lua->looper(), nullptr);
}

TEST_F(LuaManagerTest, TheLooperForwardsBeatsAndScriptRoutinesWait) {
    // The first handler raises on purpose, ahead of the counting one. The second is added with a
    // table, which comes back as self, so its count lives in that table.
    Script("Main.lua", R"(
        frames, late, fixed, waited = 0, 0, 0, false
        function Main()
          UpdateBeat:Add(function() error('handler broke') end)
          UpdateBeat:Add(function(self, dt) self.n = self.n + 1 frames = self.n end, { n = 0 })
          LateUpdateBeat:Add(function() late = late + 1 end)
          FixedUpdateBeat:Add(function() fixed = fixed + 1 end)
          coroutine.start(function() coroutine.wait(0.5) waited = true end)
        end)");
    lua->InitStart();
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s wait, so waited is still false below.
    coretest::Frames(20, 0.02f);
    EXPECT_EQ(Eval("frames"), "20") << "a failing handler does not stop the others";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "handler broke"));
    EXPECT_EQ(Eval("late"), "20");
    EXPECT_NE(Eval("fixed"), "0");
    EXPECT_EQ(Eval("waited"), "false");
    // Ten more frames bring the total to 0.6 s, past the wait.
    coretest::Frames(10, 0.02f);
    EXPECT_EQ(Eval("waited"), "true");
    lua->Close();
    coretest::Frames(1);  // a looper without a state does nothing
}

struct BrokenCase {
    const char* main;
    const char* message;
};

TEST_F(LuaManagerTest, AFailedStartClosesTheHalfMadeState) {
    // The three scripts fail at different steps: Main.lua does not compile, Main raises, and Main
    // is never defined. Going round the loop also shows that InitStart can be tried again after a
    // failure.
    for (const BrokenCase& c : {BrokenCase{"function Main( print('x') end", "Main.lua:1:"},
                                BrokenCase{"function Main() error('boom') end", "boom"},
                                BrokenCase{"x = 1", "Main"}}) {
        Script("Main.lua", c.main);
        try {
            lua->InitStart();
            ADD_FAILURE() << "no error for " << c.main;
        } catch (const lua::LuaException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(lua->state(), nullptr);
        EXPECT_EQ(lua->loader(), nullptr);
        EXPECT_EQ(lua->looper(), nullptr);
    }
    // A raising Main carries the script's traceback.
    Script("Main.lua", "local function inner() error('deep') end\nfunction Main() inner() end");
    try {
        lua->InitStart();
    } catch (const lua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("stack traceback:"));
        EXPECT_THAT(e.what(), HasSubstr("inner"));
    }
}

TEST_F(LuaManagerTest, AMissingScriptNamesThePlacesLookedAt) {
    // Without the file the start fails in RunScript, whose message must list the paths tried.
    base::DeleteFile(content() / "Main.lua");
    try {
        lua->InitStart();
        FAIL();
    } catch (const lua::LuaException& e) {
        std::string text = e.what();
        EXPECT_THAT(text, HasSubstr("cannot open Main.lua: No such file or directory\n\tno file '"));
        EXPECT_THAT(text, HasSubstr(content().string() + "/Main.lua'"));
    }
}

TEST_F(LuaManagerTest, CallFunctionNeverRaises) {
    // Called before InitStart, so there is no state and the answer is none.
    EXPECT_FALSE(lua->CallFunction("Game.OnInitOK").has_value());
    Script("Main.lua", R"(
        Game = { Sum = function(a, b) return a + b, 'done' end, Fail = function() error('nope') end,
                 Nothing = function() end }
        function Main() end)");
    lua->InitStart();
    // Emptied so that the next check proves a missing function logs nothing at all.
    log.Clear();
    EXPECT_FALSE(lua->CallFunction("Missing.Table.Fn").has_value());
    EXPECT_TRUE(log.entries().empty());
    auto r = lua->CallFunction("Game.Sum", {2.0, 3.0});
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ(std::get<double>((*r)[0]), 5.0);
    EXPECT_EQ(std::get<std::string>((*r)[1]), "done");
    // The function exists and runs, but returns no values, which gives none just as a missing
    // function does.
    EXPECT_FALSE(lua->CallFunction("Game.Nothing").has_value());
    EXPECT_FALSE(lua->CallFunction("Game.Fail").has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "nope"));
    // The same functions reached with table and name given apart; an error again ends in none.
    EXPECT_FALSE(Util::CallMethod("Game", "Fail").has_value());
    EXPECT_EQ(std::get<double>((*Util::CallMethod("Game", "Sum", {1.0, 1.0}))[0]), 2.0);
}

TEST_F(LuaManagerTest, CloseAndRestart) {
    // The chunk would raise if it ran, so getting past this line proves it was skipped.
    lua->DoString("error('not run')");  // no state yet
    lua->InitStart();
    lua->DoString("counter = 41");
    lua->Close();
    // A second Close finds nothing left to release.
    lua->Close();
    EXPECT_EQ(lua->state(), nullptr);
    EXPECT_FALSE(LuaFileUtils::HasInstance());
    lua->DoString("error('not run')");
    lua->InitStart();
    EXPECT_EQ(Printed("Main ran"), 2u);
    // The restart made a new state, so globals of the old one are gone.
    EXPECT_EQ(Eval("counter"), "nil");
    // Unlike CallFunction, DoString lets a script error through to the caller.
    EXPECT_THROW(lua->DoString("error('raised')"), lua::LuaException);
}

TEST_F(LuaManagerTest, ProfilerAttachesOnce) {
    // loads counts how often the file's body runs, and running goes up with start and down with
    // stop, so a repeated call shows in the numbers.
    Script("OrbitEngine/Profiler.lua", R"(
        loads = (loads or 0) + 1
        local P = { running = 0 }
        function P.start(self) self.running = self.running + 1 end
        function P.stop(self) self.running = self.running - 1 end
        return P)");
    lua->InitStart();
    // Nothing is attached yet, so this must do nothing.
    lua->DetachProfiler();
    lua->AttachProfiler();
    lua->AttachProfiler();
    EXPECT_EQ(Eval("loads"), "1");
    EXPECT_EQ(Eval("require('OrbitEngine.Profiler').running"), "1");
    lua->DetachProfiler();
    // If this reached stop again, running would be -1 instead of 0.
    lua->DetachProfiler();
    EXPECT_EQ(Eval("require('OrbitEngine.Profiler').running"), "0");
    // require hands back the module it already loaded, so running goes from 0 to 1 in the same
    // table.
    lua->AttachProfiler();
    EXPECT_EQ(Eval("require('OrbitEngine.Profiler').running"), "1");
}

struct ConstCase {
    int gm;
    bool pay;
    const char* gmLine;
    bool payLine;
};

TEST_F(LuaManagerTest, ClientConstants) {
    // The third case shows that a flag of 2 counts as off, as 0 does.
    for (const ConstCase& c : {ConstCase{0, false, "GM_GAMECLIENT = false\n", false},
                               ConstCase{1, true, "GM_GAMECLIENT = true\n", true},
                               ConstCase{2, false, "GM_GAMECLIENT = false\n", false}}) {
        launch().gmViewFlag = c.gm;
        launch().internalPay = c.pay;
        std::string text = ClientConstScript::SetClientConst();
        // The expected text spans neighbouring lines, so it checks their order and also that no
        // INTERNAL_PAY line slips in when pay is off.
        EXPECT_THAT(text, HasSubstr(std::string("USE_REIVEW_2D3DUI_COEXIST_MODE = true\n") + c.gmLine +
                                    (c.payLine ? "INTERNAL_PAY = true\n" : "") + "GAMECLIENT_OVERSEA = false\n"));
        EXPECT_TRUE(text.starts_with("MODULE_GAMECLIENT = true\n"));
        EXPECT_TRUE(text.ends_with("VERSION_2_0_1_OR_NEWER = true\n"));
    }
}

}  // namespace
