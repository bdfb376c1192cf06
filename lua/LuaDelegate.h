#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "lua/Delegate.h"
#include "lua/Wrap.h"

namespace lua {

// The bridge object a delegate made from Lua calls: the function and, for the self form, the table
// passed first. Shared by every equal delegate while any of them lives.
struct LuaDelegateTarget {
    LuaFunction fn;
    LuaTable self;
};

// Per-state delegate cache and the factory switch: constructors work only after Init.
class DelegateFactory {
public:
    static void Init(LuaState& state);
    static bool IsReady(lua_State* L);
    // Live bridge for (function, self table, form) or a new one recorded in the cache.
    static std::shared_ptr<LuaDelegateTarget> Bridge(lua_State* L, const LuaFunction& fn, const LuaTable& self,
                                                     bool withSelf);
};

[[noreturn]] void ThrowDelegateResult(const std::string& message);

namespace detail {

template <bool WithSelf, class R, class... A>
R InvokeLuaDelegate(void* target, A... args) {
    auto* bridge = static_cast<LuaDelegateTarget*>(target);
    lua_State* L = bridge->fn.PushForCall();
    int top = lua_gettop(L) - 1;
    if constexpr (WithSelf) bridge->self.Push(L);
    (Stack<Bare<A>>::Push(L, args), ...);
    constexpr int kArgs = static_cast<int>(sizeof...(A)) + (WithSelf ? 1 : 0);
    if constexpr (std::is_void_v<R>) {
        bridge->fn.PCall(kArgs, 0);
        lua_settop(L, top);
    } else {
        bridge->fn.PCall(kArgs, 1);
        try {
            R r = Stack<Bare<R>>::Read(L, lua_gettop(L));
            lua_settop(L, top);
            return r;
        } catch (const ArgError& e) {
            lua_settop(L, top);
            ThrowDelegateResult(e.what());
        }
    }
}

}  // namespace detail

template <class R, class... A>
Delegate<R(A...)> MakeLuaDelegate(lua_State* L, const LuaFunction& fn, const LuaTable& self, bool withSelf) {
    if (!fn) return Delegate<R(A...)>::NoOp();
    auto bridge = DelegateFactory::Bridge(L, fn, self, withSelf);
    if (withSelf) return Delegate<R(A...)>(bridge, &detail::InvokeLuaDelegate<true, R, A...>);
    return Delegate<R(A...)>(bridge, &detail::InvokeLuaDelegate<false, R, A...>);
}

void PushDelegateBox(lua_State* L, const ClassNode* node, std::shared_ptr<DelegateBase> d);
const DelegateBase* ToDelegate(lua_State* L, int idx, const ClassNode* node);

template <class R, class... A>
struct Stack<Delegate<R(A...)>> {
    using D = Delegate<R(A...)>;
    static void Push(lua_State* L, const D& d) {
        if (!d) {
            lua_pushnil(L);
            return;
        }
        PushDelegateBox(L, &NodeOf<D>(), std::make_shared<D>(d));
    }
    static D Read(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return D();
        if (const DelegateBase* d = ToDelegate(L, idx, &NodeOf<D>())) return *static_cast<const D*>(d);
        if (lua_isfunction(L, idx)) return MakeLuaDelegate<R, A...>(L, LuaFunction(L, idx), LuaTable(), false);
        ThrowTypeError(L, idx, NodeOf<D>().name.empty() ? std::string_view("delegate") : NodeOf<D>().name);
    }
    static bool Test(lua_State* L, int idx) {
        return lua_isnoneornil(L, idx) || lua_isfunction(L, idx) || ToDelegate(L, idx, &NodeOf<D>()) != nullptr;
    }
};

LuaTable ReadSelfTable(lua_State* L, int idx);
LuaFunction ReadCtorFunction(lua_State* L);

// A delegate constructor: (function or nil [, self table or nil]) -> delegate of type D.
template <class D>
struct DelegateCtor;
template <class R, class... A>
struct DelegateCtor<Delegate<R(A...)>> {
    static int Body(lua_State* L) {
        int n = lua_gettop(L);
        LuaFunction fn = ReadCtorFunction(L);
        Delegate<R(A...)> d;
        if (n == 1) {
            d = MakeLuaDelegate<R, A...>(L, fn, LuaTable(), false);
        } else {
            LuaTable self = ReadSelfTable(L, 2);
            d = MakeLuaDelegate<R, A...>(L, fn, self, true);
        }
        Stack<Delegate<R(A...)>>::Push(L, d);
        return 1;
    }
    static std::string Describe() {
        return "(" + ScriptTypeName<Delegate<R(A...)>>() + " [, self table]) -> " +
               detail::BoundName<Delegate<R(A...)>>("delegate");
    }
    static int Call(lua_State* L) {
        (void)kFiled;
        return Protected(L, Body);
    }
    static inline const bool kFiled = FileDescription(&Call, Calling::Static, &Describe);
};

// Several Lua names can stand for one delegate type (Action_int and an engine callback taking an
// int are the same signature). The generic constructors carry the type's own name and always name
// it; any other constructor names the type only while no one else has.
enum class DelegateNaming { IfUnnamed, Generic };

// Registers the constructor of D under `name` in the open table or module, naming the type too.
template <class D>
void RegDelegate(LuaState& state, const char* name, DelegateNaming naming = DelegateNaming::IfUnnamed) {
    if (naming == DelegateNaming::Generic || NodeOf<D>().name.empty()) NodeOf<D>().name = InternName(name);
    state.RegConstructor(name, &DelegateCtor<D>::Call);
}

template <class D>
void RegGenericDelegate(LuaState& state, const char* name) {
    RegDelegate<D>(state, name, DelegateNaming::Generic);
}

}  // namespace lua
