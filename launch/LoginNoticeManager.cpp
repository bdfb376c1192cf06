/*
 * Reads the notice records and their show flags from a JSON file, and decides whether and in which
 * form a notice is shown. Load fills what CheckNoticeExist and ShowNoticeUI answer from, so it has
 * to come first. ShowNoticeUI applies the version and day limits, whose state is kept in
 * PlayerPrefsX, then uses a message box, the panel already open, or a new panel that gets its
 * texts in the creation callback. That callback shares the panel reference, so later calls can
 * reuse or close the panel.
 */
#include "launch/LoginNoticeManager.h"

#include <stdexcept>

#include "base/Format.h"
#include "base/Number.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "data/LanguageMgr.h"
#include "data/PlayerPrefsX.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "launch/LaunchManager.h"
#include "launch/ServerListConfig.h"
#include "launch/config/Client.h"
#include "resources/PanelManager.h"

namespace {

// Strings come back bare and other values as JSON text, so "5" and 5 both give 5. An object is
// dumped whole, which lets StringOf parse it again.
std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Missing, null and unconvertible values all count as 0, so callers cannot tell an absent key from
// a zero; true gives 1.
std::int32_t IntOf(const JsonValue& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return 0;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    try {
        return ConfigCellToInt(*it);
    } catch (const std::exception&) {
        return 0;
    }
}

// A notice's text, the current language's override first (title, content and btntext only).
std::string StringOf(const JsonValue& record, const char* key) {
    const std::string k(key);
    // The override may be an object or a string holding JSON, on both levels, since TextOf turns
    // either into text to parse. With title "A" and multilingual {"X":{"title":"B"}}, the language
    // name X gives "B" and another language gives "A". An exception on the way falls through to
    // the record's own value.
    if ((k == "title" || k == "content" || k == "btntext") && record.contains("multilingual")) {
        try {
            auto all = JsonManager::Deserialize<JsonValue>(std::string_view(TextOf(record["multilingual"])));
            const std::string language = LanguageMgr::Instance().LanguageName();
            if (all && all->is_object() && all->contains(language)) {
                auto one = JsonManager::Deserialize<JsonValue>(std::string_view(TextOf((*all)[language])));
                if (one && one->is_object() && one->contains(k)) return TextOf((*one)[k]);
            }
        } catch (const std::exception&) {
        }
    }
    auto it = record.find(key);
    return it == record.end() || it->is_null() ? std::string() : TextOf(*it);
}

const char* KindName(NoticeInfoType kind) {
    switch (kind) {
        case NoticeInfoType::None: return "None";
        case NoticeInfoType::CloseServerNotice: return "CloseServerNotice";
        case NoticeInfoType::UpdateNotice: return "UpdateNotice";
        case NoticeInfoType::LoginNotice: return "LoginNotice";
        case NoticeInfoType::ForceUpdateNotice: return "ForceUpdateNotice";
        case NoticeInfoType::Num: return "Num";
    }
    return nullptr;
}

std::string KindText(NoticeInfoType kind) {
    const char* name = KindName(kind);
    return name != nullptr ? name : std::to_string(static_cast<int>(kind));
}

constexpr const char* kDayTickKey = "LoginNoticeDataTimeTick";
constexpr const char* kVersionsKey = "NoticePrefsKey";

}  // namespace

const std::shared_ptr<LoginNoticeManager>& LoginNoticeManager::Shared() {
    static const std::shared_ptr<LoginNoticeManager> instance = std::make_shared<LoginNoticeManager>();
    return instance;
}

// ---- NoticeInfo

std::int32_t NoticeInfo::GetInt(std::string_view key) const {
    return _record.is_object() ? IntOf(_record, std::string(key).c_str()) : 0;
}
std::string NoticeInfo::GetString(std::string_view key) const {
    return _record.is_object() ? StringOf(_record, std::string(key).c_str()) : std::string();
}

LoginNoticeManager::LoginNoticeManager() = default;

bool LoginNoticeManager::Load(const std::string& path) {
    Clear();
    versions_.clear();
    if (auto stored = PlayerPrefsX::Get(kVersionsKey); stored && stored->is_array()) {
        for (const JsonValue& record : *stored) {
            if (record.is_object()) versions_[static_cast<NoticeInfoType>(IntOf(record, "type"))] = StringOf(record, "version");
        }
    }
    std::optional<JsonValue> list = JsonManager::DeserializeFile<JsonValue>(path);
    // A file that cannot be read as an array is logged but still returns true, with no notices;
    // false is left for an exception while the records are read.
    if (!list || !list->is_array()) {
        DebugLog::LogErrorFormat("Notice Parse Error:base node is not list");
        return true;
    }
    try {
        showFlags_ = std::vector<bool>(5, false);
        for (const JsonValue& element : *list) {
            if (element.is_null()) continue;
            if (!element.is_object()) throw std::runtime_error("a notice is not an object");
            const std::int32_t show = IntOf(element, "show");
            const auto kind = static_cast<NoticeInfoType>(IntOf(element, "type"));
            if (notices_.count(kind) != 0) {
                DebugLog::LogErrorFormat("ShowNoticeUI Error: Notice Type [{0}] is exist!", KindText(kind));
            } else {
                notices_[kind] = element;
            }
            const int k = static_cast<int>(kind);
            if (show == 1 && k >= 1 && k <= 4) (*showFlags_)[k] = true;
        }
        return true;
    } catch (const std::exception& e) {
        DebugLog::LogErrorFormat(e.what());
        return false;
    }
}

bool LoginNoticeManager::CheckNoticeExist(NoticeInfoType kind) {
    // Answers from the show flags, not from the records; ShowNoticeUI does the opposite and needs
    // only a record. The range test keeps the index inside the five flags, and before the first
    // Load there are none, so the answer is false.
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= 4 && showFlags_ && (*showFlags_)[k];
}

bool LoginNoticeManager::ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton,
                                      const std::string& buttonText, const std::string& buttonUrl, bool forceShow) {
    auto it = notices_.find(kind);
    if (it == notices_.end()) {
        DebugLog::LogErrorFormat("ShowNoticeUI Error: can't find _eNoticeType[{0}]", KindText(kind));
        return false;
    }
    const JsonValue& notice = it->second;
    if (IntOf(notice, "onceoneday") == 1) {
        const std::string v = StringOf(notice, "noticeversion");
        bool fresh = true;
        if (!v.empty()) {
            auto seen = versions_.find(kind);
            bool older = true;
            try {
                // A version counts as already shown when the stored one is at least as high over
                // three components. Stored 1.2.0 against 1.2.0 makes older false, so the day limit
                // applies; against 1.3.0 it stays true and the new version is stored. A notice at
                // 0.0.0 counts as new each time, and so does one whose comparison throws.
                older = !(seen != versions_.end() && AppFramework::Util::VersionCompare(seen->second, v, 3) >= 0 &&
                          AppFramework::Util::VersionCompare(v, "0.0.0", 3) != 0);
            } catch (const std::exception&) {
            }
            if (!older) {
                fresh = false;
            } else {
                versions_[kind] = v;
                JsonValue records = JsonValue::array();
                for (const auto& [k, ver] : versions_) records.push_back({{"type", static_cast<int>(k)}, {"version", ver}});
                PlayerPrefsX::Set(kVersionsKey, records);
            }
        }
        // A forced show skips the day limit and leaves the day's mark alone, but a new version has
        // already been stored above.
        if (!forceShow) {
            // A new version passes without the day being asked; a notice with no version, or with
            // one already shown, needs a new day. The mark is one key for all kinds, not one per
            // notice.
            if ((v.empty() || !fresh) && !PlayerPrefsX::ChecIsNewDayByKey(kDayTickKey)) return false;
            PlayerPrefsX::SaveNowTickByKey(kDayTickKey);
        }
    }
    if (IntOf(notice, "messagebox") == 1) {
        std::string format = IntOf(notice, "stringconst") != 0 ? StringOf(notice, "content") : StringConst::GetText(301).value_or("");
        std::string text;
        // In this form buttonUrl is the argument of the format, not an address to open; a numeric
        // one is passed as a number, anything else as text.
        if (auto number = base::TryParseDouble(buttonUrl)) {
            text = FormatLogText(format, *number);
        } else {
            text = FormatLogText(format, buttonUrl);
        }
        auto& ui = *AppFramework::CoreServices::Get().ui;
        ui.ShowMessageBox_OK("", text,
                             std::make_shared<const std::function<void()>>([onButton] {
                                 // The action gets no button object here, so it has to accept
                                 // null; the box closes after it has run.
                                 if (onButton) onButton(nullptr);
                                 AppFramework::CoreServices::Get().ui->CloseUI();
                             }),
                             "", "", true, true, true);
        return true;
    }
    NoticeInfo info{notice};
    if (UI_LoginNotice_Panel_Update* open = panel_->get()) {
        open->ShowByNoticeInfo(info, std::move(onButton), buttonText, buttonUrl);
        return true;
    }
    const bool builtIn = kind == NoticeInfoType::CloseServerNotice || kind == NoticeInfoType::ForceUpdateNotice;
    // True is returned whatever the callback later receives, so it does not prove that the panel
    // is on screen. The texts are captured by value because the arguments may be gone by then.
    AppFramework::PanelManager::CreatePanel(
        builtIn ? "UIPrefab/UI_ServerNotice_Panel" : "UI_ServerNotice2_Panel",
        [slot = panel_, info = std::move(info), onButton = std::move(onButton), buttonText, buttonUrl](engine::GameObject* go) {
            if (go == nullptr) return;
            auto* panel = go->GetComponent<UI_LoginNotice_Panel_Update>();
            *slot = engine::Ref<UI_LoginNotice_Panel_Update>(panel);
            if (panel != nullptr) panel->ShowByNoticeInfo(info, onButton, buttonText, buttonUrl);
        },
        builtIn);
    return true;
}

void LoginNoticeManager::ShowNoticeUICustom(const std::string& title, const std::string& content,
                                            const std::string& buttonText, const std::string& buttonUrl,
                                            std::function<void(engine::GameObject*)> onButton, bool skip) {
    if (UI_LoginNotice_Panel_Update* open = panel_->get()) {
        open->ShowByCustom(title, content, buttonText, buttonUrl, std::move(onButton), skip);
        return;
    }
    AppFramework::PanelManager::CreatePanel(
        "UIPrefab/UI_ServerNotice_Panel",
        [slot = panel_, title, content, buttonText, buttonUrl, onButton = std::move(onButton), skip](engine::GameObject* go) {
            if (go == nullptr) return;
            auto* panel = go->GetComponent<UI_LoginNotice_Panel_Update>();
            *slot = engine::Ref<UI_LoginNotice_Panel_Update>(panel);
            if (panel != nullptr) panel->ShowByCustom(title, content, buttonText, buttonUrl, onButton, skip);
        },
        true);
}

// Emptying the reference makes the next show create a panel instead of writing to the closed one.
void LoginNoticeManager::CloseNoticeUI() {
    if (UI_LoginNotice_Panel_Update* open = panel_->get()) open->CloseUI();
    *panel_ = engine::Ref<UI_LoginNotice_Panel_Update>();
}
