// The tables of the dialogue stages, the UI model displays and the UI layout helpers: their
// members and kinds, and the singletons the scripts reach through the helper.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "lua/ObjectBox.h"
#include "host/testing/TestSupport.h"
#include "world/DisplayInstall.h"
#include "world/behaviours/UiLayoutHelpers.h"
#include "world/characters/ShowCharacterModel.h"
#include "world/characters/ShowUIModel.h"
#include "world/dialogue/DialogueMgr.h"

namespace {

// These tables are tested with the full set of registrations, bound into a new host for each test.
class DisplayApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The binder has to be in place before InitStart, so that the tables exist when a test
        // evaluates its first chunk.
        services().binder = &LuaBinder::Bind;
        lua->InitStart();
    }
    // The three singletons are class-wide and would outlive the test, so they are reset first,
    // while the host is still up, and the base fixture goes down last.
    void TearDown() override {
        DialogueMgr::ResetForTests();
        ShowUIModel::ResetForTests();
        ShowCharacterModel::ResetForTests();
        LuaHostTest::TearDown();
    }
};

TEST_F(DisplayApiTest, EveryListedMemberExists) {
    // The names are quoted Lua strings, since the list is pasted into a script as it stands.
    struct Case {
        const char* table;
        const char* names;
    } cases[] = {
        {"DialogueMgr", "'Clear','OnReset','ClearStage','PlayStage','FireEvent','GetCurStepActionCount','__eq',"
                        "'__tostring','StageId'"},
        {"DialogueAction", "'GetStepInfo','DialogueFireEvent','DelayCallLuaFunction','__eq','__tostring','DStageID',"
                           "'DStepID','DoNotOperating'"},
        {"DStepInfo", "'New','__tostring','stage_id','step_index','step_id'"},
        {"DramaWordPlay", "'PlayDrama','ShowAllText','__eq','__tostring','speed','onPlayFinishedLua','CallFinishedTime'"},
        {"ShowUIModel", "'GetInst','ModifyLight','ModifyLightTrans','ModifyLightRotation','SetLightOn','CreateUIModel',"
                        "'CreateUIModelRT','SetPosAndRot','SetRot','SetModelActive','ModelPlayAnimation',"
                        "'DollControlPlayAnimation','GetModelAnimationLength','RemoveModelDoll','ClearAllModeDoll',"
                        "'GetModelObj','GetTextureRTObj','IsSetCustomCtrlModel','New','__tostring','ModelScaleSize'"},
        {"ShowCharacterModel", "'GetInst','ShowPlayerModel','HidePlayerModel','New','__tostring'"},
        {"BeastieRotateController", "'__eq','__tostring','rotateGameObject','RTTextureObj','CanUICamera'"},
        {"AnimationCurveHelper", "'SetAnimationCurveData','OpenDebugMode','__eq','__tostring','positionCurve'"},
        {"SmoothTranslateSortObj", "'SmoothTranslateSort','__eq','__tostring'"},
        {"NoDrawBlock", "'__eq','__tostring'"},
        {"OrbitEngine.AnimationCurve", "'New','Evaluate','AddKey','RemoveKey','Linear','EaseInOut','Constant','length'"},
    };
    // The check runs one way: a listed name that the table lacks is reported, while an additional
    // member passes.
    for (const auto& c : cases) EXPECT_EQ(Absent(c.table, c.names), "") << c.table;
    // With rawget the lookup stays in the class's own table, so an __eq inherited from a base
    // would not be mistaken for its own.
    EXPECT_EQ(Eval("rawget(ShowUIModel, '__eq') == nil and rawget(ShowCharacterModel, '__eq') == nil and "
                   "rawget(DStepInfo, '__eq') == nil"),
              "true")
        << "no engine-object equality for the plain classes";
    // The setters sit in the table's '.set' entry; a variable without one there has no setter of
    // its own.
    EXPECT_EQ(Eval("rawget(DialogueMgr, '.set').StageId == nil and rawget(DialogueAction, '.set').DStepID == nil"),
              "true")
        << "read-only variables";
    EXPECT_EQ(Eval("rawget(NoDrawBlock, '.base') == OrbitEngine.UI.MaskableGraphic"), "true");
}

TEST_F(DisplayApiTest, TheCurveHelpersCurveIsItsOwn) {
    auto* helper = engine::GameObject::Create("List")->AddComponent<AnimationCurveHelper>();
    // The object is pushed on the Lua stack and lua_setglobal pops it again, which leaves the
    // stack as it was and the helper under a global name.
    lua::PushObject(lua->state()->L(), helper);
    lua_setglobal(lua->state()->L(), "helper");
    lua->DoString("helper.positionCurve:AddKey(0, 2) helper.positionCurve:AddKey(0.5, 4)");
    // The expected 4 is the value of the key at 0.5, not the 2 stored at time 0, so an offset of 0
    // is not sampled at the start of the curve.
    EXPECT_FLOAT_EQ(helper->EvaluateCurveOffset(0.0f), 4.0f) << "edits reach the helper's curve";
    // A constant curve gives 7 wherever it is sampled, so this checks the replacement of the whole
    // curve and not the sampling point.
    lua->DoString("helper.positionCurve = OrbitEngine.AnimationCurve.Constant(0, 1, 7)");
    EXPECT_FLOAT_EQ(helper->EvaluateCurveOffset(0.0f), 7.0f);
    lua->DoString("helper.positionCurve = nil");
    // Assigning nil leaves an empty curve in place of a null pointer, so native code can still
    // dereference the field.
    EXPECT_EQ(helper->positionCurve->length(), 0);
}

TEST_F(DisplayApiTest, TheHelperHandsOutTheRealSingletons) {
    // The helper answers nil until the displays are installed. It works right after the install
    // with no second binding, so the lookup happens at call time.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetDialogueMgr()"), "nil");
    world::InstallDisplays(services());
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetDialogueMgr().gameObject.name"), "_DialogueMgr");
    // No stage has been played in this test, and -1 is the answer for that, distinct from a step
    // with 0 actions.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetDialogueMgr():GetCurStepActionCount()"), "-1");
    // ShowUIModel has no __eq of its own, so this equality rests on both routes giving the script
    // the same object.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetShowUIModel() == ShowUIModel.GetInst()"), "true");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetShowUIModel().ModelScaleSize"), "4");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetShowCharacterModel() == ShowCharacterModel.GetInst()"), "true");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetGameTownSceneControl()"), "nil") << "other names go on as before";
}

}  // namespace
