#pragma once
// Registration routines of the UI core's wrappers (global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void UITools(lua::LuaState& L);
void UI_FadeInOut_Manager(lua::LuaState& L);
void FloatType(lua::LuaState& L);
void UI_Waiting_Panel_Manager(lua::LuaState& L);
void UI_MessageInfo_Update(lua::LuaState& L);
void UIScreenAdapter(lua::LuaState& L);
void HighLightHelper(lua::LuaState& L);
void DropDownHelper(lua::LuaState& L);
void TutorialHelper(lua::LuaState& L);
void ElementSide(lua::LuaState& L);
void TutorialLookAt(lua::LuaState& L);
void TutorialNav(lua::LuaState& L);
void UI_MaskScreenSwitch_Update(lua::LuaState& L);
// Registered in OrbitEngine.UI, among the engine's UI classes.
void OrbitEngine_UI_HollowOutMask(lua::LuaState& L);
}  // namespace bindings::wrap
