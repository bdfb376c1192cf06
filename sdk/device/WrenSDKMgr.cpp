/*
 * Talks to the Android activity and decodes the events it sends back. Outgoing calls go through
 * one cached activity handle, with orders and reports serialized as JSON text. Incoming events are
 * logged in redacted form, parsed into a WrenBaseData, and turned into calls on the registered
 * WrenFrontEnd, which holds the resulting state. The record counter, the front-end pointer and the
 * activity handle are file-level and shared by the whole process. AndroidNativeCode fetches its
 * own handles and does not use the cached one.
 */
#include "sdk/device/WrenSDKMgr.h"


#include "base/Number.h"

#include "core/DebugLog.h"
#include "data/JsonManager.h"
#include "engine/app/AndroidJava.h"
#include "sdk/device/RecordText.h"

namespace {

// The number the next record will get. Each construction uses one up, including records made only
// to decode an event or dropped before sending.
std::int32_t g_insKey = 0;
WrenFrontEnd* g_frontEnd = nullptr;
constexpr std::string_view kPurchaseEventId = "10004";

// The activity and its class, fetched on the first device call and kept for the process.
std::unique_ptr<engine::AndroidJavaClass> g_activityClass;
std::unique_ptr<engine::AndroidJavaObject> g_activity;

// The reference stays good until ForgetActivity; fetch it anew for each call and do not store it.
engine::AndroidJavaObject& GetActivity() {
    if (!g_activity) {
        // Nothing is kept when the read fails; the next call tries again.
        auto cls = std::make_unique<engine::AndroidJavaClass>(engine::kPlayerActivityClass);
        // Both objects are built in locals and moved into the globals only when the two steps have
        // succeeded, so the cache never holds a class without its activity.
        auto activity = std::make_unique<engine::AndroidJavaObject>(cls->GetStaticObject("currentActivity"));
        g_activityClass = std::move(cls);
        g_activity = std::move(activity);
    }
    return *g_activity;
}

// The parse of a callback or payload text; nlohmann's own messages quote the input, which may
// hold a session id, so they are replaced by one that does not.
std::optional<JsonValue> ParseObject(std::string_view text) {
    std::optional<JsonValue> value;
    try {
        // Empty text counts as an empty object, so a callback without a payload does not fail at
        // this point.
        value = JsonManager::Deserialize<JsonValue>(text.empty() ? std::string_view("{}") : text);
    } catch (const nlohmann::json::exception&) {
        throw WrenFormatError("the callback text is not valid JSON");
    }
    // Valid JSON of another shape, such as [1] or "x", is refused here, because the record's
    // methods look members up by key.
    if (value && !value->is_object()) throw WrenFormatError("the callback text is not a JSON object");
    return value;
}

// The error names the key and leaves out the text, in line with keeping payload contents out of
// messages.
std::int32_t StrictInt(const std::string& text, std::string_view key) {
    const std::optional<std::int32_t> value = base::TryParseInt32(text);
    if (!value) throw WrenFormatError(std::string(key) + " is not an integer");
    return *value;
}

}  // namespace

// --- WrenBaseData -------------------------------------------------------------------------------

WrenSDKMgr::WrenBaseData::WrenBaseData() {
    // Written at construction, so it is the first member of the serialized record: the first
    // record of the process carries "0", the next "1".
    SetData("data_ins_key", std::to_string(g_insKey));
    ++g_insKey;
}

// Peeks at the coming number without using it up.
std::int32_t WrenSDKMgr::WrenBaseData::NextInsKey() { return g_insKey; }

JsonValue& WrenSDKMgr::WrenBaseData::attMap() {
    if (!map_) map_ = std::make_shared<JsonValue>(JsonValue::object());
    return *map_;
}

void WrenSDKMgr::WrenBaseData::SetData(std::string_view key, std::string_view value) {
    attMap()[std::string(key)] = std::string(value);
}
void WrenSDKMgr::WrenBaseData::SetData(std::string_view key, bool value) { SetData(key, value ? "1" : "0"); }
void WrenSDKMgr::WrenBaseData::SetData(std::string_view key, std::int32_t value) {
    SetData(key, std::string_view(std::to_string(value)));
}

// A missing key and an empty value both read as "".
std::string WrenSDKMgr::WrenBaseData::GetData(std::string_view key) {
    const JsonValue& map = attMap();
    const auto it = map.find(key);
    return it == map.end() ? std::string() : RecordValueText(*it);
}

std::int32_t WrenSDKMgr::WrenBaseData::GetInt(std::string_view key) { return StrictInt(GetData(key), key); }

std::string WrenSDKMgr::WrenBaseData::DataToString() { return JsonManager::Serialize(attMap()); }

void WrenSDKMgr::WrenBaseData::StringToData(std::string_view text) {
    // The record's own number goes with the old map, so a decoded record holds only what the text
    // contained. If parsing throws, the record is left empty.
    map_.reset();
    if (std::optional<JsonValue> parsed = ParseObject(text)) map_ = std::make_shared<JsonValue>(std::move(*parsed));
}

// --- WrenSDKMgr ---------------------------------------------------------------------------------

WrenSDKMgr& WrenSDKMgr::Inst() {
    static WrenSDKMgr inst;
    return inst;
}

// The pointer is borrowed and not owned; whoever sets it must clear it with null before the object
// goes away.
void WrenSDKMgr::SetFrontEnd(WrenFrontEnd* frontEnd) { g_frontEnd = frontEnd; }

// Lets the next device call fetch the activity again, for use when the cached one no longer
// applies.
void WrenSDKMgr::ForgetActivity() {
    g_activity.reset();
    g_activityClass.reset();
}

void WrenSDKMgr::Init() { GetActivity().Call("InitSDK"); }
void WrenSDKMgr::Login() { GetActivity().Call("Login"); }
void WrenSDKMgr::Logout() { GetActivity().Call("Logout"); }
void WrenSDKMgr::SwitchAccount() { GetActivity().Call("SwitchAccount"); }
// Takes a mutable record because DataToString creates the map if it does not exist yet.
void WrenSDKMgr::PayItem(WrenBaseData& order) { GetActivity().Call("PayItem", order.DataToString()); }
void WrenSDKMgr::UploadGameInfo(WrenBaseData& report) { GetActivity().Call("SubmitGameData", report.DataToString()); }
void WrenSDKMgr::ShowToolBar(bool show) { GetActivity().Call("ShowToolBar", show); }
void WrenSDKMgr::ExitGame() { GetActivity().Call("ExitGame"); }
void WrenSDKMgr::QuitGame() { GetActivity().Call("QuitGame"); }
void WrenSDKMgr::OnExitGame() { GetActivity().Call("OnExitGame", std::string()); }
std::string WrenSDKMgr::GetChannel() { return GetActivity().Call<std::string>("GetChannel"); }
std::string WrenSDKMgr::GetSdkVersion() { return GetActivity().Call<std::string>("GetVersion"); }
void WrenSDKMgr::GetVipInfo(std::string_view arg) {
    GetActivity().Call("CallAnyFunction", std::string("GetVipInfo"), std::string(arg));
}

// Turns one kind of analytics event into a purchase report for the device; other event ids are
// ignored.
void WrenSDKMgr::LogEvents(std::string_view eventId, std::string_view json) {
    if (eventId != kPurchaseEventId) return;
    WrenBaseData record;
    record.SetData(AttrName::DATA_TYPE, GAME_PURCHASE);
    std::optional<JsonValue> map = JsonManager::Deserialize<JsonValue>(json);
    // An event without a price is dropped silently, whereas one with a price but no item name or
    // order id throws.
    if (!map || !map->is_object() || !map->contains("price")) return;
    // Fetches a member the report cannot do without. The upload is the last step, so a throw from
    // here means nothing was sent.
    const auto required = [&](const char* key) {
        if (!map->contains(key)) throw WrenFormatError(std::string("purchase event without ") + key);
        return RecordValueText((*map)[key]);
    };
    record.SetData(AttrName::REAL_PRICE, RecordValueText((*map)["price"]));
    record.SetData(AttrName::ITEM_NAME, required("item_name"));
    record.SetData(AttrName::BILL_NUMBER, required("game_order_id"));
    if (map->contains("pay_type")) record.SetData(AttrName::PAY_TYPE, RecordValueText((*map)["pay_type"]));
    UploadGameInfo(record);
}

void WrenSDKMgr::LogEventsByDataType(std::string_view dataType) {
    WrenBaseData record;
    record.SetData(AttrName::DATA_TYPE, dataType);
    UploadGameInfo(record);
}

// Builds the login text handed to the front end: id and token from the event, data and version
// asked from the device on every call. A member missing from the event becomes "".
std::string WrenSDKMgr::BuildLoginInfo(WrenBaseData& record) {
    JsonValue info = JsonValue::object();
    info["id"] = record.GetData(AttrName::USER_ID);
    info["token"] = record.GetData(AttrName::SESSION_ID);
    info["data"] = GetChannel();
    info["version"] = GetSdkVersion();
    return JsonManager::Serialize(info);
}

std::string WrenSDKMgr::EventTypeName(WrenEventType kind) {
    // Indexed by the enum's numeric value, so the order must follow WrenEventType, and the bound 8
    // below must grow with the list. A number outside it is shown as digits, so 9 gives "9".
    static constexpr const char* names[] = {"Init", "Login", "Logout", "Relogin", "VipInfo", "ExitGame", "Pay", "CheckReview"};
    const auto n = static_cast<std::int32_t>(kind);
    return n >= 0 && n < 8 ? names[n] : std::to_string(n);
}

namespace {

// Example: {"session_id":"ab","x":1 has the key at 1 and the value's opening quote at 14. The
// closing quote is at 17, so copying resumes at 18 and the result is {"session_id":,"x":1.
std::string CutSessionIds(std::string_view text) {
    // One pass, so a long value costs its length and no stack: at each "session_id" key, a
    // quoted value is cut through its closing quote (or the end of the text); a value that is
    // unquoted, or whose quote holds a broken escape, is cut up to the next ',' or '}'.
    static constexpr std::string_view key = "\"session_id\"";
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    const auto plainEnd = [&](std::size_t from) {
        const std::size_t at = text.find_first_of(",}", from);
        return at == std::string_view::npos ? text.size() : at;
    };
    const auto quotedEnd = [&](std::size_t from) -> std::size_t {  // from is past the opening quote
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == '"') return i + 1;
            if (text[i] != '\\') continue;
            // A backslash at the end of the text or before a line break is the broken escape; npos
            // tells the caller to fall back to plainEnd.
            if (i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r') return std::string_view::npos;
            // Steps over the escaped character, so the quote in \" does not end the value.
            ++i;
        }
        return text.size();
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find(key, i);
        if (at == std::string_view::npos) break;
        std::size_t j = at + key.size();
        while (j < text.size() && space(text[j])) ++j;
        // Without a colon the match is not a member name, for instance when it is itself a value.
        // Its opening quote is copied and the search goes on one character later, which guarantees
        // progress.
        if (j == text.size() || text[j] != ':') {
            out.append(text.substr(i, at + 1 - i));
            i = at + 1;
            continue;
        }
        ++j;
        while (j < text.size() && space(text[j])) ++j;
        std::size_t end = j < text.size() && text[j] == '"' ? quotedEnd(j + 1) : std::string_view::npos;
        if (end == std::string_view::npos) end = plainEnd(j);
        out.append(text.substr(i, at - i));
        out.append(key).append(":");
        i = end;
    }
    // Copies what follows the last cut. If that cut ran to the end, i equals the text's size,
    // which substr accepts and answers with an empty view.
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::string WrenSDKMgr::RedactForLog(std::string_view json) {
    // A parsable object is written back without the member; anything else has every
    // "session_id" value cut out of the text as it stands.
    try {
        // Parsing is only an attempt: a syntax error is swallowed below, and both it and a
        // non-object fall through to the text-based cut, so logging does not fail on a malformed
        // event.
        JsonValue value = JsonValue::parse(json);
        if (value.is_object()) {
            value.erase("session_id");
            return value.dump();
        }
    } catch (const nlohmann::json::exception&) {
    }
    return CutSessionIds(json);
}


void WrenSDKMgr::OnWrenSDKEvent(WrenEventType kind, std::string_view json) {
    // Logged before parsing, so an event that is then rejected still leaves a trace.
    DebugLog::Log("{0}", "OnWrenSDKEvent--->eventType:" + EventTypeName(kind) + "eventStr:" + RedactForLog(json));
    WrenBaseData record;
    record.StringToData(json);
    // Every kind of event needs an integer result code; without one this throws before any
    // front-end state changes.
    const std::int32_t code = record.GetInt(AttrName::RESULT_CODE);
    const bool success = code == ResultCode::SUCCESS;
    WrenFrontEnd* front = g_frontEnd;
    if (!front) return;
    switch (kind) {
        case WrenEventType::Init:
            front->SetInitSucc(success);
            if (!front->IsInitRetry()) return;
            // The postponed login is served once. Clearing the flag before Login means a retry
            // requested during that call is not wiped out, and a later Init event does not log in
            // again.
            front->SetInitRetry(false);
            if (success)
                front->Login();
            else
                front->InvokeLoginFailCallback();
            return;
        case WrenEventType::Login:
            if (!success) {
                front->InvokeLoginFailCallback();
                return;
            }
            // Stored before the callback runs, so the callback can already read the login text.
            front->SetLoginSDKCBInfo(BuildLoginInfo(record));
            front->InvokeLoginCallback();
            return;
        case WrenEventType::Logout:
            // The login text is cleared whatever the result. When no reply is wanted, the SDK is
            // initialised again and the logout flags stay as they were.
            front->SetLoginSDKCBInfo(std::nullopt);
            if (front->LogoutDoNotNeedRep()) {
                front->Initialize();
                return;
            }
            front->SetLogoutResult(success);
            return;
        case WrenEventType::Relogin:
            front->SetRelogin(success);
            front->SetLoginSDKCBInfo(BuildLoginInfo(record));
            return;
        case WrenEventType::ExitGame:
            // Only a confirmed exit makes the device quit; any other code leaves the game running.
            if (code == ResultCode::EXIT_COMFIRM) QuitGame();
            return;
        case WrenEventType::Pay:
            // Maps the code to the three results the pay callback gets: 0 for success, 2 for
            // PAY_CANCEL and 1 for everything else.
            front->InvokePayCallback(success ? 0 : code == ResultCode::PAY_CANCEL ? 2 : 1);
            return;
        default:
            return;
    }
}

std::int32_t AndroidNativeCode::GetVersionCode() {
    // Every handle lives in this scope, so each is released on return and on a throw alike.
    engine::AndroidJavaClass playerClass(engine::kPlayerActivityClass);
    // Walks from the current activity to the application context, its package manager and this
    // app's own package info, which holds the version code.
    engine::AndroidJavaObject activity = playerClass.GetStaticObject("currentActivity");
    engine::AndroidJavaObject context = activity.Call<engine::AndroidJavaObject>("getApplicationContext");
    engine::AndroidJavaObject packageManager = context.Call<engine::AndroidJavaObject>("getPackageManager");
    engine::AndroidJavaClass packageManagerClass("android.content.pm.PackageManager");
    // The flag's value is read from the platform class by name; "I" is the JNI signature for int,
    // and std::get throws if another type comes back.
    const int flags = std::get<int>(packageManagerClass.GetStaticField("GET_ACTIVITIES", "I"));
    const std::string packageName = context.Call<std::string>("getPackageName");
    engine::AndroidJavaObject packageInfo =
        packageManager.Call<engine::AndroidJavaObject>("getPackageInfo", packageName, flags);
    return std::get<int>(packageInfo.GetField("versionCode", "I"));
}
