#include "resources/scenes/LoadingManager.h"

#include "core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "resources/PanelManager.h"

namespace {

AppFramework::IUiSystem& Ui() { return *AppFramework::CoreServices::Get().ui; }

// The wait on a completion record.
engine::WaitUntil Until(const std::shared_ptr<bool>& done) {
    return engine::WaitUntil([done] { return *done; });
}

}  // namespace

engine::Routine LoadingManager::Start() { return StartRoutine(shared_from_this()); }
engine::Routine LoadingManager::Complete() { return CompleteRoutine(shared_from_this()); }

// The routines await named waits made at function scope: the compiler destroys a temporary of a
// co_await expression twice (a lambda's captures go twice).
engine::Routine LoadingManager::StartRoutine(std::shared_ptr<LoadingManager> self) {
    auto done = std::make_shared<bool>(false);
    engine::WaitUntil untilDone = Until(done);
    engine::Scene scene;
    if (self->LoadingType == DisplayLoadingType::Scene) {
        // A "Loading" scene left by an aborted transition is reused; the engine refuses a second.
        scene = engine::SceneManager::GetSceneByName(LoadingSceneName);
        if (!scene.isLoaded()) scene = engine::SceneManager::CreateScene(LoadingSceneName);
        engine::SceneManager::SetActiveScene(scene);
        Ui().CloseMessageBox();
        if (s_loadingPanel.get() != nullptr) co_return;
        // A panel of that path already open would be refused: it becomes the loading panel.
        if (engine::GameObject* open = AppFramework::PanelManager::OpenPanel(LoadingPanelPath)) {
            s_loadingPanel = open;
            co_return;
        }
        // Without its template the change goes on uncovered, with the error naming it, rather than
        // waiting for a panel that never comes.
        AppFramework::PanelManager::CreatePanel(
            LoadingPanelPath,
            [done](engine::GameObject* panel) {
                s_loadingPanel = panel;
                *done = true;
            },
            false,
            [done] {
                engine::Debug::LogError(std::string("[SceneLoad] the loading panel ") + LoadingPanelPath +
                                        " cannot be found: the scene change goes on without it");
                *done = true;
            });
    } else if (self->LoadingType == DisplayLoadingType::Fade) {
        if (Ui().FadeExists()) Ui().CloseFade();
        Ui().FadeIn(self->FadeDuration, [done] { *done = true; });
    } else {
        co_return;
    }
    co_await untilDone;
}

engine::Routine LoadingManager::CompleteRoutine(std::shared_ptr<LoadingManager> self) {
    auto done = std::make_shared<bool>(false);
    engine::WaitUntil untilDone = Until(done);
    if (self->LoadingType == DisplayLoadingType::Scene) {
        engine::Scene scene = engine::SceneManager::GetSceneByName(LoadingSceneName);
        if (scene.isLoaded()) engine::SceneManager::UnloadScene(scene);
        if (engine::GameObject* panel = s_loadingPanel.get()) {
            AppFramework::PanelManager::ClosePanelUI(panel);
            s_loadingPanel = nullptr;
        }
        Ui().ResetUIRoot();
    } else if (self->LoadingType == DisplayLoadingType::Fade) {
        Ui().FadeOut(self->FadeDuration, [done] { *done = true; });
        co_await untilDone;
        Ui().CloseFade();
    }
}

void LoadingManager::Abort() {
    if (engine::GameObject* panel = s_loadingPanel.get()) {
        AppFramework::PanelManager::ClosePanelUI(panel);
        s_loadingPanel = nullptr;
    }
}
