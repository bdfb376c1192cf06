#pragma once
// The dialogue tests: "normal" configuration tables in the configuration bundle, a real Lua state
// with the bindings, and the dialogue manager reachable from Lua as the global "Mgr".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lua/ObjectBox.h"
#include "ui/core/testing/TestSupport.h"
#include "world/dialogue/DialogueMgr.h"
#include "world/testing/LuaSupport.h"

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
        lua = worldtest::StartBoundLua(dir_.path());
        lua->DoString(Scripts());
        mgr = DialogueMgr::GetInst();
        lua::PushObject(lua->state()->L(), mgr);
        lua_setglobal(lua->state()->L(), "Mgr");
    }
    void TearDown() override {
        DialogueMgr::ResetForTests();
        worldtest::CloseBoundLua();
        UiFixture::TearDown();
    }
    std::string Eval(const std::string& expr) { return worldtest::EvalLua(*lua, expr); }
    // The "normal" tables (name, column-major JSON) and the scripts run once the state is up.
    virtual std::vector<std::pair<std::string, std::string>> Tables() const { return {}; }
    virtual std::string Scripts() const { return ""; }

    AppFramework::LuaManager* lua = nullptr;
    DialogueMgr* mgr = nullptr;
};

}  // namespace dialoguetest
