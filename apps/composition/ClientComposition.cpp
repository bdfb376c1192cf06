#include "apps/composition/ClientComposition.h"

#include <memory>

#include "bindings/LuaBinder.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "host/GameManager.h"
#include "host/Main.h"
#include "core/ManagerName.h"
#include "host/TestScripts.h"
#include "data/ConfigSource.h"
#include "data/LanguageService.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "fx/AudioServices.h"
#include "fx/FxComponents.h"
#include "runtime/RuntimeInstall.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceInstall.h"
#include "host/LuaFileUtils.h"
#include "update/HttpDownloader.h"

namespace ClientComposition {

void Compose(const std::string& scriptFolder) {
    engine::SetUpEngine();
    // The pools, timers and tweens subsystem supplies its game modules and the script timers.
    runtime::InstallRuntime();
    // Effects and audio: the audio manager behind the click sounds and "AudioMgr", and the
    // components that templates and test scenes name.
    InstallAudioServices(AppFramework::CoreServices::Get());
    RegisterFxComponents();
    RegisterTestScriptComponents();
    // The bindings and the content folder change here too; the other neighbours keep their
    // stand-ins (CoreStandIns.h) until their subsystems replace them in this function.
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
    services.interfaceText = [](int id) { return LanguageService::Instance().GetFromFile(TextType::INTERFACE, id); };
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
    // What the login screen does when it shows: start the resource system, then the scripts.
    gm->Init();
    // The development road needs two frames; the bundle road also waits for its start-up preload.
    for (int i = 0; i < 600 && !AppFramework::GameManager::initialize; ++i) runtime.Step(1.0f / 60.0f);
    if (!AppFramework::GameManager::StartupError().empty()) return AppFramework::GameManager::StartupError();
    if (!AppFramework::GameManager::initialize) return "the scripts did not come up";
    DebugLog::Log("[Client] the scripts are up");
    return {};
}

}  // namespace ClientComposition
