/*
 * Fills the login notice panel and runs its button. ShowByNoticeInfo turns a record and the
 * caller's overrides into plain texts and hands them to ShowByCustom, which writes them to the
 * template's fields. When the template has a content list, the text is split into pieces that
 * reach the list's items through OnInitContentItem, the callback hooked up in OnEnable; otherwise
 * the text goes into one body field. A click runs the caller's action, or OnGotoClick when there
 * is none.
 */
#include "launch/LoginNoticePanel.h"

#include <utility>

#include "core/DebugLog.h"
#include "core/LuaBehaviour.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "launch/config/Client.h"
#include "resources/PanelManager.h"
#include "ui/lists/UIDiffSizeWarpContent.h"
#include "ui/text/TextPic.h"

namespace {

// The pieces between separators, empty ones dropped.
std::vector<std::string> SplitPieces(const std::string& text, std::string_view separator) {
    // Two separators in a row, or one at either end, yield no piece: "a||b|" split at "|" gives
    // "a" and "b". The separator must not be empty, since the scan moves on by its length.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = text.find(separator, from);
        const std::size_t end = at == std::string::npos ? text.size() : at;
        if (end > from) pieces.push_back(text.substr(from, end - from));
        if (at == std::string::npos) break;
        from = at + separator.size();
    }
    return pieces;
}

}  // namespace

void UI_LoginNotice_Panel_Update::Register() {
    engine::ComponentRegistry::Register<UI_LoginNotice_Panel_Update>("UI_LoginNotice_Panel_Update")
        .Field("m_ObjBlackBG", &UI_LoginNotice_Panel_Update::m_ObjBlackBG)
        .Field("m_ObjBG0", &UI_LoginNotice_Panel_Update::m_ObjBG0)
        .Field("m_ObjBG", &UI_LoginNotice_Panel_Update::m_ObjBG)
        .Field("m_TextTitle", &UI_LoginNotice_Panel_Update::m_TextTitle)
        .Field("m_TextContent", &UI_LoginNotice_Panel_Update::m_TextContent)
        .Field("m_TextBtn", &UI_LoginNotice_Panel_Update::m_TextBtn)
        .Field("m_ButtonGoto", &UI_LoginNotice_Panel_Update::m_ButtonGoto)
        .Field("m_ContentWarp", &UI_LoginNotice_Panel_Update::m_ContentWarp);
}

void UI_LoginNotice_Panel_Update::OnEnable() {
    // The list's item callback is set once the template's fields are in (assigning again is harmless).
    if (UIDiffSizeWarpContent* list = m_ContentWarp.get()) {
        // The callback holds a reference that it tests before use, so a call after the panel is
        // gone does nothing.
        engine::Ref<UI_LoginNotice_Panel_Update> me(this);
        list->onInitializeItem = UIDiffSizeWarpContent::OnInitializeItem::From([me](engine::GameObject* item, int index) {
            if (me) me->OnInitContentItem(item, index);
        });
    }
    if (TextPic* text = m_TextContent.get()) {
        // Made once and kept, so that OnDisable removes the same listener that was added here and
        // repeated enabling does not pile up listeners.
        if (!linkListener_) linkListener_ = engine::Action<std::string>([](std::string url) { engine::Application::OpenURL(url); });
        text->onHrefClick().AddListener(linkListener_);
    }
}

void UI_LoginNotice_Panel_Update::OnDisable() {
    if (TextPic* text = m_TextContent.get()) text->onHrefClick().RemoveListener(linkListener_);
}

void UI_LoginNotice_Panel_Update::OnInitContentItem(engine::GameObject* item, int index) {
    if (item == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_ContentLines.size()) return;
    if (auto* text = item->GetComponentInChildren<engine::Text>()) text->SetText(m_ContentLines[index]);
}

void UI_LoginNotice_Panel_Update::ShowByNoticeInfo(const NoticeInfo& info, ClickAction kFunc, const std::string& sBtnStr,
                                                   const std::string& sBtnUrl) {
    m_NoticeType = static_cast<NoticeInfoType>(info.GetInt("type"));
    std::string title = info.GetString("title");
    std::string content = info.GetString("content");
    // The caller's caption and address win; the record's are used only where those are empty.
    std::string caption = sBtnStr.empty() ? info.GetString("btntext") : sBtnStr;
    const std::string url = sBtnUrl.empty() ? info.GetString("url") : sBtnUrl;
    const bool close = info.GetInt("skip") != 0;
    // For this kind the built-in texts replace title, content and caption, even a caption from the
    // caller, unless "stringconst" is non-zero. Address and skip stay as read above. Without a
    // server list the two version limits are filled in as empty text.
    if (info.GetInt("stringconst") == 0 && m_NoticeType == NoticeInfoType::ForceUpdateNotice) {
        title = StringConst::GetText(302).value_or("");
        const auto& list = LaunchServices::Get().serverList;
        content = FormatLogText(StringConst::GetText(303).value_or(""), Client::Version(),
                                list ? list->GetServerMinVersoin() : std::string(),
                                list ? list->GetServerMaxVersoin() : std::string());
        caption = StringConst::GetText(304).value_or("");
    }
    ShowByCustom(title, content, caption, url, std::move(kFunc), close);
}

void UI_LoginNotice_Panel_Update::ShowByCustom(const std::string& sTitle, const std::string& sContent,
                                               const std::string& sBtnStr, const std::string& sBtnUrl, ClickAction kFunc,
                                               bool bSkip) {
    TextPic* body = m_TextContent.get();
    if (UIDiffSizeWarpContent* list = m_ContentWarp.get()) {
        if (body != nullptr) body->gameObject()->SetActive(false);
        // The pieces have to be stored before items are added, because OnInitContentItem reads
        // them by index.
        m_ContentLines = SplitPieces(sContent, ContentSeparators[0]);
        list->ClearItems();
        auto* rect = body != nullptr ? body->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        const float width = rect != nullptr ? rect->sizeDelta().x : 0.0f;
        for (std::size_t i = 0; i < m_ContentLines.size(); ++i) {
            float height = 0.0f;
            if (body != nullptr) {
                // The hidden body serves as a ruler: each piece is set in it to get the height of
                // its item. Without a body, items are added with size 0 by 0.
                body->SetText(m_ContentLines[i]);
                height = body->preferredHeight();
            }
            list->AddItem(static_cast<int>(i), {width, height});
        }
    } else if (body != nullptr) {
        body->gameObject()->SetActive(true);
        body->SetText(sContent);
    }

    m_CloseOnClick = bSkip;
    if (engine::Text* title = m_TextTitle.get()) title->SetText(sTitle);
    if (engine::Text* caption = m_TextBtn.get()) caption->SetText(sBtnStr);
    m_Url = sBtnUrl;
    engine::Button* button = m_ButtonGoto.get();
    // A template without a button still gets its texts; only the click wiring is left out.
    if (button == nullptr) return;
    engine::GameObject* control = button->gameObject();
    control->SetActive(!sBtnStr.empty());

    // The panel's own behaviour is preferred, then the button's; one is added to the button only
    // when neither has it.
    auto* behaviour = gameObject()->GetComponent<AppFramework::LuaBehaviour>();
    if (behaviour == nullptr) behaviour = control->GetComponent<AppFramework::LuaBehaviour>();
    if (behaviour == nullptr) behaviour = control->AddComponent<AppFramework::LuaBehaviour>();
    engine::Ref<UI_LoginNotice_Panel_Update> me(this);
    if (kFunc) {
        behaviour->AddClick(control, [me, kFunc = std::move(kFunc), bSkip](engine::GameObject* go) {
            // The action may destroy the panel, so the reference is tested again before closing.
            // The stored address is not opened by this handler.
            kFunc(go);
            if (bSkip && me) me->CloseUI();
        });
    } else {
        behaviour->AddClick(control, [me](engine::GameObject* go) {
            if (me) me->OnGotoClick(go);
        });
    }
}

void UI_LoginNotice_Panel_Update::OnGotoClick(engine::GameObject*) {
    const std::string url = m_Url;  // closing may destroy the panel
    if (m_CloseOnClick) CloseUI();
    if (!url.empty()) engine::Application::OpenURL(url);
}

void UI_LoginNotice_Panel_Update::CloseUI() { AppFramework::PanelManager::ClosePanelUI(gameObject(), true); }
