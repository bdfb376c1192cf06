#pragma once
// Registration routines of the scroll view with drag delegates, its pager and isle companions and
// the variable-size list (global scope; the *_Delegates routines run inside the module named after
// their class).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UIDiffSizeWarpContent(lua::LuaState& L);
void PageScrollTool(lua::LuaState& L);
void ReScrollRect(lua::LuaState& L);
void UIIsleCtrl(lua::LuaState& L);
void UIDiffSizeWarpContent_Delegates(lua::LuaState& L);
void ReScrollRect_Delegates(lua::LuaState& L);
}  // namespace bindings::wrap
