#include "sdk/device/SDKSystem.h"

#include "sdk/device/SDKManager.h"

bool SDKSystem::IsLogoutSucc() { return SDKManager::isLogoutSucc; }
bool SDKSystem::IsSwitchAcc() { return SDKManager::isSwitchAcc; }
void SDKSystem::ClearSwitchAcc() { SDKManager::isSwitchAcc = false; }
void SDKSystem::Initialize() { SDKManager::Instance().Initialize(); }
bool SDKSystem::SupportThirdPay() { return SDKManager::SupportThirdPay(); }
bool SDKSystem::SupportWebActivity() { return SDKManager::SupportWebActivity(); }
void SDKSystem::OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) {
    SDKManager::Instance().OnSDKLoginGame(userId, userName, userToken);
}
void SDKSystem::Logout() { SDKManager::Instance().Logout(); }

void InstallSdkFrontEnd(AppFramework::CoreServices& services) {
    services.sdk = std::make_unique<SDKSystem>(std::move(services.sdk));
}
