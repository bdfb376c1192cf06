#pragma once
// Registration routines of the joysticks, the long press and the drag object of ui/input/: the
// long press at global scope, the drag object in uTools, the joysticks in Joyna.
#include "lua/LuaState.h"

namespace bindings::wrap {
void LongPressEventTrigger(lua::LuaState& L);
void uTools_MyDragObject(lua::LuaState& L);
void Joyna_CustomJoystick(lua::LuaState& L);
void Joyna_SimpleJoystick(lua::LuaState& L);
}  // namespace bindings::wrap
