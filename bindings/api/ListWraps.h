#pragma once
// Registration routines of the pooled lists' wrappers (global scope) and of their delegate
// constructors (each in the module named after its class).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UIWarpContent(lua::LuaState& L);
void UIWarpContent_Delegates(lua::LuaState& L);
void UIRingWrapContent(lua::LuaState& L);
void UIRingWrapContent_Delegates(lua::LuaState& L);
}  // namespace bindings::wrap
