#pragma once
// Registration routines of the login flow's wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void LoginManager(lua::LuaState& L);
}  // namespace bindings::wrap
