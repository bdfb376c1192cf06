#pragma once
// One loaded bundle: who holds it (referrer keys and a root count), its asset cache, its delayed
// removal deadline and how its engine unload treats the objects made from it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/bundles/AssetBundleTypes.h"

namespace engine {
class AssetBundle;
class AssetType;
}

class AssetLoad;

class LoadedAB : public std::enable_shared_from_this<LoadedAB> {
public:
    LoadedAB(std::shared_ptr<engine::AssetBundle> bundle, const std::string& referrer, LoadedABType type);

    void AddDependenciesBy(const std::string& referrer);
    // The last referrer going removes the bundle now or puts it on the delayed list.
    void RemoveDependenciesBy(const std::string& referrer);
    bool IsNoDependenciesBy() const { return DependenciesBy.empty(); }
    void RemoveRootReference();
    // Unless keepDependencies, releases this record's hold on its direct dependencies.
    void Unload(bool keepDependencies);

    void CacheAsset(const std::string& lowerName, Asset asset);
    Asset GetAsset(const std::string& name, const engine::AssetType* type = nullptr);
    // A cached asset answers at once (no request); otherwise the request to register.
    std::shared_ptr<AssetLoad> GetAssetAsync(const std::string& name, AssetLoadCallBack callBack,
                                             const engine::AssetType* type = nullptr);
    void LoadAllAssets();

    std::string name;
    std::map<std::string, Asset> AssetCache;
    std::vector<std::string> DependenciesBy;
    std::int32_t RootCount = 0;
    LoadedABType Type;
    std::shared_ptr<engine::AssetBundle> Bundle;
    float DelayRemoveTime = 0.0f;
    bool UnloadMode = true;
};
