#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "lua/EngineValues.h"
#include "lua/testing/TestSupport.h"
#include "lua/Wrap.h"

namespace {

using engine::GameObject;
using engine::Transform;
using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;

class EngineObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.BeginModule(nullptr);
        state.BeginModule("OrbitEngine");
        lua::BeginClass<engine::Object, lua::RootObject>(state, "Object");
        state.RegVar("name", lua::Getter<[](engine::Object& o) { return o.name(); }>::Call,
                     lua::Setter<[](engine::Object& o, std::string n) { o.SetName(std::move(n)); }>::Call);
        state.EndClass();
        lua::BeginClass<GameObject, engine::Object>(state, "GameObject");
        state.RegVar("transform", lua::Getter<&GameObject::transform>::Call, nullptr);
        state.EndClass();
        lua::BeginClass<engine::Component, engine::Object>(state, "Component");
        state.RegVar("gameObject", lua::Getter<&engine::Component::gameObject>::Call, nullptr);
        state.EndClass();
        lua::BeginClass<Transform, engine::Component>(state, "Transform");
        state.RegVar("localPosition", lua::Getter<&Transform::localPosition>::Call,
                     lua::Setter<[](Transform& t, engine::Vector3 v) { t.SetLocalPosition(v); }>::Call);
        state.EndClass();
        state.EndModule();
        state.EndModule();
        hero = GameObject::Create("hero");
        lua::PushObject(state.L(), hero);
        lua_setglobal(state.L(), "hero");
    }
    LuaState state;
    GameObject* hero = nullptr;
};

TEST_F(EngineObjectTest, IdentityAndEqualityAcrossClasses) {
    EXPECT_EQ(Eval(state, "return hero.name"), "hero");
    EXPECT_EQ(Eval(state, "return rawequal(hero.transform.gameObject, hero)"), "true");
    EXPECT_EQ(Eval(state, "return rawequal(hero.transform, hero.transform)"), "true");
    // The object and its transform are different objects of different classes: __eq is consulted.
    EXPECT_EQ(Eval(state, "return hero == hero.transform.gameObject, hero == hero.transform"), "true");
    EXPECT_EQ(Eval(state, "return tostring(hero)"), "hero (GameObject)");
}

TEST_F(EngineObjectTest, ValueTypesAsTables) {
    state.DoString("hero.transform.localPosition = {x = 1, y = 2, z = 3}");
    EXPECT_EQ(hero->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(Eval(state, "local p = hero.transform.localPosition return p.x + p.y + p.z"), "6");
    EXPECT_THAT(ErrorOf(state, "hero.transform.localPosition = {x = 1, y = 'a', z = 3}"),
                HasSubstr("Vector3 expected, got table"));
    lua_State* L = state.L();
    lua::Stack<engine::Ray>::Push(L, engine::Ray({0, 1, 0}, {0, 0, 2}));
    engine::Ray r = lua::Stack<engine::Ray>::Read(L, -1);
    EXPECT_EQ(r.direction().z, 1.0f);  // normalised by the engine
    lua::Stack<engine::Bounds>::Push(L, engine::Bounds({1, 1, 1}, {2, 4, 6}));
    EXPECT_EQ(lua::Stack<engine::Bounds>::Read(L, -1).size().z, 6.0f);
    lua_settop(L, 0);
}

TEST_F(EngineObjectTest, DestroyedObjectsReadAsNil) {
    state.DoString("held = hero t = hero.transform");
    engine::Object::DestroyImmediate(hero);
    EXPECT_THAT(ErrorOf(state, "return held.name"), HasSubstr("attempt to index name on a nil value"));
    EXPECT_THAT(ErrorOf(state, "held.name = 'x'"), HasSubstr("attempt to index name on a nil value"));
    EXPECT_THAT(ErrorOf(state, "return OrbitEngine.Object.name"), HasSubstr("Object expected, got table"));
    // Lua never consults __eq against nil; IsNull closes that gap.
    EXPECT_EQ(Eval(state, "return held == nil, IsNull(held), IsNull(nil), IsNull(t)"), "false");
    EXPECT_EQ(Eval(state, "return tostring(IsNull(held)) .. tostring(IsNull(nil))"), "truetrue");
    EXPECT_EQ(Eval(state, "return held == t"), "true");  // both destroyed: both none
    lua::PushObject(state.L(), hero);
    EXPECT_TRUE(lua_isnil(state.L(), -1));
    lua_settop(state.L(), 0);
}

struct Record {
    int id = 0;
};

// Engine classes carry the engine's equality, other classes only their text form, and a static
// library neither: it has no objects.
TEST_F(EngineObjectTest, MetamethodsFollowTheKindOfTable) {
    state.BeginModule(nullptr);
    lua::BeginClass<Record, lua::RootObject>(state, "Record");
    state.EndClass();
    state.BeginStaticLibs("Tools");
    state.EndStaticLibs();
    state.EndModule();
    const char* probe =
        "local t = %s return tostring(rawget(t, '__eq') ~= nil) .. ' ' .. tostring(rawget(t, '__tostring') ~= nil)";
    struct Case {
        const char* table;
        const char* metamethods;  // "__eq __tostring"
    } cases[] = {
        {"OrbitEngine.GameObject", "true true"},
        {"OrbitEngine.Transform", "true true"},
        {"Record", "false true"},
        {"Tools", "false false"},
    };
    for (const auto& c : cases) {
        char chunk[256];
        std::snprintf(chunk, sizeof chunk, probe, c.table);
        EXPECT_EQ(Eval(state, chunk), c.metamethods) << c.table;
    }
    // Two engine objects of different classes still meet in the shared equality.
    EXPECT_EQ(Eval(state, "return tostring(hero == hero.transform.gameObject)"), "true");
    auto record = std::make_shared<Record>();
    lua::PushObject(state.L(), record.get(), record);
    lua_setglobal(state.L(), "rec");
    EXPECT_EQ(Eval(state, "return tostring(rec == rec) .. ' ' .. tostring(rec == hero)"), "true false");
}

// Exact results and error texts of property reads and writes on engine objects: inherited setters,
// value tables in and out (with and without a registered value class), and destroyed objects.
TEST_F(EngineObjectTest, PropertyPathResultsTable) {
    struct Case {
        const char* chunk;
        const char* result;  // null: the chunk fails with `error`
        const char* error;
    };
    const std::vector<Case> cases = {
        {"return hero.name", "hero", nullptr},
        {"hero.name = 'h2' return hero.name", "h2", nullptr},
        {"local t = hero.transform t.name = 'tt' return hero.name", "tt", nullptr},
        {"local t = hero.transform t.localPosition = {x = 1, y = 2, z = 3} local p = t.localPosition "
         "return p.x .. ',' .. p.y .. ',' .. p.z",
         "1,2,3", nullptr},
        {"local t = hero.transform t.localPosition = {x = 1, y = 2, z = 3, w = 9} return t.localPosition.w", "nil",
         nullptr},
        {"return getmetatable(hero.transform.localPosition) == nil", "true", nullptr},
        {"local mt = {} debug.getregistry()['orbit.value.Vector3'] = mt "
         "local same = getmetatable(hero.transform.localPosition) == mt "
         "debug.getregistry()['orbit.value.Vector3'] = nil return same",
         "true", nullptr},
        {"hero.transform.localPosition = {x = 1, y = 'a', z = 3}", nullptr,
         "bad argument #2 to '?' (Vector3 expected, got table)"},
        {"hero.transform.localPosition = {x = 1, z = 3}", nullptr,
         "bad argument #2 to '?' (Vector3 expected, got table)"},
        {"hero.transform.localPosition = 5", nullptr, "bad argument #2 to '?' (Vector3 expected, got number)"},
        {"hero.transform = 1", nullptr,
         "[string \"local ok, e = pcall(function() hero.transform...\"]:1: property 'transform' is read-only"},
        {"hero.nothing = 1", nullptr,
         "[string \"local ok, e = pcall(function() hero.nothing =...\"]:1: field or property 'nothing' does not "
         "exist"},
        {"keep = hero.transform return keep.name", "tt", nullptr},
    };
    auto check = [&](const std::vector<Case>& table) {
        for (const auto& c : table) {
            SCOPED_TRACE(c.chunk);
            if (c.result != nullptr) {
                EXPECT_EQ(Eval(state, c.chunk), c.result);
            } else {
                EXPECT_EQ(ErrorOf(state, c.chunk), c.error);
            }
        }
    };
    check(cases);
    engine::Object::DestroyImmediate(hero);
    check({
        {"return hero.name", nullptr, "attempt to index name on a nil value"},
        {"hero.name = 'x'", nullptr,
         "[string \"local ok, e = pcall(function() hero.name = 'x...\"]:1: attempt to index name on a nil value"},
        {"return keep.localPosition", nullptr, "attempt to index localPosition on a nil value"},
        {"keep.localPosition = {x = 1, y = 2, z = 3}", nullptr,
         "[string \"local ok, e = pcall(function() keep.localPosi...\"]:1: attempt to index localPosition on a nil "
         "value"},
    });
}

}  // namespace

namespace {

struct Gauge {
    double level = 0;
};
struct Dial : Gauge {};

// A write finds its setter in the class's flat table and calls it from Lua; anything else takes
// the full walk in C. Each write here is made both ways, as an assignment and through the walk
// itself (the C function the shared __newindex falls back on), from the same line: the results,
// the error texts and the last-error record must be the same.
TEST_F(EngineObjectTest, AssignmentsMatchTheFullWalk) {
    state.BeginModule(nullptr);
    lua::BeginClass<Gauge, lua::RootObject>(state, "Gauge");
    state.RegVar("level", lua::Getter<&Gauge::level>::Call, lua::Setter<&Gauge::level>::Call);
    state.RegVar("twice", lua::Getter<[](Gauge& g) { return 2 * g.level; }>::Call,
                 lua::Setter<[](Gauge& g, double v) { g.level = v / 2; }>::Call);
    state.EndClass();
    // The derived class writes `level` its own way and makes `twice` read-only.
    lua::BeginClass<Dial, Gauge>(state, "Dial");
    state.RegVar("level", lua::Getter<&Gauge::level>::Call,
                 lua::Setter<[](Dial& d, double v) { d.level = v < 0 ? 0 : v; }>::Call);
    state.RegVar("twice", lua::Getter<[](Dial& d) { return 2 * d.level; }>::Call, nullptr);
    state.EndClass();
    state.EndModule();
    // A static variable reached through objects too (its setter never reads the object).
    static double tally = 0;
    state.BeginModule(nullptr);
    state.BeginModule("OrbitEngine");
    lua::BeginClass<engine::Object, lua::RootObject>(state, "Object");
    state.RegVar("tally", lua::Getter<[] { return tally; }>::Call, lua::Setter<[](double v) { tally = v; }>::Call);
    state.EndClass();
    state.EndModule();
    state.EndModule();
    Gauge gauge;
    Dial dial;
    lua::PushObject(state.L(), &gauge);
    lua_setglobal(state.L(), "gauge");
    lua::PushObject(state.L(), &dial);
    lua_setglobal(state.L(), "dial");
    GameObject* ghost = GameObject::Create("ghost");
    lua::PushObject(state.L(), ghost);
    lua_setglobal(state.L(), "ghost");
    state.DoString("ghostTransform = ghost.transform");
    engine::Object::DestroyImmediate(ghost);
    // Both writers on one line, so an error's position reads the same from either.
    state.DoString(R"(
        local walk
        local f = getmetatable(hero).__newindex
        for i = 1, 8 do
            local name, value = debug.getupvalue(f, i)
            if name == 'walk' then walk = value end
        end
        function Assign(o, k, v) o[k] = v end function Walk(o, k, v) walk(o, k, v) end
    )");
    ASSERT_EQ(Eval(state, "return type(Walk) == 'function' and debug.getupvalue ~= nil"), "true");

    struct Case {
        const char* object;
        const char* key;
        const char* value;
        const char* readBack;  // what is read after the write
    };
    const std::vector<Case> cases = {
        {"hero", "'name'", "'h2'", "hero.name"},
        {"hero.transform", "'name'", "'inherited'", "hero.name"},
        {"hero.transform", "'localPosition'", "{x = 1, y = 2, z = 3}", "hero.transform.localPosition.y"},
        {"hero.transform", "'localPosition'", "5", "hero.transform.localPosition.x"},
        {"hero.transform", "'localPosition'", "{x = 1, y = 'a', z = 3}", "hero.transform.localPosition.x"},
        {"hero", "'name'", "{}", "hero.name"},
        {"hero", "'transform'", "1", "hero.name"},
        {"hero", "'nothing'", "1", "rawget(getmetatable(hero), 'nothing')"},
        {"hero", "1", "1", "hero.name"},
        {"hero", "nil", "1", "hero.name"},
        {"gauge", "'level'", "-3", "gauge.level"},
        {"gauge", "'twice'", "8", "gauge.level"},
        {"gauge", "'level'", "'x'", "gauge.level"},
        {"gauge", "'level'", "nil", "gauge.level"},
        {"dial", "'level'", "-3", "dial.level"},
        {"dial", "'level'", "7", "dial.level"},
        {"dial", "'twice'", "8", "dial.level"},
        {"ghost", "'name'", "'x'", "'-'"},
        {"ghost", "'nothing'", "1", "'-'"},
        {"ghost", "'transform'", "1", "'-'"},
        {"ghostTransform", "'localPosition'", "{x = 1, y = 2, z = 3}", "'-'"},
        {"ghostTransform", "'name'", "5", "'-'"},
        {"hero", "'tally'", "3", "OrbitEngine.Object.tally"},
        {"hero.transform", "'tally'", "'x'", "OrbitEngine.Object.tally"},
        {"ghost", "'tally'", "3", "OrbitEngine.Object.tally"},
        {"OrbitEngine.GameObject", "'tally'", "4", "OrbitEngine.Object.tally"},
        {"Gauge", "'scriptField'", "5", "rawget(Gauge, 'scriptField')"},
        {"Gauge", "'level'", "5", "rawget(Gauge, 'level')"},
    };
    // Runs one write (`writer` is Assign or Walk) on fresh values; returns its outcome, what was
    // read back and the last-error record.
    auto run = [&](const Case& c, const char* writer) {
        state.DoString("hero.name = 'hero' hero.transform.localPosition = {x = 0, y = 0, z = 0} "
                       "gauge.level = 1 dial.level = 1 OrbitEngine.Object.tally = 0 "
                       "rawset(getmetatable(hero), 'nothing', nil) rawset(Gauge, 'scriptField', nil) "
                       "rawset(Gauge, 'level', nil)");
        state.ClearLastError();
        const std::string outcome = Eval(state, std::string("local ok, e = pcall(") + writer + ", " + c.object + ", " +
                                                    c.key + ", " + c.value + ") return ok and 'ok' or tostring(e)");
        const std::string recorded = state.LastError();
        return outcome + " | " + Eval(state, std::string("return ") + c.readBack) + " | " + recorded;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "[" + c.key + "] = " + c.value);
        // The flat tables are built by the first walk of a class: the fast path is tried first
        // and again once they exist.
        const std::string first = run(c, "Assign");
        const std::string walked = run(c, "Walk");
        EXPECT_EQ(first, walked);
        EXPECT_EQ(run(c, "Assign"), walked);
    }
}

}  // namespace
