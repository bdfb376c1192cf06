/*
 * Walks the bundle manifest and loads each bundle after its dependencies, logging as it goes.
 * Start prepares the scene names and the folder path that CheckLoadAllABIsNormal then relies on.
 * The static loadedBundles map drives the pass: it keeps a bundle from being loaded twice and lets
 * RemoveOtherVariant find the variant that must give way. Asset bundles go through
 * LoadAllAssetsOf, while scene bundles are matched to a configured name by GetSceneName. A bundle
 * that fails to load is logged and passed over, whereas a missing manifest ends the pass.
 */
#include "resources/TestLoadAllAssetBundle.h"

#include <algorithm>
#include <exception>

#include "base/Format.h"
#include "data/JsonManager.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

using engine::Debug;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Empty parts are kept: "hall.ab." gives "hall", "ab" and "". A text without a dot comes back as a
// single part.
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot = s.find('.'); dot != std::string::npos; dot = s.find('.', start)) {
        parts.push_back(s.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

// The order matters: the check reads both sceneNames and assetBundlePath.
void TestLoadAllAssetBundle::Start() {
    LoadSceneConfig();
    assetBundlePath = base::Format("{0}/Android/", GetAssetsBundlePath());
    CheckLoadAllABIsNormal();
}

// Replaces each "Assets" in the data path, so "/p/Assets" becomes "/p/AssetBundles/".
std::string TestLoadAllAssetBundle::GetAssetsBundlePath() {
    std::string path = engine::Application::dataPath();
    const std::string from = "Assets", to = "AssetBundles";
    for (auto at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size())) {
        path.replace(at, from.size(), to);
    }
    return path + "/";
}

// Clearing first keeps a second call from doubling the names. Without a readable configuration the
// list stays empty, and scene bundles then log an error instead of loading their scene.
void TestLoadAllAssetBundle::LoadSceneConfig() {
    sceneNames.clear();
    auto config = JsonManager::DeserializeFile<std::map<std::string, std::vector<std::string>>>(scene_config);
    if (!config) return;
    for (const auto& [key, names] : *config) {
        if (key != "scene_name") continue;
        sceneNames.insert(sceneNames.end(), names.begin(), names.end());
    }
}

// Compares without regard to case but returns the configured spelling, since that is what
// LoadScene is given: "town" finds "Town". An empty result means no match.
std::string TestLoadAllAssetBundle::GetSceneName(const std::string& baseName) const {
    if (baseName.empty()) return "";
    const std::string wanted = Lower(baseName);
    for (const auto& name : sceneNames) {
        if (Lower(name) == wanted) return name;
    }
    return "";
}

std::string TestLoadAllAssetBundle::BaseName(const std::string& bundleName) {
    const auto slash = bundleName.rfind('/');
    std::string file = slash == std::string::npos ? bundleName : bundleName.substr(slash + 1);
    const auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The variant is the third dot-separated part: "ui/hall.ab.cn" gives "cn", while "ui/hall.ab" has
// only two parts and gives none. A trailing dot can yield an empty variant, which callers must
// allow for.
std::optional<std::string> TestLoadAllAssetBundle::TryGetVariant(const std::string& bundleName) {
    if (bundleName.empty()) return std::nullopt;
    const auto parts = SplitDots(bundleName);
    if (parts.size() < 3) return std::nullopt;
    return parts[2];
}

// BaseName drops only the last extension, so "ui/hall.ab.cn" searches for "hall.ab" and finds a
// loaded "ui/hall.ab.en". The map is sorted, so the first match in name order is returned.
std::optional<std::string> TestLoadAllAssetBundle::FindLoadedVariant(const std::string& bundleName) {
    const std::string base = BaseName(bundleName);
    for (const auto& [name, bundle] : loadedBundles) {
        if (name.find(base) != std::string::npos) return name;
    }
    return std::nullopt;
}

// The entry is erased even if its bundle is null or already unloaded, so the name counts as not
// loaded afterwards.
void TestLoadAllAssetBundle::UnloadLoadedBundle(const std::string& bundleName) {
    auto it = loadedBundles.find(bundleName);
    if (it == loadedBundles.end()) return;
    if (it->second && it->second->loaded()) it->second->Unload(false);
    loadedBundles.erase(it);
}

// Call this before loading bundleName and only while it is not in the map; its own entry would
// match the search and be unloaded. Names without a variant are left alone.
void TestLoadAllAssetBundle::RemoveOtherVariant(const std::string& bundleName) {
    if (!TryGetVariant(bundleName)) return;
    const auto other = FindLoadedVariant(bundleName);
    if (!other || other->empty()) return;
    UnloadLoadedBundle(*other);
    // The search returned a copy of the key, so the name is still valid after the entry was
    // erased.
    Debug::Log("移除相同的变体资源：" + bundleName + "另一个变体资源：" + *other);
}

// The cast is only a look at the asset, whose ownership stays with the shared pointer. Copies are
// parented to this component's transform; assets that are not a GameObject are ignored.
void TestLoadAllAssetBundle::InstantiateAsset(const std::shared_ptr<engine::Object>& asset) {
    if (!instantiateAssets) return;
    auto* tmpl = dynamic_cast<engine::GameObject*>(asset.get());
    if (tmpl == nullptr) return;
    if (engine::GameObject* copy = engine::Object::Instantiate(tmpl)) copy->transform()->SetParent(transform());
}

void TestLoadAllAssetBundle::LoadAllAssetsOf(engine::AssetBundle& bundle) {
    for (const auto& asset : bundle.LoadAllAssets()) {
        if (!asset) continue;
        if (dynamic_cast<engine::GameObject*>(asset.get()) != nullptr) {
            Debug::LogWarning("开始实例化资源：" + asset->name());
            InstantiateAsset(asset);
            Debug::LogWarning(base::Format("实例化资源:{0}成功", asset->name()));
        }
        Debug::LogWarning("成功加载出的Object资源：" + asset->name());
    }
}

void TestLoadAllAssetBundle::CheckLoadAllABIsNormal() {
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::Resources::UnloadUnusedAssets();
    try {
        auto manifestBundle = engine::AssetBundle::LoadFromFile(assetBundlePath + "Android");
        if (!manifestBundle) throw std::runtime_error("no manifest bundle at " + assetBundlePath + "Android");
        auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
        if (!manifest) throw std::runtime_error("the manifest bundle holds no AssetBundleManifest");
        // The map is static and outlives a component, so entries from an earlier run would make
        // the count checks skip those bundles.
        loadedBundles.clear();
        for (const std::string& name : manifest->GetAllAssetBundles()) {
            const std::string base = BaseName(name);
            for (const std::string& dep : manifest->GetAllDependencies(name)) {
                // Only reports a variant other than "cn", compared without case; the dependency is
                // loaded all the same.
                if (auto variant = TryGetVariant(dep); variant && !variant->empty() && Lower(*variant) != "cn") {
                    Debug::Log(base::Format("【资源包{0}】引用了非CN的变体资源{1}", name, dep));
                }
                if (loadedBundles.count(dep) != 0) continue;
                RemoveOtherVariant(dep);
                auto bundle = engine::AssetBundle::LoadFromFile(assetBundlePath + dep);
                if (!bundle) {
                    Debug::LogError(base::Format("【加载AssetBundle】{0}加载失败", dep));
                    // Goes on to the next dependency; the bundle that needs this one is still
                    // tried afterwards.
                    continue;
                }
                loadedBundles[dep] = bundle;
                Debug::Log(base::Format("开始加载资源{0}的所有资源", dep));
                LoadAllAssetsOf(*bundle);
                Debug::Log(base::Format("成功加载出来{0}的所有资源：", dep));
            }
            // An earlier bundle may already have brought this one in as a dependency, and its
            // assets were loaded then.
            if (loadedBundles.count(name) != 0) continue;
            RemoveOtherVariant(name);
            auto bundle = engine::AssetBundle::LoadFromFile(assetBundlePath + name);
            if (!bundle) {
                Debug::LogError(base::Format("【加载AssetBundle】{0}加载失败", name));
                continue;
            }
            // Recorded before its content is loaded, so later bundles that depend on it find it
            // here.
            loadedBundles[name] = bundle;
            if (bundle->isStreamedSceneAssetBundle()) {
                const std::string scene = GetSceneName(base);
                // This line and its partner "2" bracket the load and are both written, with an
                // empty name, when no scene was found.
                Debug::Log("开始加载场景 1：" + scene);
                if (scene.empty()) {
                    Debug::LogError("在场景配置SceneInfo.json中未找到场景:" + base);
                } else {
                    engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
                }
                Debug::Log("开始加载场景 2：" + scene);
            } else {
                Debug::Log(base::Format("开始加载资源{0}的所有资源", name));
                LoadAllAssetsOf(*bundle);
                Debug::Log(base::Format("成功加载出来{0}的所有资源：", name));
            }
            Debug::Log("已经加载出来资源：" + name);
        }
    } catch (const std::exception& e) {
        // The pass ends at its first missing piece.
        Debug::LogError(e.what());
    }
}
