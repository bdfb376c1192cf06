/*
 * Starts an engine request on construction and, when finished, passes the produced assets and the
 * waiting callbacks to the cache step. Callbacks can be added until OnFinish takes them; OnFinish
 * does not test IsDone itself.
 */
#include "resources/bundles/AssetLoad.h"

#include "engine/assets/AssetBundle.h"

AssetLoad::AssetLoad(std::shared_ptr<engine::AssetBundle> bundle, const engine::AssetType* type,
                     AssetLoadCallBack callBack, AssetLoadCacheCallBack cacheCallBack)
    : CallBack(std::move(callBack)), CacheCallBack(std::move(cacheCallBack)), Bundle(std::move(bundle)) {
    Request = Bundle->LoadAllAssetsAsync(type);
}

AssetLoad::AssetLoad(std::string assetName, std::shared_ptr<engine::AssetBundle> bundle, const engine::AssetType* type,
                     AssetLoadCallBack callBack, AssetLoadCacheCallBack cacheCallBack)
    : name(std::move(assetName)), CallBack(std::move(callBack)), CacheCallBack(std::move(cacheCallBack)),
      Bundle(std::move(bundle)) {
    // Reads the member, because assetName has already been moved from.
    Request = Bundle->LoadAssetAsync(name, type);
}

// Stays true after OnFinish, which drops the request.
bool AssetLoad::IsDone() const { return Request == nullptr || Request->isDone(); }

void AssetLoad::OnFinish() {
    std::vector<Asset> assets;
    if (Request) assets = Request->allAssets();
    // Callbacks, request and bundle are let go before the cache step runs, so code it calls finds
    // this load already emptied.
    auto callBack = std::move(CallBack);
    Request.reset();
    Bundle.reset();
    CallBack = AssetLoadCallBack();
    if (CacheCallBack) CacheCallBack(assets, callBack);
}

std::vector<std::string>& AssetBundleLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}
