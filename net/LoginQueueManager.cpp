/*
 * Routes show, text and close requests to the one held queue panel and has a panel created when a
 * show finds none.
 */
#include "net/LoginQueueManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "resources/PanelManager.h"

LoginQueueManager& LoginQueueManager::Instance() {
    static LoginQueueManager* instance = new LoginQueueManager();
    return *instance;
}

LoginQueuePanelController* LoginQueueManager::Panel() const {
    // A destroy can be pending on the component or on its object, so both are asked; either one
    // makes the panel count as absent.
    LoginQueuePanelController* panel = m_LoginQueuePanel.get();
    if (panel == nullptr || panel->IsDestroyPending() || panel->gameObject()->IsDestroyPending()) return nullptr;
    return panel;
}

void LoginQueueManager::ShowLoginQueueUI(const std::string& _sContentStr, ClickAction _kFunc) {
    if (LoginQueuePanelController* panel = Panel()) {
        panel->ShowContent(_sContentStr, std::move(_kFunc));
        return;
    }
    // The callback keeps its own copy of the text, because the caller's string may be gone by the
    // time the object arrives. Capturing this is fine, as the instance is never released.
    AppFramework::PanelManager::CreatePanel(
        kPanelPath,
        [this, content = _sContentStr, onClick = std::move(_kFunc)](engine::GameObject* go) {
            m_LoginQueuePanel = go->GetComponent<LoginQueuePanelController>();
            if (LoginQueuePanelController* panel = m_LoginQueuePanel.get()) panel->ShowContent(content, onClick);
        },
        false);
}

void LoginQueueManager::UpdateContent(const std::string& text) {
    if (LoginQueuePanelController* panel = Panel()) panel->UpdateContent(text);
}

void LoginQueueManager::CloseNoticeUI() {
    if (LoginQueuePanelController* panel = Panel()) panel->CloseUI();
}
