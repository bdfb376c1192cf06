#pragma once

#include "lua/LuaState.h"

namespace lua {

// Entries of the engine and System modules that the system's own bindings supply, called at their
// place in the order. A null entry is skipped.
struct EngineBindHooks {
    void (*hollowOutMask)(LuaState&) = nullptr;               // OrbitEngine.UI, 17th class
    void (*actionNotiData)(LuaState&) = nullptr;              // System.Action_NotiData
    void (*actionPlayerMoveController)(LuaState&) = nullptr;  // System.Action_PlayerMoveController_...
};

// Base types every state holds before the registry runs (System, System.Collections,
// System.Collections.Generic, OrbitEngine) and the global `typeof`. Opens and closes its modules.
void RegisterBaseTypes(LuaState& state);

// The OrbitEngine module and its sub-modules, in the registry's order. Needs the global scope open.
void BindEngineModule(LuaState& state, const EngineBindHooks& hooks = {});

// The System module: DateTime, the generic delegate constructors, List_int and List_string. Needs
// the global scope open.
void BindSystemModule(LuaState& state, const EngineBindHooks& hooks = {});

}  // namespace lua
