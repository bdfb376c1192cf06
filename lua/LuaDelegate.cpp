/*
 * Turns Lua functions into targets that C++ delegates can call, and carries delegates over the Lua
 * stack as boxed userdata. The constructors and Stack::Read both reach Bridge, which gives equal
 * requests (function, self table, form) one shared target through a per-state map of weak
 * pointers. Init has to run on a state first, since Bridge throws without the registry flag it
 * sets.
 */
#include "lua/LuaDelegate.h"

#include <new>

namespace lua {

namespace {

char kReadyKey;

struct CacheKey {
    int fn;
    int self;
    bool withSelf;
    bool operator<(const CacheKey& o) const {
        return std::tie(fn, self, withSelf) < std::tie(o.fn, o.self, o.withSelf);
    }
};

// One cache per state, kept beside the state's other per-state data.
std::map<lua_State*, std::map<CacheKey, std::weak_ptr<LuaDelegateTarget>>>& Caches() {
    static std::map<lua_State*, std::map<CacheKey, std::weak_ptr<LuaDelegateTarget>>> caches;
    return caches;
}

// A coroutine has its own lua_State, so keying the cache by the main one lets a delegate made
// inside a coroutine match one made outside.
lua_State* MainThread(lua_State* L) {
    LuaState* state = LuaState::From(L);
    return state ? state->L() : L;
}

}  // namespace

void DelegateFactory::Init(LuaState& state) {
    lua_State* L = state.L();
    lua_pushlightuserdata(L, &kReadyKey);
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // A new state can be given the address of a closed one, so entries left under it are dropped.
    Caches()[L].clear();
}

bool DelegateFactory::IsReady(lua_State* L) {
    lua_pushlightuserdata(L, &kReadyKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool ready = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return ready;
}

std::shared_ptr<LuaDelegateTarget> DelegateFactory::Bridge(lua_State* L, const LuaFunction& fn, const LuaTable& self,
                                                           bool withSelf) {
    if (!IsReady(L)) throw std::runtime_error("the delegate factory has not been initialised");
    auto& cache = Caches()[MainThread(L)];
    // A missing self table counts as reference 0; the plain form has its own entries.
    CacheKey key{fn.Reference(), withSelf ? (self ? self.Reference() : 0) : -1, withSelf};
    auto it = cache.find(key);
    if (it != cache.end()) {
        // A live bridge holds its function, so the id in the key cannot have passed to another
        // value meanwhile. The State check rejects a bridge whose own state has closed.
        if (auto live = it->second.lock(); live && live->fn.State() == fn.State()) return live;
        cache.erase(it);
    }
    auto bridge = std::make_shared<LuaDelegateTarget>(LuaDelegateTarget{fn, withSelf ? self : LuaTable()});
    cache[key] = bridge;
    return bridge;
}

void ForgetDelegateCache(lua_State* L) { Caches().erase(L); }

void ThrowDelegateResult(const std::string& message) { throw LuaException(message); }

void PushDelegateBox(lua_State* L, const ClassNode* node, std::shared_ptr<DelegateBase> d) {
    // Userdata memory is raw, so the Box is constructed in place; its owner field then keeps the
    // delegate alive.
    auto* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->kind = BoxKind::Delegate;
    box->node = node;
    box->ptr = d.get();
    box->owner = std::move(d);
    if (LuaState* state = LuaState::From(L)) state->PushOrCreateClassTable(L, node);
    else lua_pushnil(L);
    lua_setmetatable(L, -2);
}

const DelegateBase* ToDelegate(lua_State* L, int idx, const ClassNode* node) {
    Box* box = ToBox(L, idx);
    // The node must match exactly, because Stack::Read downcasts the result to that node's
    // delegate type.
    if (box == nullptr || box->kind != BoxKind::Delegate || box->node != node) return nullptr;
    return static_cast<const DelegateBase*>(box->ptr);
}

LuaFunction ReadCtorFunction(lua_State* L) {
    if (lua_isnil(L, 1)) return {};
    if (!lua_isfunction(L, 1)) ThrowTypeError(L, 1, "function");
    return LuaFunction(L, 1);
}

LuaTable ReadSelfTable(lua_State* L, int idx) { return ReadTableRef(L, idx); }

}  // namespace lua
