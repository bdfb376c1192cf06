#pragma once
// Helpers shared by the wrappers of the application core's classes.
#include <functional>
#include <string>

#include "core/LuaValue.h"
#include "engine/core/Debug.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "lua/Wrap.h"

namespace bindings {

// Calls a Lua function; an error is logged, not thrown into native callers.
inline void CallLogged(const lua::LuaFunction& fn, const AppFramework::LuaArgs& args) {
    try {
        AppFramework::CallLuaFunction(fn, args);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Invokes a delegate a script handed over; an error is logged, not thrown into native callers.
template <class... A>
void InvokeLogged(const lua::Delegate<void(A...)>& d, A... args) {
    try {
        d(args...);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// The extra arguments of a variadic call (from `first` on) as values for a script call.
AppFramework::LuaArgs ArgsFrom(lua_State* L, int first);
// Pushes call results; none pushes nothing.
int PushResults(lua_State* L, const std::optional<std::vector<AppFramework::LuaValue>>& results);

}  // namespace bindings

// Registration routines, one per bound class, in the binder's order.
namespace bindings::wrap {
void LuaProfiler(lua::LuaState& L);
void LuaPlayer(lua::LuaState& L);
void LuaGuild(lua::LuaState& L);
void LuaActor(lua::LuaState& L);
void SoundType(lua::LuaState& L);
void KVProfiler(lua::LuaState& L);
void DelayLuaFun(lua::LuaState& L);
void OrbitBattleVersion(lua::LuaState& L);
void View(lua::LuaState& L);
void Base(lua::LuaState& L);
void Manager(lua::LuaState& L);
void GameModule(lua::LuaState& L);
void Util(lua::LuaState& L);
void AppConst(lua::LuaState& L);
void LuaHelper(lua::LuaState& L);
void LuaBehaviour(lua::LuaState& L);
void GameManager(lua::LuaState& L);
void LuaManager(lua::LuaState& L);
void ThreadManager(lua::LuaState& L);
// System.Action_NotiData, the thread manager's notification callback (a line of the System module).
void System_Action_NotiData(lua::LuaState& L, const char* name);
}  // namespace bindings::wrap
