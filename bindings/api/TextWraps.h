#pragma once
// Registration routines of the text components' wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void TextPic(lua::LuaState& L);
void CaretPosRecorder(lua::LuaState& L);
void Gradient(lua::LuaState& L);
void ShrinkText(lua::LuaState& L);
void EmojiText(lua::LuaState& L);
void UICharLimit(lua::LuaState& L);
void UIImageText(lua::LuaState& L);
}  // namespace bindings::wrap
