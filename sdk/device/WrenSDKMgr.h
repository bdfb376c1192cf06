#pragma once
// The bridge to the device's account and payment SDK: calls methods of the engine's player
// activity by name through the Java bridge, and decodes the device's answers (delivered to the
// receiver object) into the SDK front end's state. Payloads are flat JSON objects of texts,
// built and read through WrenBaseData.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/JsonValue.h"

// A record value that is not the integer the caller asked for, or a callback text of the wrong
// shape. The message never repeats the callback text (it may carry a session id).
class WrenFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What decoding a device answer changes on the SDK front end. The front end registers itself
// (WrenSDKMgr::SetFrontEnd); without one the answers only reach the log.
class WrenFrontEnd {
public:
    virtual ~WrenFrontEnd() = default;
    virtual void SetInitSucc(bool success) = 0;
    virtual bool IsInitRetry() = 0;
    virtual void SetInitRetry(bool retry) = 0;
    // Login without a new callback: the one stored before goes ahead.
    virtual void Login() = 0;
    virtual void InvokeLoginFailCallback() = 0;
    // The stored success callback, when there is one: invoked once, then cleared.
    virtual void InvokeLoginCallback() = 0;
    virtual void SetLoginSDKCBInfo(std::optional<std::string> info) = 0;
    virtual bool LogoutDoNotNeedRep() = 0;
    virtual void Initialize() = 0;
    // hasLogout and isLogoutSucc.
    virtual void SetLogoutResult(bool success) = 0;
    // isSwitchAcc = success, hasReceiveRelogin = true.
    virtual void SetRelogin(bool success) = 0;
    // The scripts' pay function, when set: 0 paid, 1 failed, 2 cancelled.
    virtual void InvokePayCallback(int result) = 0;
};

class WrenSDKMgr {
public:
    enum class WrenEventType : std::int32_t {
        Init = 0, Login = 1, Logout = 2, Relogin = 3, VipInfo = 4, ExitGame = 5, Pay = 6, CheckReview = 7,
    };

    // Values of "data_type" in reports.
    static constexpr std::string_view ENTER_GAME = "1", CREATE_ROLE = "2", ROLE_LEVEL_UP = "3",
                                      EXIT_GAME = "4", GAME_PURCHASE = "5", COMPLETE_TUTORIAL = "6",
                                      PAY_SUCCESS = "7", ROLE_VIP_LEVEL_UP = "8", CHANGE_LANGUAGE = "201",
                                      UNZIP_RES_COMPLETE = "301", UPDATE_RES_COMPLETE = "302",
                                      LOADING_COMPLETE = "303";
    // Values of "pay_type"; orders of the last two carry no goods keys.
    static constexpr std::string_view IAP = "1", THIRDPAY = "2", EXTRA = "3", EXTRA2 = "4";
    static constexpr std::string_view SDK_RECEIVER = "sdk_receiver";

    struct ResultCode {
        static inline std::int32_t FAILURE = -100, SUCCESS = 100, INIT_FAILURE = 101, LOGIN_CANCEL = 201,
                                   LOGIN_FAILURE = 202, LOGIN_OTHER = 203, SWITCH_FAILURE = 301,
                                   EXIT_COMFIRM = 401, EXIT_CANCEL = 402, PAY_FAILURE = 501,
                                   PAY_CANCEL = 502, PAY_PAYING = 503, PAY_NOCALLBACK = 504,
                                   PAY_OTHER = 505, VIP_FAILURE = 601;
    };

    // Record keys, in their declaration order.
    struct AttrName {
        static constexpr std::string_view APP_NAME = "app_name", APP_KEY = "app_key", APP_ID = "app_id",
            CHANNEL_ID = "channel_id", USER_NAME = "user_name", USER_ID = "user_id",
            SESSION_ID = "session_id", ACCOUNT_TYPE = "account_type", ROLE_ID = "role_id",
            ROLE_NAME = "role_name", ROLE_LEVEL = "role_level", ROLE_CREATE_TIME = "role_create_time",
            ROLE_LEVELUP_TIME = "role_levelup_time", ROLE_POWER = "role_power", ZONE_ID = "zone_id",
            ZONE_NAME = "zone_name", SERVER_ID = "server_id", SERVER_NAME = "server_name",
            SAVED_BALANCE = "saved_balance", VIP_LEVEL = "vip_level", IS_VIP = "isVip", LEVEL = "level",
            TYPE = "type", PARTY_NAME = "party_name", PAY_TYPE = "pay_type", REAL_PRICE = "real_price",
            ORGIN_PRICE = "orgin_price", ITEM_COUNT = "item_count", GOODS_NUM = "goods_num",
            ITEM_ID = "item_id", ITEM_LOCAL_ID = "item_local_id", ITEM_SERVER_ID = "item_server_id",
            ITEM_NAME = "item_name", ITEM_DESC = "item_desc", BILL_NUMBER = "bill_number",
            GIFT_ID = "gift_id", RATIO = "ratio", COIN_NUM = "coin_num", CP_CALLBACK_URL = "cp_callback_url",
            DATA_TYPE = "data_type", EXTRA_PARAMS = "extra_params", LANGUAGE_NAME = "language_name",
            RESERVED_PARAM_1 = "reserved_param_1", RESERVED_PARAM_2 = "reserved_param_2",
            RESERVED_PARAM_3 = "reserved_param_3", RESULT_CODE = "result_code";
        static constexpr std::string_view All[] = {
            APP_NAME, APP_KEY, APP_ID, CHANNEL_ID, USER_NAME, USER_ID, SESSION_ID, ACCOUNT_TYPE,
            ROLE_ID, ROLE_NAME, ROLE_LEVEL, ROLE_CREATE_TIME, ROLE_LEVELUP_TIME, ROLE_POWER, ZONE_ID,
            ZONE_NAME, SERVER_ID, SERVER_NAME, SAVED_BALANCE, VIP_LEVEL, IS_VIP, LEVEL, TYPE,
            PARTY_NAME, PAY_TYPE, REAL_PRICE, ORGIN_PRICE, ITEM_COUNT, GOODS_NUM, ITEM_ID,
            ITEM_LOCAL_ID, ITEM_SERVER_ID, ITEM_NAME, ITEM_DESC, BILL_NUMBER, GIFT_ID, RATIO,
            COIN_NUM, CP_CALLBACK_URL, DATA_TYPE, EXTRA_PARAMS, LANGUAGE_NAME, RESERVED_PARAM_1,
            RESERVED_PARAM_2, RESERVED_PARAM_3, RESULT_CODE};
    };

    // A flat record of named values; every construction draws the next process-wide number
    // into "data_ins_key".
    class WrenBaseData {
    public:
        WrenBaseData();

        void SetData(std::string_view key, std::string_view value);
        void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
        void SetData(std::string_view key, bool value);
        void SetData(std::string_view key, std::int32_t value);
        // The value's text; empty when absent or null.
        std::string GetData(std::string_view key);
        // Strict decimal parse of GetData; WrenFormatError otherwise.
        std::int32_t GetInt(std::string_view key);
        bool GetBool(std::string_view key) { return GetInt(key) == 1; }
        std::string DataToString();
        // Replaces the map by the parse of the text ("" counts as "{}"); JSON null leaves no map
        // (the next operation makes an empty one); other non-objects are a WrenFormatError.
        void StringToData(std::string_view text);
        void copyData(WrenBaseData& other) { StringToData(other.DataToString()); }
        JsonValue& attMap();

        // The counter's next value (tests see which number a record drew).
        static std::int32_t NextInsKey();

    private:
        std::shared_ptr<JsonValue> map_;
    };

    static WrenSDKMgr& Inst();
    static void SetFrontEnd(WrenFrontEnd* frontEnd);

    void Init();
    void Login();
    void Logout();
    void SwitchAccount();
    void PayItem(WrenBaseData& order);
    void UploadGameInfo(WrenBaseData& report);
    void ShowToolBar(bool show);
    void ExitGame();
    void QuitGame();
    void OnExitGame();
    std::string GetChannel();
    std::string GetSdkVersion();
    void GetVipInfo(std::string_view arg);
    void LogEvents(std::string_view eventId, std::string_view json);
    void LogEventsByDataType(std::string_view dataType);
    void OnWrenSDKEvent(WrenEventType kind, std::string_view json);
    std::int32_t channelId() const { return 0; }
    void SetListener() {}

    // {"id","token","data","version"} of a login or switch answer.
    std::string BuildLoginInfo(WrenBaseData& record);

    static std::string EventTypeName(WrenEventType kind);
    // The callback text as logged: its "session_id" member left out.
    static std::string RedactForLog(std::string_view json);
    // Drops the kept activity (tests install a fresh device).
    static void ForgetActivity();

private:
    WrenSDKMgr() = default;
};

class AndroidNativeCode {
public:
    // The installed package's version code; every Java handle is released, also on failure.
    static std::int32_t GetVersionCode();
};

class IOSNativeCode {
public:
    // No value on this build.
    static std::optional<std::string> GetBuildNumber() { return std::nullopt; }
};
