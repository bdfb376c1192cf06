// The scene scheduler, panel manager and download manager as the scripts see them; the world's
// scene controllers, movement controller and head bubble with their members' kinds, and the
// callback constructors that carry the movement controller and colliders.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "lua/EngineValues.h"
#include "lua/LuaDelegate.h"
#include "engine/assets/SceneLoading.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/DownloadManager.h"
#include "resources/scenes/SceneSchedulerNative.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneCharCtrl.h"

using namespace AppFramework;

namespace {

// Drives scene switching, downloads and the world tables from Lua, and calls Lua-made delegates
// back from C++. SetUp fills the facade and the list of build scenes before it starts the host, so
// scripts can name a scene at once. Most checks evaluate a Lua expression and compare its text.
// Where a result arrives over several frames, the test steps the engine itself. Delegates go the
// other way: a script stores one in a global, and the fixture reads it out as a typed C++
// delegate.
class SceneApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        AppFacade::Instance().AddManager<SceneSchedulerNative>(ManagerName::SceneScheduler);
        AppFacade::Instance().AddManager<DownloadManager>(ManagerName::DownloadManager);
        // One scene, Town, with a single root object, Hall. The switching test looks for Hall to
        // tell whether the scene is loaded or cleared.
        engine::SceneLoading::SetBuildScenes({{"Town", {}, {{"name", "Town"}, {"roots", {{{"name", "Hall"}}}}}}});
        lua->InitStart();
    }
    // Returns the names that index to nil, separated by spaces, or an empty string when none is
    // missing: 'Goto','Nope' on the scheduler would give Nope. The table text is spliced in as an
    // expression, so dotted paths work. Indexing is the ordinary kind and follows metatables, so
    // an inherited member counts as present.
    std::string Missing(const std::string& table, const std::string& names) {
        return Eval("(function() local out = {} for _, n in ipairs({" + names + "}) do if " + table +
                    "[n] == nil then out[#out + 1] = n end end return table.concat(out, ' ') end)()");
    }
    // A global of the state read as a delegate of type D.
    template <class D>
    D Global(const char* name) {
        lua_State* L = lua->state()->L();
        lua_getglobal(L, name);
        // The delegate is read while its value is still on top of the stack; the pop comes after,
        // and leaves the stack as it was found.
        D d = lua::Stack<D>::Read(L, -1);
        lua_pop(L, 1);
        return d;
    }
};

TEST_F(SceneApiTest, TheTablesRegisterTheListedNames) {
    EXPECT_EQ(Missing("SceneSchedulerNative",
                      "'IsBusy','SetFadeDuration','SetNeedLoading','SetForceGC','GetLoadProgress','AddScene',"
                      "'SetMainScene','SetPreloadScene','NextGotoGC','Goto','ClearScene','Find'"),
              "");
    EXPECT_EQ(Missing("AppFramework.PanelManager", "'GetInst','CreatePanel','ClosePanelUI'"), "");
    EXPECT_EQ(Missing("AppFramework.DownloadManager", "'CloseCallBack','HttpDownload'"), "");
}

TEST_F(SceneApiTest, GotoFromLuaSwitchesAndChecksItsArguments) {
    lua->DoString("SceneSchedulerNative.AddScene(1, 'Town')\n"
                  "SceneSchedulerNative.SetMainScene(1, 'Town')\n"
                  "SceneSchedulerNative.SetNeedLoading(false, false)\n"
                  "done = false\n"
                  "SceneSchedulerNative.Goto(1, nil, function() done = true end, nil, 0)");
    // The switch may need several frames, so the engine is stepped until the callback sets done.
    // The limit of ten steps, about a sixth of a second of frame time, makes a callback that never
    // comes a failed check instead of an endless loop.
    for (int i = 0; i < 10 && Eval("done") != "true"; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(Eval("done"), "true");
    EXPECT_EQ(Eval("SceneSchedulerNative.Find('/Hall').name"), "Hall");
    EXPECT_EQ(Eval("SceneSchedulerNative.IsBusy()"), "false");
    EXPECT_EQ(Eval("SceneSchedulerNative.GetLoadProgress()"), "1");
    // Lua counts trailing nils passed explicitly, so this is a call with four arguments, one
    // short.
    EXPECT_EQ(Eval("pcall(SceneSchedulerNative.Goto, 1, nil, nil, nil)"), "false") << "exactly five arguments";
    // The count is right here, so it is the number 2 in a callback's place that must be refused.
    EXPECT_EQ(Eval("pcall(SceneSchedulerNative.Goto, 1, 2, nil, nil, 0)"), "false") << "functions or nil";
    // select(2, ...) drops pcall's false and keeps the message. The final true makes find search
    // for plain text; otherwise the dot in the name would match any character.
    EXPECT_EQ(Eval("select(2, pcall(SceneSchedulerNative.ClearScene, 1, 2)):find("
                   "'invalid arguments to method: SceneSchedulerNative.ClearScene', 1, true) ~= nil"),
              "true");
    lua->DoString("SceneSchedulerNative.ClearScene(1)");
    EXPECT_EQ(Eval("SceneSchedulerNative.Find('Hall')"), "nil");
    // The argument is optional: none and one are accepted, while the two tried above are an error.
    lua->DoString("SceneSchedulerNative.ClearScene()");
    EXPECT_EQ(Eval("SceneSchedulerNative.IsBusy()"), "false");
}

TEST_F(SceneApiTest, HttpDownloadReturnsTheIdAsAnInteger) {
    lua->DoString("dm = AppFramework.LuaHelper.GetDownloadManager()");
    EXPECT_EQ(Eval("dm:HttpDownload('http://127.0.0.1:1/', 'x', function(t) end, 1)"), "1");
    // The and-chain yields the id itself only when it is a number with no fraction, otherwise
    // false. The expected 2 therefore checks type, wholeness and value at once, and follows the 1
    // of the first call. A nil callback is accepted too.
    EXPECT_EQ(Eval("(function() local id = dm:HttpDownload('http://127.0.0.1:1/', 'x', nil, 1) "
                   "return type(id) == 'number' and id == math.floor(id) and id end)()"),
              "2");
    lua->DoString("dm:CloseCallBack(1)");
    // pcall takes the bare function, so dm is passed by hand as the object; the two strings after
    // it are too few.
    EXPECT_EQ(Eval("pcall(dm.HttpDownload, dm, 'a', 'b')"), "false");
}

TEST_F(SceneApiTest, TheWorldTablesHaveTheirMembersAndKinds) {
    struct Case {
        const char* table;
        const char* members;
    } cases[] = {
        {"SceneDollBase", "ReleaseAll:f SetDelayTimeCallback:f SetCDTimeCallback:f SetCDTimeCallbackWithDelay:f __eq:f "
                          "__tostring:f"},
        {"SceneCharCtrl", "Clear:f GetBubbleInfo:f RemoveBubbleInfo:f ShowPlayerQuickChat:f __eq:f __tostring:f "
                          "BubbleUIOffset:rw"},
        {"PlayerMoveController", "StopWalkAni:f __eq:f __tostring:f"},
        {"BubbleInfo",
         "SetUICanvas3DObjShow:f ReleaseAllSubNode:f Create3DUIByCustomPrefab:f SetCustomTrans:f SetText:f SetTextID:f "
         "Release3DUI:f Set3DUIShowState:f SetTitleGray:f SetTransToHeadMarkPos:f RunUIObjLoadCompleteCallback:f "
         "CheckMainCameraCanView:f __eq:f __tostring:f RotateSameCamera:rw IsAutoSize:rw UIOffset:rw UIRotation:rw "
         "UIScale:rw LoadUIObjCompleteCall:rw CheckCameraCanViewLength:rw CheckCameraCanViewBound:rw "
         "isShowDebugLine:rw TitleType:rw TextTitle:rw ImageBG:rw ImageBGGray:rw UIRootObj:r IsLoadOk:rw"},
    };
    // Whole lists are compared, so an unexpected extra member fails just as a missing one does.
    // Each entry is a name and its kind: f for a function, r and w for a variable that can be read
    // or written. A base's members belong in the base's row only.
    for (const auto& c : cases) EXPECT_EQ(Eval(bindingstest::OwnMembers(c.table)), bindingstest::Sorted(c.members)) << c.table;
    // rawget bypasses metatables, so the link to the base must be stored in the table itself.
    EXPECT_EQ(Eval("rawget(rawget(SceneCharCtrl, '.base'), '.name')"), "SceneDollBase");
    EXPECT_EQ(Eval("pcall(BubbleInfo.SetUICanvas3DObjShow, true) and pcall(BubbleInfo.ReleaseAllSubNode)"), "true")
        << "the bubble's two statics are called on the table";

    // The repeating timer comes back to the script, which can keep it as a handle.
    engine::GameObject::Create("Scene")->AddComponent<SceneCharCtrl>();
    // SetCDTimeCallback is listed under SceneDollBase, so this call also goes through inheritance.
    // The timer is a global because the next check runs as a separate chunk, where the local scene
    // is gone.
    lua->DoString("local scene = OrbitEngine.GameObject.Find('Scene'):GetComponent(SceneCharCtrl) "
                  "timer = scene:SetCDTimeCallback(1, function() end)");
    EXPECT_EQ(Eval("type(timer) .. ' ' .. tostring(timer)"), "userdata GameBase.Timer");
}

// The constructors of the callbacks with the movement controller and with a collider make
// delegates of those parameter lists: native code invokes them with its own objects.
TEST_F(SceneApiTest, MoverAndColliderCallbacksCarryTheirObjects) {
    // All three callbacks append to the one string got, so its final text shows the order of the
    // calls as well as their arguments.
    lua->DoString(
        "got = '' "
        "mover = System.Action_PlayerMoveController_OrbitEngine_Vector3_OrbitEngine_GameObject("
        "  function(m, at, go) got = got .. m.gameObject.name .. at.y .. go.name .. ' ' end) "
        "enter = System.Action_OrbitEngine_Collider(function(c) got = got .. c.gameObject.name .. ' ' end) "
        "stay = System.Action_OrbitEngine_Collider_bool(function(c, inside) got = got .. tostring(inside) end)");
    auto* walker = engine::GameObject::Create("Walker")->AddComponent<PlayerMoveController>();
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    // Each type given to Global repeats the parameter list of the constructor that made the
    // delegate. This call appends Walker, the height 2, Box and a space.
    Global<PlayerMoveController::MoveFunc>("mover")(walker, {0.0f, 2.0f, 0.0f}, box->gameObject());
    // The box is passed as its base type, Collider, and the script must still reach its game
    // object's name.
    Global<lua::Delegate<void(engine::Collider*)>>("enter")(box);
    Global<lua::Delegate<void(engine::Collider*, bool)>>("stay")(box, true);
    // The three calls add "Walker2Box ", "Box " and "true" in turn; the last callback writes only
    // its flag.
    EXPECT_EQ(Eval("got"), "Walker2Box Box true");
}

}  // namespace
