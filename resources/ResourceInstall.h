#pragma once
// Plugs the bundle loader and the resource facade into the application core: the core's resource
// system, the "ResourceManager" manager (the facade's GetInst instance, which LuaHelper hands the
// scripts), the pools' template loads and releases, the audio manager's clips, and, on the bundle
// road, the configuration tables read from the configuration bundles. Called once by the
// composition root after the runtime and audio services are installed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreServices.h"
#include "data/ConfigSource.h"

namespace resources {

// The core's resource system over the facade and the bundle loader.
class BundleResourceSystem : public AppFramework::IResourceSystem {
public:
    bool ResourceLoadOk() override;
    void LoadResource(std::function<void()> onLoaded) override;
    std::optional<std::string> LoadLuaFile(std::string_view name) override;
    void ResetLoadCallbacks() override;
    bool BundleModuleExists() override;
    bool IsLoadingAB() override;
    void BundleModuleReset() override;
    void ClearPanels() override;
};

// Configuration tables from the configuration bundles, through the facade.
class BundleConfigSource : public ConfigSource {
public:
    ConfigBytes LoadConfigBytes(std::string_view path) override;
    ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) override;
    ConfigBytes LoadMultiLngConfigBytes(std::string_view name) override;
};

// bundleRoad: the scripts and tables come from bundles (the configuration source is installed);
// otherwise the development road keeps its folder source and the loader starts without bundles.
void InstallResources(bool bundleRoad);

}  // namespace resources
