#pragma once
// The core's SDK seam over the real front end: the login state, the switches, the account, the
// logout, the role reports and the pay orders reach SDKManager; the crash reporter's user goes to
// the crash reporter, analytics and the resolution to AnalyticsMgr and DeviceTool.
#include <memory>

#include "core/CoreServices.h"

class SDKSystem : public AppFramework::ISdkSystem {
public:
    bool IsLogoutSucc() override;
    bool IsSwitchAcc() override;
    void ClearSwitchAcc() override;
    void Initialize() override;
    bool SupportThirdPay() override;
    bool SupportWebActivity() override;
    void OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) override;
    void Logout() override;
    void OnTutorialComplete() override;
    void Pay(const std::string& orderJson, const lua::LuaFunction& onResult) override;
    void OnChangeLanguage(const std::string& language) override;
    void OnRoleCreate(std::uint64_t roleId, const std::string& nickname, std::uint64_t createTime) override;
    void OnRoleLogin() override;
    void OnPlyerLogin(std::uint64_t createTime) override;
    void OnValueChanged(std::uint32_t key, std::int64_t delta, std::int32_t source) override;

    // ---- analytics and the device tool
    void AnalyticsInit() override;
    void KeepResolution() override;
    void SetMission(const std::string& name, int state, const std::string& reason) override;
    void Purchase(const std::string& item, int count, double price) override;
    void SetEvent(const std::string& id, const std::string& json) override;
    // The package's version code through the device (AndroidNativeCode), 0 when it cannot tell.
    int VersionCode() override;
    // The crash reports' user from now on.
    void SetCrashUserId(const std::string& userId) override;
};

// The composition root's step: the front end takes the core's SDK seam over.
void InstallSdkFrontEnd(AppFramework::CoreServices& services);
