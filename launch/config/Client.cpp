#include "launch/config/Client.h"

#include <cstdlib>

#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "sdk/device/SDKManager.h"

namespace {

std::shared_ptr<ClientConfig>& Kept() {
    static std::shared_ptr<ClientConfig> kept;
    return kept;
}

std::string& OnlineUrl() {
    static std::string url = [] {
        const char* env = std::getenv("ORBIT_CHECK_ONLINE_URL");
        return std::string(env != nullptr && *env != '\0' ? env : "https://www.wikipedia.org/");
    }();
    return url;
}

// The values a package without a record answers: those of a fresh record.
const ClientConfig& Current() {
    static const std::shared_ptr<ClientConfig> fresh = std::make_shared<ClientConfig>();
    ClientConfig* config = Client::Client_Config();
    return config != nullptr ? *config : *fresh;
}

}  // namespace

ClientConfig* Client::Client_Config() {
    auto& kept = Kept();
    if (!kept) {
        ClientConfig::RegisterAssetClass();
        kept = engine::Resources::Load<ClientConfig>("ClientConfig");
    }
    return kept.get();
}

void Client::ResetConfig() {
    // The built-in resources cache the record: let it go too, so the next use reads the package.
    if (Kept()) engine::Resources::UnloadAsset(Kept().get());
    Kept().reset();
}

std::string Client::CheckOnlineUrl() { return OnlineUrl(); }
void Client::SetCheckOnlineUrl(std::string url) { OnlineUrl() = std::move(url); }

std::int32_t Client::Channel() { return SDKManager::Instance().GetGroupChannel(); }
std::int32_t Client::SDKChannel() { return SDKManager::ChannelId(); }

std::string Client::FileServerUrl() { return Current().FileServerUrl; }
std::string Client::AnalyticsAppID() { return Current().AnalyticsAppID; }
std::int32_t Client::sdkid() { return Current().Sdkid; }
std::string Client::GameID() { return Current().GameID; }
std::int32_t Client::LoadingGroupID() { return Current().LoadingGroupID; }
std::int32_t Client::LogoID() { return Current().LogoID; }
std::int32_t Client::LogoType() { return Current().LogoType; }
std::string Client::LogoText() { return Current().LogoText; }

std::string Client::Tostring() {
    return "ver[" + Version() + "]\nurl[" + FileServerUrl() + "]\ntdappid[" + AnalyticsAppID() + "]\n" +
           base::Format("sdkid[{0}]", sdkid()) + "\nGameID[" + GameID() + "]\n" +
           base::Format("LoadingGroupID[{0}]", LoadingGroupID()) + "\n" + base::Format("LogoID[{0}]", LogoID()) + "\n" +
           base::Format("LogoType[{0}]", LogoType()) + "\nLogoText[" + LogoText() + "]";
}

Client::RunState& Client::State() {
    static RunState state;
    return state;
}
