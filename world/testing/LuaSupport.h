#pragma once
// A real Lua state with the bindings for the world's tests: its scripts come from an empty content
// folder, and expressions are read back as text.
#include <filesystem>
#include <string>

#include "base/Files.h"
#include "bindings/LuaBinder.h"
#include "core/CoreServices.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "host/LuaManager.h"

namespace worldtest {

inline AppFramework::LuaManager* StartBoundLua(const std::filesystem::path& folder) {
    const auto scripts = folder / "scripts";
    std::filesystem::create_directories(scripts);
    base::WriteAllText(scripts / "Main.lua", "function Main() end");
    auto& services = AppFramework::CoreServices::Get();
    services.scriptFolder = scripts.string();
    services.binder = &LuaBinder::Bind;
    auto* lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
    lua->InitStart();
    return lua;
}

inline void CloseBoundLua() {
    if (auto* manager = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) manager->Close();
    // The registry outlives the test's engine objects: a stale entry would hand the next
    // test whatever object takes the manager's place.
    AppFacade::Instance().RemoveManager(ManagerName::Lua);
}

inline std::string EvalLua(AppFramework::LuaManager& lua, const std::string& expr) {
    lua_State* L = lua.state()->L();
    const int top = lua_gettop(L);
    lua.DoString("__result = tostring(" + expr + ")");
    lua_getglobal(L, "__result");
    std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_settop(L, top);
    return out;
}

}  // namespace worldtest
