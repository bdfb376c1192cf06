/*
 * Stands behind the core's SDK interface and hands nearly every call, arguments unchanged, to
 * SDKManager, AnalyticsMgr, DeviceTool or CrashReporter. The adapter keeps no state of its own:
 * the logout and account-switch flags it reports are SDKManager's class-wide ones, so a reader
 * here sees whatever was written there last. VersionCode is the one method with logic, since it
 * turns a device failure into a value. InstallSdkFrontEnd puts an instance into the core's
 * services.
 */
#include "sdk/device/SDKSystem.h"

#include "core/DebugLog.h"
#include "platform/CrashReporter.h"
#include "platform/DeviceTool.h"
#include "sdk/analytics/AnalyticsMgr.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/WrenSDKMgr.h"

bool SDKSystem::IsLogoutSucc() { return SDKManager::isLogoutSucc; }
bool SDKSystem::IsSwitchAcc() { return SDKManager::isSwitchAcc; }
// Reading IsSwitchAcc does not reset the flag, so a caller that has handled an account switch
// clears it here; otherwise the next poll reports the same switch again.
void SDKSystem::ClearSwitchAcc() { SDKManager::isSwitchAcc = false; }
void SDKSystem::Initialize() { SDKManager::Instance().Initialize(); }
bool SDKSystem::SupportThirdPay() { return SDKManager::SupportThirdPay(); }
bool SDKSystem::SupportWebActivity() { return SDKManager::SupportWebActivity(); }
void SDKSystem::OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) {
    SDKManager::Instance().OnSDKLoginGame(userId, userName, userToken);
}
void SDKSystem::Logout() { SDKManager::Instance().Logout(); }
void SDKSystem::SetCrashUserId(const std::string& userId) { CrashReporter::Instance().config.user = userId; }
void SDKSystem::OnTutorialComplete() { SDKManager::Instance().OnTutorialComplete(); }
void SDKSystem::Pay(const std::string& orderJson, const lua::LuaFunction& onResult) { SDKManager::Instance().Pay(orderJson, onResult); }
void SDKSystem::OnChangeLanguage(const std::string& language) { SDKManager::Instance().OnChangeLanguage(language); }
void SDKSystem::OnRoleCreate(std::uint64_t roleId, const std::string& nickname, std::uint64_t createTime) {
    SDKManager::Instance().OnRoleCreate(roleId, nickname, createTime);
}
void SDKSystem::OnRoleLogin() { SDKManager::Instance().OnRoleLogin(); }
void SDKSystem::OnPlyerLogin(std::uint64_t createTime) { SDKManager::Instance().OnPlyerLogin(createTime); }
void SDKSystem::OnValueChanged(std::uint32_t key, std::int64_t delta, std::int32_t source) {
    SDKManager::Instance().OnValueChanged(key, delta, source);
}

void SDKSystem::AnalyticsInit() { AnalyticsMgr::Init(); }
void SDKSystem::KeepResolution() { DeviceTool::KeepResolution(); }
void SDKSystem::SetMission(const std::string& name, int state, const std::string& reason) { AnalyticsMgr::SetMission(name, state, reason); }
void SDKSystem::Purchase(const std::string& item, int count, double price) { AnalyticsMgr::Purchase(item, count, price); }
void SDKSystem::SetEvent(const std::string& id, const std::string& json) { AnalyticsMgr::SetEvent(id, json); }

// Anything derived from std::exception ends here, including the bad variant access that
// GetVersionCode raises when a field does not hold an int, so callers get 0 instead of a throw.
int SDKSystem::VersionCode() {
    try {
        return AndroidNativeCode::GetVersionCode();
    } catch (const std::exception& e) {
        // The launch flow's package keys still form; the cause goes to the log.
        DebugLog::LogW("[SDKSystem]no version code from the device: {0}", e.what());
        return 0;
    }
}

void InstallSdkFrontEnd(AppFramework::CoreServices& services) {
    // The services own the adapter; assigning destroys any sdk object held before, so pointers to
    // the earlier one must not outlive this call.
    services.sdk = std::make_unique<SDKSystem>();
}
