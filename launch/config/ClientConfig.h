#pragma once
// The build's client settings: a data asset authored with the build and shipped among the
// package's built-in resources as "ClientConfig" (Resources/ClientConfig.asset.json).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

class ClientConfig : public engine::DataAsset {
public:
    explicit ClientConfig(std::string name = "ClientConfig") : engine::DataAsset(std::move(name)) {}
    static std::shared_ptr<ClientConfig> Create(std::string name = "ClientConfig");
    // Makes the data-asset loader know the class (once; later calls do nothing).
    static void RegisterAssetClass();

    void ReadFields(const nlohmann::json& fields) override;
    // "ver[..],url[..],tdappid[..],sdkid[..],gameid[..],LoadingGroupID[..],LogoID[..],LogoType[..],LogoText[..]"
    std::string ToString() const;

    std::string Version = "1.0.0.1";
    std::string FileServerUrl;
    std::string AnalyticsAppID;
    std::int32_t Sdkid = 0;
    std::string GameID = "default";
    std::int32_t LoadingGroupID = 1;
    std::int32_t LogoID = 0;
    std::int32_t LogoType = 0;
    std::string LogoText;
    std::optional<std::vector<std::string>> Languages;
    std::int32_t XORKey = 0;
    std::string DESKey;
    std::string ReviewArtContent;
    std::string ReviewUI;
    bool IncludeAssetBundle = false;
};
