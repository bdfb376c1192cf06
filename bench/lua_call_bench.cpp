// Cost of the Lua bridge's generated wrappers against hand-written lua_CFunctions doing the same
// work: a method call, a number property, and a transform's position read and written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "lua/EngineValues.h"
#include "lua/LuaState.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineModule.h"
#include "bench/RatioReporter.h"

namespace {

// Add reads bias through the object, so a wrapper has to reach the real Calc to get the right
// answer. With bias 1, Add(i, 2) gives i + 3, so a loop of 3 returns 4 + 5 + 6 = 15.
struct Calc {
    double Add(double a, double b) { return a + b + bias; }
    double bias = 1;
};

// The floor: what a careful hand-written binding does for the same call.
int RawAdd(lua_State* L) {
    // The userdata block holds a Calc*, not a Calc: lua_touserdata gives the block's address and
    // the dereference gives the object. Argument 1 goes unchecked here, so the Lua side must call
    // with a colon on the right userdata.
    auto* c = static_cast<Calc*>(*static_cast<void**>(lua_touserdata(L, 1)));
    lua_pushnumber(L, c->Add(luaL_checknumber(L, 2), luaL_checknumber(L, 3)));
    return 1;
}

// The same call with the checks the bridge makes: the argument count, the object's box, and
// numbers that must be numbers.
int RawCheckedAdd(lua_State* L) {
    // The count includes the object itself, so o:CheckedAdd(i, 2) arrives with 3 on the stack.
    if (lua_gettop(L) != 3) return luaL_error(L, "no overload for method takes '%d' arguments", lua_gettop(L));
    auto* box = static_cast<lua::Box*>(lua_touserdata(L, 1));
    if (box == nullptr || lua_objlen(L, 1) != sizeof(void*)) return luaL_argerror(L, 1, "Calc expected");
    // Stricter than luaL_checknumber in RawAdd, which also accepts a numeric string such as "2";
    // lua_type reports that as a string and the call is refused.
    if (lua_type(L, 2) != LUA_TNUMBER) return luaL_argerror(L, 2, "number expected");
    const double a = lua_tonumber(L, 2);
    if (lua_type(L, 3) != LUA_TNUMBER) return luaL_argerror(L, 3, "number expected");
    const double b = lua_tonumber(L, 3);
    // The box serves only as an address: the pointer is read from the start of the block, as in
    // RawAdd.
    auto* c = static_cast<Calc*>(*static_cast<void**>(static_cast<void*>(box)));
    lua_pushnumber(L, c->Add(a, b));
    return 1;
}

int RawGetBias(lua_State* L) {
    auto* c = static_cast<Calc*>(*static_cast<void**>(lua_touserdata(L, 1)));
    lua_pushnumber(L, c->bias);
    return 1;
}

// The floor of a position read: the same table the bridge makes, with the same metatable lookup.
int RawGetPosition(lua_State* L) {
    auto* t = static_cast<engine::Transform*>(*static_cast<void**>(lua_touserdata(L, 1)));
    const engine::Vector3 p = t->position();
    // No array slots and three hash slots, so adding x, y and z does not make the table grow.
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, p.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, p.y);
    lua_setfield(L, -2, "y");
    lua_pushnumber(L, p.z);
    lua_setfield(L, -2, "z");
    // If the registry has no table under this key, whatever was fetched is popped again, so on
    // either branch the new table is on top as the single result.
    lua_getfield(L, LUA_REGISTRYINDEX, "orbit.value.Vector3");
    if (lua_istable(L, -1)) {
        lua_setmetatable(L, -2);
    } else {
        lua_pop(L, 1);
    }
    return 1;
}

// Reads from the fixed stack index 2, the vector argument of RawSetPosition, and pops what it
// pushed so the next read finds the stack unchanged. luaL_error does not return, so a field that
// is not a number ends the whole call.
float RawField(lua_State* L, const char* name) {
    lua_getfield(L, 2, name);
    if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "Vector3 expected");
    const auto v = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return v;
}

int RawSetPosition(lua_State* L) {
    auto* t = static_cast<engine::Transform*>(*static_cast<void**>(lua_touserdata(L, 1)));
    if (!lua_istable(L, 2)) luaL_error(L, "Vector3 expected");
    const float x = RawField(L, "x"), y = RawField(L, "y"), z = RawField(L, "z");
    t->SetPosition({x, y, z});
    return 0;
}

// Pushed through its base pointer, as engine objects are: the runtime type picks the class table.
struct Shape {
    // The virtual destructor makes Shape polymorphic; without a virtual function, typeid through a
    // Shape* would report Shape even for a Circle.
    virtual ~Shape() = default;
};
struct Circle : Shape {};

// The Lua globals hold the addresses of calc and circle, so a Fixture must stay where it was
// built; the static in F() keeps it in place.
struct Fixture {
    lua::LuaState state;
    Calc calc;
    Circle circle;
    Fixture() {
        state.BeginModule(nullptr);
        lua::BeginClass<Calc, lua::RootObject>(state, "Calc");
        state.RegFunction("Add", lua::Method<&Calc::Add>::Call);
        state.RegVar("bias", lua::Getter<&Calc::bias>::Call, lua::Setter<&Calc::bias>::Call);
        state.EndClass();
        lua::BeginClass<Shape, lua::RootObject>(state, "Shape");
        state.EndClass();
        lua::BeginClass<Circle, Shape>(state, "Circle");
        state.EndClass();
        state.EndModule();
        // The cast makes the template see a Shape*, so the static type alone does not tell it that
        // this is a Circle.
        lua::PushObject(state.L(), static_cast<Shape*>(&circle));
        lua_setglobal(state.L(), "circle");
        lua::PushObject(state.L(), &calc);
        lua_setglobal(state.L(), "calc");
        lua_State* L = state.L();
        *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = &calc;
        // The first table is the metatable and the second the method table. Each later setfield or
        // setmetatable pops one level: methods into __index, metatable onto the userdata, userdata
        // into the global, which leaves the stack as it was.
        lua_newtable(L);
        lua_newtable(L);
        lua_pushcfunction(L, RawAdd);
        lua_setfield(L, -2, "Add");
        lua_pushcfunction(L, RawGetBias);
        lua_setfield(L, -2, "GetBias");
        lua_pushcfunction(L, RawCheckedAdd);
        lua_setfield(L, -2, "CheckedAdd");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "raw");

        lua::RegisterBaseTypes(state);
        lua::BindEngineModule(state);
        transform = engine::GameObject::Create("moved")->transform();
        // "transform" and "rawTransform" refer to the same engine object, so both sides of the
        // position benchmarks read and write the same data.
        lua::PushObject(L, transform);
        lua_setglobal(L, "transform");
        *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = transform;
        lua_newtable(L);
        lua_newtable(L);
        lua_pushcfunction(L, RawGetPosition);
        lua_setfield(L, -2, "GetPosition");
        lua_pushcfunction(L, RawSetPosition);
        lua_setfield(L, -2, "SetPosition");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "rawTransform");
    }
    engine::Transform* transform = nullptr;
    // Wraps the body in a counted loop and returns a registry reference to the compiled chunk. The
    // object and count come in as arguments and become locals, so the loop does no global lookup
    // per pass.
    int Compile(const char* body) {
        std::string chunk = std::string("local o, n = ...; local s = 0; for i = 1, n do ") + body + " end return s";
        luaL_loadstring(state.L(), chunk.c_str());
        return luaL_ref(state.L(), LUA_REGISTRYINDEX);
    }
    // Returns the wall time in seconds of one call running the body count times. Fetching the
    // chunk and the object is inside the timed span, but happens once per batch, so a large count
    // makes it negligible.
    double RunOnce(int fn, const char* object, int count) {
        const auto start = std::chrono::steady_clock::now();
        // lua_call needs the function pushed first and then its arguments in order; it removes all
        // three and leaves s, which is popped below.
        lua_rawgeti(state.L(), LUA_REGISTRYINDEX, fn);
        lua_getglobal(state.L(), object);
        lua_pushnumber(state.L(), count);
        lua_call(state.L(), 2, 1);
        benchmark::DoNotOptimize(lua_tonumber(state.L(), -1));
        lua_pop(state.L(), 1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void Loop(benchmark::State& st, const char* object, const char* body) {
        std::string chunk = std::string("local o, n = ...; local s = 0; for i = 1, n do ") + body + " end return s";
        luaL_loadstring(state.L(), chunk.c_str());
        int fn = luaL_ref(state.L(), LUA_REGISTRYINDEX);
        // Each benchmark iteration enters Lua once and runs the body 1000 times, so the cost of
        // entering is spread thin.
        constexpr int kPerIter = 1000;
        for (auto _ : st) {
            lua_rawgeti(state.L(), LUA_REGISTRYINDEX, fn);
            lua_getglobal(state.L(), object);
            lua_pushnumber(state.L(), kPerIter);
            lua_call(state.L(), 2, 1);
            benchmark::DoNotOptimize(lua_tonumber(state.L(), -1));
            lua_pop(state.L(), 1);
        }
        // Counts bodies, not entries into Lua: 50 iterations report 50,000 items.
        st.SetItemsProcessed(st.iterations() * kPerIter);
    }
};

// Built on first use and shared by all the benchmarks here, which therefore run in one Lua state.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_RawMethod(benchmark::State& st) { F().Loop(st, "raw", "s = s + o:Add(i, 2)"); }
void BM_BoundMethod(benchmark::State& st) { F().Loop(st, "calc", "s = s + o:Add(i, 2)"); }
void BM_BoundProperty(benchmark::State& st) { F().Loop(st, "calc", "s = s + o.bias"); }
// The raw userdata's __index is a plain table of functions, so the floor for a property read is a
// method call that returns the field.
void BM_RawGetter(benchmark::State& st) { F().Loop(st, "raw", "s = s + o:GetBias()"); }
void BM_PositionRead(benchmark::State& st) { F().Loop(st, "transform", "s = s + o.position.x"); }
void BM_RawPositionRead(benchmark::State& st) { F().Loop(st, "rawTransform", "s = s + o:GetPosition().x"); }
// The body leaves s at 0; the work measured is the read and the assignment themselves.
void BM_PositionReadWrite(benchmark::State& st) { F().Loop(st, "transform", "o.position = o.position"); }
void BM_RawPositionReadWrite(benchmark::State& st) {
    F().Loop(st, "rawTransform", "o:SetPosition(o:GetPosition())");
}
void BM_PushSameObject(benchmark::State& st) {
    lua_State* L = F().state.L();
    for (auto _ : st) {
        lua::PushObject(L, &F().calc);
        // Without the pop, the Lua stack would grow by one slot per iteration.
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations());
}
void BM_PushSamePolymorphic(benchmark::State& st) {
    lua_State* L = F().state.L();
    Shape* shape = &F().circle;
    for (auto _ : st) {
        lua::PushObject(L, shape);
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations());
}
// A light userdata is a bare pointer value with no allocation or metatable of its own, which makes
// it the floor for both push benchmarks.
void BM_PushLightUserdata(benchmark::State& st) {
    lua_State* L = F().state.L();
    for (auto _ : st) {
        lua_pushlightuserdata(L, &F().calc);
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations());
}

// Ours and the floor in alternation, keeping the fastest batch of each: load on a shared machine
// then weighs on both alike.
std::map<std::string, double>& PairedRatios() {
    // Keyed by label, so the report comes out in label order and a repeated run replaces its
    // earlier value.
    static std::map<std::string, double> r;
    return r;
}
void Paired(benchmark::State& st, const char* label, const char* ours, const char* oursBody, const char* floor,
            const char* floorBody) {
    Fixture& f = F();
    // Both chunks are compiled before the loop, so parsing is not part of any batch.
    const int a = f.Compile(oursBody), b = f.Compile(floorBody);
    constexpr int kPerBatch = 1000;
    // Starting from infinity lets the first batch set the value.
    double best[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (auto _ : st) {
        // One iteration runs both batches, so the benchmark's own time column is their sum; the
        // counters below separate them.
        best[0] = std::min(best[0], f.RunOnce(a, ours, kPerBatch));
        best[1] = std::min(best[1], f.RunOnce(b, floor, kPerBatch));
    }
    // Seconds per batch to nanoseconds per body: a best batch of 0.00005 s gives 50 ns.
    st.counters["ours_ns"] = best[0] * 1e9 / kPerBatch;
    st.counters["floor_ns"] = best[1] * 1e9 / kPerBatch;
    st.counters["ratio"] = best[0] / best[1];
    PairedRatios()[label] = best[0] / best[1];
}
void BM_PairedMethod(benchmark::State& st) {
    Paired(st, "method call", "calc", "s = s + o:Add(i, 2)", "raw", "s = s + o:Add(i, 2)");
}
// Our side is the same as in BM_PairedMethod and only the floor changes, so the gap between the
// two ratios is what the checks cost.
void BM_PairedMethodCheckedFloor(benchmark::State& st) {
    Paired(st, "method call, floor with the same checks", "calc", "s = s + o:Add(i, 2)", "raw",
           "s = s + o:CheckedAdd(i, 2)");
}
void BM_PairedProperty(benchmark::State& st) {
    Paired(st, "number property read", "calc", "s = s + o.bias", "raw", "s = s + o:GetBias()");
}
void BM_PairedPositionRead(benchmark::State& st) {
    Paired(st, "Transform.position read", "transform", "s = s + o.position.x", "rawTransform",
           "s = s + o:GetPosition().x");
}
void BM_PairedPositionReadWrite(benchmark::State& st) {
    Paired(st, "Transform.position read+write", "transform", "o.position = o.position", "rawTransform",
           "o:SetPosition(o:GetPosition())");
}
BENCHMARK(BM_PairedMethod);
BENCHMARK(BM_PairedMethodCheckedFloor);
BENCHMARK(BM_PairedProperty);
BENCHMARK(BM_PairedPositionRead);
BENCHMARK(BM_PairedPositionReadWrite);

BENCHMARK(BM_RawMethod);
BENCHMARK(BM_BoundMethod);
BENCHMARK(BM_BoundProperty);
BENCHMARK(BM_RawGetter);
BENCHMARK(BM_PositionRead);
BENCHMARK(BM_RawPositionRead);
BENCHMARK(BM_PositionReadWrite);
BENCHMARK(BM_RawPositionReadWrite);
BENCHMARK(BM_PushSameObject);
BENCHMARK(BM_PushSamePolymorphic);
BENCHMARK(BM_PushLightUserdata);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios are looked up by benchmark name after the run, so these strings must match the
    // registered function names.
    reporter.PrintRatio("BM_BoundMethod", "BM_RawMethod");
    reporter.PrintRatio("BM_BoundProperty", "BM_RawGetter");
    reporter.PrintRatio("BM_PositionRead", "BM_RawPositionRead");
    reporter.PrintRatio("BM_PositionReadWrite", "BM_RawPositionReadWrite");
    reporter.PrintRatio("BM_PushSameObject", "BM_PushLightUserdata");
    // Holds entries only for the paired benchmarks that ran; a filter that skips them leaves out
    // their lines.
    for (const auto& [label, r] : PairedRatios()) std::printf("paired, fastest batches: %-40s = %.2f\n", label.c_str(), r);
    reporter.PrintRatio("BM_PushSamePolymorphic", "BM_PushLightUserdata");
    return 0;
}
