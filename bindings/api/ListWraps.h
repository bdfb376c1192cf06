#pragma once
// Registration routines of the pooled lists' wrappers (global scope) and of their nested delegate
// types' constructors (registered under the registry line's name, in the module named after the class).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UIWarpContent(lua::LuaState& L);
void UIWarpContent_OnInitializeItem(lua::LuaState& L, const char* name);
void UIWarpContent_OnStopFun(lua::LuaState& L, const char* name);
void UIWarpContent_OnStartDragFun(lua::LuaState& L, const char* name);
void UIGroupWarpContent(lua::LuaState& L);
void UIGroupWarpContent_OnInitializeItem(lua::LuaState& L, const char* name);
void UIGroupWarpContent_OnStopFun(lua::LuaState& L, const char* name);
void UIGroupWarpContent_OnStartDragFun(lua::LuaState& L, const char* name);
void UIRingWrapContent(lua::LuaState& L);
void UIRingWrapContent_OnInitializeItem(lua::LuaState& L, const char* name);
// The variable-size list, the page tool, the scroll view with drag delegates and the isle companion.
void UIDiffSizeWarpContent(lua::LuaState& L);
void UIDiffSizeWarpContent_OnInitializeItem(lua::LuaState& L, const char* name);
void UIDiffSizeWarpContent_OnLoadHistoryItem(lua::LuaState& L, const char* name);
void PageScrollTool(lua::LuaState& L);
void ReScrollRect(lua::LuaState& L);
// The scroll view's callbacks without and with the pointer event (four names each).
void ReScrollRect_Callback(lua::LuaState& L, const char* name);
void ReScrollRect_EventCallback(lua::LuaState& L, const char* name);
void UIIsleCtrl(lua::LuaState& L);
}  // namespace bindings::wrap
