// The logo screen: the saved settings, the splash wait, and the road from the first scene through
// the update screen's connect and version steps to the "GameManager" object.
#include "launch/LogoManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/LanguageMgr.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "launch/testing/TestSupport.h"
#include "platform/DeviceTool.h"
#include "resources/PanelManager.h"

namespace {

using launchtest::LaunchTest;

// The resource-update object's component as the update subsystem will run it: on its start, the
// update screen's connect and version steps.
class UpdateScreenStandIn : public engine::Behaviour {
public:
    void Start() override {
        StartCoroutine(RunStandInUpdateScreen([] { engine::GameObject::Create("GameManager"); }));
    }
};

class LogoTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        base::CreateDirectories(package() / "Resources" / "UIPrefab");
        base::WriteAllText(package() / "Resources" / "UIPrefab" / "UI_Logo_Panel.prefab.json",
                           R"({"name": "UI_Logo_Panel", "transform": {"type": "RectTransform"}})");
        Splash(1.0f);
    }
    // The package's splash time, for a first start.
    void Splash(float seconds) {
        base::WriteAllText(package() / "PkgCustomCfg.json", nlohmann::json{{"urls", server_.BaseUrl()}, {"splashShowTime", seconds}}.dump());
        PackageCustomSystem::PackageCustomCfgMgr::ResetForTest();
        LogoManager::s_IsFirstStart = true;
    }
    // The first scene, as its document sets it: the logo manager and the resource-update object
    // it holds, switched off.
    LogoManager* Scene() {
        LogoManager::RegisterComponent();
        engine::ComponentRegistry::Register<UpdateScreenStandIn>("UpdateScreenStandIn");
        engine::GameObject* launcher = engine::ObjectDocument::Instantiate(std::string_view(R"({
            "name": "Launcher", "components": [{"type": "LogoManager", "m_ResourceUpdate": {"ref": 2}}],
            "children": [{"name": "ResourceUpdate", "id": 2, "active": false,
                          "components": [{"type": "UpdateScreenStandIn"}]}]})"), nullptr);
        update = launcher->transform()->Find("ResourceUpdate")->gameObject();
        return launcher->GetComponent<LogoManager>();
    }
    engine::GameObject* update = nullptr;
};

TEST_F(LogoTest, TheFirstSceneShowsTheLogoForTheSplashTimeThenTheLaunchRunsToTheGameManager) {
    ServeStandardFiles();
    module().finishAtOnce = true;
    Scene();
    Frame();
    EXPECT_NE(AppFramework::PanelManager::OpenPanel("UIPrefab/UI_Logo_Panel"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "===> LogoManager start PlayerPrefsX GameSetting False"));
    EXPECT_FALSE(log_.Contains(engine::LogType::Log, "ResolutionScale:")) << "no settings: no level applied";
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_FALSE(update->activeSelf()) << "still within the one-second splash";
    EXPECT_TRUE(server_.Log().empty());
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("GameManager") != nullptr; }));
    std::vector<std::string> paths;
    for (const auto& r : server_.Log()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/cfg/package.json", "/cfg/package_config.json", "/cfg/group.json",
                                                 "/cfg/g1/server_list.json", "/cfg/g1/notice.json", "/cfg/g1/debug.json"}));
    EXPECT_EQ(module().calls.front(), "ChangeUIState 1");
    EXPECT_TRUE(std::find(module().calls.begin(), module().calls.end(), "ChangeUIState 4") != module().calls.end());
    EXPECT_EQ(module().url, server_.BaseUrl() + "g1/assets") << "the package customisation's file server";
    EXPECT_FALSE(LogoManager::s_IsFirstStart);

    // The first scene again: no logo, the resource-update object on during the start itself.
    AppFramework::PanelManager::Clear();
    LogoManager* again = Scene();
    again->Start();
    EXPECT_TRUE(update->activeSelf());
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("UIPrefab/UI_Logo_Panel"), nullptr);
}

TEST_F(LogoTest, SavedSettingsApplyTheirLevelAndLanguage) {
    struct Case {
        std::optional<std::string> stored;  // the settings text, stored as a JSON string
        int level;                          // -1: nothing applied
        const char* language;
    } cases[] = {
        {std::string(R"({"GraphicLevel": 1, "LanguageType": "English"})"), 1, "English"},
        {std::string(R"({"LanguageType": "English"})"), 2, "English"},
        {std::string(R"({"GraphicLevel": "high"})"), 2, nullptr},
        {std::string(R"({"GraphicLevel": 2.6})"), 3, nullptr},
        {std::string(R"({"GraphicLevel": 0.5})"), 0, nullptr},
        {std::string(R"({"GraphicLevel": 1e20})"), 2, nullptr},
        {std::string(R"([1, 2])"), -1, nullptr},
        {std::string("not json"), -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.stored);
        PlayerPrefsX::Set("GameSetting", *c.stored);
        LogoManager::s_IsFirstStart = false;
        engine::LogCapture log;
        Scene()->Start();
        if (c.level < 0) {
            EXPECT_FALSE(log.Contains(engine::LogType::Log, "ResolutionScale:"));
        } else {
            // The level's row of the resolution table, counted down from the top row.
            EXPECT_TRUE(log.Contains(engine::LogType::Log, "ResolutionScale:" + std::to_string(DeviceTool::MaxResolutionLv - c.level)));
            EXPECT_TRUE(log.Contains(engine::LogType::Log, "===> LogoManager start lv: " + std::to_string(c.level)));
        }
        if (c.language) {
            EXPECT_EQ(LanguageMgr::Instance().LanguageName(), c.language);
        }
    }
}

TEST_F(LogoTest, ASplashOfZeroWaitsAFrameAndDestroyingTheSceneAbandonsTheWait) {
    Splash(0.0f);
    LogoManager* logo = Scene();
    Frame();
    EXPECT_FALSE(update->activeSelf()) << "not during the start";
    Frame();
    Frame();
    EXPECT_TRUE(update->activeSelf()) << "on a later frame";

    Splash(2.0f);
    AppFramework::PanelManager::Clear();
    logo = Scene();
    Frame();
    engine::Object::DestroyImmediate(logo);  // the component goes; the object it held stays
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_FALSE(update->activeSelf()) << "the abandoned wait switches nothing on";
}

}  // namespace
