#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/assets/DeferredOperation.h"
#include "engine/core/Object.h"

namespace engine {

// Resources::LoadAsync: the asset is loaded at step 4 of a later frame (or when asset() is read).
class ResourceRequest : public DeferredOperation {
public:
    std::shared_ptr<Object> asset();

private:
    friend class Resources;
    std::shared_ptr<Object> asset_;
};

// The built-in resources of the package: files under the "Resources" folder of the package path
// (the application layer sets it with SetPackagePathProvider). A path names a file below that
// folder without its extension, '/'-separated ("UI/Icons/coin" is Resources/UI/Icons/coin.png);
// a path that climbs out of the folder is refused. Loaded assets are cached by file: loading again
// gives the same object until UnloadAsset or UnloadUnusedAssets lets it go.
class Resources {
public:
    // Null provider: no package, every load misses.
    static void SetPackagePathProvider(std::function<std::filesystem::path()> provider);
    static std::filesystem::path resourcesFolder();

    // The first asset at the path of the kind (any kind when null); null when none.
    static std::shared_ptr<Object> Load(std::string_view path, const AssetType* type = nullptr);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, AssetType::Of<T>()));
    }
    // Every asset of the kind in the file at the path, or in the folder at the path and its
    // sub-folders (in path order).
    static std::vector<std::shared_ptr<Object>> LoadAll(std::string_view path, const AssetType* type = nullptr);
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : LoadAll(path, AssetType::Of<T>())) out.push_back(std::dynamic_pointer_cast<T>(o));
        return out;
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const AssetType* type = nullptr);

    // Completes at step 4 of a later frame, after dropping every cached or orphaned asset nothing
    // else holds (see AssetStore.h).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Drops the cache's hold on an asset; scene objects and templates are refused (error logged).
    static void UnloadAsset(Object* asset);
};

}  // namespace engine
