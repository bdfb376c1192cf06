#pragma once
// Registration routines of the pooled lists' wrappers (global scope) and of their delegate
// constructors (each in the module named after its class).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UIWarpContent(lua::LuaState& L);
void UIWarpContent_Delegates(lua::LuaState& L);
void UIGroupWarpContent(lua::LuaState& L);
void UIGroupWarpContent_Delegates(lua::LuaState& L);
void UIRingWrapContent(lua::LuaState& L);
void UIRingWrapContent_Delegates(lua::LuaState& L);
// The variable-size list, the page tool, the scroll view with drag delegates and the isle companion.
void UIDiffSizeWarpContent(lua::LuaState& L);
void UIDiffSizeWarpContent_Delegates(lua::LuaState& L);
void PageScrollTool(lua::LuaState& L);
void ReScrollRect(lua::LuaState& L);
void ReScrollRect_Delegates(lua::LuaState& L);
void UIIsleCtrl(lua::LuaState& L);
}  // namespace bindings::wrap
