/*
 * Declares the SDK facade, its record type and the listener that game code derives from. Calls go
 * from WrenSDK to the WrenSDKImpl singleton; answers come back separately, as named messages that
 * WrenSDKListener parses into WrenData and passes to its virtual callbacks. The expected order is
 * SetListener, then InitSDK, then the account and payment calls. Payloads in both directions are
 * string-keyed records whose keys come from AttName.
 */
#pragma once
// The maker's own account and payment SDK as handed to game code: a facade over an
// implementation (here the in-editor one: every operation does nothing, queries give fixed
// answers), its data record, a JSON converter, the listener component that turns the SDK's
// native messages into typed calls, and the vocabulary constants.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace wrensdk {

// A value that is not the integer asked for, or a message of the wrong shape.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The member names used in the JSON records. The strings are what travels, so a constant can be
// renamed freely but its text cannot; spellings such as "orgin_price" and the camel-case "isVip"
// are part of the format.
struct AttName {
    static constexpr std::string_view APP_NAME = "app_name", APP_KEY = "app_key", APP_ID = "app_id",
        CHANNEL_ID = "channel_id", SUB_CHANNEL_ID = "sub_channel_id", CHANNEL_NAME = "channel_name",
        USER_NAME = "user_name", USER_ID = "user_id", SESSION_ID = "session_id",
        ACCOUNT_TYPE = "account_type", ACCESS_TOKEN = "access_token", ROLE_ID = "role_id",
        ROLE_NAME = "role_name", ROLE_LEVEL = "role_level", ROLE_CREATE_TIME = "role_create_time",
        ROLE_LEVELUP_TIME = "role_levelup_time", ROLE_POWER = "role_power", ROLE_EXP = "role_exp",
        SERVER_ID = "server_id", SERVER_NAME = "server_name", SAVED_BALANCE = "saved_balance",
        VIP_LEVEL = "vip_level", IS_VIP = "isVip", LEVEL = "level", TYPE = "type",
        PARTY_NAME = "party_name", PAY_TYPE = "pay_type", REAL_PRICE = "real_price",
        ORGIN_PRICE = "orgin_price", ITEM_COUNT = "item_count", GOODS_NUM = "goods_num",
        ITEM_ID = "item_id", ITEM_LOCAL_ID = "item_local_id", ITEM_SERVER_ID = "item_server_id",
        ITEM_NAME = "item_name", ITEM_DESC = "item_desc", BILL_NUMBER = "bill_number",
        GIFT_ID = "gift_id", RATIO = "ratio", COIN_NUM = "coin_num", CP_CALLBACK_URL = "cp_callback_url",
        DATA_TYPE = "data_type", EXTRA_PARAMS = "extra_params", LANGUAGE_NAME = "language_name",
        RESULT_CODE = "result_code", RESULT_MSG = "result_msg", DEBUG_MODE = "debug_mode",
        EVENT_NAME = "event_name", EVENT_MSG = "event_msg", SDK_CONFIG_ID = "sdk_config_id",
        SDK_TYPE = "sdk_type", SDK_VERSION = "sdk_version", FILE_SERVER_URL = "file_server_url",
        WREN_OLD_MODE = "wren_old_mode", PLUGINS = "plugins", RESERVED_PARAM_1 = "reserved_param_1",
        RESERVED_PARAM_2 = "reserved_param_2", RESERVED_PARAM_3 = "reserved_param_3";
    // Kept by hand in declaration order; a key added above does not appear here until it is listed
    // too.
    static constexpr std::string_view All[] = {
        APP_NAME, APP_KEY, APP_ID, CHANNEL_ID, SUB_CHANNEL_ID, CHANNEL_NAME, USER_NAME, USER_ID,
        SESSION_ID, ACCOUNT_TYPE, ACCESS_TOKEN, ROLE_ID, ROLE_NAME, ROLE_LEVEL, ROLE_CREATE_TIME,
        ROLE_LEVELUP_TIME, ROLE_POWER, ROLE_EXP, SERVER_ID, SERVER_NAME, SAVED_BALANCE, VIP_LEVEL,
        IS_VIP, LEVEL, TYPE, PARTY_NAME, PAY_TYPE, REAL_PRICE, ORGIN_PRICE, ITEM_COUNT, GOODS_NUM,
        ITEM_ID, ITEM_LOCAL_ID, ITEM_SERVER_ID, ITEM_NAME, ITEM_DESC, BILL_NUMBER, GIFT_ID, RATIO,
        COIN_NUM, CP_CALLBACK_URL, DATA_TYPE, EXTRA_PARAMS, LANGUAGE_NAME, RESULT_CODE, RESULT_MSG,
        DEBUG_MODE, EVENT_NAME, EVENT_MSG, SDK_CONFIG_ID, SDK_TYPE, SDK_VERSION, FILE_SERVER_URL,
        WREN_OLD_MODE, PLUGINS, RESERVED_PARAM_1, RESERVED_PARAM_2, RESERVED_PARAM_3};
};

// Values of "result_code". The listener's ByResult singles out SUCCESS alone, so a cancelled login
// (201) and a failed one (202) both arrive as a failure, told apart only by the message text. The
// three EXIT codes are read by ExitHandler.
struct ErrorCode {
    static constexpr std::int32_t FAILURE = -100, SUCCESS = 100, INIT_FAILURE = 101, LOGIN_CANCEL = 201,
                                  LOGIN_FAILURE = 202, LOGIN_OTHER = 203, SWITCH_FAILURE = 301,
                                  EXIT_COMFIRM = 401, EXIT_CANCEL = 402, EXIT_GAME_OWN = 403,
                                  PAY_FAILURE = 501, PAY_CANCEL = 502, PAY_PAYING = 503,
                                  PAY_NOCALLBACK = 504, PAY_OTHER = 505;
};

struct DataType {
    static constexpr std::int32_t ENTER_GAME = 1, CREATE_ROLE = 2, ROLE_LEVEL_UP = 3, EXIT_GAME = 4,
                                  COMPLETE_TUTORIAL = 5, CREATE_ORDER = 6, PAY_SUCCESS = 7,
                                  ROLE_VIP_LEVEL_UP = 8;
};

struct PayType {
    static constexpr std::int32_t NATIVE = 1, THIRD = 2;
};

struct Constant {
    static constexpr std::string_view EVENT_HANDLER_NAME = "WrenSDKEventHandler";
};

// Converts between a record's map and its text. Deserialize treats an absent text like an empty
// one, and callers must be ready for a null result.
class WrenDataParser {
public:
    // "" for no map; otherwise one JSON object, members in insertion order.
    static std::string Serialize(const JsonValue* map);
    // An empty map for "", none for a text that does not parse; a parsed non-object is a
    // FormatError.
    static std::shared_ptr<JsonValue> Deserialize(std::optional<std::string_view> text);
};

// A flat record whose setters store every value as a string and whose getters parse it back, so
// SetInt("level", 5) holds "5". Values that came in through StringToData may have other JSON types
// and are turned into text when read. Copying the record copies the pointer, not the map: once the
// map exists, a write through one copy shows in the other.
class WrenData {
public:
    void SetData(std::string_view key, std::optional<std::string_view> value);
    std::string GetData(std::string_view key);
    void SetInt(std::string_view key, std::int32_t value);
    void SetBool(std::string_view key, bool value);
    void SetStringArray(std::string_view key, const std::vector<std::string>* values);
    // Throws FormatError naming the key when the stored text is not an integer.
    std::int32_t GetInt(std::string_view key);
    // Pairs with SetBool, which writes "1" or "0". Any other integer reads as false, while text
    // that is not an integer throws as in GetInt.
    bool GetBool(std::string_view key) { return GetInt(key) == 1; }
    float GetFloat(std::string_view key);
    // Going through AttMap creates the map when there is none, so an untouched record gives {} and
    // not the empty text Serialize returns for null.
    std::string DataToString() { return WrenDataParser::Serialize(&AttMap()); }
    // Replaces the whole record; nothing is merged with the earlier members.
    void StringToData(std::optional<std::string_view> text);
    // Gives direct access for values that are not strings. The reference belongs to the current
    // map, so fetch it again after StringToData.
    JsonValue& AttMap();

private:
    // Null until first use and again after a failed parse; go through AttMap, which fills it in.
    std::shared_ptr<JsonValue> map_;
};

// Game code derives from this and hands its type to WrenSDK::SetListener; the SDK's messages
// reach the handlers below by name on the object "WrenSDKEventHandler".
class WrenSDKListener : public engine::Behaviour {
public:
    // Registers the seven message handlers, so a derived class only has to implement the
    // callbacks.
    WrenSDKListener();

    virtual void OnInitSuccess() = 0;
    // The failure callbacks of this group receive "result_msg" alone, or "" when the message has
    // none; the numeric code is not passed on.
    virtual void OnInitFailure(const std::string& message) = 0;
    // The arguments are taken from "user_id", "access_token" and "extra_params"; a member missing
    // from the message arrives as "".
    virtual void OnLoginSuccess(const std::string& userId, const std::string& token, const std::string& extra) = 0;
    virtual void OnLoginFailure(const std::string& message) = 0;
    virtual void OnReLoginSuccess(const std::string& userId, const std::string& token, const std::string& extra) = 0;
    virtual void OnReLoginFailure(const std::string& message) = 0;
    virtual void OnLogoutSuccess() = 0;
    virtual void OnLogoutFailure(const std::string& message) = 0;
    virtual void OnPaySuccess() = 0;
    virtual void OnPayFailure(const std::string& message) = 0;
    // Sent for code 401. Code 402 leads to OnExitCancel and 403 to OnGameExit.
    virtual void OnExitConfirm() = 0;
    virtual void OnGameExit() = 0;
    virtual void OnExitCancel() = 0;
    // Called for each extra event that parses, without looking at a result code.
    virtual void OnExtraEventFinished(const std::string& eventName, const std::string& eventMessage) = 0;

    void InitHandler(std::string_view message);
    void LoginHandler(std::string_view message);
    void ReloginHandler(std::string_view message);
    void LogoutHandler(std::string_view message);
    void PayHandler(std::string_view message);
    void ExitHandler(std::string_view message);
    void ExtraEventHanler(std::string_view message);

protected:
    // Builds a new record for each message, so nothing carries over from the one before. Text that
    // does not parse gives an empty record; valid JSON that is not an object throws FormatError.
    static WrenData ParseMessage(std::string_view message);

private:
    // Code 100: onSuccess with the record; any other: onFailure with "result_msg".
    static void ByResult(std::string_view message, const std::function<void(WrenData&)>& onSuccess,
                         const std::function<void(const std::string&)>& onFailure);
};

// The in-editor implementation. Its operations return without sending any message, so a listener
// hears nothing back after Login or PayItem here, and code that waits for an answer will go on
// waiting.
class WrenSDKImpl {
public:
    static WrenSDKImpl& Inst();
    void Init() {}
    void Login() {}
    void Logout() {}
    void SwitchAccount() {}
    void ExitGame() {}
    void QuitGame() {}
    void ShowToolBar(bool) {}
    void PayItem(WrenData&) {}
    void UploadGameInfo(WrenData&) {}
    void DoAnyFunction(std::string_view, WrenData&) {}
    std::string ChannelName() const { return "orbit_editor"; }
    std::string GetSdkVersion() const { return "orbit_editor_v1.0"; }
    std::int32_t ChannelID() const { return 0; }
    // Empty text parses to an empty record, so the platform configuration has no members with this
    // implementation.
    std::string GetPlatformConfig() const { return {}; }
};

// The entry point for game code. It holds no data members; the handler object, the lock and the
// configuration are statics in the source file, shared by all callers.
class WrenSDK {
public:
    static WrenSDK& Inst();

    // Creates the handler object with a listener of type T once; later calls change nothing.
    template <class T>
    void SetListener() {
        static_assert(std::is_base_of_v<WrenSDKListener, T>, "a listener derives from WrenSDKListener");
        // Held across both the check and the creation, so two concurrent calls cannot each create
        // a handler object.
        std::lock_guard lock(Lock());
        if (HandlerObject()) return;
        engine::GameObject* go = engine::GameObject::Create(std::string(Constant::EVENT_HANDLER_NAME));
        go->AddComponent<T>();
        // Keeps the handler alive across scene loads; otherwise messages addressed to it by name
        // would find no object after a scene change.
        engine::Object::DontDestroyOnLoad(go);
        go->SetName(std::string(Constant::EVENT_HANDLER_NAME));
        // Published last, when the listener is already attached, because InitSDK looks for both
        // the object and its component.
        SetHandlerObject(go);
    }

    void InitSDK();
    void Login() { WrenSDKImpl::Inst().Login(); }
    void Logout() { WrenSDKImpl::Inst().Logout(); }
    void SwitchAccount() { WrenSDKImpl::Inst().SwitchAccount(); }
    void Pay(WrenData& order) { WrenSDKImpl::Inst().PayItem(order); }
    void Upload(WrenData& report) { WrenSDKImpl::Inst().UploadGameInfo(report); }
    void DoAnyFunction(std::string_view name, WrenData& data) { WrenSDKImpl::Inst().DoAnyFunction(name, data); }
    void Exit() { WrenSDKImpl::Inst().ExitGame(); }
    void Quit() { WrenSDKImpl::Inst().QuitGame(); }
    std::string ChannelName() { return WrenSDKImpl::Inst().ChannelName(); }
    std::int32_t ChannelID() { return WrenSDKImpl::Inst().ChannelID(); }
    std::string SDKVersion() { return WrenSDKImpl::Inst().GetSdkVersion(); }
    std::int32_t SDKType() { return PlatformConfig().GetInt(AttName::SDK_TYPE); }
    bool IsWrenOldMode() { return PlatformConfig().GetInt(AttName::WREN_OLD_MODE) == 1; }

    WrenData& PlatformConfig();
    static engine::GameObject* HandlerObject();

private:
    static std::mutex& Lock();
    static void SetHandlerObject(engine::GameObject* go);
};

}  // namespace wrensdk
