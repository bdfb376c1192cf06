// The calling conventions as the scripts meet them on the system's own classes: argument counts,
// constructors, missing and destroyed objects, delegate variables and constructors, enumerations,
// text parameters, variable access and object identity. Each case runs in a newly bound state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "login/LoginManager.h"
#include "lua/LuaDelegate.h"
#include "lua/ObjectBox.h"
#include "lua/testing/TestSupport.h"
#include "runtime/RuntimeInstall.h"
#include "ui/lists/ListsInstall.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// One row of kCases. TEST_P compares `result` with the whole outcome, but looks for `error` only
// as a part of it, so an error row may quote just the telling piece of a message:
// CtorNumberForSelf starts at "#2 to". A row with a null `result` must set `error`, because the
// matcher builds a string from it.
struct Case {
    // Ends the test's full name, so it must be unique in the table and hold only characters that
    // GoogleTest accepts in a test name.
    const char* name;
    // Spliced on one line between "function() " and " end)", so several statements are fine, but a
    // trailing `--` comment would swallow the closing text. Only the first returned value is
    // looked at.
    const char* script;  // a chunk body; what it returns is the result
    const char* result;  // null: the chunk fails with an error holding `error`
    const char* error = nullptr;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// `show(...)` keeps its arguments' texts in `shown`; `owner` is a self table that prints as "owner".
// `invoke.<Delegate>(d, ...)` calls a delegate as the system would; `host.manager()` pushes the
// login manager the host holds, and `host.loginSuccess()` fires its success handler if one is set.

const Case kCases[] = {
    // Argument counts and constructors.
    {"CountMatches", "return LoginManager.Instance:IsInGame()", "false"},
    {"CountOneExtra", "return LoginManager.Instance:IsInGame(1)", nullptr,
     "no overload for method takes '2' arguments"},
    {"CtorWithArgument", "return FTPTool.New(1)", nullptr,
     "invalid arguments to ctor method: FTPTool.New\nstack traceback:"},
    {"CtorText", "return tostring(FTPTool.New())", "FTPTool"},
    {"NestedCtorWithArgument", "return LanguageMgr.Config.New('x')", nullptr,
     "invalid arguments to ctor method: LanguageMgr.Config.New\nstack traceback:"},

    // A variable of a missing or destroyed object.
    {"AccountOfNil", "return rawget(LoginManager, '.get').Account(nil)", nullptr,
     "attempt to index Account on a nil value"},
    {"AccountOfDestroyed",
     "local m = LoginManager.Instance OrbitEngine.Object.DestroyImmediate(m.gameObject) return m.Account", nullptr,
     "attempt to index Account on a nil value"},

    // A variable of delegate type.
    {"HandlerFromFunction",
     "local m = LoginManager.Instance m.LoginSuccessHandler = function() calls = (calls or 0) + 1 end "
     "host.loginSuccess() invoke.Action(m.LoginSuccessHandler) "
     "return type(m.LoginSuccessHandler) .. ' ' .. calls",
     "userdata 2"},
    {"HandlerClearedByNil",
     "local m = LoginManager.Instance m.LoginSuccessHandler = function() end m.LoginSuccessHandler = nil "
     "return tostring(m.LoginSuccessHandler) .. ' ' .. tostring(host.loginSuccess())",
     "nil false"},

    // Enumerations.
    {"EnumMember", "return type(AnimType.IDLE) .. ' ' .. tostring(AnimType.IDLE) .. ' ' .. AnimType.IDLE:ToInt()",
     "userdata IDLE 0"},
    {"IntToEnumGivesTheMember",
     "return rawequal(AnimType.IntToEnum(0), AnimType.IDLE) and rawequal(AnimType.IntToEnum(38.7), AnimType.NONE)",
     "true"},
    {"IntToEnumOfNoNumber", "return rawequal(AnimType.IntToEnum('x'), AnimType.IDLE)", "true"},
    {"EnumParameterRefusesNumber", "return LanguageService.New():GetFromFile(0, 1)", nullptr,
     "bad argument #2 to '?' (TextType expected, got number)"},

    // Text parameters.
    {"TextFromNumber", "return AppFramework.Util.md5(12) == AppFramework.Util.md5('12')", "true"},
    {"TextFromTable", "return AppFramework.Util.md5({})", nullptr, "string expected, got table"},

    // Delegate constructors: nil functions.
    {"NilFunctionInt", "return invoke.Func_int_int(System.Func_int_int(nil), 5)", "0"},
    {"NilFunctionBool", "return invoke.Predicate_int(System.Predicate_int(nil), 5)", "false"},
    {"NilFunctionDropsSelf", "return System.Action_int(nil) == System.Action_int(nil, owner)", "true"},

    // Delegate constructors: what the function receives.
    {"FunctionAlone", "invoke.Action_int(System.Action_int(show), 3) return shown", "3"},
    {"SelfFirst", "invoke.Action_int(System.Action_int(show, owner), 3) return shown", "owner,3"},
    {"ExplicitNilSelf", "invoke.Action_int(System.Action_int(show, nil), 3) return shown", "nil,3"},
    {"ThirdArgumentIgnored", "invoke.Action_int(System.Action_int(show, owner, 'extra'), 3) return shown",
     "owner,3"},

    // Delegate constructors: the cache.
    {"SameFunctionEqual",
     "return tostring(System.Action_int(show) == System.Action_int(show)) .. ' ' .. "
     "tostring(System.Action_int(show, owner) == System.Action_int(show, owner))",
     "true true"},
    {"SelfFormsNeverShare",
     "return tostring(System.Action_int(show) == System.Action_int(show, owner)) .. ' ' .. "
     "tostring(System.Action_int(show) == System.Action_int(show, nil))",
     "false false"},
    {"ListenerRemovedWithEqual",
     "local b = OrbitEngine.GameObject.New('b'):AddComponent(OrbitEngine.UI.Button) "
     "b.onClick:AddListener(System.Action(show, owner)) b.onClick:RemoveListener(System.Action(show, owner)) "
     "return b.onClick:GetListenerCount()",
     "0"},
    {"ListenerKeptAcrossForms",
     "local b = OrbitEngine.GameObject.New('b'):AddComponent(OrbitEngine.UI.Button) "
     "b.onClick:AddListener(System.Action(show, owner)) b.onClick:RemoveListener(System.Action(show)) "
     "b.onClick:Invoke() return b.onClick:GetListenerCount() .. ' ' .. shown",
     "1 owner"},

    // Delegate constructors: argument errors.
    {"CtorNumberForFunction", "return System.Action_int(3)", nullptr, "#1 to '?' (function expected, got number)"},
    {"CtorNoArgument", "return System.Action_int()", nullptr, "#1 to '?' (function expected, got no value)"},
    {"CtorNumberForSelf", "return System.Action_int(show, 3)", nullptr, "#2 to '?' (table expected, got number)"},

    // Delegate constructors: results.
    {"BooleanResultRequired", "return invoke.Predicate_string(System.Predicate_string(function() end), 'x')", nullptr,
     "boolean expected, got nil"},
    {"IntegerResultTowardZero",
     "return invoke.Comparison_int(System.Comparison_int(function() return 2.9 end), 1, 2) .. ' ' .. "
     "invoke.Comparison_int(System.Comparison_int(function() return -2.9 end), 1, 2)",
     "2 -2"},
    {"ReleaseFuncReceivesTheObject",
     "local pc = OrbitEngine.GameObject.New('pooled'):AddComponent(GameBase.PoolCtrl) "
     "pc:SetReleaseFunc(GameBase.PoolCtrl.ReleaseFunc(function(go) released = go.name return true end)) "
     "pc:Initialize() pc:Release() return released",
     "pooled"},
    {"ReleaseFuncWithoutBoolean",
     "local pc = OrbitEngine.GameObject.New('pooled'):AddComponent(GameBase.PoolCtrl) "
     "pc:SetReleaseFunc(GameBase.PoolCtrl.ReleaseFunc(function() end)) pc:Initialize() pc:Release()",
     nullptr, "boolean expected, got nil"},

    // Variable access.
    {"ReadOnlyReads", "return type(OrbitEngine.GameObject.New('t'):AddComponent(uTools.uTweenAlpha).amountPerDelta)",
     "number"},
    {"ReadOnlyWrite", "OrbitEngine.GameObject.New('t'):AddComponent(uTools.uTweenAlpha).amountPerDelta = 2", nullptr,
     "property 'amountPerDelta' is read-only"},
    {"ReadOnlyStaticWrite", "LoginManager.Instance = nil", nullptr, "property 'Instance' is read-only"},
    {"WriteOnlyRead",
     "local v = OrbitEngine.GameObject.New('v'):AddComponent(EnhancedScrollView) v.CanSlide = false "
     "return v.CanSlide",
     nullptr, "property 'CanSlide' is write-only"},

    // Object identity.
    {"SameObjectSameValue",
     "local a, b = LoginManager.Instance, host.manager() local keys = {[a] = 'key'} "
     "return tostring(rawequal(a, b)) .. ' ' .. keys[b]",
     "true key"},
    {"DestroyedPushesNil",
     "OrbitEngine.Object.DestroyImmediate(LoginManager.Instance.gameObject) return tostring(host.manager())", "nil"},
};

// GoogleTest builds a new fixture for each row, so globals that a script sets, such as `calls`,
// `shown` or `released`, start out nil in the next one. The fixture plays the system's part: it
// holds a LoginManager and gives the scripts two global tables, `invoke` and `host`, to act on it
// and on delegates.
class ConventionsTest : public bindingstest::BoundLuaHostTest, public ::testing::WithParamInterface<Case> {
protected:
    // Registers the component types that the cases need besides the engine's own. SetUp itself
    // attaches a LoginManager, and scripts pass classes such as EnhancedScrollView to
    // AddComponent.
    void BeforeStart() override {
        LoginManager::Register();
        runtime::RegisterRuntimeComponents();
        ui::RegisterListComponents();
    }
    void SetUp() override {
        // Must come first: the lines below already use `lua`, which the base class provides.
        BoundLuaHostTest::SetUp();
        // The manager has to exist before a script runs, since many cases begin with
        // LoginManager.Instance and SameObjectSameValue expects that to be this very object.
        held = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        lua_State* L = lua->state()->L();
        // The system's side of the cases: it invokes the delegates and pushes what it holds.
        lua_newtable(L);
        // Each entry takes its delegate as a typed C++ parameter, so a case covers the whole way
        // from script function to C++ call and back. In SelfFirst, System.Action_int(show, owner)
        // arrives as `d`, d(3) runs show(owner, 3), and `shown` becomes "owner,3".
        Set(L, "Action", lua::Static<[](lua::Delegate<void()> d) { d(); }>::Call);
        Set(L, "Action_int", lua::Static<[](lua::Delegate<void(int)> d, int x) { d(x); }>::Call);
        // With a delegate made from a nil function the call still succeeds and gives the type's
        // zero value: d(5) returns 0 here, and false in Predicate_int below.
        Set(L, "Func_int_int", lua::Static<[](lua::Delegate<int(int)> d, int x) { return d(x); }>::Call);
        Set(L, "Predicate_int", lua::Static<[](lua::Delegate<bool(int)> d, int x) { return d(x); }>::Call);
        // BooleanResultRequired calls this with a function that returns nothing. The conversion
        // error has to travel out through this C++ call and reach the script's pcall as an
        // ordinary Lua error.
        Set(L, "Predicate_string",
            lua::Static<[](lua::Delegate<bool(std::string)> d, std::string s) { return d(s); }>::Call);
        // Shows how a fractional result becomes an int: 2.9 gives 2 and -2.9 gives -2. Rounding
        // down would give -3 for the second, so the negative value is the one that tells the two
        // rules apart.
        Set(L, "Comparison_int",
            lua::Static<[](lua::Delegate<int(int, int)> d, int a, int b) { return d(a, b); }>::Call);
        // Pops the finished table, so the stack is level again before `host` is built the same
        // way.
        lua_setglobal(L, "invoke");
        lua_newtable(L);
        // The callbacks are static functions, so the fixture's address travels with each closure
        // as its first upvalue. A light userdata is a bare pointer that Lua neither owns nor
        // collects; the closures are therefore usable only while this fixture lives.
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &PushHeld, 1);
        lua_setfield(L, -2, "manager");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &FireLoginSuccess, 1);
        lua_setfield(L, -2, "loginSuccess");
        lua_setglobal(L, "host");
        // `show` counts with select('#', ...) because the length operator is unreliable when
        // arguments are nil. For show(nil, 3) it stores 'nil' and '3' and leaves "nil,3" in
        // `shown`, which is how ExplicitNilSelf tells a passed nil from an absent self.
        lua->DoString(
            "owner = setmetatable({}, {__tostring = function() return 'owner' end}) "
            "function show(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
            "shown = table.concat(t, ',') end");
    }

    // Expects the target table on top of the stack. The pushed function moves it to -2, and
    // lua_setfield pops the function again, so calls can follow one another without any clean-up.
    static void Set(lua_State* L, const char* name, lua_CFunction fn) {
        lua_pushcfunction(L, fn);
        lua_setfield(L, -2, name);
    }
    // Works only inside a closure created with the fixture pointer as upvalue 1. In a plain C
    // function lua_touserdata would return null, and the dereference would be invalid.
    static ConventionsTest& Self(lua_State* L) {
        return *static_cast<ConventionsTest*>(lua_touserdata(L, lua_upvalueindex(1)));
    }
    // Pushed through the binding layer as any raw pointer the system hands out.
    static int PushHeld(lua_State* L) {
        // `held` is not reset when a script destroys the object, so DestroyedPushesNil hands over
        // the pointer of a destroyed manager and expects nil. For a live one the same value as
        // LoginManager.Instance must come out, good enough for rawequal and as a table key.
        lua::PushObject(L, Self(L).held);
        return 1;
    }
    // Fires the handler from the C++ side and reports whether one was set. In HandlerFromFunction
    // this is the first of two calls, with invoke.Action making the second, hence "userdata 2";
    // after an assignment of nil it returns false.
    static int FireLoginSuccess(lua_State* L) {
        const auto& handler = Self(L).held->LoginSuccessHandler;
        if (handler) handler();
        lua_pushboolean(L, handler != nullptr);
        return 1;
    }

    // Not owned: the component belongs to its game object, and a script may destroy both during a
    // case.
    LoginManager* held = nullptr;
};

TEST_P(ConventionsTest, ScriptsSeeTheConventions) {
    const Case& c = GetParam();
    // The pcall turns a Lua error into a value, so failing scripts can be checked like any other.
    // The prefix keeps the two outcomes apart: a script returning the text of an error gives
    // "ok:...", and one that returns nothing gives "ok:nil".
    const std::string outcome = lua::testing::Eval(
        *lua->state(), std::string("local ok, v = pcall(function() ") + c.script +
                           " end) return (ok and 'ok:' or 'error:') .. tostring(v)");
    if (c.result != nullptr) {
        // An exact match after tostring, so CountMatches must give precisely "ok:false".
        EXPECT_EQ(outcome, std::string("ok:") + c.result) << c.script;
    } else {
        // Checked apart from the message, so that a script which merely returns the expected words
        // does not pass.
        EXPECT_THAT(outcome, StartsWith("error:")) << c.script;
        EXPECT_THAT(outcome, HasSubstr(c.error)) << c.script;
    }
}

// The generator puts the row's name in place of an index, so one convention can be picked out with
// a test filter and adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(RealClasses, ConventionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
