/*
 * Drives a real interpreter through the registration calls and then checks, from scripts and from
 * the C++ stack, what those calls built. A test makes its own LuaState, opens the global scope
 * where it registers something, closes what it opened in reverse order, and evaluates Lua text
 * whose result is compared as a string. The chunks run in one test share that state's globals, so
 * a later check can depend on an earlier one. The cases cover modules, inheritance, constants,
 * reference handles and enumerations.
 */
#include "lua/LuaState.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lua/LuaEnum.h"
#include "lua/LuaRef.h"
#include "lua/testing/TestSupport.h"
#include "lua/Wrap.h"

namespace {

using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;

// The virtual destructor makes the type polymorphic, so the runtime type behind a Shape pointer
// can be found when an object is pushed.
struct Shape {
    virtual ~Shape() = default;
    int Sides() const { return sides; }
    int sides = 3;
};
// Sets the inherited field to 4, so a result of 4 rather than the default 3 shows that a call
// through Shape's members reached a Square.
struct Square : Shape {
    Square() { sides = 4; }
    int Area() const { return 16; }
};

TEST(Registration, ModulesAreReusedAndNested) {
    LuaState state;
    state.BeginModule(nullptr);
    state.BeginModule("System");
    state.RegFunction("One", [](lua_State* L) { lua_pushnumber(L, 1); return 1; });
    state.EndModule();
    state.BeginModule("System");  // opened again: adds, keeps "One"
    state.BeginModule("Collections");
    EXPECT_EQ(state.CurrentModuleName(), "System.Collections");
    state.RegFunction("Two", [](lua_State* L) { lua_pushnumber(L, 2); return 1; });
    state.EndModule();
    state.EndModule();
    state.EndModule();
    // The sum is 1 + 2: it needs "One" from the first opening of System as well as "Two" from the
    // nested module added by the second.
    EXPECT_EQ(Eval(state, "return System.One() + System.Collections.Two()"), "3");
}

TEST(Registration, PrimitiveErrors) {
    LuaState state;
    // Registering before any module is open fails.
    EXPECT_THROW((lua::BeginClass<Shape, lua::RootObject>(state, "Shape")), lua::LuaException);
    EXPECT_THROW(state.BeginStaticLibs("Tools"), lua::LuaException);
    state.BeginModule(nullptr);
    // A number now occupies the name, so there is no table for BeginModule to reuse and it must
    // refuse.
    state.DoString("Taken = 5");
    lua_pushnumber(state.L(), 1);  // the failed opening empties the stack
    try {
        state.BeginModule("Taken");
        FAIL();
    } catch (const lua::LuaException& e) {
        EXPECT_STREQ(e.what(), "create table Taken fail");
    }
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(Registration, ClassBeforeBaseAndModuleUnderAClass) {
    LuaState state;
    state.BeginModule(nullptr);
    // The derived class first: its base table is created empty and filled later.
    lua::BeginClass<Square, Shape>(state, "Square");
    state.RegFunction("Area", lua::Method<&Square::Area>::Call);
    state.RegFunction("New", lua::Constructors<lua::Ctor<Square>>::Call);
    state.EndClass();
    lua::BeginClass<Shape, lua::RootObject>(state, "Shape");
    state.RegFunction("Sides", lua::Method<&Shape::Sides>::Call);
    // The null setter registers the variable for reading only.
    state.RegVar("sides", lua::Getter<&Shape::sides>::Call, nullptr);
    state.EndClass();
    // A module opened under a class's name adds to the class table.
    state.BeginModule("Square");
    state.RegFunction("Helper", [](lua_State* L) { lua_pushstring(L, "helper"); return 1; });
    state.EndModule();
    state.EndModule();
    // The pieces are Sides() = 4, Area() = 16, the variable sides = 4 and the helper's text,
    // joined without separators.
    EXPECT_EQ(Eval(state, "local s = Square.New() return s:Sides() .. s:Area() .. s.sides .. Square.Helper()"),
              "4164helper");
    // Pushed through its base pointer, the object still gets its own class table.
    Square sq;
    Shape* base = &sq;
    lua::PushObject(state.L(), base);
    lua_setglobal(state.L(), "viaBase");
    EXPECT_EQ(Eval(state, "return viaBase:Area()"), "16");
    // PushBox looks the address up in the object cache and finds the box made for the base
    // pointer, which the global "viaBase" keeps alive in that weak table. Its class already fits,
    // so the same userdata comes back and even raw equality holds.
    lua::PushObject(state.L(), &sq);
    lua_getglobal(state.L(), "viaBase");
    EXPECT_TRUE(lua_rawequal(state.L(), -1, -2));
    lua_settop(state.L(), 0);
}

template <const char* Text>
int PushText(lua_State* L) {
    lua_pushstring(L, Text);
    return 1;
}
// Named arrays with static storage are needed here because a string literal cannot be a pointer
// template argument.
constexpr char kSquareGetter[] = "square getter", kSquareFn[] = "square fn", kShapeFn[] = "shape fn",
               kShapeGetter[] = "shape getter", kRootFn[] = "root fn";

// Members reached through the bases: the nearest level wins whether it holds a function or a
// variable, and what scripts later put into or take out of a base shows in the classes below it.
TEST(Registration, InheritedMembersFollowTheNearestLevel) {
    LuaState state;
    state.BeginModule(nullptr);
    lua::BeginClass<Square, Shape>(state, "Square");
    // Square and Shape hold the same two names with the kinds swapped: Kind is a variable here and
    // a function in Shape, label the reverse. A lookup that searched all functions before all
    // variables, or the other way round, would get one of them wrong.
    state.RegVar("Kind", PushText<kSquareGetter>, nullptr);
    state.RegFunction("label", PushText<kSquareFn>);
    state.RegFunction("New", lua::Constructors<lua::Ctor<Square>>::Call);
    state.EndClass();
    lua::BeginClass<Shape, lua::RootObject>(state, "Shape");
    state.RegFunction("Kind", PushText<kShapeFn>);
    state.RegVar("label", PushText<kShapeGetter>, nullptr);
    state.RegFunction("Sides", lua::Method<&Shape::Sides>::Call);
    state.EndClass();
    lua::BeginClass<lua::RootObject, void>(state, "Root");
    state.RegFunction("Hello", PushText<kRootFn>);
    state.RegFunction("Sides", PushText<kRootFn>);
    state.EndClass();
    state.EndModule();
    state.DoString("s = Square.New()");
    // Kind is read without a call because its getter already yields the text, while label is a
    // function and needs one. Sides stops at Shape and gives 4, hiding the Root function of that
    // name.
    EXPECT_EQ(Eval(state, "return s.Kind .. ', ' .. s.label() .. ', ' .. s:Sides() .. ', ' .. s:Hello()"),
              "square getter, square fn, 4, root fn");
    EXPECT_EQ(Eval(state, "return Square.Hello() .. ', ' .. Square.label()"), "root fn, square fn");
    struct Case {
        const char* change;
        const char* read;
        const char* expected;
    };
    // The changes add up, so the order of the rows matters: removing Shape.Sides uncovers Root's
    // version only after the patched one has been seen. Replacing or clearing an existing field
    // bypasses __newindex, so the lookup must notice that the cached value no longer matches its
    // source table. Shape.Hello is a new key, so it does pass through __newindex, which drops the
    // flat tables of Shape and the classes below it.
    const Case cases[] = {
        {"Shape.Sides = function() return 'patched' end", "return s:Sides()", "patched"},
        {"Shape.Hello = function() return 'shape hello' end", "return s:Hello() .. Square.Hello()",
         "shape helloshape hello"},
        {"Shape.Sides = nil", "return s:Sides()", "root fn"},
        {"Root.Hello = nil Shape.Hello = nil", "return tostring(s.Hello)", "nil"},
        {"Square.label = nil", "return s.label", "shape getter"},
    };
    for (const auto& c : cases) {
        state.DoString(c.change);
        EXPECT_EQ(Eval(state, c.read), c.expected) << c.change;
    }
}

// Each state is found again after another one closed and its memory was handed out anew.
TEST(Registration, StatesAreToldApartAfterOthersClose) {
    std::vector<std::unique_ptr<char[]>> reused;
    for (int i = 0; i < 4; ++i) {
        auto state = std::make_unique<LuaState>();
        state->BeginModule(nullptr);
        state->RegFunction("Fail", lua::Static<[]() { throw std::runtime_error("broke"); }>::Call);
        state->EndModule();
        EXPECT_THROW(state->DoString("Fail()"), lua::LuaException);
        // The record must hold the plain message of the C++ exception, and in the state that ran
        // the call.
        EXPECT_EQ(state->LastError(), "broke");
        state.reset();
        // A block of the same size is likely to land where the closed state was. Overwriting it
        // makes a leftover pointer to that state read nonsense, and keeping it in the vector stops
        // the next state from taking the same place.
        reused.push_back(std::make_unique<char[]>(sizeof(LuaState)));
        std::fill_n(reused.back().get(), sizeof(LuaState), '\xff');
    }
}

TEST(Registration, ConstantsAndStaticLibraries) {
    LuaState state;
    state.BeginModule(nullptr);
    state.BeginStaticLibs("Tools");
    state.RegFunction("Twice", lua::Static<[](double x) { return 2 * x; }>::Call);
    state.RegConstant("Max", 9.0);
    state.RegConstant("On", true);
    state.EndStaticLibs();
    state.EndModule();
    // Twice(9) is 18, printed without a fraction although the constant is a double.
    EXPECT_EQ(Eval(state, "return Tools.Twice(Tools.Max) .. tostring(Tools.On)"), "18true");
    EXPECT_THAT(ErrorOf(state, "Tools.Twice()"), HasSubstr("no overload for method takes '0' arguments"));
}

TEST(References, IdentityStableCountedAndReleasedEqualsMissing) {
    LuaState state;
    lua_State* L = state.L();
    state.DoString("f = function() end t = {}");
    lua_getglobal(L, "f");
    lua::LuaFunction a(L, -1);
    lua::LuaFunction b(L, -1);
    lua_pop(L, 1);
    // Two handles made from one function share a reference id, so the count belongs to the
    // function and reads 2; the copy below raises it to 3.
    EXPECT_EQ(a.Reference(), b.Reference());
    EXPECT_EQ(a.RefCount(), 2);
    lua::LuaFunction c = a;
    EXPECT_EQ(c.RefCount(), 3);
    a.Release();
    // A released handle compares equal to one that never held anything, while the remaining two
    // keep the function referenced.
    EXPECT_EQ(a, lua::LuaFunction());
    EXPECT_EQ(b.RefCount(), 2);
    b.Release();
    c.Release();
    // Once every handle has let go, the function gets a fresh reference.
    lua_getglobal(L, "t");
    lua::LuaTable t(L, -1);
    lua_pop(L, 1);
    EXPECT_NE(t, lua::LuaTable());
    EXPECT_EQ(t.RefCount(), 1);
    // The handle is still alive here and is destroyed after the interpreter has gone, so it has to
    // learn of the closing through the shared core.
    state.Close();
    EXPECT_FALSE(t.IsValid());
    EXPECT_THROW(lua::LuaFunction().PushForCall(), lua::LuaException);
}

enum class Anim { IDLE, WALK, RUN };
// Never registered with the state, so it has no class table and ReadEnum accepts a bare number for
// it.
enum class Plain { A, B };

int TakesAnim(Anim a) { return static_cast<int>(a) * 10; }
// No range check: Next(RUN) would give the value 3, which has no name.
Anim Next(Anim a) { return static_cast<Anim>(static_cast<int>(a) + 1); }
int TakesPlain(Plain p) { return static_cast<int>(p); }

TEST(Enumerations, ObjectsIntToEnumAndTypeChecks) {
    LuaState state;
    state.BeginModule(nullptr);
    lua::RegisterEnum<Anim>(state, "Anim", {{"IDLE", Anim::IDLE}, {"WALK", Anim::WALK}, {"RUN", Anim::RUN}});
    state.BeginStaticLibs("Fx");
    state.RegFunction("TakesAnim", lua::Static<&TakesAnim>::Call);
    state.RegFunction("Next", lua::Static<&Next>::Call);
    state.RegFunction("TakesPlain", lua::Static<&TakesPlain>::Call);
    state.EndStaticLibs();
    state.EndModule();
    EXPECT_EQ(Eval(state, "return type(Anim.WALK)"), "userdata");
    EXPECT_EQ(Eval(state, "return Anim.IntToEnum(1) == Anim.WALK"), "true");
    // 1.9 is cut to 1, and rawequal demands the very same userdata as Anim.WALK, not just an equal
    // one.
    EXPECT_EQ(Eval(state, "return rawequal(Anim.IntToEnum(1.9), Anim.WALK)"), "true");
    EXPECT_EQ(Eval(state, "return tostring(Anim.RUN) .. Anim.RUN:ToInt()"), "RUN2");
    // A value without a name still becomes an enum object, here holding -1, and text that is not a
    // number counts as 0.
    EXPECT_EQ(Eval(state, "return Anim.IntToEnum(-1):ToInt() .. ' ' .. Anim.IntToEnum('x'):ToInt()"), "-1 0");
    EXPECT_EQ(Eval(state, "return Fx.TakesAnim(Anim.RUN)"), "20");
    EXPECT_EQ(Eval(state, "return Fx.Next(Anim.IDLE) == Anim.WALK"), "true");
    // Once an enumeration has a class table, plain numbers are refused as arguments, even 0, which
    // matches IDLE.
    EXPECT_THAT(ErrorOf(state, "Fx.TakesAnim(0)"), HasSubstr("Anim expected, got number"));
    EXPECT_THAT(ErrorOf(state, "Anim.WALK = 3"), HasSubstr("read-only"));
    // An enumeration without a table crosses as a plain integer.
    EXPECT_EQ(Eval(state, "return Fx.TakesPlain(1)"), "1");
}

}  // namespace
