#include "resources/scenes/LoadingManager.h"

#include "core/CoreServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "resources/PanelManager.h"

namespace {

AppFramework::IUiSystem& Ui() { return *AppFramework::CoreServices::Get().ui; }

}  // namespace

engine::Routine LoadingManager::Start() { return StartRoutine(shared_from_this()); }
engine::Routine LoadingManager::Complete() { return CompleteRoutine(shared_from_this()); }

engine::Routine LoadingManager::StartRoutine(std::shared_ptr<LoadingManager> self) {
    if (self->LoadingType == DisplayLoadingType::Scene) {
        // A "Loading" scene left by an aborted transition is reused; the engine refuses a second.
        engine::Scene scene = engine::SceneManager::GetSceneByName(LoadingSceneName);
        if (!scene.isLoaded()) scene = engine::SceneManager::CreateScene(LoadingSceneName);
        engine::SceneManager::SetActiveScene(scene);
        Ui().CloseMessageBox();
        if (s_loadingPanel.get() != nullptr) co_return;
        // A panel of that path already open would be refused: it becomes the loading panel.
        if (engine::GameObject* open = AppFramework::PanelManager::OpenPanel(LoadingPanelPath)) {
            s_loadingPanel = engine::Ref<engine::GameObject>(open);
            co_return;
        }
        auto done = std::make_shared<bool>(false);
        AppFramework::PanelManager::CreatePanel(
            LoadingPanelPath,
            [done](engine::GameObject* panel) {
                s_loadingPanel = engine::Ref<engine::GameObject>(panel);
                *done = true;
            },
            false);
        co_await engine::WaitUntil([done] { return *done; });
    } else if (self->LoadingType == DisplayLoadingType::Fade) {
        auto done = std::make_shared<bool>(false);
        if (Ui().FadeExists()) Ui().CloseFade();
        Ui().FadeIn(self->FadeDuration, [done] { *done = true; });
        co_await engine::WaitUntil([done] { return *done; });
    }
}

engine::Routine LoadingManager::CompleteRoutine(std::shared_ptr<LoadingManager> self) {
    if (self->LoadingType == DisplayLoadingType::Scene) {
        engine::Scene scene = engine::SceneManager::GetSceneByName(LoadingSceneName);
        if (scene.isLoaded()) engine::SceneManager::UnloadScene(scene);
        if (engine::GameObject* panel = s_loadingPanel.get()) {
            AppFramework::PanelManager::ClosePanelUI(panel);
            s_loadingPanel = nullptr;
        }
        Ui().ResetUIRoot();
    } else if (self->LoadingType == DisplayLoadingType::Fade) {
        auto done = std::make_shared<bool>(false);
        Ui().FadeOut(self->FadeDuration, [done] { *done = true; });
        co_await engine::WaitUntil([done] { return *done; });
        Ui().CloseFade();
    }
}

void LoadingManager::Abort() {
    if (engine::GameObject* panel = s_loadingPanel.get()) {
        AppFramework::PanelManager::ClosePanelUI(panel);
        s_loadingPanel = nullptr;
    }
}
