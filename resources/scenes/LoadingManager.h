#pragma once
// Covers the screen while the scheduler switches groups: an empty "Loading" scene with the loading
// panel, or the full-screen fade. One is made per transition; the open panel is shared.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

enum class DisplayLoadingType : std::int32_t { Scene = 0, Fade = 1 };

class LoadingManager : public std::enable_shared_from_this<LoadingManager> {
public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* LoadingPanelPath = "UI_Loading_Panel";

    DisplayLoadingType LoadingType = DisplayLoadingType::Scene;
    float FadeDuration = 0.5f;

    // Both routines keep this manager alive while they run.
    engine::Routine Start();
    engine::Routine Complete();
    // Closes the loading panel if one is shown; nothing else.
    static void Abort();

    static engine::GameObject* LoadingPanel() { return s_loadingPanel.get(); }

private:
    static engine::Routine StartRoutine(std::shared_ptr<LoadingManager> self);
    static engine::Routine CompleteRoutine(std::shared_ptr<LoadingManager> self);
    static inline engine::Ref<engine::GameObject> s_loadingPanel;
};
