/*
 * Tracks who holds a bundle and, when the last holder goes, asks the module to remove it at once
 * or after a delay. Until then it serves assets from a cache keyed by lower-case name, filled by
 * direct loads, finished requests or a load of everything. Unloading gives up the holds on direct
 * dependencies, so one removal can lead to others along the manifest.
 */
#include "resources/bundles/LoadedAB.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/AssetLoad.h"

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
const std::string kRoot = AssetBundleModule::RootReference;
}  // namespace

// The name is declared before Bundle and so is initialised first, while the bundle parameter has
// not yet been moved from.
LoadedAB::LoadedAB(std::shared_ptr<engine::AssetBundle> bundle, const std::string& referrer, LoadedABType type)
    : name(bundle ? bundle->name() : std::string()), Type(type), Bundle(std::move(bundle)) {
    AddDependenciesBy(referrer);
    // The extra root hold keeps the bundle after its referrers go, until RemoveRootReference is
    // called.
    if (type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE && referrer != kRoot) AddDependenciesBy(kRoot);
}

void LoadedAB::AddDependenciesBy(const std::string& referrer) {
    // Resident bundles record no holders, so IsNoDependenciesBy answers true for them although
    // they are meant to stay.
    if (Type == LoadedABType::RESIDENT) return;
    if (referrer == kRoot) {
        // Root appears once in the list and its repeats are counted: three root loads give one
        // entry and a RootCount of 3. Other referrers get an entry per call and need as many
        // removals.
        if (std::find(DependenciesBy.begin(), DependenciesBy.end(), kRoot) == DependenciesBy.end()) {
            DependenciesBy.push_back(kRoot);
        }
        if (Type != LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) ++RootCount;
    } else if (!referrer.empty()) {
        DependenciesBy.push_back(referrer);
    } else {
        engine::Debug::LogError("[AddDependenciesBy]_sDependenciesBy is empty:" + name);
    }
}

void LoadedAB::RemoveDependenciesBy(const std::string& referrer) {
    if (Type == LoadedABType::RESIDENT) return;
    // This root hold goes only through RemoveRootReference, which changes the type first.
    if (Type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE && referrer == kRoot) return;
    auto self = shared_from_this();  // a removal below may drop the registry's hold
    if (referrer == kRoot) {
        --RootCount;
        // With a RootCount of 2, the first removal leaves 1 and stops here; the second reaches 0
        // and takes the entry out.
        if (RootCount > 0) return;
        std::erase(DependenciesBy, kRoot);
    } else if (auto it = std::find(DependenciesBy.begin(), DependenciesBy.end(), referrer); it != DependenciesBy.end()) {
        DependenciesBy.erase(it);
    } else {
        engine::Debug::LogError("[RemoveDependecciesBy]no this dependencies by, bundle:" + name + ", dependencies by:" + referrer);
    }
    if (!DependenciesBy.empty()) return;
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (module == nullptr) return;
    // Scene bundles skip the delayed list whatever the release mode.
    if (Bundle && Bundle->isStreamedSceneAssetBundle()) {
        module->RemoveAssetBundle(name);
    } else if (AssetBundleModule::ReleaseMode() == AssetBundleReleaseMode::DELAY || !ResourceHooks::isGCInThisLoading()) {
        // The deadline is set before the record joins the list.
        DelayRemoveTime = engine::Time::realtimeSinceStartup() + AssetBundleModule::DelayRemoveTime;
        module->DelayRemoveAssetBundle(self);
    } else if (module->CheckInDelayRemoveList(this)) {
        // Already waiting in the list, the record is made due instead of being removed here: 0 is
        // past on a clock that counts from startup.
        DelayRemoveTime = 0.0f;
    } else {
        module->RemoveAssetBundle(name);
    }
}

void LoadedAB::RemoveRootReference() {
    if (Type != LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) {
        engine::Debug::LogError("[RemoveRootReference]this LoadedAB is not RELEASE_ROOT_ON_CHANGE_SCENE type,name:" + name);
    }
    // The type must change first, or the call below would return early. Root was not counted for
    // the former type, so RootCount goes from 0 to -1, passes the "> 0" test and the entry is
    // erased.
    Type = LoadedABType::UNLOAD_BY_DEPENDENCES;
    RemoveDependenciesBy(kRoot);
}

void LoadedAB::Unload(bool keepDependencies) {
    auto self = shared_from_this();
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!keepDependencies && module != nullptr && module->AssetBundleManifestObject) {
        // Each loaded dependency loses this bundle as a holder and may be removed in turn:
        // unloading "shop" can free "icons", and that can free "atlas".
        for (const auto& dep : module->AssetBundleManifestObject->GetDirectDependencies(name)) {
            if (auto record = module->GetLoadedAssetBundle(module->RemapVariantName(dep), "")) {
                record->RemoveDependenciesBy(name);
            }
        }
    }
    AssetCache.clear();
    DependenciesBy.clear();
    if (Bundle) Bundle->Unload(UnloadMode);
}

// emplace keeps the first asset stored under a name; later ones with the same name are ignored.
void LoadedAB::CacheAsset(const std::string& lowerName, Asset asset) { AssetCache.emplace(lowerName, std::move(asset)); }

Asset LoadedAB::GetAsset(const std::string& assetName, const engine::AssetType* type) {
    const std::string lower = Lower(assetName);
    // The kind matters only on a miss; a cached asset is returned whatever type is asked for.
    // Failed loads are not cached, so they are tried again.
    if (auto it = AssetCache.find(lower); it != AssetCache.end()) return it->second;
    if (!Bundle || !Bundle->Contains(lower)) return nullptr;
    Asset asset = Bundle->LoadAsset(lower, type);
    if (asset) CacheAsset(lower, asset);
    return asset;
}

// A null return means the callback has already been answered, with the cached asset or with none.
std::shared_ptr<AssetLoad> LoadedAB::GetAssetAsync(const std::string& assetName, AssetLoadCallBack callBack,
                                                   const engine::AssetType* type) {
    const std::string lower = Lower(assetName);
    if (auto it = AssetCache.find(lower); it != AssetCache.end()) {
        callBack(it->second);
        return nullptr;
    }
    if (!Bundle || !Bundle->loaded()) {
        callBack(nullptr);
        return nullptr;
    }
    // A weak reference, so a pending load does not keep a removed record alive; its requesters
    // then get none.
    std::weak_ptr<LoadedAB> weak = weak_from_this();
    AssetLoadCacheCallBack cache = [weak, lower](const std::vector<Asset>& assets, const AssetLoadCallBack& requesters) {
        auto record = weak.lock();
        Asset wanted;
        if (record) {
            for (const auto& a : assets) {
                if (a) record->CacheAsset(Lower(a->name()), a);
            }
            if (auto it = record->AssetCache.find(lower); it != record->AssetCache.end()) wanted = it->second;
        }
        // The wanted one by request too: an asset's object name need not be its entry name.
        if (!wanted && assets.size() == 1 && record && assets.front()) {
            wanted = assets.front();
            record->CacheAsset(lower, wanted);
        }
        requesters(wanted);
    };
    if (type == engine::AssetType::Of<engine::Sprite>()) {
        // Sprites are requested without a name: all of the bundle's sprites get cached, and the
        // step above then picks the wanted one.
        return std::make_shared<AssetLoad>(Bundle, type, std::move(callBack), std::move(cache));
    }
    return std::make_shared<AssetLoad>(lower, Bundle, type, std::move(callBack), std::move(cache));
}

void LoadedAB::LoadAllAssets() {
    // Scene bundles are passed over, as they hold scenes and not loadable assets.
    if (!Bundle || !Bundle->loaded() || Bundle->isStreamedSceneAssetBundle()) return;
    for (const auto& asset : Bundle->LoadAllAssets()) {
        if (asset) CacheAsset(Lower(asset->name()), asset);
    }
}
