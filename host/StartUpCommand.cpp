#include "host/StartUpCommand.h"

#include "core/AppView.h"
#include "core/CoreServices.h"
#include "host/GameManager.h"
#include "core/InputManager.h"
#include "core/LuaBehaviour.h"
#include "host/LuaManager.h"
#include "core/ManagerName.h"
#include "core/KVProfiler.h"
#include "core/ThreadManager.h"
#include "core/TimerManager.h"
#include "engine/core/ComponentRegistry.h"

using namespace AppFramework;

namespace {
// The host's components that panel templates and scripts name, by their script names.
void RegisterHostComponents() {
    engine::ComponentRegistry::Register<LuaBehaviour>("AppFramework.LuaBehaviour");
    engine::ComponentRegistry::Register<KVProfiler>("KVProfiler").Field("RefreshInterval", &KVProfiler::RefreshInterval);
}
}  // namespace

void StartUpCommand::Execute(const IMessage&) {
    RegisterHostComponents();
    if (engine::GameObject* generator = engine::GameObject::Find("GlobalGenerator")) {
        generator->AddComponent<AppView>();
    }
    AppFacade& facade = AppFacade::Instance();
    auto& services = CoreServices::Get();
    services.loginManager(facade, ManagerName::LoginManager);
    facade.AddManager<LuaManager>(ManagerName::Lua);
    services.sceneScheduler(facade, ManagerName::SceneScheduler);
    services.bundleManager(facade, ManagerName::BundleManager);
    services.panelManager(facade, ManagerName::Panel);
    facade.AddManager<TimerManager>(ManagerName::Timer);
    services.resourceManager(facade, ManagerName::Resource);
    facade.AddManager<ThreadManager>(ManagerName::Thread);
    facade.AddManager<GameManager>(ManagerName::Game);
    facade.AddManager<InputManager>(ManagerName::UserInput);
    services.audioManager(facade, ManagerName::AudioMgr);
    services.pushManager(facade, ManagerName::PushMgr);
    services.downloadManager(facade, ManagerName::DownloadManager);
}
