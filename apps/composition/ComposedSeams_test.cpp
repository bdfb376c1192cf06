// The client composed for the launch road: every seam of the core and every hook of the lower
// folders that starts as a stand-in holds the subsystem's own class or function once the
// composition root has run. The stand-ins left are the device's own services, which
// platform/README.md lists (the phone, the push client, the analytics sink, the store library).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "apps/composition/ClientComposition.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/app/Application.h"
#include "engine/core/testing/TestSupport.h"
#include "launch/LaunchServices.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "platform/CrashReporter.h"
#include "platform/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"
#include "update/ResourceUpdateModule.h"

namespace {

// What a slot holds: its dynamic type, and for a plain function its address too.
template <class R, class... A>
std::string Held(const std::function<R(A...)>& f) {
    if (!f) return "empty";
    std::string held = f.target_type().name();
    if (auto* fn = f.template target<R (*)(A...)>()) held += "@" + std::to_string(reinterpret_cast<std::uintptr_t>(*fn));
    return held;
}
template <class T>
std::string Held(const std::unique_ptr<T>& p) {
    return p ? typeid(*p).name() : "empty";
}

using Slots = std::map<std::string, std::string>;

#define SLOT(where, member) slots[#member] = Held(where.member)

Slots CoreSlots() {
    auto& s = AppFramework::CoreServices::Get();
    Slots slots;
    SLOT(s, resources); SLOT(s, login); SLOT(s, sdk); SLOT(s, launch); SLOT(s, ui); SLOT(s, audio);
    SLOT(s, longPress); SLOT(s, update); SLOT(s, network); SLOT(s, waiting); SLOT(s, publisherSignIn);
    SLOT(s, loginManager); SLOT(s, sceneScheduler); SLOT(s, bundleManager); SLOT(s, panelManager);
    SLOT(s, resourceManager); SLOT(s, audioManager); SLOT(s, pushManager); SLOT(s, downloadManager);
    SLOT(s, gameModule); SLOT(s, setTimePointCallback); SLOT(s, singleton); SLOT(s, scriptSingleton);
    SLOT(s, sceneCamera); SLOT(s, gameInitialized); SLOT(s, interfaceText); SLOT(s, binder);
    // startUpCommand stays empty here: host/Main installs its StartUpCommand when it starts.
    return slots;
}

// The bundle loader's and the facade's hooks whose defaults stand in for a higher subsystem (the
// package and data roots, the battle roots and the Lua loader's flag are real from the start).
Slots ResourceSlots() {
    namespace h = ResourceHooks;
    Slots slots;
#define HOOK(member) slots[#member] = Held(h::member)
    HOOK(debugConfigType); HOOK(updateModuleExists); HOOK(getMainBundleManifest); HOOK(getDataReadPath);
    HOOK(saveBytesToFile); HOOK(saveNetAssetBundleManifestToCache); HOOK(verifyDownloadedBundle);
    HOOK(pausePlayLoadingImage); HOOK(startPlayLoadingImage); HOOK(abLoadMgrInit); HOOK(getUIConfig);
    HOOK(loadUIConfig); HOOK(showMessageBoxOK); HOOK(closeMessageBox); HOOK(preloadTimeline); HOOK(memoryLevel);
    HOOK(findGameModule); HOOK(isGCInThisLoading); HOOK(clearPanels);
#undef HOOK
    return slots;
}

TEST(ComposedClient, TheLaunchRoadHoldsNoStandInButTheDevicesServices) {
    platformtest::Phone phone;
    base::testing::TempDir dir("orbit-composed");
    const auto content = dir.path() / "content";
    std::filesystem::copy(std::string(ORBIT_SOURCE_DIR) + "/demo/content", content, std::filesystem::copy_options::recursive);
    base::WriteAllText(content / "Resources/ClientConfig.asset.json",
                       R"({"class": "ClientConfig", "fields": {"Version": "1.0.0", "ReviewUI": "RVX", "ReviewArtContent": "Art"}})");
    orbit_bundle::PackageOptions o;
    o.content = content;
    o.out = dir.path() / "server";
    o.package = dir.path() / "package";
    o.xorKey = 0x5A;
    orbit_bundle::BuildPackage(o);
    engine::Application::ConfigurePaths(o.package->string(), (dir.path() / "user").string());
    Client::ResetConfig();

    AppFramework::ResetToStandIns();
    ResourceHooks::Reset();
    const Slots coreStandIns = CoreSlots(), resourceStandIns = ResourceSlots();
    ClientComposition::Compose("");
    for (const auto& [name, held] : CoreSlots()) {
        EXPECT_NE(held, "empty") << name;
        EXPECT_NE(held, coreStandIns.at(name)) << "the core's " << name << " still holds its stand-in";
    }
    for (const auto& [name, held] : ResourceSlots()) {
        EXPECT_NE(held, "empty") << name;
        EXPECT_NE(held, resourceStandIns.at(name)) << "ResourceHooks::" << name << " still holds its stand-in";
    }
    // What the hooks answer comes from the records: the review variants and the package's
    // storage from the one client configuration, the configuration type from the debug switches.
    EXPECT_EQ(ResourceHooks::clientConfig.ReviewUI, "RVX");
    EXPECT_EQ(ResourceHooks::clientConfig.ReviewArtContent, "Art");
    EXPECT_EQ(ResourceHooks::clientConfig.XORKey, 0x5A);
    EXPECT_EQ(ResourceHooks::debugConfigType(), DebugConfig::Instance().GetConfigType());
    AssetBundleModule::Initialize();
    EXPECT_EQ(AssetBundleModule::GetInst()->VariantNames[2], "rvx");
    EXPECT_EQ(AssetBundleModule::GetInst()->VariantNames[3], "art");
    // Nothing is passed on to a stand-in kept inside: the crash reports' user is the reporter's.
    AppFramework::CoreServices::Get().sdk->SetCrashUserId("id:7 name:Seven");
    EXPECT_EQ(CrashReporter::Instance().config.user, "id:7 name:Seven");
    CrashReporter::Instance().ResetForTests();
    // The launch flow's review flag is the update module's.
    LaunchServices::Get().setIOSSPMode(true);
    EXPECT_TRUE(ResourceUpdateModule::IsIOSSPMode);
    ResourceUpdateModule::IsIOSSPMode = false;
    EXPECT_FALSE(LaunchServices::Get().isIOSSPMode());

    ClientComposition::Shutdown();
    ResourceUpdateModule::ResetForTests();
    Client::ResetConfig();
    engine::ResetEngineForTest();
}

}  // namespace
