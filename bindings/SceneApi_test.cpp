// The scene scheduler, panel manager and download manager as the scripts see them.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/assets/SceneLoading.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/DownloadManager.h"
#include "resources/scenes/SceneSchedulerNative.h"

using namespace AppFramework;

namespace {

class SceneApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        AppFacade::Instance().AddManager<SceneSchedulerNative>(ManagerName::SceneScheduler);
        AppFacade::Instance().AddManager<DownloadManager>(ManagerName::DownloadManager);
        engine::SceneLoading::SetBuildScenes({{"Town", {}, {{"name", "Town"}, {"roots", {{{"name", "Hall"}}}}}}});
        lua->InitStart();
    }
    std::string Missing(const std::string& table, const std::string& names) {
        return Eval("(function() local out = {} for _, n in ipairs({" + names + "}) do if " + table +
                    "[n] == nil then out[#out + 1] = n end end return table.concat(out, ' ') end)()");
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
    for (int i = 0; i < 10 && Eval("done") != "true"; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(Eval("done"), "true");
    EXPECT_EQ(Eval("SceneSchedulerNative.Find('/Hall').name"), "Hall");
    EXPECT_EQ(Eval("SceneSchedulerNative.IsBusy()"), "false");
    EXPECT_EQ(Eval("SceneSchedulerNative.GetLoadProgress()"), "1");
    EXPECT_EQ(Eval("pcall(SceneSchedulerNative.Goto, 1, nil, nil, nil)"), "false") << "exactly five arguments";
    EXPECT_EQ(Eval("pcall(SceneSchedulerNative.Goto, 1, 2, nil, nil, 0)"), "false") << "functions or nil";
    EXPECT_EQ(Eval("select(2, pcall(SceneSchedulerNative.ClearScene, 1, 2)):find("
                   "'invalid arguments to method: SceneSchedulerNative.ClearScene', 1, true) ~= nil"),
              "true");
    lua->DoString("SceneSchedulerNative.ClearScene(1)");
    EXPECT_EQ(Eval("SceneSchedulerNative.Find('Hall')"), "nil");
    lua->DoString("SceneSchedulerNative.ClearScene()");
    EXPECT_EQ(Eval("SceneSchedulerNative.IsBusy()"), "false");
}

TEST_F(SceneApiTest, HttpDownloadReturnsTheIdAsAnInteger) {
    lua->DoString("dm = AppFramework.LuaHelper.GetDownloadManager()");
    EXPECT_EQ(Eval("dm:HttpDownload('http://127.0.0.1:1/', 'x', function(t) end, 1)"), "1");
    EXPECT_EQ(Eval("(function() local id = dm:HttpDownload('http://127.0.0.1:1/', 'x', nil, 1) "
                   "return type(id) == 'number' and id == math.floor(id) and id end)()"),
              "2");
    lua->DoString("dm:CloseCallBack(1)");
    EXPECT_EQ(Eval("pcall(dm.HttpDownload, dm, 'a', 'b')"), "false");
}

}  // namespace
