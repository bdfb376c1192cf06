#pragma once
// A diagnostic component: when it starts it loads every bundle of the bundle build folder's
// Android manifest (each after its dependencies) straight through the engine, every asset of the
// non-scene bundles (instantiating templates under itself), each scene bundle's scene additively,
// one variant of a bundle at a time, and writes a log line for every step.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AssetBundle;
class Object;
}

class TestLoadAllAssetBundle : public engine::Behaviour {
public:
    // Relative to the working directory.
    std::string scene_config = "Assets/AppFramework/Config/client/SceneInfo.json";
    std::vector<std::string> sceneNames;
    bool instantiateAssets = true;

    static inline std::string assetBundlePath;
    static inline std::map<std::string, std::shared_ptr<engine::AssetBundle>> loadedBundles;

    void Start() override;

    static std::string GetAssetsBundlePath();
    void LoadSceneConfig();
    std::string GetSceneName(const std::string& baseName) const;
    void CheckLoadAllABIsNormal();
    static std::optional<std::string> TryGetVariant(const std::string& bundleName);
    static void RemoveOtherVariant(const std::string& bundleName);
    static std::optional<std::string> FindLoadedVariant(const std::string& bundleName);
    static void UnloadLoadedBundle(const std::string& bundleName);
    void InstantiateAsset(const std::shared_ptr<engine::Object>& asset);

    // The part after the last "/" without its last extension.
    static std::string BaseName(const std::string& bundleName);

private:
    void LoadAllAssetsOf(engine::AssetBundle& bundle);
};
