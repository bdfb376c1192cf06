#pragma once
// The single loader of the game's asset bundles: variant choice, dependency loading, the
// loaded-bundle registry with referrer keys and delayed release, asset loads on top of it, single
// bundle downloads (above all the manifest) and the start-up preload. A component on the
// persistent engine object "AssetBundleModule", stepped once a frame.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "resources/bundles/AssetBundleTypes.h"

namespace engine {
class AssetBundleManifest;
class AssetType;
class AudioClip;
class GameObject;
class Sprite;
class TextAsset;
}
namespace GameBase {
class GameObjectPool;
}
class AssetBundleDownloadTask;
class AssetBundleLoadTask;
class AssetLoad;
class ContentBundles;

class AssetBundleModule : public engine::Behaviour {
public:
    static constexpr const char* RootReference = "_OrbitRoot";
    static constexpr float DelayRemoveTime = 15.0f;
    static constexpr const char* BundleExtension = ".orbit3d";

    // ---- set-up
    // May be none before Initialize.
    static AssetBundleModule* GetInst();
    // Creates the module when needed, resets it and takes the manifest (or starts its download).
    static void Initialize();
    // Fetches the manifest bundle (again): the last one did not load.
    static void FetchManifest();
    // The last manifest bundle fetched did not load (damaged, or without its manifest).
    bool ManifestFailed() const { return manifestFailed_; }
    static void SetSourceAssetBundleURL(const std::string& url);
    static const std::string& BaseDownloadingURL() { return baseDownloadingUrl_; }
    // The development road: bundles built from the content folder. While set, Initialize takes
    // their manifest and a bundle they hold is read from them instead of from a file.
    static void UseContentBundles(std::shared_ptr<ContentBundles> bundles) { contentBundles_ = std::move(bundles); }
    static const std::shared_ptr<ContentBundles>& ContentSource() { return contentBundles_; }
    static AssetBundleReleaseMode ReleaseMode() { return releaseMode_; }

    std::shared_ptr<engine::AssetBundleManifest> AssetBundleManifestObject;
    // Names of the manifest's bundles with a variant; none until a manifest is known.
    std::optional<std::vector<std::string>> VariantBundles;

    const std::string& ConfigVariantName() const { return VariantNames[0]; }
    void SetConfigVariantName(const std::string& v) { VariantNames[0] = v; }
    const std::string& LanguageVariantName() const { return VariantNames[1]; }
    void SetLanguageVariantName(const std::string& v) { VariantNames[1] = v; }
    const std::string& ReviewUIVariantName() const { return VariantNames[2]; }
    void SetReviewUIVariantName(const std::string& v);
    const std::string& ReviewArtVariantName() const { return VariantNames[3]; }
    void SetReviewArtVariantName(const std::string& v);

    // ---- loading bundles
    std::string RemapVariantName(const std::string& name);
    // The name with the extension, cached by name (a later extension does not change it).
    static std::string GetABFileName(const std::string& name, const std::string& extension);
    // The folder-first form; the folder takes no part in the name.
    static std::string GetABFileName(const std::string& folder, const std::string& name, const std::string& extension);
    // The name must be remapped and lower case already.
    void LoadAssetBundleInternal(const std::string& name, const std::string& referrer, LoadedABType type,
                                 AssetBundleLoadCallBack callBack);
    void LoadDependencies(const std::string& name);
    void DownLoadAssetBundle(const std::string& name, AssetBundleLoadCallBack callBack);
    // True when no download task exists for the name.
    bool IsInDownLoadList(const std::string& name) const;
    static float GetDownLoadFileInfo(const std::string& name);
    bool IsLoadingAB() const;
    bool CheckAndListenLoadFinish(std::function<void()> listener);

    // ---- the registry and release
    std::shared_ptr<LoadedAB> GetLoadedAssetBundle(const std::string& name, const std::string& referrer);
    void RemoveAssetBundle(const std::string& name);
    void ReleaseResource(const std::string& name, const std::string& referrer, bool byTemplateName);
    void DelayRemoveAssetBundle(const std::shared_ptr<LoadedAB>& record);
    bool CheckInDelayRemoveList(const LoadedAB* record) const;
    void CheckDelayRemoveAB();
    void ReleaseDependenceOnChangeScene();
    void AssetBundleModuleReset();

    // ---- asset loads
    Asset LoadAssetBundleSync(const std::string& bundle, const std::string& asset, const std::string& referrer);
    void LoadBundleAssetAsync(const std::string& bundle, const std::string& asset, LoadedABType type,
                              AssetLoadCallBack callBack, const std::string& referrer, const engine::AssetType* kind,
                              bool unloadMode);
    engine::GameObject* LoadPrefabSync(const std::string& name, const std::string& referrer);
    void LoadPrefabAsync(const std::string& name, std::function<void(Asset)> callBack, const std::string& referrer);
    GameBase::GameObjectPool* PreloadPrefabSync(const std::string& name, PoolRootType rootType);
    void LoadSprite(int type, int id, std::function<void(std::shared_ptr<engine::Sprite>)> callBack, bool unloadMode);
    std::shared_ptr<engine::AudioClip> LoadSE(const std::string& name);
    void LoadBGM(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack);
    void LoadSceneAsync(const std::string& scene, std::function<void()> callBack);
    std::shared_ptr<engine::TextAsset> LoadTextAsset(std::string path, const std::string& extension,
                                                     const std::string& suffix);
    std::optional<std::vector<std::uint8_t>> LoadConfig(const std::string& name, const std::string& extension);
    std::optional<std::vector<std::uint8_t>> LoadConfigBytes(const std::string& name, const std::string& extension) {
        return LoadConfig(name, extension);
    }
    std::optional<std::string> LoadConfigString(const std::string& name, const std::string& extension);
    std::optional<std::vector<std::uint8_t>> LoadLua(const std::string& path);

    // ---- the start-up preload
    engine::Routine PreloadOnStart(std::function<void()> callBack);
    engine::Routine PreloadLua(std::function<void()> callBack);
    engine::Routine PreloadConfig(std::function<void()> callBack);
    void PreloadShader(std::function<void()> callBack);
    void PreloadSE(std::function<void()> callBack);
    void GetLanguageGameSetting();
    void LoadTemplateDict();
    // Bundles the last preload could not load, in the order they failed.
    const std::vector<std::string>& PreloadFailures() const { return preloadFailures_; }

    // ---- the frame step
    void Update() override;
    // Takes each loaded bundle found damaged since the last frame out of the registry (the
    // objects already loaded from it stay usable) and reports it (ResourceHooks::bundleDamaged).
    void UpdateDamagedBundles();
    // The repair's answer for a bundle it took (ResourceHooks::bundleDamaged answered true): the
    // loads that wait for it (LoadBundleAssetAsync of it or of a bundle that depends on it) are
    // made again once it is repaired, and hear of the failure with nothing when it cannot be.
    void BundleRepaired(const std::string& name, bool repaired);
    // The bundle was handed to the repair, whose answer has not come yet.
    bool InRepair(const std::string& name) const { return inRepair_.count(name) != 0; }
    void UpdateAssetBundleDownload();
    void RetryDownloads();
    void UpdateAssetBundleLoad();
    void UpdateAssetLoad();

    // Module state (one set per process).
    static inline std::map<std::string, std::string> FileNameCache;
    static inline std::map<std::string, std::shared_ptr<AssetBundleDownloadTask>> DownloadTasks;
    static inline std::map<std::string, std::shared_ptr<AssetBundleLoadTask>> LoadTasks;
    static inline std::map<std::string, std::shared_ptr<AssetLoad>> AssetLoads;
    static inline std::map<std::string, std::shared_ptr<LoadedAB>> LoadedBundles;
    static inline std::vector<std::shared_ptr<LoadedAB>> DelayRemoveList;
    std::array<std::string, 4> VariantNames;
    std::map<std::string, std::string> RemapCache;
    std::map<std::string, std::string> TemplateDict;
    // A template name the dictionary holds (LoadPrefabAsync finds it).
    bool HasTemplate(const std::string& name) const;
    std::function<void()> LoadFinishListener;
    bool DownloadFailed = false;

    // A downloaded bundle handed over as bytes (the manifest when the update module stored none).
    void LoadAssetBundleFromBytes(const std::string& name, std::vector<std::uint8_t> bytes, const std::string& referrer,
                                  LoadedABType type, AssetBundleLoadCallBack callBack);

private:
    void NotifyLoadFinish();
    void OnManifestLoaded(const std::shared_ptr<LoadedAB>& record);
    void SetManifest(std::shared_ptr<engine::AssetBundleManifest> manifest);
    // `heals`: the bundle is fetched again in this run, so its failure is a warning.
    void FailLoad(const std::string& name, AssetBundleLoadTask& task, const std::string& why, bool heals = false);
    // Reports a bundle whose file did not read, once per finding; true when it is fetched again.
    bool ReportDamaged(const std::string& name, bool resident);
    bool Healing(const std::string& name) const;
    // A damage this run repairs is a warning; one it cannot, an error.
    static void LogFinding(bool heals, const std::string& line);
    // A loaded engine bundle carries the name (or its base name): a load of it is refused.
    static bool HeldElsewhere(const std::string& name);
    // A preload request of one resident bundle; `done` learns whether it was registered.
    void PreloadBundle(const std::string& file, std::function<void(bool)> done);
    // LoadBundleAssetAsync; with `waits`, a request that meets a damage the repair took waits
    // for its answer. The preload does not: its start-up fetches what it dropped only after it.
    void LoadBundleAsset(const std::string& bundle, const std::string& asset, LoadedABType type, AssetLoadCallBack callBack,
                         const std::string& referrer, const engine::AssetType* kind, bool unloadMode, bool waits);
    // The bundle in repair that a load of `name` needs (itself or a dependency), if any.
    std::optional<std::string> RepairOf(const std::string& name);
    // `load` runs with the repair's answer for the bundle.
    void AwaitRepair(const std::string& name, std::function<void(bool)> load);
    static void PrintScriptStack(bool asError);

    static inline engine::Ref<AssetBundleModule> instance_;
    static inline std::string baseDownloadingUrl_;
    static inline std::shared_ptr<ContentBundles> contentBundles_;
    static inline AssetBundleReleaseMode releaseMode_ = AssetBundleReleaseMode::IMMEDIATELY;
    std::vector<std::string> preloadFailures_;
    bool manifestFailed_ = false;
    // Loads that failed on a damage this run repairs (the bundle, or a dependency of it, fetched
    // again), since the last preload began: the preload logs them as warnings.
    std::vector<std::string> healing_;
    // Loaded bundles an asset read found damaged, waiting for the next frame step.
    static inline std::vector<std::string> damagedFound_;
    // Bundles the repair took (those resident when taken are made resident again once repaired,
    // for the reads that find them loaded), and the loads that wait for its answer, by the bundle.
    std::set<std::string> inRepair_;
    std::set<std::string> residentInRepair_;
    std::map<std::string, std::vector<std::function<void(bool)>>> awaitingRepair_;
    // The retry box's text while DownloadFailed: launcher text 108 and what failed.
    std::string downloadFailureText_;
};
