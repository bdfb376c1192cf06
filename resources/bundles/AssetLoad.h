#pragma once
// One pending asynchronous load of assets out of an open bundle; and the bundle load log, which
// records nothing.
#include <memory>
#include <string>
#include <vector>

#include "resources/bundles/AssetBundleTypes.h"

namespace engine {
class AssetBundle;
class AssetBundleRequest;
class AssetType;
}

class AssetLoad {
public:
    // All assets of the bundle (of the kind, when one is given).
    AssetLoad(std::shared_ptr<engine::AssetBundle> bundle, const engine::AssetType* type, AssetLoadCallBack callBack,
              AssetLoadCacheCallBack cacheCallBack);
    // The named asset (of the kind, when one is given).
    AssetLoad(std::string name, std::shared_ptr<engine::AssetBundle> bundle, const engine::AssetType* type,
              AssetLoadCallBack callBack, AssetLoadCacheCallBack cacheCallBack);

    bool IsDone() const;
    void AddCallBack(AssetLoadCallBack callBack) { CallBack.Add(callBack); }
    // Hands everything the request produced to the cache step with the requesters, then lets go.
    void OnFinish();

    std::string name;
    std::shared_ptr<engine::AssetBundleRequest> Request;
    AssetLoadCallBack CallBack;
    AssetLoadCacheCallBack CacheCallBack;
    std::shared_ptr<engine::AssetBundle> Bundle;
};

struct AssetBundleLog {
    static std::vector<std::string>& Lines();
    static void add(const std::string&) {}
    static void write() {}
};
