/*
 * Connects the SDK front end to the device layer in both directions. Outgoing calls turn field
 * lists into numbered records for WrenSDKMgr; incoming events are decoded there and come back
 * through SDKManagerFrontEnd, which writes SDKManager's static flags or calls its methods. The
 * link exists from the bridge's construction to its destruction.
 */
#include "sdk/device/WrenSDKBridge.h"

#include "sdk/device/SDKManager.h"

namespace {

// The decoding's writes, on SDKManager's class-wide state.
class SDKManagerFrontEnd : public WrenFrontEnd {
public:
    void SetInitSucc(bool success) override { SDKManager::isInitSucc = success; }
    bool IsInitRetry() override { return SDKManager::isInitRetry; }
    void SetInitRetry(bool retry) override { SDKManager::isInitRetry = retry; }
    void Login() override { SDKManager::Instance().Login(); }
    void InvokeLoginFailCallback() override { SDKManager::Instance().InvokeLoginFailCallback(); }
    void InvokeLoginCallback() override { SDKManager::Instance().InvokeLoginCallback(); }
    void SetLoginSDKCBInfo(std::optional<std::string> info) override { SDKManager::loginSDKCBInfo = std::move(info); }
    bool LogoutDoNotNeedRep() override { return SDKManager::logoutDoNotNeedRep; }
    void Initialize() override { SDKManager::Instance().Initialize(); }
    // Both flags take the result, so a failed logout sets hasLogout to false as well.
    void SetLogoutResult(bool success) override { SDKManager::hasLogout = SDKManager::isLogoutSucc = success; }
    void SetRelogin(bool success) override {
        SDKManager::isSwitchAcc = success;
        // Set even when the switch failed: this flag records that an answer came, while
        // isSwitchAcc holds its outcome.
        SDKManager::hasReceiveRelogin = true;
    }
    void InvokePayCallback(int result) override { SDKManager::InvokePayCallback(result); }
};

// Stateless and static, so the raw pointer given to WrenSDKMgr stays valid while a bridge is in
// use.
SDKManagerFrontEnd g_frontEnd;

}  // namespace

WrenSDKBridge::WrenSDKBridge() { WrenSDKMgr::SetFrontEnd(&g_frontEnd); }
WrenSDKBridge::~WrenSDKBridge() { WrenSDKMgr::SetFrontEnd(nullptr); }

WrenSDKMgr::WrenBaseData WrenSDKBridge::Record(const SDKRecordFields& fields) {
    WrenSDKMgr::WrenBaseData record;
    for (const auto& [key, value] : fields) {
        if (value)
            record.SetData(key, std::string_view(*value));
        else
            record.attMap()[key] = nullptr;
    }
    return record;
}

void WrenSDKBridge::PayItem(const SDKRecordFields& order) {
    WrenSDKMgr::WrenBaseData record = Record(order);
    WrenSDKMgr::Inst().PayItem(record);
}

void WrenSDKBridge::UploadGameInfo(const SDKRecordFields& report) {
    WrenSDKMgr::WrenBaseData record = Record(report);
    WrenSDKMgr::Inst().UploadGameInfo(record);
}

void WrenSDKBridge::OnWrenSDKEvent(std::int32_t kind, const std::string& json) {
    // The number is cast without a range check; a kind with no case in the decoder changes no
    // front-end state.
    WrenSDKMgr::Inst().OnWrenSDKEvent(static_cast<WrenSDKMgr::WrenEventType>(kind), json);
}
