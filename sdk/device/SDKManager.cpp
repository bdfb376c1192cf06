#include "sdk/device/SDKManager.h"

#include "core/DebugLog.h"
#include "engine/core/Object.h"
#include "sdk/device/SDKEventController.h"

WrenSDKMgr::WrenBaseData& SDKManager::platformConfig() {
    static WrenSDKMgr::WrenBaseData config;
    return config;
}

SDKManager& SDKManager::Instance() {
    platformConfig();  // the class's first use makes it
    std::lock_guard lock(instanceLock_);
    if (!instance_) {
        engine::GameObject* receiver = engine::GameObject::Create("sdk_receiver");
        receiver->AddComponent<SDKEventController>();
        engine::Object::DontDestroyOnLoad(receiver);
        receiverObject_ = receiver;
        instance_.reset(new SDKManager());
    }
    return *instance_;
}

void SDKManager::SetBridge(std::shared_ptr<SDKBridge> bridge) { bridge_ = std::move(bridge); }
std::shared_ptr<SDKBridge> SDKManager::Bridge() { return bridge_; }
SDKBridge* SDKManager::Device() { return bridge_.get(); }

void SDKManager::DeliverToBridge(SDKEventKind kind, const std::string& json) {
    // Held for the call: a decoding that swaps the bridge does not free the one running.
    if (auto bridge = bridge_) bridge->OnWrenSDKEvent(static_cast<std::int32_t>(kind), json);
}

// ---- session

void SDKManager::Init() { InitSDK(); }

void SDKManager::InitSDK() {
    if (auto* device = Device()) device->Init();
}

void SDKManager::Login(std::function<void()> onSuccess) {
    DebugLog::Log("Login--->");
    hasReceiveRelogin = false;
    isShouldRelogin = false;
    if (onSuccess) _loginCallback = std::move(onSuccess);
    if (isInitSucc) {
        isInitRetry = false;
        if (auto* device = Device()) device->Login();
    } else {
        isInitRetry = true;
        InitSDK();
    }
}

void SDKManager::SetLoginFailedListener(std::function<void()> listener) { loginFailedCallback_ = std::move(listener); }

void SDKManager::InvokeLoginFailCallback() {
    // Taken before the call: a listener that sets a new one (a retry) keeps it for the retry.
    std::function<void()> listener = std::exchange(loginFailedCallback_, nullptr);
    if (listener) listener();
}

void SDKManager::InvokeLoginCallback() {
    // Cleared first, so a callback that logs in again keeps its new callback.
    std::function<void()> callback = std::exchange(_loginCallback, nullptr);
    if (callback) callback();
}

void SDKManager::Logout() {
    isLogoutSucc = false;
    logoutDoNotNeedRep = false;
    LogoutSDK();
}

void SDKManager::LogoutDoNotNeedRep() {
    logoutDoNotNeedRep = true;
    LogoutSDK();
}

void SDKManager::LogoutSDK() {
    if (auto* device = Device()) device->Logout();
}

void SDKManager::Initialize() {
    hasCallSDKLogin = false;
    loginSDKCBInfo.reset();
    isLogoutSucc = false;
    isSwitchAcc = false;
    isShouldRelogin = false;
    hasReceiveRelogin = false;
    _loginCallback = nullptr;
    logoutDoNotNeedRep = false;
    hasCallInitialize = true;
}

void SDKManager::OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) {
    userAttribute_.emplace(userId, userName, userToken);
    hasCallSDKLogin = false;
    hasReceiveRelogin = false;
    isShouldRelogin = false;
    loginSDKCBInfo.reset();
}

void SDKManager::ExitGame() {
    DebugLog::Log("ExitGame--->");
    if (auto* device = Device()) device->ExitGame();
}

// ---- channel

std::int32_t SDKManager::ChannelId() { return channelIdValue == -1 ? 0 : channelIdValue; }

const std::string& SDKManager::ChannelName() {
    if (!channelNameValue_) channelNameValue_ = kDefaultChannelName;
    return *channelNameValue_;
}

// ---- pay results

void SDKManager::InvokePayCallback(int result) {
    if (payCallback.Reference() == LUA_NOREF) return;
    // PushForCall raises the disposed error itself when the state that made the function closed.
    lua_State* L = payCallback.PushForCall();
    const int top = lua_gettop(L) - 1;
    lua_pushinteger(L, result);
    try {
        payCallback.PCall(1, 0);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

void SDKManager::ResetClassState() {
    std::lock_guard lock(instanceLock_);
    if (engine::GameObject* receiver = receiverObject_.get()) engine::Object::DestroyImmediate(receiver);
    receiverObject_ = nullptr;
    instance_.reset();
    bridge_.reset();
    channelIdValue = -1;
    channelNameValue_.reset();
    supportThirdPay_ = supportWebActivity_ = false;
    isInitSucc = isInitRetry = false;
    _loginCallback = nullptr;
    loginFailedCallback_ = nullptr;
    loginSDKCBInfo.reset();
    hasCallSDKLogin = hasReceiveRelogin = isShouldRelogin = isSwitchAcc = false;
    hasLogout = isLogoutSucc = logoutDoNotNeedRep = hasCallInitialize = false;
    userAttribute_.reset();
    roleAttribute_.reset();
    game_ = GameContext{};
    payCallback = lua::LuaFunction();
}
