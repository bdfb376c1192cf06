#pragma once
// Registration routines of the camera classes, in the binder's order.
#include "lua/LuaState.h"

namespace bindings::wrap {
void CameraModule(lua::LuaState& L);
void CameraPreview(lua::LuaState& L);
void HeadLookCameraConfigObj(lua::LuaState& L);
void HeadLookCameraConfig(lua::LuaState& L);
void RTCameraCtrl(lua::LuaState& L);
void MapCameraCtrl(lua::LuaState& L);
void LerpMoveCamera(lua::LuaState& L);
}  // namespace bindings::wrap
