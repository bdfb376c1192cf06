#pragma once
// Registration routines of the device services' wrappers (all at global scope).
#include "lua/LuaState.h"

namespace bindings::wrap {
void SDKPushMgr(lua::LuaState& L);
void DeviceTool(lua::LuaState& L);
void DeviceLevel(lua::LuaState& L);
}  // namespace bindings::wrap
