/*
 * Fills the facade with the managers in one pass, some as concrete types and the rest through
 * factories held in the shared services. The factories are called without a test, so they must all
 * be set before the command runs.
 */
#include "host/StartUpCommand.h"

#include "core/AppView.h"
#include "core/CoreServices.h"
#include "host/GameManager.h"
#include "core/InputManager.h"
#include "host/LuaManager.h"
#include "core/ManagerName.h"
#include "core/ThreadManager.h"
#include "core/TimerManager.h"

using namespace AppFramework;

void StartUpCommand::Execute(const IMessage&) {
    // The view is optional: a scene without this object still gets its managers.
    if (engine::GameObject* generator = engine::GameObject::Find("GlobalGenerator")) {
        generator->AddComponent<AppView>();
    }
    AppFacade& facade = AppFacade::Instance();
    auto& services = CoreServices::Get();
    // The order of these calls becomes the component order on the root, which the start-up tests
    // compare name by name.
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
