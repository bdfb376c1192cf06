/*
 * Drives delegates from both sides: Lua chunks build them or hand over plain functions, C++ reads
 * them back through Stack and calls them, and the Lua function rec logs what arrived. The fixture
 * registers the delegate types and the Button class, then initialises the factory, and each test
 * compares the log, the equality of delegates or the error text.
 */
#include "lua/LuaDelegate.h"

#include "lua/testing/TestSupport.h"

namespace {

using lua::Delegate;
using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;

using ActionInt = Delegate<void(int)>;
using FuncIntInt = Delegate<int(int)>;
using PredicateString = Delegate<bool(std::string)>;
using CharValidate = Delegate<char16_t(std::string, int, char16_t)>;

// A class with a delegate-typed variable and a multicast event, as system classes have them.
struct Button {
    ActionInt onClick;
    lua::DelegateList<void(int)> clicked;
    void AddListener(ActionInt d) { clicked.Add(d); }
    void RemoveListener(ActionInt d) { clicked.Remove(d); }
};

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null name opens the globals table, which has to be open before System can be created
        // in it.
        state.BeginModule(nullptr);
        state.BeginModule("System");
        lua::RegDelegate<ActionInt>(state, "Action_int");
        lua::RegDelegate<FuncIntInt>(state, "Func_int_int");
        lua::RegDelegate<PredicateString>(state, "Predicate_string");
        lua::RegDelegate<CharValidate>(state, "OnValidateInput");
        state.EndModule();
        lua::BeginClass<Button, lua::RootObject>(state, "Button");
        state.RegFunction("AddListener", lua::Method<&Button::AddListener>::Call);
        state.RegFunction("RemoveListener", lua::Method<&Button::RemoveListener>::Call);
        state.RegVar("onClick", lua::Getter<&Button::onClick>::Call, lua::Setter<&Button::onClick>::Call);
        state.EndClass();
        state.EndModule();
        lua::DelegateFactory::Init(state);
        lua::PushObject(state.L(), &button);
        lua_setglobal(state.L(), "button");
        // rec takes its count from select('#', ...), so nil arguments are logged too: rec(nil, 3)
        // adds "nil,3".
        state.DoString("log = {} function rec(...) local t = {} for i = 1, select('#', ...) do "
                       "t[#t + 1] = tostring((select(i, ...))) end log[#log + 1] = table.concat(t, ',') end");
    }
    // Runs the chunk as an assignment to the Lua global d and reads it back. The returned delegate
    // shares the bridge, so it goes on working after a later call overwrites d.
    ActionInt Global(const char* chunk) {
        state.DoString(std::string("d = ") + chunk);
        lua_getglobal(state.L(), "d");
        ActionInt d = lua::Stack<ActionInt>::Read(state.L(), -1);
        lua_pop(state.L(), 1);
        return d;
    }
    // Reading also empties the log, so each check sees just the calls made since the previous one.
    std::string Log() { return Eval(state, "local s = table.concat(log, ';') log = {} return s"); }

    // Members are destroyed in reverse order, so the button's delegates drop their Lua references
    // while the state is still open.
    LuaState state;
    Button button;
};

TEST_F(DelegateTest, SelfFormsAndNilFunctions) {
    // The number of arguments picks the form: one gives the plain call, while two or more put the
    // second in front, even when it is nil. Anything after the second is not looked at.
    Global("System.Action_int(rec)")(1);
    Global("System.Action_int(rec, {})")(2);
    Global("System.Action_int(rec, nil)")(3);
    Global("System.Action_int(rec, nil, 'ignored')")(4);
    EXPECT_THAT(Log(), ::testing::MatchesRegex("1;table: 0x[0-9a-f]+,2;nil,3;nil,4"));
    ActionInt none = Global("System.Action_int(nil)");
    none(5);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(none, ActionInt::NoOp());
    state.DoString("f = System.Func_int_int(nil) p = System.Predicate_string(nil)");
    lua_getglobal(state.L(), "f");
    // A nil function gives a delegate that does nothing and returns the zero value of its result
    // type, here 0 and below false.
    EXPECT_EQ(lua::Stack<FuncIntInt>::Read(state.L(), -1)(7), 0);
    lua_getglobal(state.L(), "p");
    EXPECT_FALSE(lua::Stack<PredicateString>::Read(state.L(), -1)("x"));
    lua_settop(state.L(), 0);
}

TEST_F(DelegateTest, ConstructorArgumentErrors) {
    EXPECT_THAT(ErrorOf(state, "System.Action_int(3)"), HasSubstr("function expected, got number"));
    // A missing argument is not nil to lua_isnil, so an empty call is an error while an explicit
    // nil is accepted.
    EXPECT_THAT(ErrorOf(state, "System.Action_int()"), HasSubstr("function expected, got no value"));
    EXPECT_THAT(ErrorOf(state, "System.Action_int(rec, 1)"), HasSubstr("bad argument #2"));
    EXPECT_THAT(ErrorOf(state, "System.Action_int(rec, 1)"), HasSubstr("table expected, got number"));
}

TEST_F(DelegateTest, EqualDelegatesShareTheBridgeUntilItDies) {
    state.DoString("t = {}");
    // All five delegates stay alive through the comparisons, which keeps their bridges in the weak
    // cache. Their keys differ in the self part: -1 for the plain form, the table's reference id
    // for t, and 0 for nil.
    ActionInt a = Global("System.Action_int(rec)");
    ActionInt b = Global("System.Action_int(rec)");
    ActionInt withSelf = Global("System.Action_int(rec, t)");
    ActionInt withSelf2 = Global("System.Action_int(rec, t)");
    ActionInt withNil = Global("System.Action_int(rec, nil)");
    EXPECT_EQ(a, b);
    EXPECT_EQ(withSelf, withSelf2);
    EXPECT_NE(a, withSelf);
    EXPECT_NE(a, withNil);
    EXPECT_NE(withSelf, withNil);
    EXPECT_EQ(Eval(state, "return System.Action_int(rec) == System.Action_int(rec)"), "true");
    // Added with one delegate, removed with an equal one made later (also from a plain function).
    state.DoString("button:AddListener(System.Action_int(rec)) button:AddListener(function(x) rec('other', x) end)");
    // The plain function is turned into a delegate on the way in and finds the bridge the stored
    // listener still holds, so it equals that listener.
    state.DoString("button:RemoveListener(rec)");
    button.clicked.Invoke(9);
    EXPECT_EQ(Log(), "other,9");
}

TEST_F(DelegateTest, VariablesResultsAndErrors) {
    state.DoString("button.onClick = function(x) rec('click', x) end");
    button.onClick(1);
    EXPECT_EQ(Log(), "click,1");
    EXPECT_EQ(Eval(state, "return button.onClick ~= nil"), "true");
    state.DoString("button.onClick = nil");
    EXPECT_FALSE(button.onClick);

    // Results are narrowed on the way back: 2 + 0.9 = 2.9 is read as 2, and 97 + 65536 + 1 = 65634
    // keeps its low 16 bits, 98, which is 'b'. The function behind bad returns nothing, which is
    // read as nil and refused as a boolean.
    state.DoString("cmp = System.Func_int_int(function(x) return x + 0.9 end)"
                   "bad = System.Predicate_string(function() end)"
                   "val = System.OnValidateInput(function(text, i, ch) return ch + 65536 + 1 end)"
                   "boom = System.Action_int(function() error('inside') end)");
    lua_State* L = state.L();
    lua_getglobal(L, "cmp");
    EXPECT_EQ(lua::Stack<FuncIntInt>::Read(L, -1)(2), 2);
    lua_getglobal(L, "bad");
    auto bad = lua::Stack<PredicateString>::Read(L, -1);
    lua_getglobal(L, "val");
    EXPECT_EQ(lua::Stack<CharValidate>::Read(L, -1)("ab", 1, u'a'), u'b');
    lua_getglobal(L, "boom");
    auto boom = lua::Stack<ActionInt>::Read(L, -1);
    lua_settop(L, 0);
    try {
        bad("x");
        FAIL();
    } catch (const lua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("boolean expected, got nil"));
    }
    try {
        boom(1);
        FAIL();
    } catch (const lua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("inside"));
    }
    // Both failed calls must leave the main stack as they found it.
    EXPECT_EQ(lua_gettop(L), 0);
    // The delegate outlives the state here; its weak link to the core then yields no lua_State,
    // and the call throws instead of touching freed memory.
    state.Close();
    EXPECT_THROW(boom(1), lua::LuaException);  // the function has been disposed
}

TEST_F(DelegateTest, DelegatesMadeAndReadInsideACoroutine) {
    state.DoString("button.onClick = function(x) rec('click', x) end");
    // The delegates are made and read on the coroutine's own lua_State, but used after a yield
    // and, below, once the coroutine has ended. This works because calls go through the main
    // lua_State.
    state.DoString(R"(
        local co = coroutine.wrap(function()
            made = System.Action_int(rec)
            read = button.onClick
            coroutine.yield()
            button:AddListener(made)
            button.onClick = read
        end)
        co() co())");
    button.clicked.Invoke(3);
    button.onClick(4);
    EXPECT_EQ(Log(), "3;click,4");
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(DelegateFactoryTest, ConstructorsFailBeforeInit) {
    LuaState state;
    state.BeginModule(nullptr);
    lua::RegDelegate<ActionInt>(state, "Action_int");
    state.EndModule();
    // Registering needs no factory; the error comes when the constructor asks for a bridge. A real
    // function is passed so that the argument check succeeds first.
    EXPECT_THAT(ErrorOf(state, "Action_int(print)"), HasSubstr("delegate factory"));
}

}  // namespace
