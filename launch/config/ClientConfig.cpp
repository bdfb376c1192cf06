#include "launch/config/ClientConfig.h"

#include <mutex>

#include "base/Format.h"

std::shared_ptr<ClientConfig> ClientConfig::Create(std::string name) {
    return engine::Object::Create<ClientConfig>(std::move(name));
}

void ClientConfig::RegisterAssetClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::DataAsset::RegisterClass("ClientConfig", [](std::string name) -> std::shared_ptr<engine::DataAsset> {
            return Create(std::move(name));
        });
    });
}

namespace {

template <class T>
void Take(const nlohmann::json& fields, const char* key, T& field) {
    auto it = fields.find(key);
    if (it != fields.end() && !it->is_null()) field = it->get<T>();
}

}  // namespace

void ClientConfig::ReadFields(const nlohmann::json& fields) {
    Take(fields, "Version", Version);
    Take(fields, "FileServerUrl", FileServerUrl);
    Take(fields, "AnalyticsAppID", AnalyticsAppID);
    Take(fields, "Sdkid", Sdkid);
    Take(fields, "GameID", GameID);
    Take(fields, "LoadingGroupID", LoadingGroupID);
    Take(fields, "LogoID", LogoID);
    Take(fields, "LogoType", LogoType);
    Take(fields, "LogoText", LogoText);
    if (auto it = fields.find("Languages"); it != fields.end() && !it->is_null()) {
        Languages = it->get<std::vector<std::string>>();
    }
    Take(fields, "XORKey", XORKey);
    Take(fields, "DESKey", DESKey);
    Take(fields, "ReviewArtContent", ReviewArtContent);
    Take(fields, "ReviewUI", ReviewUI);
    Take(fields, "IncludeAssetBundle", IncludeAssetBundle);
}

std::string ClientConfig::ToString() const {
    return base::Format("ver[{0}],url[{1}],tdappid[{2}],sdkid[{3}],gameid[{4}],LoadingGroupID[{5}],LogoID[{6}],LogoType[{7}],LogoText[{8}]",
                        Version, FileServerUrl, AnalyticsAppID, Sdkid, GameID, LoadingGroupID, LogoID, LogoType, LogoText);
}
