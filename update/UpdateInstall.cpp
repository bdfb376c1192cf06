#include "update/UpdateInstall.h"

#include "core/CoreServices.h"
#include "core/Facade.h"
#include "launch/LaunchServices.h"
#include "net/Net.h"
#include "resources/ResourceHooks.h"
#include "update/BundleLoadManager.h"
#include "update/ResourceUpdateModule.h"

void InstallUpdate() {
    // The review flag lives in the update module; the debug configuration's loading sets it and
    // the launch flow, the script helpers and the game manager read it through these seams.
    auto& launch = LaunchServices::Get();
    launch.isIOSSPMode = [] { return ResourceUpdateModule::IsIOSSPMode; };
    launch.setIOSSPMode = [](bool on) { ResourceUpdateModule::IsIOSSPMode = on; };
    ResourceHooks::pausePlayLoadingImage = [] { ResourceUpdateModule::GetInst().PausePlayLoadingImage(); };
    ResourceHooks::startPlayLoadingImage = [](bool keep) { ResourceUpdateModule::GetInst().StartPlayLoadingImage(keep); };
    ResourceUpdateModule::Seams().netClose = [] {
        if (Net* net = Net::Instance()) net->Close();
    };
    ResourceHooks::verifyDownloadedBundle = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return ResourceUpdateModule::GetInst().VerifyDownloadedBundle(name, bytes);
    };
    ResourceHooks::bundleStream = [](const std::string& name) -> std::optional<ResourceHooks::BundleStream> {
        const auto stream = ResourceUpdateModule::GetInst().BundleStreamOf(name);
        if (!stream) return std::nullopt;
        return ResourceHooks::BundleStream{stream->first, stream->second};
    };
    ResourceHooks::acceptStreamedBundle = [](const std::string& name, const std::string& file) {
        return ResourceUpdateModule::GetInst().AcceptStreamedBundle(name, file);
    };
    // The facade's "BundleManager" is a component of the bundle-load manager's class: it samples
    // the shared download list alongside the singleton.
    AppFramework::CoreServices::Get().bundleManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<BundleLoadManager>(name);
    };
}

void InstallBundleStartUp() {
    ResourceHooks::abLoadMgrInit = [](std::function<void()> done) { BundleLoadManager::GetInst()->ABLoadMgrInit(std::move(done)); };
}
