/*
 * Registers the application with a device-side push client and forwards notification requests to
 * it through the Java bridge. Setup picks the package's configuration row and sends it as the
 * first device call; later requests take the same path through CallDevice, which asks
 * ObtainPushObject for the client. Because ObtainPushObject runs Setup itself, a request made
 * before Start still registers first. Without a usable row pushDisabled stays set and device calls
 * end early, while the text log goes on recording requests. The token travels the other way, from
 * an engine message to a Lua function.
 */
#include "sdk/push/SDKPushMgr.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/ScriptHost.h"
#include "data/ConfigSource.h"
#include "data/JsonManager.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "resources/ResourceManager.h"


// Shared by all managers, while setupDone and pushDisabled belong to one instance: a new manager
// registers again and obtains the client anew after the old one released it.
std::optional<engine::AndroidJavaClass> SDKPushMgr::pushJavaClass;
engine::AndroidJavaObject SDKPushMgr::pushJavaObject;

namespace {
// The environment is read once, on first use; after that only SetPushClassName changes the value.
// Getter and setter share this one string.
std::string& ClassNameSetting() {
    static std::string name = [] {
        const char* env = std::getenv("ORBIT_PUSH_CLASS_NAME");
        return std::string(env ? env : "");
    }();
    return name;
}

// A cell's text: configuration cells may hold texts or numbers.
std::optional<std::string> CellText(const ConfigRow& row, std::string_view column) {
    const JsonValue* cell = row[column];
    if (cell == nullptr) return std::nullopt;
    // A number is turned into its JSON text, so a cell 42 and a cell "42" both give 42 to the
    // caller.
    return cell->is_string() ? cell->get<std::string>() : cell->dump();
}

}  // namespace

std::optional<SDKPushMgr::PushChannelRow> SDKPushMgr::FindPushChannelRow(const std::string& packageName) {
    auto bytes = AppFramework::ResourceManager::LoadMultiVersionConfigBytes("normal/PushChannel");
    // Without bundles (the development road) the table comes from the installed folder source.
    if (!bytes) bytes = LoadMultiVersionConfigBytes("normal/PushChannel");
    if (!bytes) return std::nullopt;
    try {
        for (const ConfigRow& row : JsonManager::ParseConfigRows(std::move(bytes))) {
            // A missing cell compares unequal to any name, so such a row is skipped.
            if (CellText(row, "package_name") != packageName) continue;
            // The first row of the package decides, readable or not.
            const auto idText = CellText(row, "push_app_id");
            if (!idText) return std::nullopt;
            std::size_t used = 0;
            double id = 0;
            try {
                // stod accepts a numeric prefix, and `used` tells how far it got: "12abc" stops at
                // 2 of 5 characters and is rejected below. "12.9" is read whole and later
                // truncated to 12.
                id = std::stod(*idText, &used);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            // Past the 64-bit range the truncation would be undefined: such an id is unreadable too.
            if (used != idText->size() || !std::isfinite(id) || std::fabs(id) >= 9.2e18) return std::nullopt;
            // Only the id can make a row unusable; missing keys or channel fields become empty
            // texts.
            return PushChannelRow{static_cast<std::int64_t>(id), CellText(row, "push_app_key").value_or(""),
                           CellText(row, "push_channel_id").value_or(""), CellText(row, "push_channel_key").value_or("")};
        }
    } catch (const std::exception& e) {
        // A table that cannot be parsed ends like a missing row, with a warning as the only
        // difference.
        engine::Debug::LogWarning(std::string("normal/PushChannel: ") + e.what());
    }
    return std::nullopt;
}

const std::string& SDKPushMgr::pushClassName() { return ClassNameSetting(); }
// Takes effect only while no push object is held, since ObtainPushObject returns a held one before
// it looks at the name.
void SDKPushMgr::SetPushClassName(std::string name) { ClassNameSetting() = std::move(name); }

std::string SDKPushMgr::LogPath() { return engine::Application::persistentDataPath() + "/push_log.txt"; }

void SDKPushMgr::Awake() {
    RegisterMessage("CallbackPush_SUC", [this](const std::any& arg) {
        // The pointer form of any_cast yields null for another payload type, so such a message is
        // ignored instead of throwing.
        if (const auto* token = std::any_cast<std::string>(&arg)) CallbackPush_SUC(*token);
    });
    RegisterMessage("CallbackPush_FAIL", [](const std::any&) {});
}

void SDKPushMgr::Start() {
    Setup();
    std::error_code ec;
    // The error_code overload keeps a missing log file from throwing on a first run.
    std::filesystem::remove(LogPath(), ec);
}

void SDKPushMgr::OnDestroy() {
    pushJavaObject.Dispose();
    pushJavaClass.reset();
    Manager::OnDestroy();
}

void SDKPushMgr::Setup() {
    if (setupDone) return;
    setupDone = true;  // before anything else: a failed registration is not retried
    // A name set beforehand wins over the application's own identifier.
    if (packageName.empty()) packageName = engine::Application::identifier();
    const auto row = FindPushChannelRow(packageName);
    if (!row) {
        pushDisabled = true;
        DebugLog::Log("push not register,no config");
        return;
    }
    // This leads back into Setup through ObtainPushObject; setupDone, already true, ends the
    // recursion.
    CallDevice("WrenPushSetup", {row->appId, row->appKey, row->channelId, row->channelKey});
}

bool SDKPushMgr::ObtainPushObject() {
    Setup();
    // Checked after Setup, which may just have set it.
    if (pushDisabled) return false;
    if (pushJavaObject.valid()) return true;
    if (pushClassName().empty()) {
        DebugLog::Log("push not register,no activity");
        return false;
    }
    try {
        pushJavaClass.emplace(pushClassName());
        pushJavaObject = pushJavaClass->GetStaticObject("instance_push");
    } catch (const engine::JavaException& e) {
        // A device without the client (or without its object): nothing is kept, a later call
        // tries again.
        pushJavaClass.reset();
        engine::Debug::LogException(e);
    }
    return pushJavaObject.valid();
}

void SDKPushMgr::CallDevice(const std::string& method, const engine::JavaArgs& args) {
    // In the editor this returns before the Java classes are touched, so no handles are created
    // there.
    if (pushDisabled || engine::Application::isEditor()) return;
    if (!ObtainPushObject()) {
        DebugLog::Log("push not register,no ajo");
        return;
    }
    try {
        pushJavaObject.CallValue(method, args);
    } catch (const std::exception& e) {
        // A failing device call is logged and goes no further, so callers continue normally.
        engine::Debug::LogException(e);
    }
}

void SDKPushMgr::WriteLog(const std::string& entry) const {
    if (pushLogDisabled) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::ofstream out(LogPath(), std::ios::app);
    // Produces lines such as "2024-01-31 08:05:09 : ,--Remove one:uid:7", with a local time stamp
    // of 19 characters.
    out << stamp << " : ," << entry << '\n';
}

void SDKPushMgr::ShowNotifyDelay(std::int32_t id, std::int64_t seconds, std::int32_t acceptFrom, std::int32_t acceptTo,
                                 const std::string& title, const std::string& content) {
    CallDevice("ShowNotifyDelay", {id, seconds, acceptFrom, acceptTo, title, content});
    // Written whether or not the device call went through: the log records requests, not
    // deliveries.
    WriteLog(base::Format("++Add one:uid:{0},second:{1},accept_from:{2}, accept_to{3}, title:{4}, content:{5}", id, seconds,
                          acceptFrom, acceptTo, title, content));
}

// The id is not passed on, and unlike ShowNotifyDelay this writes no log entry.
void SDKPushMgr::ShowNotifyWhenRepeat(std::int32_t /*id*/, const std::string& text, std::int64_t first, std::int64_t second) {
    CallDevice("ShowNotifyWhenRepeat", {text, first, second});
}

void SDKPushMgr::CancelNotify(std::int32_t id) {
    CallDevice("CancelNotify", {id});
    WriteLog(base::Format("--Remove one:uid:{0}", id));
}

void SDKPushMgr::ToggleOnBootUpAuto() { CallDevice("ToggleOnBootUpAuto", {}); }

void SDKPushMgr::TogglePushSets(std::int32_t kind, bool on) { CallDevice("TogglePushSets", {kind, on}); }

void SDKPushMgr::CallbackPush_SUC(const std::string& token) {
    if (engine::Application::isEditor()) return;
    AppFramework::IScriptHost* host = LuaMgr();
    // Without a script host the token is dropped; nothing here keeps it for later.
    if (host == nullptr) return;
    // Method form, the token as a value: it never becomes script text nor a log line.
    AppFramework::LuaPusher self{[](lua_State* L) { lua_getglobal(L, "MessagePush"); }};
    host->CallFunction("MessagePush.RequestSubmitTokenAndPhone", {self, token, std::int64_t{1}});
}
