#pragma once
// Registration routines of the dialogue stages', the UI model displays' and the UI layout helpers'
// wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void DialogueMgr(lua::LuaState& L);
void DialogueAction(lua::LuaState& L);
void DStepInfo(lua::LuaState& L);
void DramaWordPlay(lua::LuaState& L);
void ShowUIModel(lua::LuaState& L);
void ShowCharacterModel(lua::LuaState& L);
void BeastieRotateController(lua::LuaState& L);
void AnimationCurveHelper(lua::LuaState& L);
void SmoothTranslateSortObj(lua::LuaState& L);
void NoDrawBlock(lua::LuaState& L);
}  // namespace bindings::wrap
