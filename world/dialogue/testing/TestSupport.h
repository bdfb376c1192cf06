#pragma once
// The dialogue tests: "normal" configuration tables in the configuration bundle, a real Lua state
// with the bindings, and the dialogue manager reachable from Lua as the global "Mgr".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bindings/LuaBinder.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "host/LuaManager.h"
#include "lua/ObjectBox.h"
#include "ui/core/testing/TestSupport.h"
#include "world/dialogue/DialogueMgr.h"

namespace dialoguetest {

class DialogueFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::vector<engine::BundleBuilder::File> files;
        for (const auto& [name, text] : Tables()) files.push_back({name + ".json", resources::testing::Bytes(text), ""});
        if (!files.empty()) {
            Package({{"lua_config_normal.orbit3d", "", {}, files}});
            Init().LoadBundleAssetAsync("lua_config_normal.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
            Frames(3);
        }
        const auto scripts = dir_.path() / "scripts";
        std::filesystem::create_directories(scripts);
        base::WriteAllText(scripts / "Main.lua", "function Main() end");
        auto& services = AppFramework::CoreServices::Get();
        services.scriptFolder = scripts.string();
        services.binder = &LuaBinder::Bind;
        lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
        lua->InitStart();
        lua->DoString(Scripts());
        mgr = DialogueMgr::GetInst();
        lua::PushObject(lua->state()->L(), mgr);
        lua_setglobal(lua->state()->L(), "Mgr");
    }
    void TearDown() override {
        DialogueMgr::ResetForTests();
        if (auto* manager = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) manager->Close();
        UiFixture::TearDown();
    }
    std::string Eval(const std::string& expr) {
        lua_State* L = lua->state()->L();
        const int top = lua_gettop(L);
        lua->DoString("__result = tostring(" + expr + ")");
        lua_getglobal(L, "__result");
        std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_settop(L, top);
        return out;
    }
    // The "normal" tables (name, column-major JSON) and the scripts run once the state is up.
    virtual std::vector<std::pair<std::string, std::string>> Tables() const { return {}; }
    virtual std::string Scripts() const { return ""; }

    AppFramework::LuaManager* lua = nullptr;
    DialogueMgr* mgr = nullptr;
};

}  // namespace dialoguetest
