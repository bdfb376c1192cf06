#include "apps/composition/ClientComposition.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "platform/testing/TestSupport.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "update/BundleLoadManager.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "host/GameManager.h"
#include "login/LoginManager.h"
#include "sdk/device/SDKManager.h"
#include "resources/ResourceManager.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineModule.h"
#include "world/cameras/CameraModule.h"
#include "ui/core/UiHooks.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/DollControl.h"
#include "world/scenes/GameGuildSceneControl.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/GameTownSceneControl.h"
#include "host/LuaHelper.h"
#include "core/ScriptHost.h"
#include "update/ResourceUpdateModule.h"
#include "ui/input/gestures/GesmoGestureHub.h"

namespace {

TEST(DemoContent, RunsHeadlessThroughTheDevelopmentRoad) {
    platformtest::Phone phone;
    base::testing::TempDir data("orbit-demo");
    // As the runner does with --content: the content folder is the package (its Resources/ too).
    engine::Application::ConfigurePaths(std::string(ORBIT_SOURCE_DIR) + "/demo/content", data.path().string());
    engine::LogCapture log;
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    // Every subsystem's install step has put its components into the registry.
    for (const char* type : {"LanguageText", "CountDownTimer", "GameBase.PoolCtrl", "uTools.uTweenAlpha", "SoundID", "LogoManager", "Gesmo"})
        EXPECT_NE(engine::ComponentRegistry::Find(type), nullptr) << type;
    EXPECT_NE(dynamic_cast<GesmoGestureHub*>(AppFramework::InputManager::Hub()), nullptr) << "the real gesture hub";
    ASSERT_EQ(ClientComposition::Start(), "");
    coretest::Frames(150);
    for (const char* line : {"[Demo] Main: the script host is up", "[Demo] Game.OnInitOK", "[Demo] DemoPanel.Awake",
                             "[Demo] DemoPanel.Start", "[Demo] one second of game time has passed",
                             "[Demo] timer point 30 reached (scaled false)", "[Demo] EventManager: events ready",
                             "[Demo] word filter: no ***** here, name DemoPlayer valid true",
                             "[Demo] scene group 1 is on screen; town square shown",
                             "[Demo] sound 1 playing true"}) {
        EXPECT_TRUE(log.Contains(engine::LogType::Log, line)) << line;
    }
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "the demo ships what the start-up reads";
    // Without bundles every table reader reads the content folder, the facade's as the word
    // filter's.
    const std::string table = base::ReadAllText(std::string(ORBIT_SOURCE_DIR) + "/demo/content/Config/normal/PushChannel.json");
    using AppFramework::ResourceManager;
    const auto bytes = ResourceManager::LoadMultiVersionConfigBytes("normal/PushChannel");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), table);
    EXPECT_EQ(ResourceManager::LoadMultiVersionConfig("normal/PushChannel"), table);
    EXPECT_EQ(ResourceManager::LoadConfig("normal/PushChannel"), table);
    EXPECT_TRUE(ResourceManager::LoadConfigBytes("normal/PushChannel").has_value());
    EXPECT_FALSE(ResourceManager::LoadMultiVersionConfigBytes("normal/NoSuchTable").has_value());
    // The system log file of this run.
    EXPECT_TRUE(base::FileExists(data / "log" / "SysLog.log"));
    // The quit tears the scene down and closes the state, which hands back all it took (the
    // sanitized build's leak check sees it).
    ClientComposition::Shutdown();
}

}  // namespace

namespace {

// Builds the demo content into bundles and a package under `dir` and points the paths at them,
// as the runner's --package does.
void UseDemoPackage(const base::testing::TempDir& dir, bool scrambled) {
    orbit_bundle::PackageOptions o;
    o.content = std::string(ORBIT_SOURCE_DIR) + "/demo/content";
    o.out = dir.path() / "server";
    o.package = dir.path() / "package";
    if (scrambled) {
        o.xorKey = 0x5A;  // the package copy scrambled and renamed, as a shipped package may be
        o.nameMapKey = "demo";
    }
    orbit_bundle::BuildPackage(o);
    engine::Application::ConfigurePaths(o.package->string(), (dir.path() / "user").string());
}

TEST(DemoContent, RunsHeadlessThroughTheBundleRoad) {
    platformtest::Phone phone;
    base::testing::TempDir dir("orbit-demo-bundles");
    UseDemoPackage(dir, /*scrambled=*/true);
    engine::LogCapture log;
    ClientComposition::Compose("");
    ASSERT_EQ(ClientComposition::Start(), "");
    coretest::Frames(150);
    for (const char* line : {"[BundleLoad]Initialize finish.", "[Demo] Main: the script host is up",
                             "[Demo] EventManager: events ready",
                             "[Demo] word filter: no ***** here, name DemoPlayer valid true",
                             // the scene groups: the package's scene, then a scene bundle's, a
                             // panel from the bundles, and back
                             "[Demo] scene group 1 is on screen; town square shown",
                             "[Demo] scene group 2 is on screen; town square hidden", "[Demo] field gate found",
                             "[Demo] panel UI_Demo_Panel opened for SceneDemo", "[Demo] UI_Demo_Panel.OnDestroy",
                             "[Demo] sound 1 playing true"}) {
        EXPECT_TRUE(log.Contains(engine::LogType::Log, line)) << line;
    }
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "the package holds every bundle the start-up reads";
    EXPECT_NE(AppFacade::Instance().GetManager<BundleLoadManager>(ManagerName::BundleManager), nullptr);
    ClientComposition::Shutdown();
}

}  // namespace

namespace {

// The game manager's fourth-slot module is the timeline module: timelines advance on scaled game
// time, so a time scale of 0 holds them, and the pooled components hold with the battle's pause.
TEST(DemoContent, TimelinesRunOnTheGameManagersScaledSteps) {
    platformtest::Phone phone;
    base::testing::TempDir data("orbit-demo-timeline");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    ASSERT_EQ(ClientComposition::Start(), "");
    auto* gm = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
    ASSERT_NE(dynamic_cast<TimelineModule*>(gm->GetGameModule("TimelineModule")), nullptr);

    // Outside the scenes: the demo's first scene change may still put its loading scene up (the
    // waiting overlay's bundle loading), and unloading that scene would take the cutscene along.
    engine::GameObject* cutscene = engine::GameObject::Create("Cutscene");
    engine::Object::DontDestroyOnLoad(cutscene);
    auto* timeline = cutscene->AddComponent<OrbitCmtTimeLineCtrl>();
    timeline->Length = 30;
    timeline->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([](engine::GameObject*) { return true; }));
    timeline->Initialize(nullptr, nullptr, PlayTimeLineMode::DEFAULT_MODE, false, CameraAnimMode::PLAY);
    timeline->Play();
    struct Row {
        float timeScale;
        int frames;  // of 1/60 s
        int expectedFrame;
    };
    for (Row r : {Row{0.0f, 60, 0}, Row{1.0f, 30, 15}, Row{0.5f, 20, 20}}) {
        engine::Time::SetTimeScale(r.timeScale);
        coretest::Frames(r.frames);
        EXPECT_NEAR(timeline->GetCurrentFrame(), r.expectedFrame, 1) << "time scale " << r.timeScale;
    }
    engine::Time::SetTimeScale(1.0f);
    coretest::Frames(40);
    EXPECT_FALSE(timeline->IsPlaying());

    auto* pooled = engine::GameObject::Create("Pooled")->AddComponent<GameBase::PoolCtrl>();
    int released = 0;
    pooled->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([&](engine::GameObject*) { return ++released > 0; }));
    pooled->Initialize(true);
    pooled->Release(0.5f);
    OrbitBattleEngine::Pause(true);
    coretest::Frames(60);
    EXPECT_EQ(released, 0) << "the battle's pause holds pooled releases";
    OrbitBattleEngine::Pause(false);
    coretest::Frames(60);
    EXPECT_EQ(released, 1);
    ClientComposition::Shutdown();
}

}  // namespace

namespace {

// The battle's templates from the demo's bundles: a timeline plays its frames on the game manager's
// steps and goes back to its pool, an effect plays on a position for its lifetime, and a
// template the bundles do not have gives none.
TEST(DemoContent, BattleTemplatesComeFromTheBundles) {
    platformtest::Phone phone;
    base::testing::TempDir dir("orbit-demo-battle");
    UseDemoPackage(dir, /*scrambled=*/false);
    engine::LogCapture log;
    ClientComposition::Compose("");
    ASSERT_EQ(ClientComposition::Start(), "");
    // As the scripts do before a battle: the templates' pools, loaded from their bundle.
    int pooled = 0;
    for (const char* name : {"Skill_Demo", "Fx_Demo"}) {
        AppFramework::ResourceManager::LoadPrefabAsyncAndCreatePool(
            name, [&](const AppFramework::LoadedObject& o) { pooled += std::holds_alternative<GameBase::GameObjectPool*>(o); },
            PoolRootType::SKILL);
    }
    for (int i = 0; i < 60 && pooled < 2; ++i) coretest::Frames(1);
    ASSERT_EQ(pooled, 2);

    int completions = 0;
    OrbitCmtTimeLineCtrl* timeline = OrbitBattleEngine::PlayTimeLine("Skill_Demo", nullptr, nullptr,
                                                                      PlayTimeLineMode::DEFAULT_MODE, false,
                                                                      CameraAnimMode::PLAY);
    ASSERT_NE(timeline, nullptr);
    timeline->CompleteCallFunc = OrbitCmtTimeLineCtrl::CompleteFunc::From([&] { ++completions; });
    EXPECT_EQ(timeline->Length, 30) << "the template's own length";
    EXPECT_EQ(timeline->transform()->parent(), OrbitBattleEngine::GetSkillRoot()->transform());
    coretest::Frames(30);
    EXPECT_NEAR(timeline->GetCurrentFrame(), 15, 1);
    coretest::Frames(32);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timeline->gameObject()->activeSelf()) << "back in its pool";

    GameBase::PoolCtrl* effect = OrbitBattleEngine::PlayEffectOnPosition("Fx_Demo", 1, 2, 3, 0.5f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position(), engine::Vector3(1, 2, 3));
    coretest::Frames(40);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    EXPECT_EQ(OrbitBattleEngine::PlayTimeLine("Skill_Missing", nullptr, nullptr, PlayTimeLineMode::DEFAULT_MODE, false,
                                              CameraAnimMode::PLAY),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PlayTimeLine]no timeline:Skill_Missing"));
    OrbitBattleEngine::Clear();
    ClientComposition::Shutdown();
}

}  // namespace

namespace {

// The scripts' review checks read the update module's flag, which the debug configuration's
// loading and the update screen's review set-up raise.
TEST(DemoContent, TheScriptsReviewChecksReadTheUpdateModulesFlag) {
    platformtest::Phone phone;
    base::testing::TempDir data("orbit-demo-review");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    ASSERT_EQ(ClientComposition::Start(), "");
    AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find();
    ASSERT_NE(host, nullptr);
    host->DoString("function ReviewFlags() return AppFramework.LuaHelper.IsIOSSPMode(), AppFramework.LuaHelper.IsReviewMode() end");
    for (bool on : {true, false}) {
        ResourceUpdateModule::IsIOSSPMode = on;
        auto result = host->CallFunction("ReviewFlags");
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(result->size(), 2u);
        EXPECT_EQ(std::get<bool>((*result)[0]), on);
        EXPECT_EQ(std::get<bool>((*result)[1]), on);
    }
    ClientComposition::Shutdown();
}

}  // namespace

namespace {

// The login manager's device calls (silent logout, back-key exit, third-pay check) reach the
// phone through the SDK front end and the device bridge, and its answer comes back.
TEST(DemoContent, TheLoginManagersDeviceCallsReachThePhone) {
    platformtest::Phone phone;
    base::testing::TempDir data("orbit-demo-sdk");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    LoginSeams& seams = LoginManager::Seams();
    seams.sdkLogoutDoNotNeedRep();
    seams.sdkExitGame();
    EXPECT_EQ(phone.device().CalledMethods(), (std::vector<std::string>{"Logout", "ExitGame"}));
    coretest::Frames(1);
    EXPECT_TRUE(SDKManager::hasCallInitialize) << "the silent logout's answer reset the login state";
    EXPECT_EQ(seams.platformConfig("extra_params"), "") << "nothing fills the platform configuration";
    seams.setSupportThirdPay(true);
    EXPECT_TRUE(SDKManager::SupportThirdPay());
    ClientComposition::Shutdown();
}

// The game manager's camera module is the real one: its late pass writes the main camera, and the
// scene camera the lower folders read through the core's seam is the module's.
TEST(DemoContent, TheCameraModuleDrivesTheMainCameraInTheLatePass) {
    base::testing::TempDir data("orbit-demo-camera");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    ASSERT_EQ(ClientComposition::Start(), "");
    auto* gm = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
    auto* module = dynamic_cast<CameraModule*>(gm->GetGameModule("CameraModule"));
    ASSERT_NE(module, nullptr);
    engine::GameObject* go = engine::GameObject::Create("SceneCamera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    coretest::Frames(1);  // adopted
    module->SetPos({0, 12, -20});
    module->SetFov(35.0f);
    coretest::Frames(1);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 12.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
    ASSERT_TRUE(AppFramework::CoreServices::Get().sceneCamera);
    EXPECT_EQ(AppFramework::CoreServices::Get().sceneCamera(), camera);
    ClientComposition::Shutdown();
}

TEST(DemoContent, TheWorldsClassesStandBehindTheHooksAndTheRegistry) {
    base::testing::TempDir data("orbit-demo-world");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    ASSERT_EQ(ClientComposition::Start(), "");
    UiHooks::setUICanvas3DObjShow(false);
    EXPECT_FALSE(BubbleInfo::UICanvas3DShown()) << "the UI core's hook reaches the bubbles' root";
    UiHooks::setUICanvas3DObjShow(true);
    EXPECT_TRUE(BubbleInfo::UICanvas3DShown());
    engine::GameObject* go = engine::GameObject::Create("Doll");
    EXPECT_NE(go->AddComponent("DollControl"), nullptr);
    EXPECT_NE(go->AddComponent("PlayerMoveController"), nullptr);
    EXPECT_NE(go->AddComponent("BubbleInfo"), nullptr);
    auto* host = AppFramework::IScriptHost::Find();
    ASSERT_NE(host, nullptr);
    host->DoString("function WorldTablesThere() return System.Action_PlayerMoveController_OrbitEngine_Vector3_"
                   "OrbitEngine_GameObject ~= nil and SceneDollBase ~= nil and SceneCharCtrl ~= nil and "
                   "PlayerMoveController ~= nil and BubbleInfo ~= nil end");
    auto result = host->CallFunction("WorldTablesThere");
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(std::get<bool>(result->front()), true);
    EXPECT_NE(go->AddComponent("DramaWordPlay"), nullptr);
    EXPECT_NE(go->AddComponent("NoDrawBlock"), nullptr);
    host->DoString("function DisplaysThere() local h = AppFramework.LuaHelper return "
                   "h.GetDialogueMgr():GetCurStepActionCount() == -1 and h.GetShowUIModel() == ShowUIModel.GetInst() "
                   "and h.GetShowCharacterModel() == ShowCharacterModel.GetInst() end");
    result = host->CallFunction("DisplaysThere");
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(std::get<bool>(result->front()), true) << "the helper hands out the world's display singletons";
    ClientComposition::Shutdown();
}

}  // namespace

TEST(DemoContent, TheSocialScenesReplaceTheirStandIns) {
    base::testing::TempDir data("orbit-demo-scenes");
    engine::Application::SetPersistentDataPath(data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    ASSERT_EQ(ClientComposition::Start(), "");
    EXPECT_EQ(AppFramework::LuaHelper::GetGameTownSceneControl(), nullptr) << "no town loaded";
    EXPECT_EQ(UiHooks::ownPlayerAgent(), nullptr);
    auto* town = engine::GameObject::Create("Town")->AddComponent<GameTownSceneControl>();
    auto* home = engine::GameObject::Create("Home")->AddComponent<GameHomeSceneControl>();
    auto* guild = engine::GameObject::Create("Guild")->AddComponent<GameGuildSceneControl>();
    EXPECT_EQ(AppFramework::LuaHelper::GetGameTownSceneControl(), town);
    EXPECT_EQ(AppFramework::LuaHelper::GetHomeSceneControl(), home);
    EXPECT_EQ(AppFramework::LuaHelper::GetGuildSceneControl(), guild);
    EXPECT_EQ(UiHooks::ownPlayerAgent(), nullptr) << "a town without its own player";
    GameHomeSceneControl::isFirstEnterHome = false;
    AppFramework::CoreServices::Get().ui->SetFirstEnterHome(true);
    EXPECT_TRUE(GameHomeSceneControl::isFirstEnterHome) << "the reset's flag reaches the home scene";
    ClientComposition::Shutdown();
}
