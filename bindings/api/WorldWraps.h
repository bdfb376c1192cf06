#pragma once
// Registration routines of the world's wrappers (global scope), and the movement controller's
// callback constructor of the System module.
#include "lua/LuaState.h"

namespace bindings::wrap {
void SceneDollBase(lua::LuaState& L);
void SceneCharCtrl(lua::LuaState& L);
void PlayerMoveController(lua::LuaState& L);
void BubbleInfo(lua::LuaState& L);
void GameTownSceneControl(lua::LuaState& L);
void GameHomeSceneControl(lua::LuaState& L);
void GameGuildSceneControl(lua::LuaState& L);
// System.Action_PlayerMoveController_OrbitEngine_Vector3_OrbitEngine_GameObject.
void System_Action_PlayerMoveController(lua::LuaState& L, const char* name);
}  // namespace bindings::wrap
