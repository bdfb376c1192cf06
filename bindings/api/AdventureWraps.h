#pragma once
// Registration routines of the adventure and map scenes' wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void AdventureLevelCtrl(lua::LuaState& L);
void NodeRange(lua::LuaState& L);
void AdventureMapCtrl(lua::LuaState& L);
void DungeonMapPect(lua::LuaState& L);
void AdvChallengeCtrl(lua::LuaState& L);
void GenericMapSceneCtrl(lua::LuaState& L);
void IsleOfConquestSceneControl(lua::LuaState& L);
}  // namespace bindings::wrap
