// Dialogue stages driven by a real Lua "GL_DialogueCtrl" that records every callback, from a
// "normal/DialogueBase" table in the configuration bundle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JsonManager.h"
#include "world/dialogue/DialogueAction.h"
#include "world/dialogue/DialogueMgr.h"
#include "world/dialogue/testing/TestSupport.h"

namespace {

// 10: steps 1, 2 (two actions) and 3; 20: steps 1, 2 and 4; 30: no step 1; 40: no step list;
// 50: a step list that is no array; 60: one step; 70: a code that is no int.
constexpr const char* kDialogueBase = R"({"id": [10, 20, 30, 40, 50, 60, 70],
    "step_index": [[1001, 1002, 2002, 1003], [2001, 2002, 2004], [3002], null, "x", [6001], [7001, "a"]]})";

// Records "S<code>" for a start, "E<code>" for an end and "C" for a close; keeps each started
// action under its code and runs the reaction registered under the record, once.
constexpr const char* kRecorder = R"(
GL_DialogueCtrl = {log = {}, acts = {}, react = {}}
local function rec(key, a)
  table.insert(GL_DialogueCtrl.log, key)
  local r = GL_DialogueCtrl.react[key]
  if r then GL_DialogueCtrl.react[key] = nil; r(a) end
end
function GL_DialogueCtrl.OnStartCallBack(a)
  local code = a:GetStepInfo().step_index
  GL_DialogueCtrl.acts[code] = a
  rec('S' .. code, a)
end
function GL_DialogueCtrl.OnEndCallBack(stage, code) rec('E' .. code) end
function GL_DialogueCtrl.OnCloseUICallBack() rec('C') end
function A(code) return GL_DialogueCtrl.acts[code] end
function Log() local s = table.concat(GL_DialogueCtrl.log, ' '); GL_DialogueCtrl.log = {}; return s end
)";

// Plays stages against the recorder script. Log() returns the records so far and empties them, so
// each expectation covers only the steps since the previous one.
class DialogueTest : public dialoguetest::DialogueFixture {
protected:
    std::vector<std::pair<std::string, std::string>> Tables() const override { return {{"DialogueBase", kDialogueBase}}; }
    std::string Scripts() const override { return kRecorder; }
    std::string Log() { return Eval("Log()"); }
};

TEST_F(DialogueTest, CodesGroupIntoStepsByTheirLastTwoDigits) {
    auto info = DialogueMgr::LoadDialogueCofig(10);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->StageID, 10);
    ASSERT_TRUE(info->DStepInfoObjList.has_value());
    EXPECT_EQ(info->DStepInfoObjList->size(), 4u);

    // Playing the stage enters step 1 at once, without waiting for a frame.
    mgr->PlayStage(10);
    EXPECT_EQ(Log(), "S1001");
    DialogueStage* stage = mgr->CurStage();
    ASSERT_NE(stage, nullptr);
    // Four codes make three steps, since 1002 and 2002 both leave 2 when divided by 100.
    ASSERT_EQ(stage->StepMap.size(), 3u);
    EXPECT_EQ(mgr->StageId(), 10);
    EXPECT_EQ(Eval("GL_DialogueCtrl.acts[1001].DStageID .. ' ' .. GL_DialogueCtrl.acts[1001].DStepID"), "10 1");
    // Event 1 is ET_GO_NEXT_STEP; without a parameter it is sent with 0, which means the following
    // step.
    lua->DoString("GL_DialogueCtrl.acts[1001]:DialogueFireEvent(1)");
    EXPECT_EQ(Log(), "E1001 S1002 S2002") << "step 2 holds 1002 and 2002, in table order";
    EXPECT_EQ(mgr->GetCurStepActionCount(), 2);
    EXPECT_EQ(Eval("GL_DialogueCtrl.acts[2002].DStepID"), "2");
    EXPECT_EQ(Eval("GL_DialogueCtrl.acts[2002]:GetStepInfo().step_index"), "2002");
}

// One row per line of the stage state table (and the orders of the step events): the stage played,
// the script lines run after it, and every callback in order.
TEST_F(DialogueTest, CallbackOrderPerStageEvent) {
    // The log covers the play and all script lines together. Event numbers in the lines are 0
    // destroy, 1 next step, 2 close and 3 next stage, followed by the optional parameter.
    struct Case {
        const char* name;
        int stage;
        std::vector<std::string> then;
        const char* log;
    };
    // Order matters as much as content. When a next step exists, the old actions end before the
    // new ones start. When it is missing, as after step 2 of stage 20, the stage closes first and
    // E2002 follows, because the stage has already let go of that step. Event 3 goes through the
    // next step before the stage ends, so from step 1 of stage 10 the actions of step 2 start and
    // end before the close.
    const std::vector<Case> cases = {
        {"enters step 1", 10, {}, "S1001"},
        {"no step 1 ends while building", 30, {}, "C"},
        {"missing row: no callback", 99, {}, ""},
        {"next step exists", 10, {"A(1001):DialogueFireEvent(1)"}, "S1001 E1001 S1002 S2002"},
        {"next step missing", 20, {"A(2001):DialogueFireEvent(1)", "A(2002):DialogueFireEvent(1)"},
         "S2001 E2001 S2002 C E2002"},
        {"a gap is entered only when named", 20, {"A(2001):DialogueFireEvent(1, 4)"}, "S2001 E2001 S2004"},
        {"close, no next", 10, {"A(1001):DialogueFireEvent(2)"}, "S1001 E1001 C"},
        {"close into stage 60", 10, {"A(1001):DialogueFireEvent(2, 60)"}, "S1001 E1001 C S6001"},
        {"next stage 0", 10, {"A(1001):DialogueFireEvent(3, 0)"}, "S1001 E1001 S1002 S2002 E1002 E2002 C"},
        {"next stage 60", 10, {"A(1001):DialogueFireEvent(3, 60)"},
         "S1001 E1001 S1002 S2002 E1002 E2002 C S6001"},
        {"next stage from the last step", 20,
         {"A(2001):DialogueFireEvent(1)", "A(2002):DialogueFireEvent(3, 0)"}, "S2001 E2001 S2002 C E2002 C"},
        {"play another stage", 10, {"Mgr:PlayStage(60)"}, "S1001 E1001 C S6001"},
        {"play stage 0 changes nothing", 10, {"Mgr:PlayStage(0)"}, "S1001"},
        {"reset", 10, {"Mgr:OnReset()"}, "S1001 E1001 C"},
        {"clear stage tells nobody", 10, {"Mgr:ClearStage()"}, "S1001"},
        {"destroying the last action moves on without end", 10, {"A(1001):DialogueFireEvent(0)"},
         "S1001 S1002 S2002"},
        {"a negative step ends the actions in place", 10, {"A(1001):DialogueFireEvent(1, -1)"}, "S1001 E1001"},
        {"naming the current step ends the fresh actions too", 10, {"A(1001):DialogueFireEvent(1, 1)"},
         "S1001 E1001 S1001 E1001"},
    };
    for (const auto& c : cases) {
        mgr->PlayStage(c.stage);
        for (const auto& line : c.then) lua->DoString(line);
        EXPECT_EQ(Log(), c.log) << c.name;
        // ClearStage drops the stage silently; otherwise the next case would begin with the end
        // and close records of this one. The scripts' actions and the log are emptied for the same
        // reason.
        mgr->ClearStage();
        lua->DoString("GL_DialogueCtrl.acts = {}");
        Log();
    }
}

TEST_F(DialogueTest, EndStageWithoutNoticeOnlyCloses) {
    mgr->PlayStage(10);
    // With false the action's end callback is left out, while the close callback is still sent.
    mgr->EndStage(false);
    EXPECT_EQ(Log(), "S1001 C");
    EXPECT_EQ(mgr->GetCurStepActionCount(), -1);
}

TEST_F(DialogueTest, TheNewStageIsNotCurrentWhileItsFirstStepStarts) {
    // The reaction runs inside PlayStage, before the manager has been given the stage, so the
    // count is that of no stage, -1.
    lua->DoString("GL_DialogueCtrl.react['S1001'] = function() countAtStart = Mgr:GetCurStepActionCount() end");
    mgr->PlayStage(10);
    EXPECT_EQ(Eval("countAtStart"), "-1");
    EXPECT_EQ(mgr->GetCurStepActionCount(), 1);
}

TEST_F(DialogueTest, EventsFromInsideCallbacksThatChangeTheList) {
    // An end callback that removes a later action of the step being left: the walk re-reads the
    // list's size and stops instead of reading past it.
    lua->DoString("GL_DialogueCtrl.react['E1002'] = function() GL_DialogueCtrl.acts[2002]:DialogueFireEvent(0) end");
    mgr->PlayStage(10);
    lua->DoString("GL_DialogueCtrl.acts[1001]:DialogueFireEvent(1)");
    lua->DoString("GL_DialogueCtrl.acts[1002]:DialogueFireEvent(1)");
    // E2002 is missing: 2002 was destroyed from within the end callback of 1002, so it is gone
    // when the walk would have reached it. The move to step 3 still completes.
    EXPECT_EQ(Log(), "S1001 E1001 S1002 S2002 E1002 S1003");
    EXPECT_EQ(mgr->GetCurStepActionCount(), 1);
    // A start callback that closes the stage it runs in.
    lua->DoString("GL_DialogueCtrl.react['S1002'] = function(a) a:DialogueFireEvent(2) end");
    mgr->PlayStage(10);
    Log();
    lua->DoString("GL_DialogueCtrl.acts[1001]:DialogueFireEvent(1)");
    // 2002 has an end but no start: the close comes during the start of 1002, when both actions
    // are already in the list, and the start walk does not go on afterwards.
    EXPECT_EQ(Log(), "E1001 S1002 E1002 E2002 C");
    EXPECT_EQ(mgr->GetCurStepActionCount(), -1);
}

TEST_F(DialogueTest, DelayedEventsRunOnTheActionsFrameUpdatesAndDieWithIt) {
    mgr->PlayStage(10);
    // With three arguments the first is the delay, then come the event and its parameter.
    lua->DoString("GL_DialogueCtrl.acts[1001]:DialogueFireEvent(0, 1, 0)");
    EXPECT_EQ(Log(), "S1001") << "delay 0 waits for the next frame";
    Frames(1);
    EXPECT_EQ(Log(), "E1001 S1002 S2002");

    lua->DoString("GL_DialogueCtrl.acts[1002]:DialogueFireEvent(0.5, 1, 0)");
    // Step -1 releases both actions of step 2 but leaves the stage open, so the pending event is
    // lost with its action and not through a close.
    lua->DoString("GL_DialogueCtrl.acts[2002]:DialogueFireEvent(1, -1)");
    EXPECT_EQ(Log(), "E1002 E2002");
    // Long enough for the delay of 0.5 to have passed, had the action survived.
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(Log(), "") << "the released action's pending event was dropped";
}

TEST_F(DialogueTest, DelayedLuaCallsRunOnceAndLetGoOfTheirFunction) {
    // The function holds a proxy whose collection shows that the reference was let go.
    lua->DoString(R"(
        function Tracked(tag)
          local p = newproxy(true)
          getmetatable(p).__gc = function() collected[tag] = true end
          return function() local keep = p; calls[tag] = (calls[tag] or 0) + 1 end
        end
        collected, calls = {}, {})");
    mgr->PlayStage(10);
    // The two delays lie on either side of the 18 frames below: the first call must have run by
    // then, the second must still be waiting when the stage is reset.
    lua->DoString("GL_DialogueCtrl.acts[1001]:DelayCallLuaFunction(0.2, Tracked('ran'))");
    lua->DoString("GL_DialogueCtrl.acts[1001]:DelayCallLuaFunction(0.5, Tracked('dropped'))");
    for (int i = 0; i < 18; ++i) Frames(1);
    EXPECT_EQ(Eval("calls.ran"), "1");
    // Ends the stage and releases its action while the second call is pending.
    mgr->OnReset();
    for (int i = 0; i < 60; ++i) Frames(1);
    // Finalizers run only on collection, so full collections are forced before looking at the
    // flags. The proxy is held by the function alone; its finalizer can run only once the C++ side
    // has let go of the function.
    lua->DoString("collectgarbage() collectgarbage()");
    EXPECT_EQ(Eval("calls.dropped"), "nil") << "a call whose action was released is dropped";
    EXPECT_EQ(Eval("calls.ran"), "1");
    EXPECT_EQ(Eval("collected.ran"), "true");
    EXPECT_EQ(Eval("collected.dropped"), "true");
}

TEST_F(DialogueTest, FailedStagesLogAndStayCurrentWithoutSteps) {
    // A missing row, a null step list, text in place of a list, and a list whose second code is
    // text: four ways to fail with the same log line and an empty step map.
    for (int id : {99, 40, 50, 70}) {
        mgr->PlayStage(id);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadDialogueCofig Error, _iIndex : " + std::to_string(id)))
            << id;
        ASSERT_NE(mgr->CurStage(), nullptr);
        EXPECT_TRUE(mgr->CurStage()->StepMap.empty());
    }
    // Four plays but three closes: the first found no stage to end, and the last failed stage is
    // still current.
    EXPECT_EQ(Log(), "C C C") << "each failed stage stays current, so the next play ends it";
    // Clear drops the table only; the failed stage stays, which is why the next play records a
    // close before S1001.
    mgr->Clear();
    EXPECT_EQ(DialogueMgr::m_kDialogueTable, nullptr);
    mgr->PlayStage(10);
    EXPECT_NE(DialogueMgr::m_kDialogueTable, nullptr) << "the table is read again after Clear";
    EXPECT_EQ(Log(), "C S1001");
}

TEST_F(DialogueTest, AnIdThatIsNoIntFailsTheStagesOfItsTableWithoutEscaping) {
    // Fills the static cache directly, so the load uses this table instead of reading the one in
    // the bundle.
    DialogueMgr::m_kDialogueTable = JsonManager::Parse2Table(std::string_view(
        R"({"id": [10,  [2001, 2002, 2004], [3002], null, "x", [6001], [7001, "a"]]})"));
    ASSERT_NE(DialogueMgr::m_kDialogueTable, nullptr);
    // Row 10 itself has a good id; the other cells of the column are enough to make the load
    // return null.
    EXPECT_EQ(DialogueMgr::LoadDialogueCofig(10), nullptr);
    mgr->PlayStage(10);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadDialogueCofig Error, _iIndex : 10"));
    ASSERT_NE(mgr->CurStage(), nullptr);
    EXPECT_TRUE(mgr->CurStage()->StepMap.empty());
}

TEST_F(DialogueTest, ConditionsOutsideTheBattleRangeLogAnError) {
    const std::string text = "[Dialogue]Stage event out of range!";
    // The manager passes conditions on only to a current stage, so even a value out of range logs
    // nothing here.
    mgr->FireEvent(eConditionType::CT_NONE, 0);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, text)) << "without a stage nothing happens";
    mgr->PlayStage(10);
    struct Case { eConditionType cond; bool error; };
    // Both ends of the accepted range, 1 and 4, are tried together with their outer neighbours 0
    // and 5.
    for (auto c : {Case{eConditionType::CT_NONE, true}, Case{eConditionType::CT_BATTLE_BEGIN, false},
                   Case{eConditionType::CT_BATTLE_END, false}, Case{eConditionType::CT_BATTLE_END_RETURN_TOWN, false},
                   Case{eConditionType::CT_COUNT, true}}) {
        // Emptied each time, so an error logged for the previous condition cannot satisfy this
        // check.
        log.Clear();
        lua->DoString("Mgr:FireEvent(" + std::to_string(static_cast<int>(c.cond)) + ", 7)");
        EXPECT_EQ(log.Contains(engine::LogType::Error, text), c.error) << static_cast<int>(c.cond);
    }
}

TEST_F(DialogueTest, AnUnboundActionReadsZeroAndTheScriptsSeeTheListedNames) {
    // Init is not called, so the action has neither a step nor step info, and its getters must
    // fall back to 0 and null.
    auto* action = engine::GameObject::Create("loose")->AddComponent<DialogueAction>();
    EXPECT_EQ(action->DStageID(), 0);
    EXPECT_EQ(action->DStepID(), 0);
    EXPECT_EQ(action->DoNotOperating(), 0);
    EXPECT_EQ(action->GetStepInfo(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("_DialogueMgr") != nullptr, true);
    // The scripts can make and fill their own step info. Lua's % rounds down, so -1205 % 100 is 95
    // there, while the truncating C++ operator gives -5; the check reads back only stage_id and
    // step_index.
    EXPECT_EQ(Eval("(function() local s = DStepInfo.New() s.step_index = -1205 s.step_id = s.step_index % 100 "
                   "return s.stage_id .. ' ' .. s.step_index end)()"),
              "0 -1205");
    EXPECT_EQ(Eval("pcall(function() Mgr.StageId = 3 end)"), "false") << "StageId is read-only";
    for (const char* name : {"PlayStage", "OnReset", "ClearStage", "Clear", "FireEvent", "GetCurStepActionCount"}) {
        EXPECT_EQ(Eval(std::string("type(DialogueMgr.") + name + ")"), "function") << name;
    }
    // EndStage is kept from the scripts, so looking it up gives nil instead of a function.
    EXPECT_EQ(Eval("DialogueMgr.EndStage"), "nil");
}

}  // namespace
