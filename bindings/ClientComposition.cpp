#include "bindings/ClientComposition.h"

#include "bindings/LuaBinder.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/ManagerName.h"
#include "engine/core/Runtime.h"

namespace ClientComposition {

void Compose(const std::string& scriptFolder) {
    // Only the bindings and the script folder change here; the other neighbours keep their
    // stand-ins (CoreStandIns.h) until their subsystems replace them in this function.
    auto& services = AppFramework::CoreServices::Get();
    services.binder = &LuaBinder::Bind;
    if (!scriptFolder.empty()) services.scriptFolder = scriptFolder;
}

std::string Start() {
    auto& runtime = engine::Runtime::Instance();
    Main::CreateGameManagerObj();
    runtime.Step(1.0f / 60.0f);  // Main starts: the facade runs the start-up command
    auto* gm = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
    if (gm == nullptr) return "the start-up command registered no GameManager";
    // What the login screen does when it shows: start the resource system, then the scripts.
    gm->Init();
    for (int i = 0; i < 2 && !AppFramework::GameManager::initialize; ++i) runtime.Step(1.0f / 60.0f);
    if (!AppFramework::GameManager::StartupError().empty()) return AppFramework::GameManager::StartupError();
    if (!AppFramework::GameManager::initialize) return "the scripts did not come up";
    DebugLog::Log("[Client] the scripts are up");
    return {};
}

}  // namespace ClientComposition
