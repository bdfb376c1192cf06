#include "login/UI_LoginQueue_Panel_Update.h"

#include <utility>

#include "core/LuaBehaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "resources/PanelManager.h"

void UI_LoginQueue_Panel_Update::ShowContent(const std::string& content, ClickAction onClick) {
    if (engine::Text* text = m_TextContent.get()) text->SetText(content);
    engine::Button* button = m_Btn.get();
    if (button == nullptr) return;
    engine::GameObject* control = button->gameObject();
    auto* behaviour = gameObject()->GetComponent<AppFramework::LuaBehaviour>();
    if (behaviour == nullptr) behaviour = control->GetComponent<AppFramework::LuaBehaviour>();
    if (behaviour == nullptr) behaviour = control->AddComponent<AppFramework::LuaBehaviour>();
    if (!onClick) {
        engine::Ref<UI_LoginQueue_Panel_Update> me(this);
        onClick = [me](engine::GameObject* go) {
            if (me) me->OnBtnClick(go);
        };
    }
    behaviour->AddClick(control, std::move(onClick));
}

void UI_LoginQueue_Panel_Update::UpdateContent(const std::string& content) {
    if (engine::Text* text = m_TextContent.get()) text->SetText(content);
}

void UI_LoginQueue_Panel_Update::CloseUI() { AppFramework::PanelManager::ClosePanelUI(gameObject(), true); }

void UI_LoginQueue_Panel_Update::Register() {
    engine::ComponentRegistry::Register<UI_LoginQueue_Panel_Update>("UI_LoginQueue_Panel_Update")
        .Field("m_TextContent", &UI_LoginQueue_Panel_Update::m_TextContent)
        .Field("m_TextBtn", &UI_LoginQueue_Panel_Update::m_TextBtn)
        .Field("m_Btn", &UI_LoginQueue_Panel_Update::m_Btn);
}
