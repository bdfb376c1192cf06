/*
 * Counts the C++ handles on Lua functions and tables. A reverse table in the registry maps a value
 * to its id, so a second handle on the same value reuses the id, and the refCounts in the shared
 * core tell when the last handle goes. Handles point to the core weakly, so they may outlive the
 * state and then behave as empty.
 */
#include "lua/LuaRef.h"

namespace lua {

namespace {
// value -> reference id, so the same function or table always maps to one id.
char kReverseKey;

void PushReverse(lua_State* L) {
    lua_pushlightuserdata(L, &kReverseKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, &kReverseKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
}  // namespace

LuaRef::LuaRef(lua_State* L, int idx) {
    LuaState* state = LuaState::From(L);
    if (state == nullptr) throw LuaException("reference outside a bridge state");
    // Made absolute because the pushes below would shift a relative index: with 3 values on the
    // stack, -1 becomes 3 - 1 + 1 = 3. LUA_REGISTRYINDEX and the pseudo-indices below it stay as
    // they are.
    idx = idx < 0 && idx > LUA_REGISTRYINDEX ? lua_gettop(L) + idx + 1 : idx;
    PushReverse(L);
    lua_pushvalue(L, idx);
    lua_rawget(L, -2);
    if (lua_isnumber(L, -1)) {
        ref_ = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 2);
    } else {
        lua_pop(L, 1);
        lua_pushvalue(L, idx);
        ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, idx);
        lua_pushinteger(L, ref_);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    core_ = state->core();
    ++state->core()->refCounts[ref_];
}

LuaRef::LuaRef(const LuaRef& o) : core_(o.core_), ref_(o.ref_) {
    // Copying a handle whose state has closed gives an empty handle and counts nothing.
    if (auto c = core_.lock(); c && c->L && ref_ != LUA_NOREF) ++c->refCounts[ref_];
    else ref_ = LUA_NOREF;
}

LuaRef::LuaRef(LuaRef&& o) noexcept : core_(std::move(o.core_)), ref_(o.ref_) { o.ref_ = LUA_NOREF; }

LuaRef& LuaRef::operator=(const LuaRef& o) {
    if (this != &o) {
        LuaRef copy(o);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& o) noexcept {
    if (this != &o) {
        Release();
        core_ = std::move(o.core_);
        ref_ = o.ref_;
        o.ref_ = LUA_NOREF;
    }
    return *this;
}

void LuaRef::Release() {
    if (ref_ == LUA_NOREF) return;
    auto c = core_.lock();
    if (c && c->L != nullptr) {
        auto it = c->refCounts.find(ref_);
        if (it != c->refCounts.end() && --it->second <= 0) {
            c->refCounts.erase(it);
            lua_State* L = c->L;
            // The value leaves the reverse table before its id is freed; otherwise the table would
            // go on naming an id that luaL_ref may give to another value.
            PushReverse(L);
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
            lua_pushnil(L);
            lua_rawset(L, -3);
            lua_pop(L, 1);
            luaL_unref(L, LUA_REGISTRYINDEX, ref_);
        }
    }
    ref_ = LUA_NOREF;
    core_.reset();
}

lua_State* LuaRef::State() const {
    auto c = core_.lock();
    return c ? c->L : nullptr;
}

int LuaRef::RefCount() const {
    auto c = core_.lock();
    if (!c || c->L == nullptr || ref_ == LUA_NOREF) return 0;
    auto it = c->refCounts.find(ref_);
    return it == c->refCounts.end() ? 0 : it->second;
}

void LuaRef::Push(lua_State* L) const {
    if (!IsValid()) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

// Returns the main lua_State, even for a function referenced from a coroutine, and the arguments
// must be pushed on that one.
lua_State* LuaFunction::PushForCall() const {
    lua_State* L = State();
    if (L == nullptr || Reference() == LUA_NOREF) throw LuaException("the Lua function has been disposed");
    Push(L);
    return L;
}

void LuaFunction::PCall(int nargs, int nresults) const {
    lua_State* L = State();
    if (L == nullptr) throw LuaException("the Lua function has been disposed");
    LuaState::From(L)->PCall(nargs, nresults);
}

void LuaTable::PushField(const char* key) const {
    lua_State* L = State();
    // The stack goes from table, to table and key, to table and value, and ends with the value
    // alone.
    Push(L);
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

}  // namespace lua
