/*
 * Connects the core's service slots and the runtime hooks to the resource facade and the bundle
 * module. The two classes hold no state: they pass calls on and convert argument and result types.
 * InstallResources fills the slots, wraps the audio manager factory it finds there, and stores
 * lambdas that look the bundle module up when they run, so the module need not exist at install
 * time.
 */
#include "resources/ResourceInstall.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "fx/AudioManager.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "runtime/RuntimeHooks.h"

namespace resources {

using AppFramework::ResourceManager;

bool BundleResourceSystem::ResourceLoadOk() { return ResourceManager::GetInst()->ResourceLoadOk; }

void BundleResourceSystem::LoadResource(std::function<void()> onLoaded) {
    ResourceManager::GetInst()->LoadResource(std::move(onLoaded));
}

// The bytes are copied unchanged, so precompiled scripts with embedded zeros survive. A missing
// script stays nullopt, which a caller can tell from a script that is there but empty.
std::optional<std::string> BundleResourceSystem::LoadLuaFile(std::string_view name) {
    auto bytes = ResourceManager::LoadLuaFile(std::string(name));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void BundleResourceSystem::ResetLoadCallbacks() { ResourceManager::Reset(); }
bool BundleResourceSystem::BundleModuleExists() { return AssetBundleModule::GetInst() != nullptr; }

// With no bundle module nothing can be loading, so the answer is false.
bool BundleResourceSystem::IsLoadingAB() {
    AssetBundleModule* m = AssetBundleModule::GetInst();
    return m != nullptr && m->IsLoadingAB();
}

void BundleResourceSystem::BundleModuleReset() {
    if (AssetBundleModule* m = AssetBundleModule::GetInst()) m->AssetBundleModuleReset();
}

void BundleResourceSystem::ClearPanels() { AppFramework::PanelManager::Clear(); }

// FolderTables in the facade recognises this class by type and goes to the bundle loader instead,
// so the call does not come back here.
ConfigBytes BundleConfigSource::LoadConfigBytes(std::string_view path) {
    return ResourceManager::LoadConfigBytes(std::string(path));
}
ConfigBytes BundleConfigSource::LoadMultiVersionConfigBytes(std::string_view name) {
    return ResourceManager::LoadMultiVersionConfigBytes(std::string(name));
}
ConfigBytes BundleConfigSource::LoadMultiLngConfigBytes(std::string_view name) {
    return ResourceManager::LoadMultiLngConfigBytes(std::string(name));
}

namespace {

// A sound from the resident "se" bundle when it is loaded, else from the built-in resources.
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) {
    if (AssetBundleModule* m = AssetBundleModule::GetInst()) {
        // LoadSE is asked only when the variant-mapped bundle is already in LoadedBundles. A null
        // clip from it still falls through to the built-in load below.
        if (AssetBundleModule::LoadedBundles.count(m->RemapVariantName("se.orbit3d")) != 0) {
            if (auto clip = m->LoadSE(path)) return clip;
        }
    }
    return engine::Resources::Load<engine::AudioClip>(path);
}

}  // namespace

void InstallResources(bool bundleRoad) {
    auto& services = AppFramework::CoreServices::Get();
    services.resources = std::make_unique<BundleResourceSystem>();
    // Added to the root at its turn, so its place there and its frame callbacks keep the start-up
    // order; one the hot update made earlier is adopted under the root instead. Either way it is
    // the instance, so the scripts' GetResManager and ResourceManager.GetInst() are one object.
    services.resourceManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        ResourceManager* rm = facade.AddManager<ResourceManager>(name);
        ResourceManager::Adopt(rm);
        return rm;
    };
    // Copied out before the slot is overwritten, so the wrapper can call the earlier factory. The
    // audio services must therefore be installed first; with an empty slot the wrapper makes
    // nothing and returns null.
    auto audio = services.audioManager;
    services.audioManager = [audio](Facade& facade, const std::string& name) -> engine::Component* {
        engine::Component* made = audio ? audio(facade, name) : nullptr;
        // A null or differently typed component is returned as it came, without a clip loader.
        if (auto* manager = dynamic_cast<AudioManager*>(made)) manager->clipLoader = LoadClip;
        return made;
    };
    RuntimeHooks::loadPrefabSync = [](const std::string& name, const std::string& referrer) -> engine::GameObject* {
        AssetBundleModule* m = AssetBundleModule::GetInst();
        return m ? m->LoadPrefabSync(name, referrer) : nullptr;
    };
    RuntimeHooks::releaseResource = [](const std::string& name, const std::string& referrer, bool byTemplateName) {
        if (AssetBundleModule* m = AssetBundleModule::GetInst()) m->ReleaseResource(name, referrer, byTemplateName);
    };
    // Set before the early return because the flag defaults to true: the development road has to
    // switch it off, or the facade's table reads would go to the bundle loader.
    ResourceManager::s_TablesFromBundles = bundleRoad;
    if (!bundleRoad) return;
    ConfigSource::Set(std::make_shared<BundleConfigSource>());
}

}  // namespace resources
