#pragma once
// Wrappers of the gesture classes of ui/input/.
#include "lua/LuaState.h"

namespace bindings::wrap {
void GestureForLua(lua::LuaState& L);
}  // namespace bindings::wrap
