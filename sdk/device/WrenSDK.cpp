/*
 * Turns the SDK's JSON messages into typed listener callbacks and implements the string-valued
 * record that carries them. A message arrives by handler name, is parsed into a fresh WrenData,
 * and its result code picks the success or failure callback. The process-wide state is the handler
 * object, the lock used while installing it, and the platform configuration that is read once.
 * InitSDK refuses to start until a listener has been installed, because the answers would have
 * nowhere to go.
 */
#include "sdk/device/WrenSDK.h"

#include <any>

#include "base/Number.h"

#include "core/DebugLog.h"
#include "engine/core/Ref.h"
#include "sdk/device/RecordText.h"

namespace wrensdk {
namespace {

// An any_cast matches the exact stored type, so each way of passing text is tried in turn. A null
// C string or an argument of another type becomes empty text, which the parser reads as an empty
// object.
std::string MessageText(const std::any& arg) {
    if (const auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&arg)) return std::string(*v);
    if (const auto* c = std::any_cast<const char*>(&arg)) return *c ? std::string(*c) : std::string();
    return {};
}

engine::Ref<engine::GameObject> g_handler;

}  // namespace

std::string WrenDataParser::Serialize(const JsonValue* map) { return map ? map->dump() : std::string(); }

std::shared_ptr<JsonValue> WrenDataParser::Deserialize(std::optional<std::string_view> text) {
    if (!text || text->empty()) return std::make_shared<JsonValue>(JsonValue::object());
    // With exceptions switched off, bad syntax comes back as a discarded value. That keeps two
    // cases apart: broken text gives null, while valid JSON such as [1] throws FormatError below.
    JsonValue parsed = JsonValue::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return nullptr;
    if (!parsed.is_object()) throw FormatError("the message is not a JSON object");
    return std::make_shared<JsonValue>(std::move(parsed));
}

JsonValue& WrenData::AttMap() {
    if (!map_) map_ = std::make_shared<JsonValue>(JsonValue::object());
    return *map_;
}

// An absent value is stored as "", so after this call the key exists either way and GetData cannot
// tell the two apart.
void WrenData::SetData(std::string_view key, std::optional<std::string_view> value) {
    AttMap()[std::string(key)] = std::string(value.value_or(std::string_view()));
}

// A missing key reads as "". The method is not const because AttMap may have to create the map
// first.
std::string WrenData::GetData(std::string_view key) {
    const JsonValue& map = AttMap();
    const auto it = map.find(key);
    return it == map.end() ? std::string() : RecordValueText(*it);
}

void WrenData::SetInt(std::string_view key, std::int32_t value) { SetData(key, std::to_string(value)); }
void WrenData::SetBool(std::string_view key, bool value) { SetData(key, value ? "1" : "0"); }

void WrenData::SetStringArray(std::string_view key, const std::vector<std::string>* values) {
    // The array is stored as text inside a string member, not as a nested array: {"a"} becomes the
    // string ["a"], whose quotes are escaped when the record is dumped. A null pointer and an
    // empty vector both give [].
    SetData(key, values ? JsonValue(*values).dump() : std::string("[]"));
}

std::int32_t WrenData::GetInt(std::string_view key) {
    const std::optional<std::int32_t> value = base::TryParseInt32(GetData(key));
    if (!value) throw FormatError(std::string(key) + " is not an integer");
    return *value;
}

// Unlike GetInt, text that is not a number gives 0 here and does not throw.
float WrenData::GetFloat(std::string_view key) { return base::TryParseFloat(GetData(key)).value_or(0.0f); }

void WrenData::StringToData(std::optional<std::string_view> text) {
    // Dropping the old map first means a throw from the parser leaves an empty record, not the
    // previous contents. Unparsable text ends the same way, since AttMap creates a new map when it
    // finds null.
    map_.reset();
    map_ = WrenDataParser::Deserialize(text);
}

WrenSDKListener::WrenSDKListener() {
    // Each registered closure holds this listener's pointer and a member function, and converts
    // the untyped argument to text before the call.
    const auto bind = [this](const char* name, void (WrenSDKListener::*handler)(std::string_view)) {
        RegisterMessage(name, MessageHandler([this, handler](const std::any& arg) { (this->*handler)(MessageText(arg)); }));
    };
    // These strings are the names messages are addressed to, so they must match the sender's
    // spelling exactly, "ExtraEventHanler" included.
    bind("InitHandler", &WrenSDKListener::InitHandler);
    bind("LoginHandler", &WrenSDKListener::LoginHandler);
    bind("ReloginHandler", &WrenSDKListener::ReloginHandler);
    bind("LogoutHandler", &WrenSDKListener::LogoutHandler);
    bind("PayHandler", &WrenSDKListener::PayHandler);
    bind("ExitHandler", &WrenSDKListener::ExitHandler);
    bind("ExtraEventHanler", &WrenSDKListener::ExtraEventHanler);
}

WrenData WrenSDKListener::ParseMessage(std::string_view message) {
    WrenData data;
    data.StringToData(message);
    return data;
}

void WrenSDKListener::InitHandler(std::string_view message) {
    ByResult(message, [this](WrenData&) { OnInitSuccess(); }, [this](const std::string& m) { OnInitFailure(m); });
}

void WrenSDKListener::LoginHandler(std::string_view message) {
    ByResult(message, [this](WrenData& d) {
                 OnLoginSuccess(d.GetData(AttName::USER_ID), d.GetData(AttName::ACCESS_TOKEN), d.GetData(AttName::EXTRA_PARAMS));
             },
             [this](const std::string& m) { OnLoginFailure(m); });
}

void WrenSDKListener::ReloginHandler(std::string_view message) {
    ByResult(message, [this](WrenData& d) {
                 OnReLoginSuccess(d.GetData(AttName::USER_ID), d.GetData(AttName::ACCESS_TOKEN), d.GetData(AttName::EXTRA_PARAMS));
             },
             [this](const std::string& m) { OnReLoginFailure(m); });
}

void WrenSDKListener::LogoutHandler(std::string_view message) {
    ByResult(message, [this](WrenData&) { OnLogoutSuccess(); }, [this](const std::string& m) { OnLogoutFailure(m); });
}

void WrenSDKListener::PayHandler(std::string_view message) {
    ByResult(message, [this](WrenData&) { OnPaySuccess(); }, [this](const std::string& m) { OnPayFailure(m); });
}

void WrenSDKListener::ByResult(std::string_view message, const std::function<void(WrenData&)>& onSuccess,
                               const std::function<void(const std::string&)>& onFailure) {
    WrenData data = ParseMessage(message);
    // GetInt throws FormatError when the code is not an integer, so a malformed message reaches
    // neither callback.
    if (data.GetInt(AttName::RESULT_CODE) == ErrorCode::SUCCESS)
        onSuccess(data);
    else
        onFailure(data.GetData(AttName::RESULT_MSG));
}

void WrenSDKListener::ExitHandler(std::string_view message) {
    WrenData data = ParseMessage(message);
    // Exit answers have their own codes, and SUCCESS is not among them; a code outside these three
    // is ignored.
    switch (data.GetInt(AttName::RESULT_CODE)) {
        case ErrorCode::EXIT_COMFIRM: OnExitConfirm(); break;
        case ErrorCode::EXIT_CANCEL: OnExitCancel(); break;
        case ErrorCode::EXIT_GAME_OWN: OnGameExit(); break;
        default: break;
    }
}

void WrenSDKListener::ExtraEventHanler(std::string_view message) {
    WrenData data = ParseMessage(message);
    OnExtraEventFinished(data.GetData(AttName::EVENT_NAME), data.GetData(AttName::EVENT_MSG));
}

WrenSDKImpl& WrenSDKImpl::Inst() {
    static WrenSDKImpl inst;
    return inst;
}

WrenSDK& WrenSDK::Inst() {
    static WrenSDK inst;
    return inst;
}

std::mutex& WrenSDK::Lock() {
    static std::mutex lock;
    return lock;
}

engine::GameObject* WrenSDK::HandlerObject() { return g_handler.get(); }
void WrenSDK::SetHandlerObject(engine::GameObject* go) { g_handler = go; }

void WrenSDK::InitSDK() {
    // SetListener must have run before this point; without its object and component, the call logs
    // an error and the implementation is not started.
    engine::GameObject* handler = HandlerObject();
    if (!handler || !handler->GetComponent<WrenSDKListener>()) {
        DebugLog::LogE("{0}", "You haven't set WrenSDKListener !!!");
        return;
    }
    WrenSDKImpl::Inst().Init();
}

WrenData& WrenSDK::PlatformConfig() {
    // Parsed on the first call and kept for the process, so later changes in the implementation's
    // answer are not picked up.
    static std::unique_ptr<WrenData> config;
    if (!config) {
        config = std::make_unique<WrenData>();
        config->StringToData(WrenSDKImpl::Inst().GetPlatformConfig());
    }
    return *config;
}

}  // namespace wrensdk
