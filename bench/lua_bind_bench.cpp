// The binder's whole registration walk (`LuaBinder::Bind`) on a fresh state, against a floor that
// builds the same tables and C closures with the raw Lua C API, timed in alternation with it.
//
// The floor's shape is taken from Bind itself: one Bind runs on a state with the collector stopped,
// and a walk of everything reachable from the registry and the globals lists what it made. Each
// new table is replayed where the walk first met it (a class table under its registry key, its
// `.get` and `.set` tables inside it, a module under its parent), each new C closure with its own
// upvalues (the full and short names of a bound function, an enumeration value's name and number),
// each other entry as the same kind of key and value, and each table that is its own metatable
// set so. Entries Bind adds to tables that existed before go into a few plain tables the floor
// makes before its clock starts. What the floor leaves out is Bind's own work: composing the
// dotted names, looking up the open scope and class, and the registry references it holds
// meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/RatioReporter.h"
#include "bindings/LuaBinder.h"
#include "engine/core/LogCapture.h"
#include "lua/LuaState.h"
#include "lua/engine/EngineModule.h"

namespace {

constexpr std::string_view kCostLine = "Register lua type cost time: ";

// A state as the script host hands it to the binder: the base types in place, the stack empty.
std::unique_ptr<lua::LuaState> FreshState() {
    auto state = std::make_unique<lua::LuaState>();
    lua::RegisterBaseTypes(*state);
    lua_settop(state->L(), 0);
    return state;
}

bool Collectable(int type) { return type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TUSERDATA; }

// A key or value the floor pushes: the same kind of Lua value as Bind stored.
struct Value {
    enum Kind { String, Number, Boolean, Pointer, Shared } kind = Shared;
    std::string text;
    double number = 0;
    const void* pointer = nullptr;
};

struct Op {
    enum Kind { Anchor, Begin, End, Closure, Set, MetaSelf, Meta } kind;
    Value key, value;
    std::vector<Value> upvalues;
    int anchor = 0;
};

struct Census {
    int tables = 0, closures = 0, entries = 0, metatables = 0, others = 0;
    std::map<int, int> closuresByUpvalues;
    void Print(const char* who) const {
        std::printf("%s: %d tables, %d C closures (", who, tables, closures);
        const char* sep = "";
        for (const auto& [n, count] : closuresByUpvalues) {
            std::printf("%s%d with %d upvalues", sep, count, n);
            sep = ", ";
        }
        std::printf("), %d table entries, %d metatables set, %d other new objects\n", entries, metatables, others);
    }
};

// Hands `enqueue` the upvalues of the function at `at`, the environment of a userdata there, and
// the metatable of either or of a table (whose entries the callers walk themselves).
template <class Enqueue>
void QueueReferents(lua_State* L, int at, Enqueue&& enqueue) {
    if (lua_isfunction(L, at)) {
        for (int i = 1; lua_getupvalue(L, at, i) != nullptr; ++i) {
            enqueue(-1);
            lua_pop(L, 1);
        }
    } else if (lua_isuserdata(L, at)) {
        lua_getfenv(L, at);
        enqueue(-1);
        lua_pop(L, 1);
    }
    if (lua_getmetatable(L, at)) {
        enqueue(-1);
        lua_pop(L, 1);
    }
}

// Every table, function and userdata reachable from the registry and the globals, by raw access
// only (no metamethod runs), with each table's entry count.
std::unordered_map<const void*, int> Reachable(lua_State* L) {
    std::unordered_map<const void*, int> seen;
    lua_newtable(L);
    const int work = lua_gettop(L);
    int queued = 0;
    auto enqueue = [&](int idx) {
        if (!Collectable(lua_type(L, idx))) return;
        lua_pushvalue(L, idx);
        lua_rawseti(L, work, ++queued);
    };
    enqueue(LUA_REGISTRYINDEX);
    enqueue(LUA_GLOBALSINDEX);
    for (int next = 1; next <= queued; ++next) {
        lua_rawgeti(L, work, next);
        const void* p = lua_topointer(L, -1);
        if (!seen.emplace(p, 0).second) {
            lua_pop(L, 1);
            continue;
        }
        const int at = lua_gettop(L);
        if (lua_istable(L, at)) {
            int count = 0;
            lua_pushnil(L);
            while (lua_next(L, at) != 0) {
                ++count;
                enqueue(-2);
                enqueue(-1);
                lua_pop(L, 1);
            }
            seen[p] = count;
        }
        QueueReferents(L, at, enqueue);
        lua_settop(L, at - 1);
    }
    lua_pop(L, 1);
    return seen;
}

// Walks a state after a registration and writes down, as floor steps, what the registration made
// that was not in `before`.
class ShapeRecorder {
public:
    ShapeRecorder(lua_State* L, std::unordered_map<const void*, int> before) : L_(L), before_(std::move(before)) {}

    std::vector<Op> Record() {
        lua_newtable(L_);
        work_ = lua_gettop(L_);
        Enqueue(LUA_REGISTRYINDEX);
        Enqueue(LUA_GLOBALSINDEX);
        for (int next = 1; next <= queued_; ++next) {
            lua_rawgeti(L_, work_, next);
            VisitTop();
            lua_settop(L_, work_);
        }
        lua_pop(L_, 1);
        return std::move(ops_);
    }
    const Census& census() const { return census_; }
    int anchors() const { return anchors_; }
    int depth() const { return maxDepth_; }

private:
    bool IsNew(int idx) const { return Collectable(lua_type(L_, idx)) && !before_.contains(lua_topointer(L_, idx)); }

    void Enqueue(int idx) {
        if (!Collectable(lua_type(L_, idx)) || done_.contains(lua_topointer(L_, idx))) return;
        lua_pushvalue(L_, idx);
        lua_rawseti(L_, work_, ++queued_);
    }

    void VisitTop() {
        const int at = lua_gettop(L_);
        const void* p = lua_topointer(L_, at);
        if (!done_.insert(p).second) return;
        if (!before_.contains(p)) {
            // Reached only as a key or an upvalue: the floor stores it on its own.
            done_.erase(p);
            ops_.push_back({Op::Anchor, {}, {}, {}, anchors_++});
            lua_pushnil(L_);
            lua_pushvalue(L_, at);
            Emit(PointerKey());
            return;
        }
        if (lua_istable(L_, at)) ScanOld(at, before_.at(p));
        QueueReferents(L_, at, [this](int idx) { Enqueue(idx); });
    }

    // A table that was there before: the entries with a new key or value are the registration's,
    // and so are as many more as its entry count grew by.
    void ScanOld(int at, int countBefore) {
        int count = 0, emitted = 0;
        bool anchored = false;
        lua_pushnil(L_);
        while (lua_next(L_, at) != 0) {
            ++count;
            if (IsNew(-2) || IsNew(-1)) {
                if (!anchored) ops_.push_back({Op::Anchor, {}, {}, {}, anchors_++});
                anchored = true;
                ++emitted;
                lua_pushvalue(L_, -2);
                lua_insert(L_, -2);
                Emit(KeyOf(-2));
            } else {
                Enqueue(-2);
                Enqueue(-1);
                lua_pop(L_, 1);
            }
        }
        for (int i = count - countBefore - emitted; i > 0; --i) {
            if (!anchored) ops_.push_back({Op::Anchor, {}, {}, {}, anchors_++});
            anchored = true;
            Value n;
            n.kind = Value::Number;
            n.number = ++numberKeys_;
            ops_.push_back({Op::Set, n, n, {}, 0});
            ++census_.entries;
        }
    }

    Value KeyOf(int idx) {
        switch (lua_type(L_, idx)) {
            case LUA_TSTRING: return Value{Value::String, lua_tostring(L_, idx)};
            case LUA_TNUMBER: return Value{Value::Number, {}, lua_tonumber(L_, idx)};
            case LUA_TBOOLEAN: return Value{Value::Boolean, {}, static_cast<double>(lua_toboolean(L_, idx))};
            default: break;
        }
        // Tables, functions and pointers as keys (registry class keys, derived-class sets): the
        // floor's keys are distinct pointers as well.
        Enqueue(idx);
        return PointerKey();
    }
    Value PointerKey() { return Value{Value::Pointer, {}, 0, reinterpret_cast<const void*>(++pointerKeys_)}; }

    // The entry with its value at the top and a copy of its key below; pops both.
    void Emit(const Value& key) {
        const int v = lua_gettop(L_);
        const void* p = lua_topointer(L_, v);
        const bool fresh = IsNew(v) && !done_.contains(p);
        ++census_.entries;
        if (fresh && lua_istable(L_, v)) {
            done_.insert(p);
            ops_.push_back({Op::Begin, key, {}, {}, 0});
            ++census_.tables;
            maxDepth_ = std::max(maxDepth_, ++depth_);
            FillNew(v);
            --depth_;
            ops_.push_back({Op::End, {}, {}, {}, 0});
        } else if (fresh && lua_iscfunction(L_, v)) {
            done_.insert(p);
            Op op{Op::Closure, key, {}, {}, 0};
            for (int i = 1; lua_getupvalue(L_, v, i) != nullptr; ++i) {
                op.upvalues.push_back(ValueOf(-1));
                lua_pop(L_, 1);
            }
            ++census_.closures;
            ++census_.closuresByUpvalues[static_cast<int>(op.upvalues.size())];
            ops_.push_back(std::move(op));
        } else {
            if (fresh) {
                done_.insert(p);
                ++census_.others;
            }
            ops_.push_back({Op::Set, key, ValueOf(v), {}, 0});
        }
        lua_settop(L_, v - 2);
    }

    void FillNew(int at) {
        // Each nesting level holds a key, its copy and a value.
        if (!lua_checkstack(L_, 8)) throw std::runtime_error("Lua stack too deep to walk");
        lua_pushnil(L_);
        while (lua_next(L_, at) != 0) {
            lua_pushvalue(L_, -2);
            lua_insert(L_, -2);
            Emit(KeyOf(-2));
        }
        if (lua_getmetatable(L_, at)) {
            ++census_.metatables;
            ops_.push_back({lua_rawequal(L_, -1, at) ? Op::MetaSelf : Op::Meta, {}, {}, {}, 0});
            Enqueue(-1);
            lua_pop(L_, 1);
        }
    }

    Value ValueOf(int idx) {
        switch (lua_type(L_, idx)) {
            case LUA_TSTRING: return Value{Value::String, lua_tostring(L_, idx)};
            case LUA_TNUMBER: return Value{Value::Number, {}, lua_tonumber(L_, idx)};
            case LUA_TBOOLEAN: return Value{Value::Boolean, {}, static_cast<double>(lua_toboolean(L_, idx))};
            case LUA_TLIGHTUSERDATA: return Value{Value::Pointer, {}, 0, lua_touserdata(L_, idx)};
            default: break;
        }
        // Anything made before, or already stored once: the floor stores one value it holds.
        Enqueue(idx);
        return Value{};
    }

    lua_State* L_;
    std::unordered_map<const void*, int> before_;
    std::unordered_set<const void*> done_;
    std::vector<Op> ops_;
    Census census_;
    int work_ = 0, queued_ = 0, anchors_ = 0, depth_ = 0, maxDepth_ = 0;
    std::size_t pointerKeys_ = 0;
    double numberKeys_ = 0;
};

// The floor's closures are stored, never called.
int Unused(lua_State*) { return 0; }

// The floor's state: fresh like Bind's, with the plain tables that stand in for the pre-existing
// ones Bind adds to, and the one value stored wherever Bind stored something made before it.
struct FloorState {
    std::unique_ptr<lua::LuaState> state = FreshState();
    std::vector<int> anchors;
    static constexpr int kShared = 1;
    FloorState(int anchorCount, int depth) {
        lua_State* L = state->L();
        lua_newtable(L);
        lua_pushvalue(L, kShared);
        luaL_ref(L, LUA_REGISTRYINDEX);
        for (int i = 0; i < anchorCount; ++i) {
            lua_newtable(L);
            anchors.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
        }
        lua_checkstack(L, 3 * depth + 16);
    }
};

void Push(lua_State* L, const Value& v) {
    switch (v.kind) {
        case Value::String: lua_pushlstring(L, v.text.data(), v.text.size()); break;
        case Value::Number: lua_pushnumber(L, v.number); break;
        case Value::Boolean: lua_pushboolean(L, v.number != 0); break;
        case Value::Pointer: lua_pushlightuserdata(L, const_cast<void*>(v.pointer)); break;
        case Value::Shared: lua_pushvalue(L, FloorState::kShared); break;
    }
}

void RunFloor(FloorState& f, const std::vector<Op>& ops) {
    lua_State* L = f.state->L();
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Anchor:
                lua_settop(L, FloorState::kShared);
                lua_rawgeti(L, LUA_REGISTRYINDEX, f.anchors[op.anchor]);
                break;
            case Op::Begin:
                Push(L, op.key);
                lua_newtable(L);
                break;
            case Op::End: lua_rawset(L, -3); break;
            case Op::Closure:
                Push(L, op.key);
                for (const Value& u : op.upvalues) Push(L, u);
                lua_pushcclosure(L, Unused, static_cast<int>(op.upvalues.size()));
                lua_rawset(L, -3);
                break;
            case Op::Set:
                Push(L, op.key);
                Push(L, op.value);
                lua_rawset(L, -3);
                break;
            case Op::MetaSelf:
                lua_pushvalue(L, -1);
                lua_setmetatable(L, -2);
                break;
            case Op::Meta:
                lua_pushvalue(L, FloorState::kShared);
                lua_setmetatable(L, -2);
                break;
        }
    }
    lua_settop(L, FloorState::kShared);
}

struct Shape {
    std::vector<Op> ops;
    Census bind, floor;
    int anchors = 0, depth = 0;
};

template <class Fn>
Census Count(lua_State* L, Fn&& registration, std::vector<Op>* ops = nullptr, int* anchors = nullptr,
             int* depth = nullptr) {
    // The collector stays off so no address is freed and reused between the two walks.
    lua_gc(L, LUA_GCSTOP, 0);
    ShapeRecorder recorder(L, Reachable(L));
    registration();
    auto recorded = recorder.Record();
    lua_gc(L, LUA_GCRESTART, 0);
    if (ops) *ops = std::move(recorded);
    if (anchors) *anchors = recorder.anchors();
    if (depth) *depth = recorder.depth();
    return recorder.census();
}

const Shape& TheShape() {
    static const Shape shape = [] {
        Shape s;
        auto state = FreshState();
        s.bind = Count(state->L(), [&] { LuaBinder::Bind(*state); }, &s.ops, &s.anchors, &s.depth);
        FloorState f(s.anchors, s.depth);
        s.floor = Count(f.state->L(), [&] { RunFloor(f, s.ops); });
        return s;
    }();
    return shape;
}

void BM_Bind(benchmark::State& st) {
    std::unique_ptr<lua::LuaState> state;
    for (auto _ : st) {
        st.PauseTiming();
        state.reset();
        state = FreshState();
        st.ResumeTiming();
        LuaBinder::Bind(*state);
    }
}

void BM_RawFloor(benchmark::State& st) {
    const Shape& shape = TheShape();
    std::unique_ptr<FloorState> f;
    for (auto _ : st) {
        st.PauseTiming();
        f.reset();
        f = std::make_unique<FloorState>(shape.anchors, shape.depth);
        st.ResumeTiming();
        RunFloor(*f, shape.ops);
    }
}

// Ours and the floor in alternation, each on its own fresh state, keeping the fastest of each:
// load on a shared machine then weighs on both alike.
struct PairedResult {
    double ours = std::numeric_limits<double>::infinity();
    double floor = std::numeric_limits<double>::infinity();
};
PairedResult& Paired() {
    static PairedResult r;
    return r;
}

void BM_PairedBindAndFloor(benchmark::State& st) {
    const Shape& shape = TheShape();
    PairedResult& r = Paired();
    std::unique_ptr<lua::LuaState> state;
    std::unique_ptr<FloorState> f;
    for (auto _ : st) {
        st.PauseTiming();
        state.reset();
        f.reset();
        state = FreshState();
        f = std::make_unique<FloorState>(shape.anchors, shape.depth);
        st.ResumeTiming();
        r.ours = std::min(r.ours, bench::Seconds([&] { LuaBinder::Bind(*state); }));
        r.floor = std::min(r.floor, bench::Seconds([&] { RunFloor(*f, shape.ops); }));
    }
    st.counters["ours_ms"] = r.ours * 1e3;
    st.counters["floor_ms"] = r.floor * 1e3;
    st.counters["ratio"] = r.ours / r.floor;
}

BENCHMARK(BM_PairedBindAndFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFloor)->Unit(benchmark::kMillisecond);

// The costs Bind logged itself, in seconds.
std::vector<double> LoggedCosts(const engine::LogCapture& log) {
    std::vector<double> costs;
    for (const std::string& line : log.Messages(engine::LogType::Log)) {
        if (line.starts_with(kCostLine)) costs.push_back(std::strtod(line.c_str() + kCostLine.size(), nullptr));
    }
    std::sort(costs.begin(), costs.end());
    return costs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::LogCapture log;
    const Shape& shape = TheShape();
    // That Bind ran with the collector off; only the timed ones count.
    log.Clear();
    shape.bind.Print("Bind makes");
    shape.floor.Print("the floor makes");
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_Bind", "BM_RawFloor");
    const PairedResult& p = Paired();
    if (p.floor < std::numeric_limits<double>::infinity()) {
        std::printf("paired, fastest: Bind %.3f ms / floor %.3f ms = %.2f\n", p.ours * 1e3, p.floor * 1e3,
                    p.ours / p.floor);
    }
    const auto costs = LoggedCosts(log);
    if (!costs.empty()) {
        std::printf("\"%.*s{0}\" as Bind logged it, over %zu binds: fastest %.3f ms, median %.3f ms\n",
                    static_cast<int>(kCostLine.size()), kCostLine.data(), costs.size(), costs.front() * 1e3,
                    costs[costs.size() / 2] * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
