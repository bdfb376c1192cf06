#include "lua/ObjectBox.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "lua/Delegate.h"
#include "lua/LuaState.h"
#include "lua/Stack.h"

namespace lua {

namespace {

char kCacheKey, kIndexKey, kNewIndexKey, kEqKey, kGcKey, kToStringKey;

// Guards the base walks against a class table linked into a cycle.
constexpr int kMaxDepth = 64;

void PushShared(lua_State* L, char* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void PushClassTableOf(lua_State* L, const ClassNode* node) {
    LuaState* state = LuaState::From(L);
    if (state != nullptr) {
        state->PushOrCreateClassTable(L, node);
        return;
    }
    lua_pushnil(L);
}

bool HasClassTable(lua_State* L, const ClassNode* node) {
    lua_pushlightuserdata(L, const_cast<ClassNode*>(node));
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool has = lua_istable(L, -1);
    lua_pop(L, 1);
    return has;
}

// Raw reads only: class tables are their own metatables, so a plain read of a missing key would
// recurse into Index.
void RawField(lua_State* L, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, -2);
}
void RawFieldAt(lua_State* L, int idx, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, idx);
}

bool DerivesFrom(const ClassNode* n, const ClassNode* want) {
    for (; n != nullptr; n = n->base) {
        if (n == want) return true;
    }
    return false;
}

[[noreturn]] void RaiseNilIndex(lua_State* L, int keyIdx) {
    const char* key = lua_tostring(L, keyIdx);
    luaL_where(L, 1);
    lua_pushfstring(L, "attempt to index %s on a nil value", key ? key : "?");
    lua_concat(L, 2);
    lua_error(L);
    std::abort();
}

// Marks in `seen` every key of the table at the top not marked yet; those keys also go to `into`
// (when non-zero) and, with the table at `owner` as their value, to `src` (when non-zero).
void TakeUnseen(lua_State* L, int seen, int into, int src, int owner) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pushvalue(L, -2);
        lua_rawget(L, seen);
        bool known = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!known) {
            lua_pushvalue(L, -2);
            lua_pushboolean(L, 1);
            lua_rawset(L, seen);
            if (into != 0) {
                lua_pushvalue(L, -2);
                lua_pushvalue(L, -2);
                lua_rawset(L, into);
            }
            if (src != 0) {
                lua_pushvalue(L, -2);
                lua_pushvalue(L, owner);
                lua_rawset(L, src);
            }
        }
        lua_pop(L, 1);
    }
}

void SetRaw(lua_State* L, int t, const char* key, int value) {
    lua_pushstring(L, key);
    lua_pushvalue(L, value);
    lua_rawset(L, t);
}

// The flat tables FlattenClass keeps in a class table.
constexpr const char* kFlatSlots[] = {".gets", ".inh", ".src", ".sets"};

// Adds to the table at `into` each function of the table at the top whose key it lacks.
void TakeNewFunctions(lua_State* L, int into) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_isfunction(L, -1)) {
            lua_pushvalue(L, -2);
            lua_rawget(L, into);
            const bool known = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (!known) {
                lua_pushvalue(L, -2);
                lua_pushvalue(L, -2);
                lua_rawset(L, into);
            }
        }
        lua_pop(L, 1);
    }
}

// Resolves, in the order of the full walk (each level's own fields, then its getters, then the
// base), every member the class table at `t` reaches: ".gets" holds the getters (its own
// included), ".inh" the inherited fields and ".src" the table each of those came from, so the
// lookup can tell a field a script replaced since. ".sets" holds the setter a write finds for each
// key: the first function under that key in the ".set" tables, own level first.
void FlattenClass(lua_State* L, int t) {
    t = AbsIndex(L, t);
    int gets = lua_gettop(L) + 1, inh = gets + 1, src = gets + 2, seen = gets + 3, sets = gets + 4;
    for (int i = 0; i < 5; ++i) lua_newtable(L);
    // The bases' own flat tables are not members.
    for (const char* slot : kFlatSlots) {
        lua_pushstring(L, slot);
        lua_pushboolean(L, 1);
        lua_rawset(L, seen);
    }
    lua_pushvalue(L, t);
    for (int depth = 0; depth < kMaxDepth && lua_istable(L, -1); ++depth) {
        int level = lua_gettop(L);
        bool own = lua_rawequal(L, level, t) != 0;
        TakeUnseen(L, seen, own ? 0 : inh, own ? 0 : src, level);
        RawField(L, ".get");
        if (lua_istable(L, -1)) TakeUnseen(L, seen, gets, 0, 0);
        lua_pop(L, 1);
        RawField(L, ".set");
        if (lua_istable(L, -1)) TakeNewFunctions(L, sets);
        lua_pop(L, 1);
        RawField(L, ".base");
        lua_remove(L, -2);
    }
    SetRaw(L, t, ".gets", gets);
    SetRaw(L, t, ".inh", inh);
    SetRaw(L, t, ".src", src);
    SetRaw(L, t, ".sets", sets);
    lua_settop(L, gets - 1);
}

// Calls `fn(classIdx)` once for the class table at `idx` and once for each class below it, found
// through the ".derived" sets the registration keeps.
template <class Fn>
void ForEachDerived(lua_State* L, int idx, Fn&& fn) {
    idx = AbsIndex(L, idx);
    lua_newtable(L);
    int visited = lua_gettop(L);
    lua_newtable(L);
    int work = visited + 1;
    int pending = 1;
    lua_pushvalue(L, idx);
    lua_rawseti(L, work, 1);
    while (pending > 0) {
        lua_rawgeti(L, work, pending);
        lua_pushnil(L);
        lua_rawseti(L, work, pending--);
        int c = lua_gettop(L);
        lua_pushvalue(L, c);
        lua_rawget(L, visited);
        bool skip = !lua_isnil(L, -1) || !lua_istable(L, c);
        lua_pop(L, 1);
        if (!skip) {
            lua_pushvalue(L, c);
            lua_pushboolean(L, 1);
            lua_rawset(L, visited);
            fn(c);
            RawFieldAt(L, c, ".derived");
            if (lua_istable(L, -1)) {
                lua_pushnil(L);
                while (lua_next(L, -2) != 0) {
                    lua_pop(L, 1);
                    lua_pushvalue(L, -1);
                    lua_rawseti(L, work, ++pending);
                }
            }
            lua_pop(L, 1);
        }
        lua_settop(L, c - 1);
    }
    lua_settop(L, visited - 1);
}

// Tables made by the registration (not script tables that merely use a class as metatable).
bool IsClassTable(lua_State* L, int idx) {
    RawFieldAt(L, idx, ".get");
    RawFieldAt(L, idx, ".set");
    bool is = lua_istable(L, -1) && lua_istable(L, -2);
    lua_pop(L, 2);
    return is;
}

// Drops the flat tables of the class table at `idx` and of every class below it; the next lookup
// that misses them re-resolves (see IndexWalk), so a burst of registrations resolves only once.
void DropFlats(lua_State* L, int idx) {
    ForEachDerived(L, idx, [L](int c) {
        for (const char* slot : kFlatSlots) {
            lua_pushstring(L, slot);
            lua_pushnil(L);
            lua_rawset(L, c);
        }
    });
}

// Class tables chain through ".base"; variables live in ".get"/".set". This full walk answers what
// the flat tables (see FlattenClass) do not hold; it is C so that a miss does not abort the trace
// the JIT is recording (a loop inside the lookup would).
// Class tables hold their metamethods as fields, so a script can call one directly with any
// arguments: each checks what it was given before touching it.
void CheckSelf(lua_State* L, const char* method) {
    int t = lua_type(L, 1);
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
        luaL_error(L, "bad argument #1 to '%s' (table or object expected, got %s)", method, luaL_typename(L, 1));
    }
}

// Pops the value on top and says whether it is a table holding the key at index 2 (a member's
// getter or setter list asked about the name being read or written).
bool PopListHoldsKey(lua_State* L) {
    bool holds = false;
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        holds = !lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return holds;
}

int IndexWalk(lua_State* L) {
    CheckSelf(L, "__index");
    lua_settop(L, 2);
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        if (!lua_getmetatable(L, 1)) return 0;
    } else {
        lua_pushvalue(L, 1);
    }
    int t = lua_gettop(L);
    RawFieldAt(L, t, ".gets");
    bool flat = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!flat && lua_istable(L, t) && IsClassTable(L, t)) FlattenClass(L, t);
    bool writeOnly = false;
    for (int depth = 0; depth < kMaxDepth && lua_istable(L, -1); ++depth) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
        RawField(L, ".get");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_toboolean(L, -1)) {
                lua_pushvalue(L, 1);
                lua_call(L, 1, 1);
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawField(L, ".set");
        if (PopListHoldsKey(L)) writeOnly = true;
        RawField(L, ".base");
        lua_remove(L, -2);
    }
    // A variable with only a setter: reading it fails, as writing a read-only one does, rather than
    // passing nil off as its value.
    if (writeOnly) {
        lua_pushvalue(L, 2);
        const char* key = lua_tostring(L, -1);
        return luaL_error(L, "property '%s' is write-only", key ? key : "?");
    }
    return 0;
}

// The walk's field names are the closure's upvalues, so a write interns no strings.
enum NewIndexUpvalue { kSetName = 1, kGetName, kBaseName };

void UpvalueField(lua_State* L, int name) {
    lua_pushvalue(L, lua_upvalueindex(name));
    lua_rawget(L, -2);
}

}  // namespace

// ToBox without its type test (the caller made it), the box read in place where it can be.
bool IsDeadObjectBox(lua_State* L, int idx) {
    bool known = false;
    auto* box = static_cast<Box*>(UserdataOfSize(L, idx, sizeof(Box), known));
    if (!known) box = lua_objlen(L, idx) == sizeof(Box) ? static_cast<Box*>(lua_touserdata(L, idx)) : nullptr;
    return box != nullptr && box->magic == Box::kMagic && box->kind == BoxKind::Object && box->Live() == nullptr;
}

namespace {

// The full walk of a write, reached from the shared __newindex when its flat setters do not answer.
int NewIndex(lua_State* L) {
    // One type test serves both the check and the box test; a wrong self raises CheckSelf's error.
    const int selfType = lua_type(L, 1);
    if (selfType != LUA_TTABLE && selfType != LUA_TUSERDATA) CheckSelf(L, "__newindex");
    lua_settop(L, 3);
    bool isBox = selfType == LUA_TUSERDATA;
    if (isBox) {
        if (IsDeadObjectBox(L, 1)) RaiseNilIndex(L, 2);
        if (!lua_getmetatable(L, 1)) return luaL_error(L, "cannot set field of this value");
        // The next write to this class finds its setter in the flat table.
        RawFieldAt(L, 4, ".sets");
        const bool flat = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!flat && lua_istable(L, 4) && IsClassTable(L, 4)) FlattenClass(L, 4);
    } else {
        lua_pushvalue(L, 1);
    }
    bool readOnly = false;
    while (lua_istable(L, -1)) {
        UpvalueField(L, kSetName);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 3);
                lua_call(L, 2, 0);
                return 0;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        UpvalueField(L, kGetName);
        if (PopListHoldsKey(L)) readOnly = true;
        UpvalueField(L, kBaseName);
        lua_remove(L, -2);
    }
    if (!readOnly && !isBox) {
        // Scripts may add their own fields to class and module tables.
        lua_settop(L, 3);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_rawset(L, 1);
        // The new field may hide what classes below this one resolved through it.
        if (IsClassTable(L, 1)) DropFlats(L, 1);
        return 0;
    }
    // Text of a copy: converting the key in place would change what a caller sees.
    lua_pushvalue(L, 2);
    const char* key = lua_tostring(L, -1);
    if (readOnly) return luaL_error(L, "property '%s' is read-only", key ? key : "?");
    return luaL_error(L, "field or property '%s' does not exist", key ? key : "?");
}

const void* LiveIdentity(const Box* b) { return b->Live() ? b->identity : nullptr; }

int Eq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    bool eq;
    if (a == nullptr || b == nullptr) {
        eq = lua_rawequal(L, 1, 2) != 0;
    } else if (a->kind == BoxKind::Object && b->kind == BoxKind::Object) {
        // Engine equality: a destroyed object equals another destroyed one (both are none).
        eq = LiveIdentity(a) == LiveIdentity(b);
    } else if (a->kind == BoxKind::Enum && b->kind == BoxKind::Enum) {
        eq = a->node == b->node && a->enumValue == b->enumValue;
    } else if (a->kind == BoxKind::Delegate && b->kind == BoxKind::Delegate) {
        eq = *static_cast<DelegateBase*>(a->ptr) == *static_cast<DelegateBase*>(b->ptr);
    } else {
        eq = false;
    }
    lua_pushboolean(L, eq);
    return 1;
}

int Gc(lua_State* L) {
    if (Box* box = ToBox(L, 1)) {
        box->~Box();
        // A script may call __gc itself: the box then reads as no box at all, and the collector's
        // own call later finds nothing left to destroy.
        box->magic = 0;
    }
    return 0;
}

int ToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (box == nullptr) {
        lua_pushstring(L, luaL_typename(L, 1));
        return 1;
    }
    const std::string cls(box->node->name);
    switch (box->kind) {
        case BoxKind::Enum: {
            lua_getmetatable(L, 1);
            RawField(L, ".names");
            lua_pushnumber(L, static_cast<lua_Number>(box->enumValue));
            lua_rawget(L, -2);
            if (lua_isstring(L, -1)) return 1;
            lua_pushfstring(L, "%d", static_cast<int>(box->enumValue));
            return 1;
        }
        case BoxKind::Delegate:
            lua_pushfstring(L, "%s: %p", cls.c_str(), box->ptr);
            return 1;
        case BoxKind::Object:
            break;
    }
    if (box->Live() == nullptr) {
        lua_pushstring(L, "null");
    } else if (box->isEngine) {
        std::string text = box->engine.get()->name() + " (" + cls + ")";
        lua_pushlstring(L, text.data(), text.size());
    } else {
        lua_pushstring(L, cls.c_str());
    }
    return 1;
}

void PushObjectCache(lua_State* L) {
    LuaState* state = LuaState::From(L);
    int ref = state != nullptr ? state->core()->objectCacheRef : LUA_NOREF;
    if (ref != LUA_NOREF) lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    else PushShared(L, &kCacheKey);
}

std::mutex& RuntimeMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::type_index, const ClassNode*>& RuntimeTypes() {
    static std::unordered_map<std::type_index, const ClassNode*> map;
    return map;
}
std::atomic<std::uint64_t>& RuntimeGeneration() {
    static std::atomic<std::uint64_t> generation{0};
    return generation;
}

}  // namespace

std::string_view InternName(std::string_view text) {
    // Node-based, so a text once added never moves.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    std::lock_guard lock(mutex);
    auto it = names.find(text);
    if (it == names.end()) it = names.emplace(text).first;
    return *it;
}

std::int64_t ReadIntegerNumber(lua_State* L, int idx) {
    double d = std::trunc(lua_tonumber(L, idx));
    // NaN fails both tests; 2^63 itself is one past the largest int64.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
        throw ArgError(idx, "number has no integer representation");
    }
    return static_cast<std::int64_t>(d);
}

Box* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, idx));
    return box->magic == Box::kMagic ? box : nullptr;
}

std::string TypeNameAt(lua_State* L, int idx) {
    if (Box* box = ToBox(L, idx)) return std::string(box->node->name);
    return luaL_typename(L, idx);
}

void ThrowTypeError(lua_State* L, int idx, std::string_view expected) {
    throw ArgError(idx, std::string(expected) + " expected, got " + TypeNameAt(L, idx));
}

void RememberRuntimeType(const std::type_info& type, const ClassNode* node) {
    std::lock_guard lock(RuntimeMutex());
    RuntimeTypes()[std::type_index(type)] = node;
    RuntimeGeneration().fetch_add(1, std::memory_order_acq_rel);
}

const ClassNode* FindRuntimeNode(const std::type_info& type) {
    // Every polymorphic push asks this: each thread keeps what it found, keyed by the type_info's
    // address (cheap to hash; a second address for the same type only costs a shared lookup), and
    // drops it all when a registration changes the shared map.
    struct Seen {
        std::uint64_t generation = ~std::uint64_t{0};
        std::unordered_map<const std::type_info*, const ClassNode*> nodes;
    };
    thread_local Seen seen;
    std::uint64_t generation = RuntimeGeneration().load(std::memory_order_acquire);
    if (seen.generation != generation) {
        seen.nodes.clear();
        seen.generation = generation;
    }
    if (auto it = seen.nodes.find(&type); it != seen.nodes.end()) return it->second;
    const ClassNode* node = nullptr;
    {
        std::lock_guard lock(RuntimeMutex());
        auto& map = RuntimeTypes();
        auto it = map.find(std::type_index(type));
        if (it != map.end()) node = it->second;
    }
    seen.nodes.emplace(&type, node);
    return node;
}

void PushBox(lua_State* L, const ClassNode* node, void* ptr, const void* identity,
             const engine::Object* engineObj, std::shared_ptr<void> owner) {
    PushObjectCache(L);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, -2);
    // The cache holds only boxes made below, so no type test: nil reads as null.
    if (auto* cached = static_cast<Box*>(lua_touserdata(L, -1))) {
        // A freed object's address may be reused: only a live box of a compatible class is reused.
        if (cached->Live() != nullptr && (cached->node == node || DerivesFrom(cached->node, node)) &&
            (engineObj == nullptr || cached->engine.get() == engineObj)) {
            if (owner && !cached->owner) cached->owner = std::move(owner);
            lua_replace(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    auto* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->node = node;
    box->ptr = ptr;
    box->identity = identity;
    box->owner = std::move(owner);
    if (engineObj != nullptr) {
        box->isEngine = true;
        box->engine = const_cast<engine::Object*>(engineObj);
    }
    PushClassTableOf(L, node);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void* ReadObjectPtr(lua_State* L, int idx, const ClassNode* want) {
    // This runs for every self, so no type test on the way to a box: only userdata give a pointer,
    // and a light one has no length.
    auto* box = static_cast<Box*>(lua_touserdata(L, idx));
    if (box == nullptr) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        ThrowTypeError(L, idx, want->name);
    }
    if (lua_objlen(L, idx) != sizeof(Box) || box->magic != Box::kMagic || box->kind != BoxKind::Object) {
        ThrowTypeError(L, idx, want->name);
    }
    void* p = box->Live();
    if (p == nullptr || box->node == want) return p;
    const ClassNode* n = box->node;
    while (n != nullptr && n != want) {
        if (n->toBase != nullptr) p = n->toBase(p);
        n = n->base;
    }
    if (n == nullptr) ThrowTypeError(L, idx, want->name);
    return p;
}

bool IsObjectOf(lua_State* L, int idx, const ClassNode* want) {
    if (lua_isnoneornil(L, idx)) return true;
    Box* box = ToBox(L, idx);
    return box != nullptr && box->kind == BoxKind::Object && DerivesFrom(box->node, want);
}

void PushEnum(lua_State* L, const ClassNode* node, std::int64_t value) {
    lua_pushlightuserdata(L, const_cast<ClassNode*>(node));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnumber(L, static_cast<lua_Number>(value));
        return;
    }
    RawField(L, ".values");
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        lua_replace(L, -3);
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    auto* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->kind = BoxKind::Enum;
    box->node = node;
    box->enumValue = value;
    lua_pushvalue(L, -3);
    lua_setmetatable(L, -2);
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_replace(L, -3);
    lua_pop(L, 1);
}

std::int64_t ReadEnum(lua_State* L, int idx, const ClassNode* node) {
    Box* box = ToBox(L, idx);
    if (box != nullptr && box->kind == BoxKind::Enum && box->node == node) return box->enumValue;
    if (lua_type(L, idx) == LUA_TNUMBER && !HasClassTable(L, node)) return ReadIntegerNumber(L, idx);
    ThrowTypeError(L, idx, node->name.empty() ? std::string_view("enum") : node->name);
}

bool IsEnumOf(lua_State* L, int idx, const ClassNode* node) {
    Box* box = ToBox(L, idx);
    if (box != nullptr) return box->kind == BoxKind::Enum && box->node == node;
    return lua_type(L, idx) == LUA_TNUMBER && !HasClassTable(L, node);
}

int IsNull(lua_State* L) {
    bool null = lua_isnoneornil(L, 1);
    if (Box* box = ToBox(L, 1)) null = box->kind == BoxKind::Object && box->Live() == nullptr;
    lua_pushboolean(L, null);
    return 1;
}

int RefObjectCache(lua_State* L) {
    PushShared(L, &kCacheKey);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void LinkDerived(lua_State* L, int derivedIdx, int baseIdx) {
    derivedIdx = AbsIndex(L, derivedIdx);
    baseIdx = AbsIndex(L, baseIdx);
    RawFieldAt(L, baseIdx, ".derived");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, ".derived");
        lua_pushvalue(L, -2);
        lua_rawset(L, baseIdx);
    }
    lua_pushvalue(L, derivedIdx);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void RefreshClassLookups(lua_State* L, int idx) { DropFlats(L, idx); }

bool CalledByNewIndex(lua_State* L) {
    lua_Debug ar;
    if (lua_getstack(L, 1, &ar) == 0 || lua_getinfo(L, "f", &ar) == 0) return false;
    PushShared(L, &kNewIndexKey);
    const bool called = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return called;
}

std::optional<std::string> DeadObjectWriteError(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA || !IsDeadObjectBox(L, 1)) return std::nullopt;
    // The key is the __newindex's second parameter; the script's line is one level further up.
    lua_Debug ar;
    if (lua_getstack(L, 1, &ar) == 0 || lua_getlocal(L, &ar, 2) == nullptr) return std::nullopt;
    const char* key = lua_tostring(L, -1);
    std::string message = key ? key : "?";
    lua_pop(L, 1);
    luaL_where(L, 2);
    message = std::string(lua_tostring(L, -1)) + "attempt to index " + message + " on a nil value";
    lua_pop(L, 1);
    return message;
}

void PushSharedIndex(lua_State* L) { PushShared(L, &kIndexKey); }
void PushSharedNewIndex(lua_State* L) { PushShared(L, &kNewIndexKey); }
void PushSharedEq(lua_State* L) { PushShared(L, &kEqKey); }
void PushSharedGc(lua_State* L) { PushShared(L, &kGcKey); }
void PushSharedToString(lua_State* L) { PushShared(L, &kToStringKey); }

void InstallObjectSupport(lua_State* L) {
    // Each function object is made once: Lua calls __eq only when both operands share the very
    // same metamethod, so every class table must hold this one value.
    const std::pair<char*, lua_CFunction> shared[] = {{&kEqKey, Eq}, {&kGcKey, Gc}, {&kToStringKey, ToString}};
    for (auto& [key, fn] : shared) {
        lua_pushlightuserdata(L, key);
        lua_pushcfunction(L, fn);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // A write is Lua too: an object's setter straight from the class's flat table (read with a
    // computed key, so the setter is called unnamed, as the walk calls it), anything else through
    // the full walk in C, as a tail call so its errors point at the script's line. The setter
    // called here takes on what the walk checks first (see CalledByNewIndex).
    static const char kLuaNewIndex[] =
        "local getmetatable, rawget, type, walk = getmetatable, rawget, type, ...\n"
        "return function(self, key, value)\n"
        "  if type(self) == 'userdata' then\n"
        "    local t = getmetatable(self)\n"
        "    if type(t) == 'table' then\n"
        "      local sets = rawget(t, '.sets')\n"
        "      if sets and sets[key] then\n"
        "        sets[key](self, value)\n"
        "        return\n"
        "      end\n"
        "    end\n"
        "  end\n"
        "  return walk(self, key, value)\n"
        "end\n";
    lua_pushlightuserdata(L, &kNewIndexKey);
    if (luaL_loadstring(L, kLuaNewIndex) != 0) lua_error(L);
    lua_pushstring(L, ".set");
    lua_pushstring(L, ".get");
    lua_pushstring(L, ".base");
    lua_pushcclosure(L, NewIndex, 3);
    lua_call(L, 1, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // The lookup itself is Lua so the JIT compiles it, and has no loop: a loop inside a metamethod
    // makes the JIT give up the trace of the calling loop. Own fields, then every getter, then
    // inherited fields still held by the table they came from; anything else takes the full walk.
    // A destroyed object is caught by the member it reaches (every wrapper reads its object).
    static const char kLuaIndex[] =
        "local getmetatable, rawget, type, walk = getmetatable, rawget, type, ...\n"
        "return function(self, key)\n"
        "  local t = self\n"
        "  if type(self) == 'userdata' then t = getmetatable(self) end\n"
        "  local v = rawget(t, key)\n"
        "  if v ~= nil then return v end\n"
        "  local gets = rawget(t, '.gets')\n"
        "  if gets then\n"
        "    local g = rawget(gets, key)\n"
        "    if g then return g(self) end\n"
        "    v = rawget(rawget(t, '.inh'), key)\n"
        "    if v ~= nil and rawget(rawget(rawget(t, '.src'), key), key) == v then return v end\n"
        "  end\n"
        "  return walk(self, key)\n"
        "end\n";
    lua_pushlightuserdata(L, &kIndexKey);
    if (luaL_loadstring(L, kLuaIndex) != 0) lua_error(L);
    lua_pushcfunction(L, IndexWalk);
    lua_call(L, 1, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &kCacheKey);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_register(L, "IsNull", IsNull);
}

}  // namespace lua
