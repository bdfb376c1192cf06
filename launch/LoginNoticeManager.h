#pragma once
// The group's login notices, read from "notice.json", and the notice panel they are shown in:
// the once-a-day and per-version rules on the local clock, the message-box form.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonValue.h"
#include "engine/core/Ref.h"
#include "launch/LaunchServices.h"
#include "launch/LoginNoticePanel.h"

class LoginNoticeManager : public INoticeManager {
public:
    // The one notice manager of the process, made on first use (LaunchServices serves it).
    static LoginNoticeManager& Instance() { return *Shared(); }
    static const std::shared_ptr<LoginNoticeManager>& Shared();

    LoginNoticeManager();
    bool Load(const std::string& path) override;
    void Clear() { notices_.clear(); }
    bool CheckNoticeExist(NoticeInfoType kind) override;
    bool ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton, const std::string& buttonText,
                      const std::string& buttonUrl, bool forceShow) override;
    void CloseNoticeUI() override;

    // The given texts without a notice record, in the open panel or else in a new built-in one.
    void ShowNoticeUICustom(const std::string& title, const std::string& content, const std::string& buttonText,
                            const std::string& buttonUrl, std::function<void(engine::GameObject*)> onButton, bool skip);
    // The open notice panel's component; none when no panel is open (or it closed itself).
    UI_LoginNotice_Panel_Update* noticePanel() const { return panel_->get(); }

private:
    std::map<NoticeInfoType, JsonValue> notices_;
    std::optional<std::vector<bool>> showFlags_;
    std::map<NoticeInfoType, std::string> versions_;
    // Shared with a panel creation still under way, which may end after the manager.
    std::shared_ptr<engine::Ref<UI_LoginNotice_Panel_Update>> panel_ = std::make_shared<engine::Ref<UI_LoginNotice_Panel_Update>>();
};
