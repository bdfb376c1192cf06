#pragma once
// Registration routines of the carousels' and the snapping layout's wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void ScrollViewLayout(lua::LuaState& L);
void EnhancedScrollView(lua::LuaState& L);
void EnhancedScrollView2D(lua::LuaState& L);
void SlideType(lua::LuaState& L);
}  // namespace bindings::wrap
