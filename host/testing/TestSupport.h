#pragma once
// A content folder of scripts and a registered Lua manager for the script host's tests.
#include <string>
#include <vector>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "host/LuaManager.h"
#include "core/ManagerName.h"

namespace coretest {

class LuaHostTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        base::CreateDirectories(content());
        services().scriptFolder = content().string();
        root = engine::GameObject::Create("GameManager");
        lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
        Script("Main.lua", "function Main() print('Main ran') end");
    }
    // The state closes before the process ends, as the client's quit does, so the leak check sees
    // whether closing hands back everything the state and its native modules took.
    void TearDown() override {
        if (auto* manager = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) manager->Close();
    }
    std::filesystem::path content() const { return temp / "content"; }
    void Script(const std::string& name, const std::string& text) {
        auto path = content() / name;
        base::CreateDirectories(path.parent_path());
        base::WriteAllText(path, text);
    }
    // Names from `names` that the Lua table `table` lacks, space-separated.
    std::string Missing(const std::string& table, const std::vector<std::string>& names) {
        std::string list;
        for (const auto& n : names) list += "'" + n + "',";
        return Eval("(function() local t, out = " + table + ", {} for _, n in ipairs({" + list +
                    "}) do if t[n] == nil then out[#out + 1] = n end end return table.concat(out, ' ') end)()");
    }
    // Names a class table lacks: functions are its raw fields, variables sit in its getter or setter list.
    std::string Absent(const std::string& table, const std::string& names) {
        return Eval("(function() local t, out = " + table + ", {} for _, n in ipairs({" + names +
                    "}) do local g, s = rawget(t, '.get'), rawget(t, '.set') if rawget(t, n) == nil and "
                    "not (g and g[n]) and not (s and s[n]) then out[#out + 1] = n end end "
                    "return table.concat(out, ' ') end)()");
    }
    // Runs a chunk in the live state and returns its result as text.
    std::string Eval(const std::string& expr) {
        lua_State* L = lua->state()->L();
        int top = lua_gettop(L);
        lua->DoString("__result = tostring(" + expr + ")");
        lua_getglobal(L, "__result");
        std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_settop(L, top);
        return out;
    }
    // A reference to a global function of the live state.
    lua::LuaFunction Function(const std::string& name) {
        lua_State* L = lua->state()->L();
        lua_getglobal(L, name.c_str());
        lua::LuaFunction fn(L, -1);
        lua_pop(L, 1);
        return fn;
    }
    lua::LuaTable Table(const std::string& name) {
        lua_State* L = lua->state()->L();
        lua_getglobal(L, name.c_str());
        lua::LuaTable t(L, -1);
        lua_pop(L, 1);
        return t;
    }
    std::size_t Printed(const std::string& text) {
        std::size_t n = 0;
        for (const auto& m : log.Messages(engine::LogType::Log)) n += m == text;
        return n;
    }

    engine::GameObject* root = nullptr;
    AppFramework::LuaManager* lua = nullptr;
};

}  // namespace coretest
