/*
 * Shows the start-up screen in the layout its logo type asks for. Start reads the type and the
 * texts from UiHooks, looks up the text components below the two nodes, switches the nodes and the
 * small text on or off, and then writes the texts that are set. The panel is also reachable as the
 * current instance from Start until it is destroyed.
 */
#include "ui/core/UI_Logo_Panel.h"

#include "core/DebugLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "resources/PanelManager.h"
#include "ui/core/UITools.h"
#include "ui/core/UiHooks.h"

void UI_Logo_Panel::Register() {
    engine::ComponentRegistry::Register<UI_Logo_Panel>("UI_Logo_Panel")
        .Field("m_NodeType1", &UI_Logo_Panel::m_NodeType1)
        .Field("m_NodeType2", &UI_Logo_Panel::m_NodeType2)
        .Field("m_TextInfoB", &UI_Logo_Panel::m_TextInfoB);
}

void UI_Logo_Panel::InitLogoInfo() {
    m_LogoType = UiHooks::logoType();
    m_LogoText = UiHooks::logoText();
    DebugLog::LogFormat("UI_Logo_Panel,LogoType:{0},LogoText:{1}", m_LogoType, m_LogoText);
    m_Type1Info = UITools::GetComponentByFindChild<engine::Text>(m_NodeType1.get(), "Text_Info");
    m_Type1Info1 = UITools::GetComponentByFindChild<engine::Text>(m_NodeType1.get(), "Text_Info/Text_Info1");
    m_Type2Info = UITools::GetComponentByFindChild<engine::Text>(m_NodeType2.get(), "Text_Info");
    m_HealthText1 = UiHooks::logoHealthText1();
    m_HealthText2 = UiHooks::logoHealthText2();
}

void UI_Logo_Panel::Start() {
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
    // Must come before the switch: until it has run, m_LogoType is 0 and the text references are
    // empty.
    InitLogoInfo();
    s_instance = this;

    // These defaults are the layout of type 0 and of any type not listed. Type 1 shows none of the
    // three, type 2 the second node with the small text, type 3 the second node alone.
    bool node1 = true, node2 = false, small = true;
    switch (m_LogoType) {
        case 1: node1 = false; small = false; break;
        case 2: node1 = false; node2 = true; break;
        case 3: node1 = false; node2 = true; small = false; break;
        default: break;
    }
    if (engine::GameObject* go = m_NodeType1.get()) go->SetActive(node1);
    if (engine::GameObject* go = m_NodeType2.get()) go->SetActive(node2);
    if (engine::Text* t = m_TextInfoB.get()) t->gameObject()->SetActive(small);
    if (m_LogoType == 1) return;

    if (IsSet(m_LogoText)) {
        if (engine::Text* t = m_TextInfoB.get()) t->SetText(m_LogoText);
    }
    auto put = [](engine::Text* text, const std::string& value) {
        // A value that is empty or "0" leaves the text the prefab came with.
        if (text != nullptr && IsSet(value)) text->SetText(value);
    };
    // An unlisted type has the layout of type 0 but gets no health texts, so the prefab's own
    // stay.
    if (m_LogoType == 0) {
        put(m_Type1Info.get(), m_HealthText1);
        put(m_Type1Info1.get(), m_HealthText2);
    } else if (m_LogoType == 2 || m_LogoType == 3) {
        put(m_Type2Info.get(), m_HealthText1);
    }
}

void UI_Logo_Panel::OnDestroy() {
    // If another panel has started since, it owns the reference, and destroying this one must not
    // clear it.
    if (s_instance.get() == this) s_instance = nullptr;
}

void UI_Logo_Panel::CloseUI() { AppFramework::PanelManager::ClosePanelUI(gameObject(), true); }

void UI_Logo_Panel::ShowBlackBG() {
    if (engine::GameObject* go = m_NodeType1.get()) go->SetActive(false);
    if (engine::GameObject* go = m_NodeType2.get()) go->SetActive(false);
    if (engine::Text* t = m_TextInfoB.get()) t->gameObject()->SetActive(false);
}
