#pragma once
// Registration routines of the synced state's wrappers: the role controller, daily flags and the
// chat-history cache.
#include "lua/LuaState.h"

namespace bindings::wrap {
void RoleController(lua::LuaState& L);
void DailyFlag(lua::LuaState& L);
void FriendChatTools(lua::LuaState& L);
}  // namespace bindings::wrap
