#pragma once
// One notice of "notice.json" and the notice panel that shows it: a title, a body (one text, or
// with a list in the template one list item per piece of the body), one button with a caption,
// an address or an action, and links in the body that open in the browser.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "launch/LaunchServices.h"

namespace engine {
class Button;
class Text;
}
class TextPic;
class UIDiffSizeWarpContent;

// A notice's record with its readers: numbers from numbers, numeric texts and booleans (0 when
// absent), texts with the current language's override for title, content and btntext.
struct NoticeInfo {
    JsonValue _record;
    std::int32_t GetInt(std::string_view key) const;
    std::string GetString(std::string_view key) const;
};

class UI_LoginNotice_Panel_Update : public engine::Behaviour {
public:
    using ClickAction = std::function<void(engine::GameObject*)>;

    // Set in the panel's template; the backgrounds are left as they are.
    engine::Ref<engine::GameObject> m_ObjBlackBG, m_ObjBG0, m_ObjBG;
    engine::Ref<engine::Text> m_TextTitle;
    engine::Ref<TextPic> m_TextContent;
    engine::Ref<engine::Text> m_TextBtn;
    engine::Ref<engine::Button> m_ButtonGoto;
    engine::Ref<UIDiffSizeWarpContent> m_ContentWarp;  // optional

    std::string m_Url;
    bool m_CloseOnClick = false;
    NoticeInfoType m_NoticeType = NoticeInfoType::None;
    std::vector<std::string> m_ContentLines;
    static constexpr std::string_view ContentSeparators[] = {"\n|"};

    void ShowByNoticeInfo(const NoticeInfo& info, ClickAction kFunc, const std::string& sBtnStr, const std::string& sBtnUrl);
    void ShowByCustom(const std::string& sTitle, const std::string& sContent, const std::string& sBtnStr,
                      const std::string& sBtnUrl, ClickAction kFunc, bool bSkip);
    void CloseUI();

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    void OnInitContentItem(engine::GameObject* item, int index);
    void OnGotoClick(engine::GameObject*);

    engine::Action<std::string> linkListener_;
};
