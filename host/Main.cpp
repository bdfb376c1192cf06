/*
 * Registers the scene components during static initialisation and leads each way of starting the
 * core into one facade call. Creating the root object adds a Main whose Start launches the core
 * later; if the object is already there, the launch happens inside the call. Logging is set up
 * first on both paths and takes effect once per process.
 */
#include "host/Main.h"

#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Facade.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "host/StartUpCommand.h"

namespace {

// The start-up scene's components, set in that scene: any program using them can read and copy them.
const bool kRegistered = [] {
    engine::ComponentRegistry::Register<LazyMain>("LazyMain")
        .Field("gameManager", &LazyMain::gameManager)
        .Field("skillObj", &LazyMain::skillObj);
    engine::ComponentRegistry::Register<StartForce>("StartForce").Field("force", &StartForce::force);
    return true;
}();

// The facade runs the host's start-up command unless the composition root chose another.
void StartUpFacade() {
    auto& command = AppFramework::CoreServices::Get().startUpCommand;
    // The default is stored in the shared services, so a command chosen earlier wins and a later
    // start-up finds this one in place.
    if (!command) command = CommandOf<StartUpCommand>();
    AppFacade::Instance().StartUp();
}

}  // namespace

void Main::ConfigureLogging() {
    static bool done = false;
    if (done) return;
    done = true;
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
}

Main::Main() { ConfigureLogging(); }

void Main::Start() { StartUpFacade(); }

void Main::CreateGameManagerObj() {
    ConfigureLogging();
    if (engine::GameObject::Find("GameManager") != nullptr) {
        StartUpFacade();
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    root->AddComponent<Main>();
}

void LazyMain::Start() { StartCoroutine(Activate()); }

engine::Routine LazyMain::Activate() {
    co_await engine::WaitForSeconds(2.0f);
    // Each reference is tested after the wait, so a slot left empty skips its own object and
    // leaves the other working.
    if (skillObj) skillObj->SetActive(true);
    if (gameManager) gameManager->SetActive(true);
}

void StartForce::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(force, engine::ForceMode::Impulse);
}
