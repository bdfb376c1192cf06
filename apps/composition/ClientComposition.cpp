#include "apps/composition/ClientComposition.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleRoots.h"
#include "bindings/LuaBinder.h"
#include "world/WorldInstall.h"
#include "world/DisplayInstall.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "engine/render/Camera.h"
#include "host/GameManager.h"
#include "host/Main.h"
#include "core/ManagerName.h"
#include "host/TestScripts.h"
#include "data/ConfigSource.h"
#include "data/DataInstall.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "fx/FxInstall.h"
#include "login/LoginInstall.h"
#include "login/LoginManager.h"
#include "net/NetInstall.h"
#include "messages/MessagesInstall.h"
#include "launch/LaunchInstall.h"
#include "launch/LogoManager.h"
#include "launch/config/Client.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "host/LuaViews.h"
#include "runtime/RuntimeInstall.h"
#include "sdk/DeviceServicesInstall.h"
#include "sdk/analytics/AnalyticsMgr.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceInstall.h"
#include "resources/SceneInstall.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/SDKSystem.h"
#include "sdk/device/WrenSDKBridge.h"
#include "platform/ProductConfig.h"
#include "launch/config/DebugConfig.h"
#include "messages/Player.h"
#include "host/LuaFileUtils.h"
#include "host/LuaManager.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineInstall.h"
#include "world/cameras/CamerasInstall.h"
#include "ui/input/ControlsInstall.h"
#include "update/HttpDownloader.h"
#include "ui/core/UiHooks.h"
#include "ui/core/UiInstall.h"
#include "ui/input/gestures/GesmoGestureHub.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"
#include "update/ResourceUpdateLifecycle.h"
#include "update/UI_ResUpdate_Panel_Update.h"
#include "host/LuaHelper.h"
#include "ui/text/TextInstall.h"
#include "ui/input/PointerInstall.h"
#include "ui/lists/ListsInstall.h"

namespace ClientComposition {

void Compose(const std::string& scriptFolder) {
    engine::SetUpEngine();
    // Each subsystem plugs in its services and registers the components templates and scripts
    // name: data (interface texts, localised widgets), pools, timers and tweens (game modules, script timers),
    // effects and audio.
    InstallData();
    runtime::InstallRuntime();
    InstallFx();
    RegisterTestScriptComponents();
    // The network transport: Net and ServerTime behind the network seam, the real MessageManager,
    // the gravity body's component type.
    InstallNet(AppFramework::CoreServices::Get());
    // ---- login: the login manager behind the core's login seam (the start-up command adds it
    // first), the queue panel's component for its template, and what the login manager needs of
    // the script host. Server names come from launch/'s server list, the login records go to
    // LoginRecord and the waiting calls to the UI's overlay. Its SDK calls reach the SDK front end
    // directly.
    login::InstallLogin(AppFramework::CoreServices::Get());
    LoginManager::Seams().isReviewMode = [] { return AppFramework::LuaHelper::IsReviewMode(); };
    LoginManager::Seams().initGameManager = [] {
        // An entry whose component is gone gives none.
        if (auto* gm = AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game)) gm->Init();
    };
    LoginManager::Seams().resetGameManager = []() -> engine::Routine {
        auto* gm = AppFramework::LuaHelper::GetGameManager();
        return gm ? gm->Reset() : engine::Routine();
    };
    // ---- end of login
    // ---- server messages: the whole handler table, the real RoleController, the player's and the
    // guild's script views (before any script runs).
    InstallMessages(AppFramework::CoreServices::Get());
    AppFramework::InstallLuaViews();
    // ---- end of server messages
    // ---- launch flow: the real launch service (debug switches, key number, probes, server-file
    // paths), the build's language list and the logo screen's component; the server list and the
    // notice manager are the launch's own singletons. The update module comes with the update
    // install below.
    InstallLaunch(AppFramework::CoreServices::Get());
    // ---- end of launch flow
    // ---- update: the review flag moves to the update module; its lifecycle comes next.
    InstallUpdate();
    ResourceUpdateModule::Seams().gameManagerAlive = [] { return AppFramework::LuaHelper::GetGameManager() != nullptr; };
    ResourceUpdateModule::Seams().gameManagerReset = [] { return AppFramework::LuaHelper::GetGameManager()->Reset(); };
    // The module's lifecycle and update screen: the start-up scene's "ResourceUpdate" object
    // makes the real module, which the launch flow then drives; the screen's last steps create
    // the game manager object and wait for the privacy consent.
    InstallUpdateLifecycle();
    UI_ResUpdate_Panel_Update::Seams().createGameManagerObj = [] { Main::CreateGameManagerObj(); };
    UI_ResUpdate_Panel_Update::Seams().isPrivacyOk = [] { return AppFramework::GameManager::IsPrivacyOk; };
    // ---- end of update
    // ---- device SDK: the front end takes the core's SDK seam over (login state, switches, the
    // account, logout) and talks to the phone through the device bridge.
    InstallSdkFrontEnd(AppFramework::CoreServices::Get());
    SDKManager::SetBridge(std::make_shared<WrenSDKBridge>());
    {
        // What the reports and the pay orders read of the zone, the player, the debug switches
        // and the product table.
        SDKManager::GameContext& game = SDKManager::Game();
        game.zone = [] { return Client::State().zone; };
        game.zoneName = [] { return Client::State().zoneName; };
        game.playerValue = [](std::uint32_t key) { return Player::Self().GetValues().GetValue(key); };
        game.playerId = [] { return Player::Self().Id(); };
        game.nickname = [] { return Player::Self().NickName(); };
        game.guildName = []() -> std::optional<std::string> {
            AppFramework::LuaGuild* guild = AppFramework::LuaPlayer::Self().GetMyGuild();
            return guild != nullptr ? guild->Name() : std::nullopt;
        };
        game.serverTimeSeconds = [] { return AppFramework::LuaHelper::GetCurTime(); };
        game.payDebugFlag = [] { return DebugConfig::Instance().PayDebugFlag(); };
        game.payDebugValue = [] { return DebugConfig::Instance().GetPayDebugValue(); };
        game.payCallbackUrl = [] { return DebugConfig::Instance().GetPayCallbackUrl(); };
        game.productId = [](const std::string& localId) -> std::optional<std::string> {
            if (!ProductConfig::hasSeverConfig) return std::nullopt;
            return ProductConfig::Instance().GetProductId(localId);
        };
    }
    // ---- end of device SDK
    // Every core seam starts empty and every one is filled in this function (ComposedSeams_test
    // checks it); the only stand-ins the client runs on are the device's own services.
    auto& services = AppFramework::CoreServices::Get();
    // ---- bundles and the resource facade: the real loader and facade behind the core's resource
    // system; on the bundle road (no script folder) scripts and tables come from the package's bundles.
    resources::InstallResources(/*bundleRoad=*/scriptFolder.empty());
    WrenGame::Network::InstallBundleDownloader();
    ResourceHooks::findGameModule = [](const std::string& name) -> GameModule* {
        auto* gm = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
        return gm ? gm->GetGameModule(name) : nullptr;
    };
    ResourceHooks::luaIs64 = [] { return LuaLoader::is64(); };
    // ---- end of bundles
    // ---- timeline and battle presentation: the real "TimelineModule", the battle's pause flag
    // behind the pooled components, the battle's pools from the game manager, and the timelines'
    // own preload for pooled templates.
    timeline::InstallTimeline();
    BattleRoots::Pools() = []() -> GameBase::PoolModule* {
        return dynamic_cast<GameBase::PoolModule*>(ResourceHooks::findGameModule("PoolModule"));
    };
    ResourceHooks::preloadTimeline = [](engine::GameObject* go) {
        if (auto* timeline = go ? go->GetComponent<OrbitCmtTimeLineCtrl>() : nullptr) timeline->PreloadSync();
    };
    // ---- end of timeline
    // ---- cameras: the real "CameraModule" (the game manager's fourth module), its camera as the
    // scene camera the lower folders read, and the camera components by their template names.
    cameras::InstallCameras();
    // ---- end of cameras
    // ---- scenes, panels and script downloads: the start-up command makes the real managers.
    resources::InstallScenesAndPanels(scriptFolder.empty() ? engine::Resources::resourcesFolder()
                                                           : std::filesystem::path(scriptFolder) / "Resources");
    // ---- end of scenes
    // ---- UI core: the real root, message box, fade, screen switch and waiting overlay behind the
    // core's UI seams (the home flag goes to the world's home scene), and the lower folders' UI
    // hooks; the logo panel reads its type and texts from the launch flow's records.
    ui::InstallUi(services);
    ui::RegisterTextComponents();
    // The gesture hub behind the core's seam (InputManager::Hub()): the input manager's and the
    // carousel's tap and pan are the hub's own recognizers.
    ui::InstallGestures();
    // The lists and carousels by their template names.
    ui::RegisterListComponents();
    // The drag, pass-through and card components by their template names; the drag control's
    // scene camera is the camera module's (world/cameras below).
    ui::RegisterPointerComponents();
    // The joysticks, long press and drag object by their template names, and the long press
    // behind the core's seam (the scripts' long clicks).
    ui::RegisterInputControls();
    ui::InstallLongPress(services);
    UiHooks::logoType = [] { return static_cast<int>(Client::LogoType()); };
    UiHooks::logoText = [] { return Client::LogoText(); };
    UiHooks::logoHealthText1 = [] { return PackageCustomSystem::PackageCustomCfgMgr::GetInst().LogoHealthAnnText1(); };
    UiHooks::logoHealthText2 = [] { return PackageCustomSystem::PackageCustomCfgMgr::GetInst().LogoHealthAnnText2(); };
    // ---- end of UI core
    // ---- world: the dolls', movement controllers', bubbles' and scene controllers' components by
    // name, and the bubbles' root behind the UI core's show flag.
    world::InstallWorld();
    world::InstallDisplays(AppFramework::CoreServices::Get());
    AppFramework::CoreServices::Get().gameInitialized = [] { return AppFramework::GameManager::initialize; };
    // ---- end of world
    // ---- device services: the push manager "PushMgr" on the device's push client, the device
    // tool's memory level for the loaders, the analytics record (its application id from the
    // client configuration).
    InstallDeviceServices(services);
    AnalyticsMgr::analyticsAppId = [] { return Client::AnalyticsAppID(); };
    AnalyticsMgr::channelName = [] { return SDKManager::ChannelName(); };
    // ---- end of device services
    services.binder = &LuaBinder::Bind;
    if (scriptFolder.empty()) return;
    services.scriptFolder = scriptFolder;
    // Without bundles the configuration tables (the word filter's among them) are read from the
    // content folder's "Config/" in the bundles' layout, unless a bundle loader installed itself.
    if (ConfigSource::Current() == nullptr) ConfigSource::Set(std::make_shared<FolderConfigSource>(scriptFolder));
}

std::string Start() {
    auto& runtime = engine::Runtime::Instance();
    Main::CreateGameManagerObj();
    runtime.Step(1.0f / 60.0f);  // Main starts: the facade runs the start-up command
    auto* gm = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
    if (gm == nullptr) return "the start-up command registered no GameManager";
    // What the logo screen does first: the saved graphics level and language; then what the
    // login screen does when it shows: start the resource system, then the scripts.
    LogoManager::ApplyGameSetting();
    gm->Init();
    // The development road needs two frames; the bundle road also waits for its start-up preload.
    for (int i = 0; i < 600 && !AppFramework::GameManager::initialize; ++i) runtime.Step(1.0f / 60.0f);
    if (!AppFramework::GameManager::StartupError().empty()) return AppFramework::GameManager::StartupError();
    if (!AppFramework::GameManager::initialize) return "the scripts did not come up";
    DebugLog::Log("[Client] the scripts are up");
    return {};
}

namespace {

// The root objects of every scene, the persistent one included, except `keep`.
std::vector<engine::Ref<engine::GameObject>> SceneRoots(const engine::GameObject* keep) {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (engine::SceneData* scene : engine::SceneManager::AllScenes()) {
        for (const auto& transform : scene->roots) {
            engine::GameObject* go = transform ? transform->gameObject() : nullptr;
            if (go != nullptr && go != keep && !go->IsDestroyed()) roots.emplace_back(go);
        }
    }
    return roots;
}

void DestroyAll(const std::vector<engine::Ref<engine::GameObject>>& roots) {
    // An earlier OnDestroy may have destroyed a later root already.
    for (const auto& root : roots) {
        if (engine::GameObject* go = root.get()) engine::Object::DestroyImmediate(go);
    }
}

}  // namespace

void Shutdown() {
    engine::Ref<engine::GameObject> managers(AppFacade::Instance().RootObject());
    // The scripts' objects go first, so their OnDestroy still reaches a running Lua state. An
    // OnDestroy may make objects of its own: a few passes take those as well.
    for (int pass = 0; pass < 4; ++pass) {
        auto roots = SceneRoots(managers.get());
        if (roots.empty()) break;
        DestroyAll(roots);
    }
    // The managers close: the script host's state first (the game manager's OnDestroy closes it
    // only while the Lua manager is alive, and the two go down together), then their root.
    if (auto* lua = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) lua->Close();
    if (engine::GameObject* root = managers.get()) engine::Object::DestroyImmediate(root);
    // Whatever the managers made while closing.
    DestroyAll(SceneRoots(nullptr));
}

}  // namespace ClientComposition
