#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/DeferredOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class AssetBundle;
class BundleArchive;

// LoadFromFileAsync / LoadFromMemoryAsync: the bundle is read at step 4 of a later frame.
// Reading assetBundle() before then reads it at once.
class AssetBundleCreateRequest : public DeferredOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle();
    // Why the bundle did not open ("" when it did, or while it was logged instead): the reader's
    // own line, kept for a request made with `keepFailure`.
    const std::string& failure();

private:
    friend class AssetBundle;
    std::shared_ptr<AssetBundle> bundle_;
    std::string failure_;
};

// LoadAssetAsync / LoadAllAssetsAsync: the assets are loaded at step 4 of a later frame.
// Reading asset()/allAssets() before then loads them at once.
class AssetBundleRequest : public DeferredOperation {
public:
    // The first asset loaded (null when none).
    std::shared_ptr<Object> asset();
    const std::vector<std::shared_ptr<Object>>& allAssets();

private:
    friend class AssetBundle;
    std::vector<std::shared_ptr<Object>> assets_;
};

// A loaded bundle file: a zip archive with "bundle.json" and the asset files (see README.md).
// While loaded it is listed by GetAllLoadedAssetBundles and its scenes can be loaded by name; a
// second bundle with the same full name is refused. Assets loaded from it are cached: the same
// name loads the same object until Unload.
class AssetBundle : public Object {
public:
    struct Entry {
        std::string name;  // the object name
        std::string path;  // inside the archive
        std::string kind;
        nlohmann::json options;
    };
    struct Token {
        explicit Token() = default;
    };
    AssetBundle(Token, std::unique_ptr<BundleArchive> archive, std::string baseName, std::string variant,
                std::vector<std::string> dependencies, std::vector<Entry> entries);
    ~AssetBundle() override;

    // Null (error logged) when the file is missing, is not a bundle, or a bundle of the same name
    // is loaded. `crc` and `offset` are accepted for call compatibility; offset skips a prefix.
    // With `failure` (the requests: `keepFailure`) the line is not logged but handed back: a
    // caller whose repair heals a damaged file logs it as a warning, one that cannot as an error.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::uint32_t crc = 0,
                                                     std::uint64_t offset = 0, std::string* failure = nullptr);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path,
                                                                       std::uint32_t crc = 0, std::uint64_t offset = 0,
                                                                       bool keepFailure = false);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes, std::uint32_t crc = 0,
                                                       std::string* failure = nullptr);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                         std::uint32_t crc = 0, bool keepFailure = false);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    // A loaded bundle that holds the scene (by name or path), or null.
    static std::shared_ptr<AssetBundle> FindSceneBundle(std::string_view sceneNameOrPath);

    // name() is the full name: "<name>.<variant>" for a variant bundle.
    const std::string& baseName() const { return baseName_; }
    const std::string& variant() const { return variant_; }
    const std::vector<std::string>& dependencies() const { return dependencies_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool isStreamedSceneAssetBundle() const { return streamedScenes_; }
    bool loaded() const { return archive_ != nullptr; }
    // An entry of the file did not read (its CRC or compressed stream is broken): the file is
    // damaged, whatever else of it still reads. Set by the first such read and kept until Unload.
    bool damaged() const { return !damage_.empty(); }
    const std::string& damage() const { return damage_; }
    // Raised once per loaded bundle, with its name, when a read first finds it damaged. Handlers
    // run inside that read (an asset load): they note the name and act later, never unload here.
    static base::Event<const std::string&>& damageFound();

    // Asset names are matched without regard to case against the path, the file name and the
    // asset name of each entry.
    bool Contains(std::string_view name) const;
    // Paths of the assets (scenes excluded), lower case.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;

    // Null when missing, of another kind, or the bundle holds scenes (error logged for those).
    std::shared_ptr<Object> LoadAsset(std::string_view name, const AssetType* type = nullptr);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetType::Of<T>()));
    }
    std::vector<std::shared_ptr<Object>> LoadAssetWithSubAssets(std::string_view name, const AssetType* type = nullptr);
    std::vector<std::shared_ptr<Object>> LoadAllAssets(const AssetType* type = nullptr);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : LoadAllAssets(AssetType::Of<T>())) out.push_back(std::dynamic_pointer_cast<T>(o));
        return out;
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const AssetType* type = nullptr);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const AssetType* type = nullptr);

    // Closes the bundle. With unloadAllLoadedObjects the assets loaded from it are destroyed (and
    // read as null everywhere); without, they stay usable (see AssetStore).
    void Unload(bool unloadAllLoadedObjects);

    // The scene document of a scene in this bundle.
    std::optional<SceneDocument> FindScene(std::string_view nameOrPath) const;

private:
    static std::shared_ptr<AssetBundle> Open(std::vector<std::uint8_t> bytes, const std::string& source, std::string* failure);
    const std::vector<std::shared_ptr<Object>>& LoadEntry(std::size_t index);
    std::vector<std::size_t> Match(std::string_view name) const;
    bool RefuseSceneBundle() const;
    std::shared_ptr<Object> Resolve(std::string_view name, const AssetType* type);
    // The entry's bytes; a read that fails on an entry the archive holds marks the bundle damaged.
    std::optional<std::vector<std::uint8_t>> ReadEntry(const std::string& path) const;

    std::unique_ptr<BundleArchive> archive_;
    std::string baseName_;
    std::string variant_;
    std::vector<std::string> dependencies_;
    std::vector<Entry> entries_;
    std::map<std::size_t, std::vector<std::shared_ptr<Object>>> loaded_;
    std::vector<std::size_t> loading_;  // entries being loaded now (a reference loop stops here)
    mutable std::string damage_;
    bool streamedScenes_ = false;
};

}  // namespace engine
