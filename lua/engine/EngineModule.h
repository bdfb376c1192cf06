#pragma once

#include <span>

#include "lua/Registration.h"

namespace lua {

// Base types every state holds before a registry runs (System, System.Collections,
// System.Collections.Generic, OrbitEngine) and the global `typeof`.
void RegisterBaseTypes(LuaState& state);

// The registry lines of the OrbitEngine module, its sub-modules and the System module, in order.
// The lines the system supplies (`OrbitEngine.UI.HollowOutMask`, `System.Action_NotiData`,
// `System.Action_PlayerMoveController_...`) have no wrapper here.
std::span<const Registration> EngineRegistrations();

// Registers those lines on their own (the system's lines left out), for states without the system.
void BindEngineModule(LuaState& state);

}  // namespace lua
