#pragma once

// Shared by the engine wrappers: short registration helpers, and the table of component types
// that lets scripts name a type (class table, `typeof` result or registered name) when they add or
// look up components.

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace lua::engine_wrap {

// Variable with a getter and an optional setter (member pointers or lambdas).
// Names, where given, are the reference's (LuaState::RegFunction, RegVar).
template <auto G, auto S = nullptr>
void Var(LuaState& state, const char* name, ArgNames callbackArgs = {}) {
    if constexpr (std::is_null_pointer_v<decltype(S)>) {
        state.RegVar(name, &Getter<G>::Call, nullptr, callbackArgs);
    } else {
        state.RegVar(name, &Getter<G>::Call, &Setter<S>::Call, callbackArgs);
    }
}

template <auto F>
void Fn(LuaState& state, const char* name, ArgNames argNames = {}) {
    state.RegFunction(name, &Method<F>::Call, argNames);
}

template <auto F>
void StaticFn(LuaState& state, const char* name, ArgNames argNames = {}) {
    state.RegFunction(name, &Static<F>::Call, argNames);
}

// Typed access to one component class, reached from the class table scripts pass.
struct ComponentOps {
    engine::Component* (*add)(engine::GameObject*) = nullptr;  // null for abstract types
    engine::Component* (*get)(const engine::GameObject*) = nullptr;
    std::vector<engine::Component*> (*getAll)(const engine::GameObject*) = nullptr;
    engine::Component* (*inChildren)(const engine::GameObject*, bool) = nullptr;
    std::vector<engine::Component*> (*allInChildren)(const engine::GameObject*, bool) = nullptr;
    engine::Component* (*inParent)(const engine::GameObject*, bool) = nullptr;
};

template <class T>
std::vector<engine::Component*> Widen(const std::vector<T*>& v) {
    return std::vector<engine::Component*>(v.begin(), v.end());
}

template <class T>
const ComponentOps& OpsOf() {
    static const ComponentOps ops = [] {
        ComponentOps o;
        // The bases and the transform are never added on their own.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<T, engine::Component> && !std::is_same_v<T, engine::Behaviour> &&
                      !std::is_same_v<T, engine::Transform>) {
            o.add = [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<T>(); };
        }
        o.get = [](const engine::GameObject* go) -> engine::Component* { return go->GetComponent<T>(); };
        o.getAll = [](const engine::GameObject* go) { return Widen(go->GetComponents<T>()); };
        o.inChildren = [](const engine::GameObject* go, bool inactive) -> engine::Component* {
            return go->GetComponentInChildren<T>(inactive);
        };
        o.allInChildren = [](const engine::GameObject* go, bool inactive) {
            return Widen(go->GetComponentsInChildren<T>(inactive));
        };
        o.inParent = [](const engine::GameObject* go, bool inactive) -> engine::Component* {
            return go->GetComponentInParent<T>(inactive);
        };
        return o;
    }();
    return ops;
}

// Records the class table of the class being registered as naming a component type. Called
// inside its BeginClass/EndClass.
void RegisterComponentType(LuaState& state, const ClassNode* node, const ComponentOps& ops);

template <class T>
void RegisterComponentType(LuaState& state) {
    RegisterComponentType(state, &NodeOf<T>(), OpsOf<T>());
}

// What `typeof(classTable)` returns: the `System.Type` of a bound class.
struct ScriptType {
    std::string name;      // short Lua name
    std::string fullName;  // dotted Lua name
    LuaTable classTable;
};

// A type argument as scripts give it: a class table, a `System.Type` object or a type name.
struct TypeArg {
    const ComponentOps* ops = nullptr;  // set for bound component classes
    std::string name;                   // the registered type name or the given name
};
TypeArg ReadTypeArg(lua_State* L, int idx);

// SendMessage and BroadcastMessage of GameObject and Component: (name) or (name, argument).
template <class T>
void RegisterMessages(LuaState& state) {
    state.RegFunction("SendMessage",
                      Overloads<Method<[](T& t, std::string_view m) { t.SendMessage(m); }>,
                                Method<[](T& t, std::string_view m, std::any arg) { t.SendMessage(m, arg); }>>::Call);
    state.RegFunction(
        "BroadcastMessage",
        Overloads<Method<[](T& t, std::string_view m) { t.BroadcastMessage(m); }>,
                  Method<[](T& t, std::string_view m, std::any arg) { t.BroadcastMessage(m, arg); }>>::Call);
}

// Begins the class of a component type: class table, base link and the type table entry.
template <class T, class Base>
void BeginComponent(LuaState& state, const char* name) {
    BeginClass<T, Base>(state, name);
    RegisterComponentType<T>(state);
}

}  // namespace lua::engine_wrap
