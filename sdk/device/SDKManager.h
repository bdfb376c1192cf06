#pragma once
// The game's one entry to the device's account and payment SDK. The instance carries nothing:
// every field is class-wide and lives for the process. The device answers later through the
// receiver object "sdk_receiver"; the bridge's decoding writes the login state here, and the
// login screen and the game manager poll it between frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "lua/LuaRef.h"
#include "sdk/device/SDKBridge.h"
#include "sdk/device/WrenSDKMgr.h"

class SDKManager {
public:
    // The distribution channel's name until the device reports another.
    static constexpr const char* kDefaultChannelName = "official";

    struct UserAttribute {
        UserAttribute(std::string id, std::string name, std::string token)
            : userId(std::move(id)), userName(std::move(name)), userToken(std::move(token)) {}
        std::string userId, userName, userToken;
    };

    // The review-mode switches; the device's review check is accepted and changes nothing.
    struct SDKSetReviewMode {
        static inline bool isReview = false;
        static inline bool receivedCheckReview = false;
        static bool needCheckReview() { return false; }
    };

    // The one instance; the first call creates the receiver object with it (one check, under the
    // lock; the object survives scene changes).
    static SDKManager& Instance();
    static engine::GameObject* receiverObject() { return receiverObject_.get(); }

    // The device bridge (see SDKBridge.h); none: device calls go nowhere.
    static void SetBridge(std::shared_ptr<SDKBridge> bridge);
    static std::shared_ptr<SDKBridge> Bridge();
    // The receiver's hand-over of one answer to the bridge's decoding.
    static void DeliverToBridge(SDKEventKind kind, const std::string& json);

    // ---- session
    void Init();
    void InitSDK();
    // SDK login, or the initialisation first when it has not succeeded; a call without a
    // callback keeps the one stored before.
    void Login(std::function<void()> onSuccess = nullptr);
    void SetLoginFailedListener(std::function<void()> listener);
    void InvokeLoginFailCallback();
    // The stored success callback, when there is one: cleared, then invoked once.
    void InvokeLoginCallback();
    void Logout();
    void LogoutDoNotNeedRep();
    // Resets the login state (not the initialisation, the listeners, the account or the role).
    void Initialize();
    void OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken);
    void ExitGame();
    void OnExitGame() {}

    // ---- channel and switches
    static std::int32_t ChannelId();
    static void SetChannelId(std::int32_t id) { channelIdValue = id; }
    std::int32_t GetGroupChannel() const { return ChannelId() + 280000; }
    static const std::string& ChannelName();
    static bool SupportThirdPay() { return supportThirdPay_; }
    static void SetSupportThirdPay(bool on) { supportThirdPay_ = on; }
    static bool SupportWebActivity() { return supportWebActivity_; }
    static void SetSupportWebActivity(bool on) { supportWebActivity_ = on; }
    // The platform's configuration record, made with the class (so it draws the first record
    // number of a process that starts the SDK first); nothing adds keys to it, so the login
    // manager's third-pay check reads empty texts from it.
    static WrenSDKMgr::WrenBaseData& platformConfig();

    // ---- class-wide login state (written by the bridge's decoding)
    static inline std::int32_t channelIdValue = -1;
    static inline bool isInitSucc = false;
    static inline bool isInitRetry = false;
    static inline std::function<void()> _loginCallback;
    static inline std::optional<std::string> loginSDKCBInfo;
    static inline bool hasCallSDKLogin = false;
    static inline bool hasReceiveRelogin = false;
    static inline bool isShouldRelogin = false;
    static inline bool isSwitchAcc = false;
    static inline bool hasLogout = false;
    static inline bool isLogoutSucc = false;
    static inline bool logoutDoNotNeedRep = false;
    static inline bool hasCallInitialize = false;

    static const std::optional<UserAttribute>& userAttribute() { return userAttribute_; }

    // The scripts' pay function; every device pay result calls the one stored last.
    static inline lua::LuaFunction payCallback;
    // Calls payCallback with 0 (paid), 1 (failed) or 2 (cancelled) when one was ever stored; a
    // function whose Lua state has closed since raises "the Lua function has been disposed".
    static void InvokePayCallback(int result);

    // ---- role reports and pay orders
    struct RoleAttribute {
        // User-provided, so the enclosing class's std::optional<RoleAttribute> sees it
        // constructible before the member initialisers below are parsed (clang).
        RoleAttribute() {}
        RoleAttribute(std::uint64_t id, std::int64_t level, std::optional<std::string> name, std::optional<std::string> ct,
                      std::optional<std::string> lut = std::string())
            : roleId(id), roleLevel(level), roleName(std::move(name)), roleCT(std::move(ct)), roleLUT(lut ? std::move(lut) : std::string()) {}
        std::uint64_t roleId = 0;
        std::int64_t roleLevel = 0;
        std::optional<std::string> roleName, roleCT, roleLUT;
        std::string ToString() const;
    };
    enum class UploadType : std::int32_t {
        CreateRole = 0, EnterGame = 1, RoleLevelUp = 2, ExitGame = 3, CompleteTutorial = 4, PaySuccess = 5,
        ChangeLanguage = 6, RoleVipLevelUp = 7,
    };
    // What the reports and orders read of the game above this layer; the composition root fills
    // it. Absent members read as empty texts and zeros.
    struct GameContext {
        std::function<std::int32_t()> zone;
        std::function<std::string()> zoneName;
        // The signed-in player: a synced value (0 when unsent), the id, the nickname, the guild's
        // name (none without a guild).
        std::function<std::int64_t(std::uint32_t key)> playerValue;
        std::function<std::uint64_t()> playerId;
        std::function<std::optional<std::string>()> nickname;
        std::function<std::optional<std::string>()> guildName;
        // Server time in whole seconds.
        std::function<std::uint64_t()> serverTimeSeconds;
        // The debug pay switch, its price and the payment callback address.
        std::function<bool()> payDebugFlag;
        std::function<std::string()> payDebugValue;
        std::function<std::string()> payCallbackUrl;
        // The store's product id of a local item id, when a product table is loaded.
        std::function<std::optional<std::string>(const std::string& localId)> productId;
    };
    static GameContext& Game();

    static constexpr std::uint32_t PLAYER_VALUE_DIAMOND = 1, PLAYER_VALUE_LEVEL = 5, PLAYER_VALUE_FIGHTPOWER = 6,
                                   PLAYER_VALUE_VIP_LEVEL = 17;

    void OnPlyerLogin(std::uint64_t createTime);
    void OnRoleCreate(std::uint64_t roleId, const std::string& name, std::uint64_t createTime);
    void OnRoleLogin();
    void OnValueChanged(std::uint32_t index, std::int64_t delta, std::int32_t source);
    void OnTutorialComplete();
    void OnPaySuccess(const std::string& billNumber);
    void OnChangeLanguage(const std::string&) {}
    void Upload(UploadType type, const std::string& billNumber);
    void Pay(const std::string& json, const lua::LuaFunction& onResult) { PayItem(json, onResult); }
    void PayItem(const std::string& json, const lua::LuaFunction& onResult);
    static const std::optional<RoleAttribute>& roleAttribute() { return roleAttribute_; }
    // The general single-precision text of a price: up to seven significant digits, no trailing
    // zeros, no point for a whole amount.
    static std::string PriceText(float price);

    // Back to the state of a fresh process: no instance, no receiver, no bridge (tests).
    static void ResetClassState();

private:
    SDKManager() = default;
    void LogoutSDK();
    static SDKBridge* Device();

    static inline std::mutex instanceLock_;
    static inline std::unique_ptr<SDKManager> instance_;
    static inline engine::Ref<engine::GameObject> receiverObject_;
    static inline std::shared_ptr<SDKBridge> bridge_;
    static inline std::optional<std::string> channelNameValue_;
    static inline bool supportThirdPay_ = false;
    static inline bool supportWebActivity_ = false;
    static inline std::function<void()> loginFailedCallback_;
    static inline std::optional<UserAttribute> userAttribute_;
    static inline std::optional<RoleAttribute> roleAttribute_;
    static inline GameContext game_;
};
