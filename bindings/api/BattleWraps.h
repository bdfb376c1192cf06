/*
 * Declares the routines that make native types known to Lua, all with the same signature so that
 * they can be run one after another on a single LuaState. A routine opens its class or
 * enumeration, adds the members and closes it again. The routines carry the names of the global
 * types they bind, so definitions in this namespace write ::AudioManager or ::RootType for the
 * type.
 */
#pragma once
// Registration routines of the timeline, battle presentation, effect and audio classes, in the
// binder's order.
#include "lua/LuaState.h"

namespace bindings::wrap {
void TestBattle(lua::LuaState& L);
void OrbitBattleEngine(lua::LuaState& L);
void OrbitBattleFormation(lua::LuaState& L);
void OrbitActorCtrl(lua::LuaState& L);
void HpBarFollow3DGameObject(lua::LuaState& L);
void BattleCountDown(lua::LuaState& L);
void TextHPValueCtrl(lua::LuaState& L);
void HPBarFollow(lua::LuaState& L);
void RootType(lua::LuaState& L);
void AnimType(lua::LuaState& L);
void GameTownShaderControl(lua::LuaState& L);
void OrbitCmtTimeLineCtrl(lua::LuaState& L);
void EffectPlayer(lua::LuaState& L);
void SortingLayerController(lua::LuaState& L);
void AudioManager(lua::LuaState& L);
void AnimationCtrl(lua::LuaState& L);
void PlayTimeLineMode(lua::LuaState& L);
void CameraAnimMode(lua::LuaState& L);
void BlurShotManager(lua::LuaState& L);
void ShadowProjector(lua::LuaState& L);
void MaterialTool(lua::LuaState& L);
void MaterialHolder(lua::LuaState& L);
void VoiceType(lua::LuaState& L);
void DynamicResolution(lua::LuaState& L);
}  // namespace bindings::wrap
