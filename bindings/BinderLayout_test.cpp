// The module layout the binder leaves in a state: which names the scripts find where.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "host/testing/TestSupport.h"

using namespace AppFramework;

namespace {

class BinderLayoutTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        lua->InitStart();
    }
    std::string TypeOf(const std::string& expr) { return Eval("type(" + expr + ")"); }
};

TEST_F(BinderLayoutTest, ModulesHoldTheirClasses) {
    struct Case {
        const char* expr;
        const char* type;
    } cases[] = {
        {"uTools.uTweenFloat", "table"},      {"uTools.uTween_float", "table"},
        {"uTools.uTween_OrbitEngine_Vector3", "table"}, {"uTools.EaseType", "table"},
        {"GameBase.PoolCtrl", "table"},       {"GameBase.PoolCtrl.ReleaseFunc", "function"},
        {"TweenLib.Tweens", "table"},         {"TweenLib.TweenChain", "table"},
        {"LanguageMgr", "table"},             {"LanguageMgr.Config", "table"},
        {"CountDownTimer", "table"},          {"DelayTimeRemove", "table"},
        {"AppFramework.LuaBehaviour", "table"},
        {"OrbitEngine.GameObject", "table"},  {"OrbitEngine.UI.Button", "table"},
        {"OrbitEngine.SceneManagement.SceneManager", "table"},
        {"System.DateTime", "table"},         {"System.Action_int", "function"},
        {"System.Collections.Generic.List_int", "table"},
        // A generic instance is never registered under its bare generic name.
        {"uTools.uTween", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeOf(c.expr), c.type) << c.expr;
}

TEST_F(BinderLayoutTest, ClassesRegisteredBeforeTheirBaseInheritItsMembers) {
    // uTweenFloat is bound before uTween_float, which holds the shared members.
    EXPECT_EQ(TypeOf("uTools.uTweenFloat.Play"), TypeOf("uTools.uTween_float.Play"));
    EXPECT_NE(TypeOf("uTools.uTween_float.Play"), "nil");
    // CameraModule is bound before GameModule and still reaches its members.
    EXPECT_EQ(Eval("(function() local m = CameraModule.New() return type(m.OnUpdate) .. ' ' .. "
                   "tostring(m.OnUpdate == GameModule.OnUpdate) end)()"),
              "function true");
}

// Engine-object classes compare with the engine's equality; the classes whose base is the root
// object type have only their text form, and static libraries neither.
TEST_F(BinderLayoutTest, MetamethodsFollowTheKindOfTable) {
    auto metamethods = [this](const std::string& table) {
        return Eval("(function(t) return tostring(rawget(t, '__eq') ~= nil) .. ' ' .. "
                    "tostring(rawget(t, '__tostring') ~= nil) end)(" + table + ")");
    };
    for (const char* table : {"CountDownTimer", "DelayTimeRemove", "PrefabHelper", "KVProfiler", "View", "Base",
                              "Manager", "AppFramework.LuaBehaviour", "AppFramework.GameManager",
                              "AppFramework.ThreadManager", "GameBase.PoolCtrl", "uTools.uTweener",
                              "uTools.uTweenAlpha", "uTools.uTween_float", "OrbitEngine.GameObject"}) {
        EXPECT_EQ(metamethods(table), "true true") << table;
    }
    for (const char* table : {"LuaPlayer", "LuaGuild", "LuaActor", "LanguageService", "FileCacheManager",
                              "PlayerPrefsX", "LanguageMgr", "LanguageMgr.Config", "DelayLuaFun", "FTPTool",
                              "OrbitBattleVersion", "GameModule", "AppFramework.Util", "AppFramework.AppConst",
                              "TweenLib.TweenChain"}) {
        EXPECT_EQ(metamethods(table), "false true") << table;
    }
    for (const char* table : {"LuaProfiler", "AppFramework.LuaHelper", "OrbitEngine.Time", "TweenLib.Tweens"}) {
        EXPECT_EQ(metamethods(table), "false false") << table;
    }
}

}  // namespace
