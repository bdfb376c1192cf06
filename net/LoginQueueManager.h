#pragma once
// The login queue panel's controller: opens the panel "UI_LoginQueue_Panel" from the bundles on
// first show and forwards the login flow's show, text and close requests to the panel's
// component. No timer, no networking: the game-enter step decides when and how often.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The panel's component as this manager drives it. login/'s UI_LoginQueue_Panel_Update is the one
// the panel's template carries; it lives above this folder, so the manager knows it by this base.
class LoginQueuePanelController : public engine::Behaviour {
public:
    // Called with the button's object.
    using ClickAction = std::function<void(engine::GameObject*)>;

    // Sets the text and makes `onClick` the button's only handler; none: the button closes the panel.
    virtual void ShowContent(const std::string& content, ClickAction onClick) = 0;
    virtual void UpdateContent(const std::string& content) = 0;
    // Closes the panel: its object is destroyed, the template resource kept.
    virtual void CloseUI() = 0;
};

class LoginQueueManager {
public:
    using ClickAction = LoginQueuePanelController::ClickAction;

    static constexpr const char* kPanelPath = "UI_LoginQueue_Panel";

    // Made on first access, never released.
    static LoginQueueManager& Instance();

    // Shows the text on the open panel, or creates the panel and shows it once it has arrived;
    // `_kFunc` becomes the button's only handler (none: the button closes the panel).
    void ShowLoginQueueUI(const std::string& _sContentStr, ClickAction _kFunc);
    // Both do nothing while no panel is present, also while one is being created.
    void UpdateContent(const std::string& text);
    void CloseNoticeUI();

private:
    LoginQueueManager() = default;
    // The held controller while its panel is neither destroyed nor being destroyed: a panel
    // closed in this frame already counts as gone, so a show right after a close opens a new one.
    LoginQueuePanelController* Panel() const;

    engine::Ref<LoginQueuePanelController> m_LoginQueuePanel;
};
