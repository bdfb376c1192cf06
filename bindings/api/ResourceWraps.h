#pragma once
// Registration routines of the resource facade's wrappers.
#include "lua/LuaState.h"

namespace bindings::wrap {
// Global scope.
void PoolRootType(lua::LuaState& L);
void SceneSchedulerNative(lua::LuaState& L);
// Module AppFramework.
void AppFramework_PanelManager(lua::LuaState& L);
void AppFramework_ResourceManager(lua::LuaState& L);
void AppFramework_DownloadManager(lua::LuaState& L);
}  // namespace bindings::wrap
