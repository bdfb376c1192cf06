#pragma once
// Registration routines of the UI core's wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UITools(lua::LuaState& L);
void UI_FadeInOut_Manager(lua::LuaState& L);
void UI_MessageInfo_Update(lua::LuaState& L);
}  // namespace bindings::wrap
