/*
 * Reads the server list and the login notices from JSON, answers version and server queries from
 * them, and plays a simple update module and update screen for the launch flow. Load must run
 * before the queries of either reader, which otherwise find no data. A notice passes the version
 * and day rules, then either goes to the UI as a message box or is recorded in shown, where
 * PressButton acts on the newest entry. The update module logs its calls in order, and
 * finishAtOnce decides whether its steps complete on the spot. RunStandInUpdateScreen ties the
 * module to LaunchManager.
 */
#include "launch/LaunchStandIns.h"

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
#include "launch/LoginNoticePanel.h"
#include "launch/config/Client.h"

namespace {

// A null value gives nullopt even when the key is required: required only demands that the key is
// there. A value that is neither null nor text throws, so a number is not turned into text here.
std::optional<std::string> NullableText(const JsonValue& obj, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) throw std::runtime_error(std::string("The given key '") + key + "' was not present in the dictionary.");
        return std::nullopt;
    }
    if (it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

// The result points into obj, so the parsed document must outlive it. A key holding null counts as
// present, and the caller has to deal with the null.
const JsonValue& Required(const JsonValue& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw std::runtime_error(std::string("The given key '") + key + "' was not present in the dictionary.");
    return *it;
}

std::vector<std::string> Texts(const JsonValue& obj, const char* key) {
    const JsonValue& list = Required(obj, key);
    if (!list.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    std::vector<std::string> out;
    for (const JsonValue& v : list) out.push_back(v.get<std::string>());
    return out;
}

// Text comes back without quotes, while other values come back as their JSON form: the number 5
// gives "5" and an object gives its serialized text.
std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Never fails on a bad cell: a missing, null or unconvertible value reads as 0 and true reads as
// 1. A notice flag left out is therefore off, and a notice without a type gets the kind None.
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
    if ((k == "title" || k == "content" || k == "btntext") && record.contains("multilingual")) {
        try {
            // TextOf lets "multilingual" be either a nested object or a string holding JSON, since
            // both end up as text to parse. The entry found under the language name is handled the
            // same way.
            auto all = JsonManager::Deserialize<JsonValue>(std::string_view(TextOf(record["multilingual"])));
            const std::string language = LanguageMgr::Instance().LanguageName();
            if (all && all->is_object() && all->contains(language)) {
                auto one = JsonManager::Deserialize<JsonValue>(std::string_view(TextOf((*all)[language])));
                if (one && one->is_object() && one->contains(k)) return TextOf((*one)[k]);
            }
        } catch (const std::exception&) {
        }
    }
    // Reached when there is no override for the language or the key, and also when the override
    // could not be parsed, so a broken translation falls back to the record's own text.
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

// Kinds are cast from integers in the file, so a value outside the enum can arrive here. It is
// written as its number, for example 9 gives "9".
std::string KindText(NoticeInfoType kind) {
    const char* name = KindName(kind);
    return name != nullptr ? name : std::to_string(static_cast<int>(kind));
}

// One day mark serves all notice kinds: showing one kind under the day rule also uses up the day
// for the others.
constexpr const char* kDayTickKey = "LoginNoticeDataTimeTick";
// LaunchServices::Reset spells this same key in clearNoticeVersion, so the two must change
// together. Deleting the key leaves versions_ as it is in memory until the next Load.
constexpr const char* kVersionsKey = "NoticePrefsKey";

}  // namespace

// ---- NoticeInfo

std::int32_t NoticeInfo::GetInt(std::string_view key) const {
    // The key is copied into a std::string because a string_view need not end in a null character,
    // which IntOf's const char* parameter needs.
    return _record.is_object() ? IntOf(_record, std::string(key).c_str()) : 0;
}
std::string NoticeInfo::GetString(std::string_view key) const {
    return _record.is_object() ? StringOf(_record, std::string(key).c_str()) : std::string();
}

// ---- ServerListConfig

bool ServerListConfig::Load(const std::string& path) {
    serverList_.reset();
    std::optional<JsonValue> doc = JsonManager::DeserializeFile<JsonValue>(path);
    try {
        // The list exists before any field is read, so a throw further down leaves it in place
        // with the fields read so far. If "servers" is missing, for instance, the version range
        // and patch URL stay readable although Load returns false.
        serverList_ = ServerList{};
        ServerList& list = *serverList_;
        if (!doc || !doc->is_object()) throw std::runtime_error("The given key 'id' was not present in the dictionary.");
        const JsonValue& id = Required(*doc, "id");
        list.id = id.is_null() ? 0 : ConfigCellToInt(id);
        list.name = NullableText(*doc, "name", true);
        list.version_min = NullableText(*doc, "version_min", true);
        list.version_max = NullableText(*doc, "version_max", true);
        // This is the one optional key among the top-level fields: without it the load still
        // succeeds and GetPatchServerUrl returns an empty string.
        list.patch_url = NullableText(*doc, "patch_url", false);
        const JsonValue& servers = Required(*doc, "servers");
        if (!servers.is_array()) throw std::runtime_error("\"servers\" is not an array");
        for (const JsonValue& s : servers) {
            ServerList::Server server;
            server.id = Required(s, "id").get<std::int32_t>();
            if (auto name = s.find("name"); name != s.end() && !name->is_null()) server.name = TextOf(*name);
            server.state = Required(s, "state").get<std::int32_t>();
            server.urls_login = Texts(s, "urls_login");
            server.urls_game = Texts(s, "urls_game");
            list.servers.push_back(std::move(server));
        }
        return true;
    } catch (const std::exception& e) {
        DataLog::Error(e.what());
        return false;
    }
}

std::string ServerListConfig::GetPatchServerUrl() {
    return serverList_ && serverList_->patch_url ? *serverList_->patch_url : std::string();
}
std::string ServerListConfig::GetServerMinVersoin() {
    return serverList_ && serverList_->version_min ? *serverList_->version_min : std::string();
}
std::string ServerListConfig::GetServerMaxVersoin() {
    return serverList_ && serverList_->version_max ? *serverList_->version_max : std::string();
}

// The pointer goes into serverList_ and is dead after the next Load. If two servers share an id,
// the first in file order wins.
const ServerListConfig::ServerList::Server* ServerListConfig::GetServerConfig(std::int32_t id) const {
    if (!serverList_) return nullptr;
    for (const auto& s : serverList_->servers) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

std::int32_t ServerListConfig::GetServerState(std::int32_t id) const {
    const auto* s = GetServerConfig(id);
    return s ? s->state : 0;
}

const std::vector<ServerListConfig::ServerList::Server>& ServerListConfig::GetServerList() const {
    // The function returns a reference, so the case without a list needs an empty vector that
    // outlives the call.
    static const std::vector<ServerList::Server> none;
    return serverList_ ? serverList_->servers : none;
}

// An unknown id gives "Error", while a known server that has no name gives nullopt, so callers can
// tell the two apart.
std::optional<std::string> ServerListConfig::GetServerNameByID(std::int32_t id) const {
    const auto* s = GetServerConfig(id);
    return s ? s->name : std::optional<std::string>("Error");
}

bool ServerListConfig::IsLatestVersion(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) >= 0;
}
// Both ends belong to the range. With 1.0.0 to 1.2.0, version 1.2.0 is inside and is also the
// latest, while 1.3.0 is outside and makes ClientVersionNewThenServer true.
bool ServerListConfig::InVersion(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMinVersoin(), 3) >= 0 &&
           AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) <= 0;
}
bool ServerListConfig::ClientVersionNewThenServer(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) > 0;
}

// ---- LoginNoticeManager

LoginNoticeManager::LoginNoticeManager() = default;

bool LoginNoticeManager::Load(const std::string& path) {
    Clear();
    versions_.clear();
    // Seen versions are rebuilt from the stored array on each load. If a type occurs twice, the
    // later record replaces the earlier one.
    if (auto stored = PlayerPrefsX::Get(kVersionsKey); stored && stored->is_array()) {
        for (const JsonValue& record : *stored) {
            if (record.is_object()) versions_[static_cast<NoticeInfoType>(IntOf(record, "type"))] = StringOf(record, "version");
        }
    }
    std::optional<JsonValue> list = JsonManager::DeserializeFile<JsonValue>(path);
    if (!list || !list->is_array()) {
        DebugLog::LogErrorFormat("Notice Parse Error:base node is not list");
        return true;
    }
    try {
        // Five slots let a kind from 1 to 4 serve directly as the index; slot 0 stays unused.
        showFlags_ = std::vector<bool>(5, false);
        for (const JsonValue& element : *list) {
            if (element.is_null()) continue;
            if (!element.is_object()) throw std::runtime_error("a notice is not an object");
            const std::int32_t show = IntOf(element, "show");
            const auto kind = static_cast<NoticeInfoType>(IntOf(element, "type"));
            // The first record of a kind is kept and later ones are only logged. The show flag
            // below is still taken from each record, so a duplicate with show 1 turns the kind on.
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
    // The version and day rules apply only to notices marked once a day; others are shown on each
    // call.
    if (IntOf(notice, "onceoneday") == 1) {
        const std::string v = StringOf(notice, "noticeversion");
        bool fresh = true;
        // A higher version than the one seen counts as new. With 1.2.0 seen, 1.3.0 is stored and
        // shown at once; the next call compares equal, so fresh becomes false and the day rule
        // decides. Version 0.0.0 always counts as new.
        if (!v.empty()) {
            auto seen = versions_.find(kind);
            bool older = true;
            // If the comparison throws, older stays true and the notice is treated as new.
            try {
                older = !(seen != versions_.end() && AppFramework::Util::VersionCompare(seen->second, v, 3) >= 0 &&
                          AppFramework::Util::VersionCompare(v, "0.0.0", 3) != 0);
            } catch (const std::exception&) {
            }
            if (!older) {
                fresh = false;
            } else {
                versions_[kind] = v;
                // All kinds are written back together, because Load rebuilds versions_ from this
                // single array.
                JsonValue records = JsonValue::array();
                for (const auto& [k, ver] : versions_) records.push_back({{"type", static_cast<int>(k)}, {"version", ver}});
                PlayerPrefsX::Set(kVersionsKey, records);
            }
        }
        // A forced show skips the day check and leaves the day mark alone, but a new version has
        // already been stored above.
        if (!forceShow) {
            if ((v.empty() || !fresh) && !PlayerPrefsX::ChecIsNewDayByKey(kDayTickKey)) return false;
            PlayerPrefsX::SaveNowTickByKey(kDayTickKey);
        }
    }
    // This branch hands the notice to the UI and returns without touching shown or panelOpen, so
    // PressButton does not see it.
    if (IntOf(notice, "messagebox") == 1) {
        std::string format = IntOf(notice, "stringconst") != 0 ? StringOf(notice, "content") : StringConst::GetText(301).value_or("");
        std::string text;
        // For a message box buttonUrl is the argument put into the text, not a link. It is passed
        // as a number when it parses as one, so that number formatting can apply.
        if (auto number = base::TryParseDouble(buttonUrl)) {
            text = FormatLogText(format, *number);
        } else {
            text = FormatLogText(format, buttonUrl);
        }
        auto& ui = *AppFramework::CoreServices::Get().ui;
        ui.ShowMessageBox_OK("", text,
                             std::make_shared<const std::function<void()>>([onButton] {
                                 // The caller's action runs before the box is closed, and it
                                 // receives nullptr because there is no button object.
                                 if (onButton) onButton(nullptr);
                                 AppFramework::CoreServices::Get().ui->CloseUI();
                             }),
                             "", "", true, true, true);
        return true;
    }
    Shown s;
    s.kind = kind;
    s.title = StringOf(notice, "title");
    s.content = StringOf(notice, "content");
    // A text or URL given by the caller wins over the notice's own.
    s.buttonText = buttonText.empty() ? StringOf(notice, "btntext") : buttonText;
    s.buttonUrl = buttonUrl.empty() ? StringOf(notice, "url") : buttonUrl;
    s.skip = IntOf(notice, "skip") != 0;
    s.onButton = std::move(onButton);
    // A forced update without its own text takes title, content and button text from the string
    // table, replacing even a button text from the caller. The content names the client version
    // and the server range, so the server list should be loaded first.
    if (IntOf(notice, "stringconst") == 0 && kind == NoticeInfoType::ForceUpdateNotice) {
        auto& list = *LaunchServices::Get().serverList;
        s.title = StringConst::GetText(302).value_or("");
        s.content = FormatLogText(StringConst::GetText(303).value_or(""), Client::Version(), list.GetServerMinVersoin(),
                                  list.GetServerMaxVersoin());
        s.buttonText = StringConst::GetText(304).value_or("");
    }
    shown.push_back(std::move(s));
    panelOpen = true;
    return true;
}

// Only the flag changes: entries in shown remain as a record of what was displayed.
void LoginNoticeManager::CloseNoticeUI() { panelOpen = false; }

bool LoginNoticeManager::PressButton() {
    if (!panelOpen || shown.empty() || shown.back().buttonText.empty()) return false;
    // A copy is taken because the callback may call ShowNoticeUI, which appends to shown and could
    // move its elements.
    Shown s = shown.back();
    if (s.onButton) {
        s.onButton(nullptr);
        // A notice without skip stays open after the press.
        if (s.skip) panelOpen = false;
    } else {
        if (s.skip) panelOpen = false;
        if (!s.buttonUrl.empty()) engine::Application::OpenURL(s.buttonUrl);
    }
    return true;
}

// ---- the update module

void StandInUpdateModule::StartPlayLoadingImage(bool keepTime) {
    calls.push_back(std::string("StartPlayLoadingImage ") + (keepTime ? "true" : "false"));
}

void StandInUpdateModule::SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int next) {
    calls.push_back(base::Format("SetLoadingImageState {0} {1} {2} {3}", buttonType, url1, url2, next));
}

void StandInUpdateModule::SetUrl(std::string u) {
    // The log entry is built first, since the next line moves the text out of u.
    calls.push_back("Url " + u);
    url = std::move(u);
}

void StandInUpdateModule::ReConnectServerAndDownload() {
    calls.push_back("ReConnectServerAndDownload");
    if (onReconnect) onReconnect();
}

void StandInUpdateModule::ChangeUIState(UIResUpdateStateEnum s) {
    state = s;
    calls.push_back("ChangeUIState " + std::to_string(static_cast<int>(s)));
}

void StandInUpdateModule::TryDownloadClientVersionFile() {
    calls.push_back("TryDownloadClientVersionFile");
    // The version change happens on each call, while finishAtOnce controls only whether the file
    // is then reported as downloaded.
    ChangeClientVersion2ServerNew();
    if (finishAtOnce) clientFileDown = true;
}

void StandInUpdateModule::StartCheckABFile() {
    calls.push_back("StartCheckABFile");
    if (finishAtOnce) {
        // Going through ChangeUIState also logs "ChangeUIState 8", so the call log shows the final
        // state before down turns true.
        ChangeUIState(UIResUpdateStateEnum::LoadResource);
        down = true;
    }
}

void StandInUpdateModule::TryDownloadFileTxt(bool resetAttempts) {
    calls.push_back(std::string("TryDownloadFileTxt ") + (resetAttempts ? "true" : "false"));
    if (finishAtOnce) fileListMd5Ok = true;
}

// A single instance lives for the whole run, so its call log and flags carry over between uses
// unless they are cleared.
StandInUpdateModule& TheStandInUpdateModule() {
    static StandInUpdateModule module;
    return module;
}

bool& StandInIOSSPMode() {
    static bool mode = false;
    return mode;
}

// The callback is taken by value so that it stays alive in the coroutine across the awaits.
// updateModule must already return a module: after LaunchServices::Reset it returns nullptr, and
// the pointer is used at once.
engine::Routine RunStandInUpdateScreen(std::function<void()> createGameManager) {
    LaunchManager& launch = LaunchManager::Instance();
    IResourceUpdateModule* module = LaunchServices::Get().updateModule();
    module->ChangeUIState(UIResUpdateStateEnum::ConnectServer);
    co_await launch.Connect();
    // Without a group the routine ends here, with the screen still in ConnectServer and neither
    // the download nor the callback run.
    if (!launch.IsGetGroupOk) co_return;
    module->ChangeUIState(UIResUpdateStateEnum::ResTryUpdate);
    co_await launch.Download();
    if (createGameManager) createGameManager();
    if (launch.IsShowCloseServerNotice()) co_return;
}
