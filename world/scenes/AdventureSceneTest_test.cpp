/*
 * Runs the harness component against a small packaged unit table and a Lua table whose functions
 * log their names and arguments. Key presses and button clicks go in through the engine's input
 * and GUI, frames are run so that the component reacts, and the log is compared as one string.
 * Reading the log also empties it, so an expectation covers just the calls since the previous
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreServices.h"
#include "engine/app/Input.h"
#include "engine/core/GUI.h"
#include "ui/core/testing/TestSupport.h"
#include "world/scenes/AdventureSceneTest.h"
#include "world/testing/LuaSupport.h"

namespace {

// "normal/Unit" with the ids 50, 150, 20000 and 300 in the configuration bundle, and a
// "GL_AdventureLevelCtrl" table that records its calls.
class AdventureHarnessTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Package({{"lua_config_normal.orbit3d", "", {},
                  {{"Unit.json", resources::testing::Bytes(R"({"id": [50, 150, 20000, 300]})"), ""}}}});
        // The bundle loads asynchronously; the frames that follow give it time to arrive before
        // the harness asks for the table.
        Init().LoadBundleAssetAsync("lua_config_normal.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
        Frames(3);
        // Reads the fixture's flag at each call, so a test starts the game by setting `started`.
        AppFramework::CoreServices::Get().gameInitialized = [this] { return started; };
        lua = worldtest::StartBoundLua(dir_.path());
        // The recorder counts its arguments with select('#'), so a leading nil is logged too and
        // doesn't cut the list short.
        lua->DoString(R"(
            GL_AdventureLevelCtrl = {calls = {}}
            local function recorder(name)
              return function(...)
                local out, n = {name}, select('#', ...)
                for i = 1, n do out[#out + 1] = tostring((select(i, ...))) end
                table.insert(GL_AdventureLevelCtrl.calls, table.concat(out, ' '))
              end
            end
            for _, n in ipairs({'AdventureEnter', 'ChangeScene', 'Test', 'Test2', 'DebugShowBossShow', 'DebugLoadNode'}) do
              GL_AdventureLevelCtrl[n] = recorder(n)
            end
            function Calls() local s = table.concat(GL_AdventureLevelCtrl.calls, ' | ') GL_AdventureLevelCtrl.calls = {} return s end
        )");
        harness = engine::GameObject::Create("Harness")->AddComponent<AdventureSceneTest>();
    }
    void TearDown() override {
        engine::Input::ResetInputAxes();
        worldtest::CloseBoundLua();
        UiFixture::TearDown();
    }
    std::string Calls() { return worldtest::EvalLua(*lua, "Calls()"); }
    void Press(const char* button) {
        engine::GUI::PressButton(button);
        Frames(1);
    }
    // Runs a frame with the key down and another after its release, so the same key can be pressed
    // again as a new press.
    void Key(engine::KeyCode key) {
        engine::Input::PressKey(key);
        Frames(1);
        engine::Input::ReleaseKey(key);
        Frames(1);
    }

    bool started = false;
    AppFramework::LuaManager* lua = nullptr;
    AdventureSceneTest* harness = nullptr;
};

TEST_F(AdventureHarnessTest, StartsOnceAfterStartUpAndTheKeysCallTheScriptsAnyway) {
    // Play returns early until the game has started, while the number-pad keys have no such check.
    Press("PlayBossShow");
    Frames(2);
    EXPECT_EQ(Calls(), "") << "nothing before the start-up";
    Key(engine::KeyCode::Keypad2);
    Key(engine::KeyCode::Keypad4);
    Key(engine::KeyCode::Keypad5);
    // The ordinary 1 key is not one of the number-pad keys handled, so it adds nothing to the log.
    Key(engine::KeyCode::Alpha1);
    EXPECT_EQ(Calls(), "ChangeScene nil 2 | Test | Test2");
    started = true;
    Frames(3);
    EXPECT_EQ(Calls(), "AdventureEnter nil 0 111") << "once";
}

TEST_F(AdventureHarnessTest, ButtonsStepThroughTheAcceptedRowsAndStopAtTheTablesEnds) {
    started = true;
    Frames(1);
    // Throws away the AdventureEnter call logged by the first started frame.
    Calls();
    Press("Pre");
    EXPECT_EQ(harness->m_UnitIndex, 1) << "from 0 forward to the first id of at least 101";
    Press("Next");
    EXPECT_EQ(harness->m_UnitIndex, 1) << "20000 is too big: back to 150";
    // Row 3 holds 300, which is in range, so the index stays there for both clicks.
    harness->m_UnitIndex = 3;
    Press("PlayBossShow");
    harness->BossShow = true;
    harness->YOffset = 4;
    Press("PlayBossShow");
    EXPECT_EQ(Calls(), "DebugLoadNode 150 true | DebugLoadNode 150 true | DebugLoadNode 300 true | DebugShowBossShow 300 4 true");

    // Past the last row the search ends at the table's end.
    harness->m_UnitIndex = 9;
    // Row 9 gives id 0, which is below the minimum, but the forward search needs an index below 3
    // and so doesn't move.
    EXPECT_EQ(harness->SelectActorId(), 0);
    EXPECT_EQ(harness->m_UnitIndex, 9);
    // No id reaches 100000, so the forward search runs through to row 3. Its 300 is below the
    // maximum, so the backward search doesn't start.
    harness->ActorIDMin = 100000;
    harness->m_UnitIndex = 0;
    EXPECT_EQ(harness->SelectActorId(), 300) << "no acceptable row: the last one";
    EXPECT_EQ(harness->m_UnitIndex, 3);
}

}  // namespace
