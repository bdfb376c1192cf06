/*
 * Checks LuaHelper's static calls: config texts, byte buffers handed to Lua functions, and lookups
 * of scene objects. The tests set up launch data, scripts or lookup hooks through the fixture,
 * then read the effect back through LuaHelper, the Lua state or the log.
 */
#include "host/LuaHelper.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "host/testing/TestSupport.h"
#include "engine/core/GameObject.h"

using namespace AppFramework;

namespace {

class LuaHelperTest : public coretest::LuaHostTest {};

TEST_F(LuaHelperTest, ServerConfigurationTexts) {
    // With no config folder set, the answer is empty text plus an exception entry in the log, not
    // a throw.
    EXPECT_EQ(LuaHelper::GetServerDebugFileContent(), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "启动文件未加载，当前可能是测试环境。"));
    launch().configFolder = (temp / "config").string() + "/";
    launch().groupName = "g1";
    base::CreateDirectories(temp / "config" / "g1");
    base::WriteAllText(temp / "config" / "g1" / "debug.json", "{\"gm_view_flag\":1}");
    EXPECT_EQ(LuaHelper::GetServerDebugFileContent(), "{\"gm_view_flag\":1}");
    // Just debug.json was written to the group's folder, so the package config comes back empty.
    EXPECT_EQ(LuaHelper::GetServerPackageConfigContent(), "");
}

TEST_F(LuaHelperTest, ServicesAndLogLines) {
    DebugLog::SetEnableState(true);
    LuaHelper::SetReconnectSilentModel(true);
    EXPECT_TRUE(login().silent);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "设置重连静默模式True"));
    lua->InitStart();
    lua->DoString("got = nil function Take(b) got = b end");
    // The zero byte in the middle shows that the buffer travels by length: read as a C string it
    // would stop after "hi" and make #got 2, not 4.
    std::vector<std::uint8_t> bytes = {'h', 'i', 0, '!'};
    LuaHelper::OnCallLuaFunc(bytes, Function("Take"));
    // An empty function reference must not raise; the two calls together leave two warnings.
    LuaHelper::OnCallLuaFunc(bytes, lua::LuaFunction());
    EXPECT_EQ(Eval("#got"), "4");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "OnCallLuaFunc length:>>4"));
    EXPECT_EQ(LuaHelper::GetServerNameByID(9), "Error");
    EXPECT_EQ(LuaHelper::GetPlatformFlag(), 2);
    EXPECT_EQ(LuaHelper::GetSystemLanguageName(), "English");
    EXPECT_EQ(LuaHelper::GetMe(), LuaHelper::GetMe());
}

TEST_F(LuaHelperTest, SceneSingletonsComeFromTheirSubsystemsByName) {
    using Getter = engine::Object* (*)();
    struct C {
        const char* name;
        Getter get;
    };
    const C cases[] = {{"GameTownSceneControl", &LuaHelper::GetGameTownSceneControl},
                       {"GameTownShaderControl", &LuaHelper::GetGameTownShaderControl},
                       {"HomeSceneControl", &LuaHelper::GetHomeSceneControl},
                       {"GuildSceneControl", &LuaHelper::GetGuildSceneControl},
                       {"DialogueMgr", &LuaHelper::GetDialogueMgr}};
    for (const C& c : cases) EXPECT_EQ(c.get(), nullptr) << c.name << " before its subsystem provides it";
    // std::less<> lets find take the string_view directly, and find, unlike operator[], adds no
    // null entry for an unknown name.
    std::map<std::string, engine::Object*, std::less<>> provided;
    for (const C& c : cases) provided[c.name] = engine::GameObject::Create(c.name);
    services().singleton = [&](std::string_view name) -> engine::Object* {
        auto it = provided.find(name);
        return it == provided.end() ? nullptr : it->second;
    };
    for (const C& c : cases) EXPECT_EQ(c.get(), provided[c.name]) << c.name;

    // The model displays are plain objects, found through their own hook.
    EXPECT_EQ(LuaHelper::GetShowUIModel(), nullptr);
    IScriptObject uiModel, characterModel;
    services().scriptSingleton = [&](std::string_view name) -> IScriptObject* {
        return name == "ShowUIModel" ? &uiModel : name == "ShowCharacterModel" ? &characterModel : nullptr;
    };
    EXPECT_EQ(LuaHelper::GetShowUIModel(), &uiModel);
    EXPECT_EQ(LuaHelper::GetShowCharacterModel(), &characterModel);
}

}  // namespace
