#pragma once
// The first scene's component: applies the saved graphics level and language, shows the logo
// panel for the package's splash time on the first start in the process, then switches on the
// scene's resource-update object (set in the scene as m_ResourceUpdate).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Component;
}

class LogoManager : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> m_ResourceUpdate;
    // The created panel's "UI_Logo_Panel" component (the UI core's), when it has one.
    engine::Component* m_LogoPanel = nullptr;

    // The logo has not been shown yet in this process.
    static bool s_IsFirstStart;
    // Registers the component (and its m_ResourceUpdate field) for scenes and templates.
    static void RegisterComponent();
    // The saved "GameSetting": its graphics level and language. The runner's roads that skip
    // this scene apply it at their start too.
    static void ApplyGameSetting();

private:
    void ShowLogoPanel();
    void OnLogoPanelCreated(engine::GameObject* panel);
    void SwitchOnResourceUpdate();
    engine::Routine SplashWait();
};
