#include "lua/ObjectBox.h"

#include <cmath>
#include <mutex>
#include <new>
#include <unordered_map>

#include "lua/Delegate.h"
#include "lua/LuaState.h"

namespace lua {

namespace {

char kCacheKey, kIndexKey, kNewIndexKey, kEqKey, kGcKey, kToStringKey;

void PushShared(lua_State* L, char* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void PushClassTableOf(lua_State* L, const ClassNode* node) {
    LuaState* state = LuaState::From(L);
    if (state != nullptr) {
        state->PushOrCreateClassTable(node);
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

// Class tables chain through ".base"; variables live in ".get"/".set".
int Index(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        Box* box = ToBox(L, 1);
        if (box != nullptr && box->kind == BoxKind::Object && box->Live() == nullptr) RaiseNilIndex(L, 2);
        if (!lua_getmetatable(L, 1)) return 0;
    } else {
        lua_pushvalue(L, 1);
    }
    while (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
        RawField(L, ".get");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_call(L, 1, 1);
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawField(L, ".base");
        lua_remove(L, -2);
    }
    return 0;
}

int NewIndex(lua_State* L) {
    bool isBox = lua_type(L, 1) == LUA_TUSERDATA;
    if (isBox) {
        Box* box = ToBox(L, 1);
        if (box != nullptr && box->kind == BoxKind::Object && box->Live() == nullptr) RaiseNilIndex(L, 2);
        if (!lua_getmetatable(L, 1)) return luaL_error(L, "cannot set field of this value");
    } else {
        lua_pushvalue(L, 1);
    }
    bool readOnly = false;
    while (lua_istable(L, -1)) {
        RawField(L, ".set");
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
        RawField(L, ".get");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            readOnly = readOnly || !lua_isnil(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawField(L, ".base");
        lua_remove(L, -2);
    }
    const char* key = lua_tostring(L, 2);
    if (readOnly) return luaL_error(L, "property '%s' is read-only", key ? key : "?");
    if (!isBox) {
        // Scripts may add their own fields to class and module tables.
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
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
    if (Box* box = ToBox(L, 1)) box->~Box();
    return 0;
}

int ToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (box == nullptr) {
        lua_pushstring(L, luaL_typename(L, 1));
        return 1;
    }
    const std::string& cls = box->node->name;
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

std::mutex& RuntimeMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::type_index, const ClassNode*>& RuntimeTypes() {
    static std::unordered_map<std::type_index, const ClassNode*> map;
    return map;
}

}  // namespace

Box* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, idx));
    return box->magic == Box::kMagic ? box : nullptr;
}

std::string TypeNameAt(lua_State* L, int idx) {
    if (Box* box = ToBox(L, idx)) return box->node->name;
    return luaL_typename(L, idx);
}

void ThrowTypeError(lua_State* L, int idx, const std::string& expected) {
    throw ArgError(idx, expected + " expected, got " + TypeNameAt(L, idx));
}

void RememberRuntimeType(const std::type_info& type, const ClassNode* node) {
    std::lock_guard lock(RuntimeMutex());
    RuntimeTypes()[std::type_index(type)] = node;
}

const ClassNode* FindRuntimeNode(const std::type_info& type) {
    std::lock_guard lock(RuntimeMutex());
    auto& map = RuntimeTypes();
    auto it = map.find(std::type_index(type));
    return it == map.end() ? nullptr : it->second;
}

void PushBox(lua_State* L, const ClassNode* node, void* ptr, const void* identity,
             const engine::Object* engineObj, std::shared_ptr<void> owner) {
    PushShared(L, &kCacheKey);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, -2);
    if (Box* cached = ToBox(L, -1)) {
        // A freed object's address may be reused: only a live box of a compatible class is reused.
        if (cached->Live() != nullptr && DerivesFrom(cached->node, node) &&
            (engineObj == nullptr || cached->engine.get() == engineObj)) {
            if (owner && !cached->owner) cached->owner = std::move(owner);
            lua_remove(L, -2);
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
    int t = lua_type(L, idx);
    if (t == LUA_TNIL || t == LUA_TNONE) return nullptr;
    Box* box = ToBox(L, idx);
    if (box == nullptr || box->kind != BoxKind::Object) ThrowTypeError(L, idx, want->name);
    void* p = box->Live();
    if (p == nullptr) return nullptr;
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
    if (lua_type(L, idx) == LUA_TNUMBER && !HasClassTable(L, node)) {
        return static_cast<std::int64_t>(std::trunc(lua_tonumber(L, idx)));
    }
    ThrowTypeError(L, idx, node->name.empty() ? "enum" : node->name);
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

void PushSharedIndex(lua_State* L) { PushShared(L, &kIndexKey); }
void PushSharedNewIndex(lua_State* L) { PushShared(L, &kNewIndexKey); }
void PushSharedEq(lua_State* L) { PushShared(L, &kEqKey); }
void PushSharedGc(lua_State* L) { PushShared(L, &kGcKey); }
void PushSharedToString(lua_State* L) { PushShared(L, &kToStringKey); }

void InstallObjectSupport(lua_State* L) {
    // Each function object is made once: Lua calls __eq only when both operands share the very
    // same metamethod, so every class table must hold this one value.
    const std::pair<char*, lua_CFunction> shared[] = {
        {&kIndexKey, Index}, {&kNewIndexKey, NewIndex}, {&kEqKey, Eq}, {&kGcKey, Gc}, {&kToStringKey, ToString}};
    for (auto& [key, fn] : shared) {
        lua_pushlightuserdata(L, key);
        lua_pushcfunction(L, fn);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // The lookup itself is Lua so the JIT compiles it; a destroyed object is caught by the member
    // it reaches (every wrapper reads its object).
    static const char kLuaIndex[] =
        "local getmetatable, rawget, type = getmetatable, rawget, type\n"
        "return function(self, key)\n"
        "  local t = type(self) == 'userdata' and getmetatable(self) or self\n"
        "  while t do\n"
        "    local v = rawget(t, key)\n"
        "    if v ~= nil then return v end\n"
        "    local g = rawget(rawget(t, '.get'), key)\n"
        "    if g then return g(self) end\n"
        "    t = rawget(t, '.base')\n"
        "  end\n"
        "end\n";
    lua_pushlightuserdata(L, &kIndexKey);
    if (luaL_loadstring(L, kLuaIndex) != 0) lua_error(L);
    lua_call(L, 0, 1);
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
