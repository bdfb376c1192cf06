#pragma once
// Registration routines of the launch configuration's wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void Client(lua::LuaState& L);
void DebugConfig(lua::LuaState& L);
void ClientConfig(lua::LuaState& L);
}  // namespace bindings::wrap
