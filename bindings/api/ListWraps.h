#pragma once
// Registration routines of the pooled lists' wrappers (global scope) and of the scroll view's
// delegate constructors, whose types are this wrapper's own (registered under the registry line's
// name, in the module named after the class).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UIWarpContent(lua::LuaState& L);
void UIGroupWarpContent(lua::LuaState& L);
void UIRingWrapContent(lua::LuaState& L);
// The variable-size list, the page tool, the scroll view with drag delegates and the isle companion.
void UIDiffSizeWarpContent(lua::LuaState& L);
void PageScrollTool(lua::LuaState& L);
void ReScrollRect(lua::LuaState& L);
// The scroll view's callbacks without and with the pointer event (four names each).
void ReScrollRect_Callback(lua::LuaState& L, const char* name);
void ReScrollRect_EventCallback(lua::LuaState& L, const char* name);
void UIIsleCtrl(lua::LuaState& L);
}  // namespace bindings::wrap
