#pragma once
// The login queue panel: one line telling the client its place in the queue and one button that
// leaves the queue. net/'s LoginQueueManager creates, refreshes and closes it; the panel holds no
// queue state.
#include <string>

#include "engine/core/Ref.h"
#include "net/LoginQueueManager.h"

namespace engine {
class Button;
class Text;
}

class UI_LoginQueue_Panel_Update : public LoginQueuePanelController {
public:
    // Set in the panel's template.
    engine::Ref<engine::Text> m_TextContent;
    engine::Ref<engine::Text> m_TextBtn;  // the caption, as the template has it
    engine::Ref<engine::Button> m_Btn;

    // The click goes through the panel's script behaviour (one is added to the button's object
    // when the panel has none), which replaces the button's earlier handlers.
    void ShowContent(const std::string& content, ClickAction onClick) override;
    void UpdateContent(const std::string& content) override;
    void CloseUI() override;
    void ButtonClick() {}

    // Registers the component with its template fields.
    static void Register();

private:
    void OnBtnClick(engine::GameObject*) { CloseUI(); }
};
