/*
 * Connects the core's launch interface to the launch singletons through an adapter that holds no
 * state and asks them at each call, so its answers follow the configuration loaded by then.
 * Installing it also registers the launch types and fills the hooks of the text tables and the
 * bundle loader. The language and debug-type hooks are evaluated when called, while the client
 * configuration for bundles is read once during installation.
 */
#include "launch/LaunchInstall.h"

#include <memory>

#include "core/CoreServices.h"
#include "data/DataHooks.h"
#include "launch/LaunchManager.h"
#include "launch/LaunchServices.h"
#include "launch/LogoManager.h"
#include "launch/LoginNoticePanel.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/EncryptKeyConfig.h"
#include "resources/ResourceHooks.h"

namespace {

struct LaunchSystem : AppFramework::ILaunchSystem {
    bool IsIOSSPMode() override {
        // The hook is optional; left unset, the mode counts as off.
        auto& f = LaunchServices::Get().isIOSSPMode;
        return f && f();
    }
    int GMViewFlag() override { return DebugConfig::Instance().GMViewFlag(); }
    bool IsOpenInternalPay() override { return DebugConfig::Instance().IsOpenInternalPay(); }
    std::string ReviewUISuffix() override {
        ClientConfig* config = Client::Client_Config();
        // Without a client configuration the suffix is empty, so callers need no null check of
        // their own.
        return config != nullptr ? config->ReviewUI : std::string();
    }
    int GetEncryptKey() override { return EncryptKeyConfig::Instance().GetKey(); }
    engine::Routine CheckAppState(std::function<void()> onFinish) override {
        // The routine is handed back for the caller to run; the callback is moved into it.
        return LaunchManager::Instance().CheckAppState(std::move(onFinish));
    }
    engine::Routine CheckFunctionState(std::string name, std::function<void(bool)> onFinish) override {
        return LaunchManager::Instance().CheckFunctionState(std::move(name), std::move(onFinish));
    }
    std::string DebugFilePath() override { return LaunchManager::Instance().DebugFilePath(); }
    std::string PackageConfigFilePath() override { return LaunchManager::Instance().PackageConfigFilePath(); }
    int Zone() override { return Client::State().zone; }
};

}  // namespace

void InstallLaunch(AppFramework::CoreServices& services) {
    services.launch = std::make_unique<LaunchSystem>();
    ClientConfig::RegisterAssetClass();
    LogoManager::RegisterComponent();
    UI_LoginNotice_Panel_Update::Register();
    DataHooks::buildLanguages = [] {
        ClientConfig* config = Client::Client_Config();
        // A missing configuration gives an empty optional, which a caller can tell apart from a
        // list with no entries.
        return config != nullptr ? config->Languages : std::optional<std::vector<std::string>>();
    };
    // The bundle loader's variants and package storage come from the same records: the debug
    // configuration's type and the package's one client configuration.
    ResourceHooks::debugConfigType = [] { return DebugConfig::Instance().GetConfigType(); };
    if (const ClientConfig* config = Client::Client_Config()) {
        // The four values are matched by position, so their order must follow the members of
        // clientConfig. Without a configuration the hook keeps the value it had.
        ResourceHooks::clientConfig = {config->ReviewUI, config->ReviewArtContent, config->XORKey, config->DESKey};
    }
}
