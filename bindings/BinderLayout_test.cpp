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
}

}  // namespace
