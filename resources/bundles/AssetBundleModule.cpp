/*
 * Keeps the registry of loaded asset bundles and drives downloads, bundle loads and asset loads
 * from the frame step. A request is remapped to a variant name, then joins a load in flight, uses
 * a loaded record or starts a task after its dependencies; a bundle's callbacks run once its
 * direct dependencies are registered. Callbacks may change the shared maps LoadTasks,
 * LoadedBundles and AssetLoads, so loops work on copies or look names up again. A damaged bundle
 * leaves the registry and is offered to the repair hook, while waiting requests are held until
 * BundleRepaired. Initialize resets this state before it sets the manifest and the variant names.
 */
#include "resources/bundles/AssetBundleModule.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/Format.h"
#include "core/ScriptHost.h"
#include "data/DataHooks.h"
#include "data/StringConst.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/bundles/AssetBundleLoadTask.h"
#include "resources/bundles/AssetLoad.h"
#include "resources/bundles/ContentBundles.h"
#include "resources/bundles/LoadedAB.h"
#include "runtime/pools/PoolModule.h"

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Platform() { return AssetBundles::Utility::GetPlatformName().value_or(""); }

// The referrer that stands in when a caller names none, and the one a resident bundle is loaded
// again under after a repair.
const std::string kRoot = AssetBundleModule::RootReference;
const std::string kExt = AssetBundleModule::BundleExtension;

}  // namespace

// ---- set-up

AssetBundleModule* AssetBundleModule::GetInst() { return instance_.get(); }

// Has the script host log its own call stack, so a failed request can be traced to the script that
// made it. Without a host nothing is logged.
void AssetBundleModule::PrintScriptStack(bool asError) {
    if (auto* host = AppFramework::IScriptHost::Find()) {
        host->DoString(asError ? "Debug.LogError(debug.traceback())" : "Debug.LogWarning(debug.traceback())");
    }
}

void AssetBundleModule::Initialize() {
    // An asset read finds damage inside whatever load asked for it: the name waits for the frame
    // step, where taking the bundle out is safe.
    static const base::EventHandle watching = engine::AssetBundle::damageFound().Subscribe([](const std::string& name) {
        // The list holds each name once, so a bundle with several bad assets is judged once. The
        // subscription is made on the first Initialize only, because watching is static.
        if (std::find(damagedFound_.begin(), damagedFound_.end(), name) == damagedFound_.end()) damagedFound_.push_back(name);
    });
    (void)watching;
    // A later Initialize reuses the component and only resets its state, so pointers from GetInst
    // stay good across restarts of the module.
    if (instance_.get() == nullptr) {
        engine::GameObject* go = engine::GameObject::Create("AssetBundleModule");
        instance_ = engine::Ref<AssetBundleModule>(go->AddComponent<AssetBundleModule>());
        engine::Object::DontDestroyOnLoad(go);
        engine::Debug::Log("[AssetBundleModule.Initialize]Initialize instance");
    }
    AssetBundleModule* m = instance_.get();
    // The reset has to come before the manifest and the variant names are set, because it clears
    // VariantNames, VariantBundles and the remap cache.
    m->AssetBundleModuleReset();
    // Content bundles bring their own manifest and take precedence over the update module's.
    if (contentBundles_) m->SetManifest(contentBundles_->Manifest());
    else if (ResourceHooks::updateModuleExists()) m->SetManifest(ResourceHooks::getMainBundleManifest());
    const std::string configType = ResourceHooks::debugConfigType();
    if (configType.empty()) engine::Debug::LogWarning("[AssetBundleModule.Initialize]config type is empty");
    m->SetConfigVariantName(configType);
    m->SetReviewUIVariantName(ResourceHooks::clientConfig.ReviewUI);
    m->SetReviewArtVariantName(ResourceHooks::clientConfig.ReviewArtContent);
    // Only the High level selects DELAY; every other level falls to IMMEDIATELY.
    releaseMode_ = ResourceHooks::memoryLevel() == DeviceLevel::High ? AssetBundleReleaseMode::DELAY
                                                                      : AssetBundleReleaseMode::IMMEDIATELY;
    // With no manifest from either source it is downloaded, and it arrives some frames later
    // through OnManifestLoaded.
    if (!m->AssetBundleManifestObject) FetchManifest();
}

void AssetBundleModule::FetchManifest() {
    AssetBundleModule* m = GetInst();
    if (m == nullptr) return;
    m->manifestFailed_ = false;
    // The manifest travels in a bundle named after the platform. The callback looks the instance
    // up again instead of capturing m, since the module may be gone when the download ends.
    m->DownLoadAssetBundle(Platform(), [](const std::shared_ptr<LoadedAB>& record) {
        if (AssetBundleModule* self = GetInst()) self->OnManifestLoaded(record);
    });
}

// A null manifest replaces the held one but leaves VariantBundles as it was.
void AssetBundleModule::SetManifest(std::shared_ptr<engine::AssetBundleManifest> manifest) {
    AssetBundleManifestObject = std::move(manifest);
    if (AssetBundleManifestObject) VariantBundles = AssetBundleManifestObject->GetAllAssetBundlesWithVariant();
}

void AssetBundleModule::OnManifestLoaded(const std::shared_ptr<LoadedAB>& record) {
    // A bundle that lacks the asset, or holds another type under that name, gives null from the
    // cast and ends as a failed manifest below.
    if (record) SetManifest(std::dynamic_pointer_cast<engine::AssetBundleManifest>(record->GetAsset("AssetBundleManifest")));
    if (AssetBundleManifestObject) return;
    // A warning: the start-up fetches it again, and names it in an error and a box only when that
    // one does not load either.
    engine::Debug::LogWarning("[AssetBundleModule]the downloaded manifest bundle could not be read");
    // A bundle without its manifest stays out of the registry, or a second fetch would find it.
    if (record) RemoveAssetBundle(record->name);
    // The start-up that waits for it learns of it: it fetches the bundle again or asks.
    manifestFailed_ = true;
}

void AssetBundleModule::SetSourceAssetBundleURL(const std::string& source) {
    std::string url = source;
    if (url.starts_with("/")) url = "file://" + url;
    if (!url.ends_with("/")) url += "/";
    baseDownloadingUrl_ = url + Platform() + "/";
}

// The slot number is the priority: RemapVariantName tries 0 to 3 and the lowest match wins, so
// slot 2 beats slot 3. Names are lowered here because they are compared exactly there.
void AssetBundleModule::SetReviewUIVariantName(const std::string& v) { VariantNames[2] = Lower(v); }
void AssetBundleModule::SetReviewArtVariantName(const std::string& v) { VariantNames[3] = Lower(v); }

// ---- loading bundles

std::string AssetBundleModule::RemapVariantName(const std::string& name) {
    // The key is the name as the caller wrote it, so two spellings of one bundle take two entries
    // with the same result.
    if (auto it = RemapCache.find(name); it != RemapCache.end()) return it->second;
    const std::string lower = Lower(name);
    std::string base = lower;
    // A name ending in the bundle extension is kept whole. From any other the last dotted part is
    // cut as a variant, so "Icons.hd" gives the base "icons".
    if (!lower.ends_with(kExt)) {
        if (auto dot = lower.rfind('.'); dot != std::string::npos) base = lower.substr(0, dot);
    }
    // One below the starting bestRank, so even a candidate without an active variant beats the
    // start value. That is why bestIndex is valid whenever candidates is not empty.
    constexpr int kNoMatch = 2147483646;
    int bestRank = 2147483647;
    int bestIndex = -1;
    std::vector<std::string> candidates;
    if (VariantBundles) {
        for (const auto& entry : *VariantBundles) {
            // The last dot must sit right behind the base. For the base "icons", "icons.hd" passes
            // with its dot at 5, while "icons2.hd" has it at 6 and is skipped.
            if (!entry.starts_with(base) || entry.rfind('.') != base.size()) continue;
            const std::string variant = entry.substr(base.size() + 1);
            int rank = kNoMatch;
            for (int slot = 0; slot < 4; ++slot) {
                if (!VariantNames[slot].empty() && VariantNames[slot] == variant) {
                    rank = slot;
                    break;
                }
            }
            candidates.push_back(entry);
            // The strict comparison keeps the first of equals: with no active variant among them,
            // the first entry listed is chosen.
            if (rank < bestRank) {
                bestRank = rank;
                bestIndex = static_cast<int>(candidates.size()) - 1;
            }
        }
    }
    // This result is not cached, so a manifest that arrives later can still give the name a
    // variant.
    if (candidates.empty()) return lower;
    const std::string chosen = candidates[static_cast<std::size_t>(bestIndex)];
    if (bestRank == kNoMatch) {
        engine::Debug::LogError(
            "[RemapVariantName]Ambigious asset bundle variant chosen because there was no matching active variant: " +
            chosen);
    }
    // From here on the choice is fixed until AssetBundleModuleReset clears the cache, and the
    // error above is logged once per spelling.
    RemapCache[name] = chosen;
    return chosen;
}

std::string AssetBundleModule::GetABFileName(const std::string& name, const std::string& extension) {
    // The cache is keyed by the name alone, so a name has to keep to one extension.
    auto [it, fresh] = FileNameCache.emplace(name, name + extension);
    return it->second;
}

std::string AssetBundleModule::GetABFileName(const std::string&, const std::string& name, const std::string& extension) {
    return GetABFileName(name, extension);
}

void AssetBundleModule::LoadAssetBundleInternal(const std::string& name, const std::string& referrer, LoadedABType type,
                                                AssetBundleLoadCallBack callBack) {
    // A load in flight is joined. The referrer can be noted only when the record exists, so it is
    // added in front of the caller's own callback; a failed load passes null on.
    if (auto it = LoadTasks.find(name); it != LoadTasks.end()) {
        it->second->AddCallBack([referrer, callBack](const std::shared_ptr<LoadedAB>& record) {
            if (record) record->AddDependenciesBy(referrer);
            if (callBack) callBack(record);
        });
        return;
    }
    // A loaded bundle answers at once, inside this call. Callers must be ready for the callback to
    // run before the method returns.
    if (auto it = LoadedBundles.find(name); it != LoadedBundles.end()) {
        auto record = it->second;
        // Only this type overrides the type of a loaded record; with the others the record keeps
        // the one it has.
        if (type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) record->Type = type;
        record->AddDependenciesBy(referrer);
        if (callBack) callBack(record);
        return;
    }
    // The dependencies are registered before this name, so their loads exist when
    // UpdateAssetBundleLoad judges this one; otherwise it would count them as lost. As this name
    // is not in LoadTasks yet, the manifest's dependencies must not form a cycle.
    LoadDependencies(name);
    // Bundles held in memory take precedence over files. The task gets a copy of the bytes, so the
    // same bundle can be loaded again later.
    if (const std::vector<std::uint8_t>* bytes = contentBundles_ ? contentBundles_->Bytes(name) : nullptr) {
        LoadTasks[name] = std::make_shared<AssetBundleLoadTask>(name, *bytes, referrer, type, std::move(callBack));
        return;
    }
    LoadTasks[name] = std::make_shared<AssetBundleLoadTask>(name, referrer, type, std::move(callBack));
}

void AssetBundleModule::LoadAssetBundleFromBytes(const std::string& name, std::vector<std::uint8_t> bytes,
                                                 const std::string& referrer, LoadedABType type,
                                                 AssetBundleLoadCallBack callBack) {
    // For a name already loading or loaded the given bytes are dropped and the request joins what
    // is there, since the engine refuses a second bundle of the same name.
    if (LoadTasks.count(name) != 0 || LoadedBundles.count(name) != 0) {
        LoadAssetBundleInternal(name, referrer, type, std::move(callBack));
        return;
    }
    LoadTasks[name] = std::make_shared<AssetBundleLoadTask>(name, std::move(bytes), referrer, type, std::move(callBack));
}

void AssetBundleModule::LoadDependencies(const std::string& name) {
    if (!AssetBundleManifestObject) return;
    // Only direct dependencies are walked; LoadAssetBundleInternal calls back here for each, which
    // covers the deeper ones. Each is recorded with this bundle as its referrer.
    for (const auto& dep : AssetBundleManifestObject->GetDirectDependencies(name)) {
        const std::string remapped = RemapVariantName(dep);
        if (remapped.empty()) {
            engine::Debug::LogError("[LoadDependencies] there is an empty dependence:" + name);
            continue;
        }
        LoadAssetBundleInternal(remapped, name, LoadedABType::UNLOAD_BY_DEPENDENCES, nullptr);
    }
}

void AssetBundleModule::DownLoadAssetBundle(const std::string& name, AssetBundleLoadCallBack callBack) {
    if (auto it = DownloadTasks.find(name); it != DownloadTasks.end()) {
        // The first request's binding already starts the load, so a later one adds its load
        // callback only; a second binding would start the load once more.
        it->second->AddCallBack(nullptr, std::move(callBack));
        return;
    }
    // The download task calls this once the manifest bundle is stored, so the load begins from the
    // saved file.
    DownloadCallBack binding([](const std::string& n, const std::string& referrer, LoadedABType type,
                                const AssetBundleLoadCallBack& cb) {
        if (AssetBundleModule* self = GetInst()) self->LoadAssetBundleInternal(n, referrer, type, cb);
    });
    DownloadTasks[name] = std::make_shared<AssetBundleDownloadTask>(name, binding, std::move(callBack));
}

bool AssetBundleModule::IsInDownLoadList(const std::string& name) const { return DownloadTasks.count(name) == 0; }

float AssetBundleModule::GetDownLoadFileInfo(const std::string& name) {
    auto it = DownloadTasks.find(name);
    // A finished download reads 0 again as soon as its task is removed, so 0 does not mean that it
    // has not started.
    return it == DownloadTasks.end() ? 0.0f : it->second->GetProgress();
}

// Downloads do not count here: only bundles being opened and assets being read do.
bool AssetBundleModule::IsLoadingAB() const { return !LoadTasks.empty() || !AssetLoads.empty(); }

bool AssetBundleModule::CheckAndListenLoadFinish(std::function<void()> listener) {
    // When nothing is loading the listener is not kept and the caller goes on by itself. There is
    // one slot, so a later listener replaces an earlier one.
    if (!IsLoadingAB()) return false;
    LoadFinishListener = std::move(listener);
    return true;
}

// ---- the frame step

void AssetBundleModule::Update() {
    // The order matters: damaged bundles leave before new loads are judged against the registry, a
    // manifest downloaded in this frame can start loading in it, and assets asked for by bundle
    // callbacks get their first check at the end.
    UpdateDamagedBundles();
    UpdateAssetBundleDownload();
    UpdateAssetBundleLoad();
    UpdateAssetLoad();
}

void AssetBundleModule::UpdateDamagedBundles() {
    if (damagedFound_.empty()) return;
    // The list is taken whole, so damage found during this walk goes into a fresh list for the
    // next frame.
    const auto names = std::exchange(damagedFound_, {});
    for (const auto& name : names) {
        auto it = LoadedBundles.find(name);
        // A bundle unloaded meanwhile is gone with its damage; one loading now is judged when its
        // load ends.
        if (it == LoadedBundles.end() || !it->second->Bundle || !it->second->Bundle->damaged()) {
            // Nothing to repair: a request that waited for the judgement hears of its failure.
            if (LoadTasks.count(name) == 0 && !InRepair(name)) BundleRepaired(name, false);
            continue;
        }
        // Built before the removal, while the record still has the engine bundle that names the
        // damage.
        const std::string line = "[AssetBundleModule]damaged bundle unloaded:" + name + "," + it->second->Bundle->damage();
        const bool resident = it->second->Type == LoadedABType::RESIDENT;
        it->second->UnloadMode = false;
        RemoveAssetBundle(name);
        // The report is made while the arguments are evaluated, and its answer sets the log level.
        // By then the bundle is out of the registry, so a repaired file can be loaded anew.
        LogFinding(ReportDamaged(name, resident), line);
    }
}

void AssetBundleModule::BundleRepaired(const std::string& name, bool repaired) {
    inRepair_.erase(name);
    // The erase comes first in the condition so that the mark goes after a failed repair too. This
    // load starts ahead of the waiting ones, which then join its task.
    if (residentInRepair_.erase(name) != 0 && repaired) LoadAssetBundleInternal(name, kRoot, LoadedABType::RESIDENT, nullptr);
    const auto waiting = awaitingRepair_.find(name);
    if (waiting == awaitingRepair_.end()) return;
    // The list is moved out and its entry erased before the calls, because a load may find another
    // repair and add itself to awaitingRepair_ again.
    const auto loads = std::move(waiting->second);
    awaitingRepair_.erase(waiting);
    for (const auto& load : loads) load(repaired);
}

// The name is the bundle under repair, which may be a dependency of the one requested. Each load
// is called once with the outcome, unless a reset drops it.
void AssetBundleModule::AwaitRepair(const std::string& name, std::function<void(bool)> load) {
    awaitingRepair_[name].push_back(std::move(load));
}

std::optional<std::string> AssetBundleModule::RepairOf(const std::string& name) {
    // Gives the name to wait for: the bundle itself first, then the first of its direct or
    // indirect dependencies under repair. Without a manifest only the bundle itself can be
    // checked.
    if (InRepair(name)) return name;
    if (AssetBundleManifestObject) {
        for (const auto& dep : AssetBundleManifestObject->GetAllDependencies(name)) {
            if (const std::string remapped = RemapVariantName(dep); InRepair(remapped)) return remapped;
        }
    }
    return std::nullopt;
}

bool AssetBundleModule::HeldElsewhere(const std::string& name) {
    // The engine refuses a second bundle of a loaded name or base name: that file is not at fault.
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        // With a held base name "ui", both "ui" and "ui.hd" count as held; the added dot keeps
        // "ui2.hd" out.
        if (bundle->name() == name || name.starts_with(bundle->baseName() + ".") || name == bundle->baseName()) return true;
    }
    return false;
}

bool AssetBundleModule::ReportDamaged(const std::string& name, bool resident) {
    // The name is judged now, so it must not be judged a second time by the next frame step.
    std::erase(damagedFound_, name);
    // An unset hook counts as a refusal: BundleRepaired then tells the waiting requests at once
    // that nothing will come.
    const bool taken = ResourceHooks::bundleDamaged && ResourceHooks::bundleDamaged(name);
    if (!taken) {
        BundleRepaired(name, false);
        return false;
    }
    // The mark is set after the hook has answered, so the hook must not call BundleRepaired before
    // it returns, or the name would stay marked. It stands until BundleRepaired or a reset.
    inRepair_.insert(name);
    if (resident) residentInRepair_.insert(name);
    return true;
}

// Tells UpdateAssetBundleLoad whether a lost dependency was given to the repair, so that the
// bundles depending on it are logged as warnings too.
bool AssetBundleModule::Healing(const std::string& name) const {
    return std::find(healing_.begin(), healing_.end(), name) != healing_.end();
}

void AssetBundleModule::LogFinding(bool heals, const std::string& line) {
    if (heals) engine::Debug::LogWarning(line);
    else engine::Debug::LogError(line);
}

void AssetBundleModule::UpdateAssetBundleDownload() {
    if (DownloadTasks.empty()) return;
    // While a failure stands no download is finished, even one that has ended well; the walk goes
    // on after the user has answered the box.
    if (DownloadFailed) {
        // The box names the first failure of the walk and counts the others (the same text every
        // frame: the box is unique by its text, so it is shown once).
        ResourceHooks::pausePlayLoadingImage();
        ResourceHooks::showMessageBoxOK(downloadFailureText_,
                                        [] {
                                            if (AssetBundleModule* self = GetInst()) self->RetryDownloads();
                                        },
                                        true);
        return;
    }
    std::vector<std::string> finished;
    std::vector<std::string> failures;
    // Finishing a task can run load callbacks that change DownloadTasks. The copy keeps the loop
    // valid and the tasks alive.
    const auto tasks = DownloadTasks;
    for (const auto& [name, task] : tasks) {
        if (!task->IsDone()) continue;
        try {
            // A failed task stays in DownloadTasks, because RetryDownloads needs it there; only
            // finished ones are erased after the walk.
            if (task->OnFinish()) finished.push_back(name);
            else failures.push_back(name + ": " + task->Failure());
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
            engine::Debug::LogError(base::Format("[UpdateAssetBundleDownload] while finishing {0}", name));
            failures.push_back(name + ": " + e.what());
        }
    }
    for (const auto& name : finished) DownloadTasks.erase(name);
    if (failures.empty()) return;
    DownloadFailed = true;
    // With three failures the text names the first and adds "(and 2 more)".
    downloadFailureText_ = StringConst::GetText(108).value_or("Can't update, try again please?") + "\n" + failures.front();
    if (failures.size() > 1) downloadFailureText_ += base::Format("\n(and {0} more)", failures.size() - 1);
}

void AssetBundleModule::RetryDownloads() {
    ResourceHooks::closeMessageBox();
    ResourceHooks::startPlayLoadingImage(false);
    // Cleared before the retries, so the next frame step finishes downloads again instead of
    // showing the box. Retry starts only tasks that are done and failed; the others go on as they
    // are.
    DownloadFailed = false;
    const auto tasks = DownloadTasks;
    for (const auto& [name, task] : tasks) task->Retry();
}

// The caller has to take the task out of LoadTasks first, as the callbacks here may ask for the
// same bundle again.
void AssetBundleModule::FailLoad(const std::string& name, AssetBundleLoadTask& task, const std::string& why, bool heals) {
    if (heals) healing_.push_back(name);
    LogFinding(heals, "[UpdateAssetBundleLoad]bundle not loaded:" + name + "," + why);
    // The engine bundle may well have opened, for instance when only a dependency was lost. It is
    // closed here, or its name would stay taken and a later load would be refused.
    if (task.CreateRequest) {
        if (auto bundle = task.CreateRequest->assetBundle()) bundle->Unload(true);
    }
    // Called last, when the name is free again, so a requester may start a new load from inside
    // its callback.
    if (task.CallBack) task.CallBack(nullptr);
}

void AssetBundleModule::UpdateAssetBundleLoad() {
    if (LoadTasks.empty()) return;
    std::vector<std::string> done;
    // Names are collected first, because the callbacks below can add to or remove from LoadTasks
    // while the work goes on.
    for (const auto& [name, task] : LoadTasks) {
        if (task->IsDone()) done.push_back(name);
    }
    for (const auto& name : done) {
        // An earlier callback in this walk may have removed the task or reset the module, so the
        // name is looked up afresh.
        auto it = LoadTasks.find(name);
        if (it == LoadTasks.end()) continue;
        auto task = it->second;
        bool ready = true;
        std::string lost;
        // If A needs B, A waits while B is in LoadTasks, goes on once B is in LoadedBundles, and
        // fails when B is in neither. B waits for its own dependencies likewise, so a tree is
        // registered from the bottom up.
        for (const auto& dep : task->Dependeccies) {
            if (LoadedBundles.count(dep) != 0) continue;
            ready = false;
            // Neither loaded nor loading: it could not be read, so this one cannot be used either.
            if (LoadTasks.count(dep) == 0 && lost.empty()) lost = dep;
        }
        if (!lost.empty()) {
            LoadTasks.erase(it);
            // The failure climbs the tree: once this bundle is gone from LoadTasks, those that
            // depend on it find it lost in turn. It takes over the healing state of its lost
            // dependency.
            FailLoad(name, *task, "its dependency could not be loaded:" + lost, Healing(lost));
            continue;
        }
        if (!ready) continue;
        // Erased before the callbacks run: a request for this name made inside one must not join a
        // task whose callbacks have already been handed out.
        LoadTasks.erase(it);
        std::shared_ptr<LoadedAB> record;
        AssetBundleLoadCallBack callBack = task->OnFinish(record);
        // A file that does not open, or whose assets loaded at once do not read, is of no use:
        // the cache gives it up before the requesters hear of the failure, so a retry fetches it.
        if (!record || (record->Bundle && record->Bundle->damaged())) {
            const std::string why = record ? "the file is damaged:" + record->Bundle->damage() : "the file could not be read";
            // A damaged bundle is always reported; one that did not open is reported only when no
            // loaded bundle holds its name. The report comes before FailLoad, so the callbacks
            // already find the name under repair and can wait for it.
            const bool heals = (record || !HeldElsewhere(name)) && ReportDamaged(name, task->LoadType == LoadedABType::RESIDENT);
            // The engine's own line, at the level of the outcome: a file the repair takes is a warning.
            if (!record && !task->Failure().empty()) LogFinding(heals, task->Failure());
            FailLoad(name, *task, why, heals);
            continue;
        }
        // Registered before the callbacks, which may at once ask for assets or other bundles and
        // must find this one loaded.
        LoadedBundles[record->name] = record;
        if (!callBack) continue;
        // An exception from a callback is logged and stops there, so the remaining finished
        // bundles are still handled in this frame.
        try {
            callBack(record);
        } catch (const std::exception& e) {
            engine::Debug::LogError("[UpdateAssetBundleLoad] asset:" + name + ",error:" + e.what());
            engine::Debug::LogError(base::Format("  at the completion of {0}", name));
        }
    }
    NotifyLoadFinish();
}

void AssetBundleModule::NotifyLoadFinish() {
    // Both maps must be empty, so the listener hears only after the last asset as well as the last
    // bundle.
    if (!LoadFinishListener || IsLoadingAB()) return;
    auto listener = LoadFinishListener;
    listener();
    LoadFinishListener = nullptr;
}

void AssetBundleModule::UpdateAssetLoad() {
    if (AssetLoads.empty()) return;
    std::vector<std::string> keys;
    // Keys are copied because OnFinish runs callbacks that may start or remove asset loads.
    for (const auto& [key, load] : AssetLoads) keys.push_back(key);
    for (const auto& key : keys) {
        auto it = AssetLoads.find(key);
        if (it == AssetLoads.end() || !it->second->IsDone()) continue;
        auto load = it->second;
        // Erased before OnFinish, so a callback that asks for the same asset starts a new load
        // instead of joining one that has ended.
        AssetLoads.erase(it);
        try {
            load->OnFinish();
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
            engine::Debug::LogError("  at the completion of the asset load " + key);
        }
    }
    NotifyLoadFinish();
}

// ---- the registry and release

std::shared_ptr<LoadedAB> AssetBundleModule::GetLoadedAssetBundle(const std::string& name, const std::string& referrer) {
    auto it = LoadedBundles.find(name);
    if (it == LoadedBundles.end()) return nullptr;
    auto record = it->second;
    if (!referrer.empty()) record->AddDependenciesBy(referrer);
    // A bundle counts as loaded only with its whole dependency tree. One missing direct or
    // indirect dependency gives null, as assets could refer into it.
    if (AssetBundleManifestObject) {
        for (const auto& dep : AssetBundleManifestObject->GetAllDependencies(name)) {
            if (LoadedBundles.count(RemapVariantName(dep)) == 0) return nullptr;
        }
    }
    return record;
}

void AssetBundleModule::RemoveAssetBundle(const std::string& name) {
    auto it = LoadedBundles.find(name);
    if (it == LoadedBundles.end()) {
        engine::Debug::LogError("[RemoveAssetBundleBundle]no this loaded bundle:" + name);
        return;
    }
    auto record = it->second;
    // A removed record leaves the delayed list too, so a later check cannot touch a new record
    // of the same name.
    std::erase(DelayRemoveList, record);
    // The local record keeps the object alive through this call, even if the unloading takes it
    // out of the registry itself.
    record->Unload(false);
    // The lookup is repeated because Unload may have changed the map, and the entry is erased only
    // if it still holds this very record, not a new one of the same name.
    if (auto again = LoadedBundles.find(name); again != LoadedBundles.end() && again->second == record) {
        LoadedBundles.erase(again);
    }
}

void AssetBundleModule::ReleaseResource(const std::string& name, const std::string& referrer, bool byTemplateName) {
    std::string bundle;
    if (byTemplateName) {
        const std::string lower = Lower(name);
        auto it = TemplateDict.find(lower);
        if (it == TemplateDict.end()) {
            engine::Debug::LogError("[LoadPrefabAsync]no this prefab:" + lower);
            return;
        }
        bundle = it->second;
    } else {
        bundle = GetABFileName(name, kExt);
    }
    if (auto record = GetLoadedAssetBundle(Lower(bundle), "")) record->RemoveDependenciesBy(referrer.empty() ? kRoot : referrer);
}

void AssetBundleModule::DelayRemoveAssetBundle(const std::shared_ptr<LoadedAB>& record) {
    // A record is listed once at most, however often its release is asked for.
    if (!CheckInDelayRemoveList(record.get())) DelayRemoveList.push_back(record);
}

bool AssetBundleModule::CheckInDelayRemoveList(const LoadedAB* record) const {
    return std::any_of(DelayRemoveList.begin(), DelayRemoveList.end(), [record](const auto& r) { return r.get() == record; });
}

void AssetBundleModule::CheckDelayRemoveAB() {
    const float now = engine::Time::realtimeSinceStartup();
    // Removing one bundle can drop others from the list, so the walk uses a copy and checks each
    // record against the live list.
    const auto snapshot = DelayRemoveList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& record = *it;
        // With a DelayRemoveTime of 120 a record is skipped at 119.9 and handled from 120 on.
        if (now < record->DelayRemoveTime || !CheckInDelayRemoveList(record.get())) continue;
        std::erase(DelayRemoveList, record);
        auto registered = LoadedBundles.find(record->name);
        // A record that has gained a referrer since, or whose name now belongs to another record,
        // leaves the list but is not unloaded.
        if (record->IsNoDependenciesBy() && registered != LoadedBundles.end() && registered->second == record) {
            RemoveAssetBundle(record->name);
        }
    }
}

void AssetBundleModule::ReleaseDependenceOnChangeScene() {
    std::vector<std::string> names;
    // Dropping a root reference can unload bundles and change the registry, so the names are
    // copied and each is looked up again.
    for (const auto& [name, record] : LoadedBundles) names.push_back(name);
    for (const auto& name : names) {
        auto it = LoadedBundles.find(name);
        if (it != LoadedBundles.end() && it->second->Type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) {
            // The local pointer keeps the record alive if the call removes it from LoadedBundles.
            auto record = it->second;
            record->RemoveRootReference();
        }
    }
}

void AssetBundleModule::AssetBundleModuleReset() {
    // The task lets go of its downloader, but a running download routine holds its own reference
    // and ends by itself.
    for (auto& [name, task] : DownloadTasks) task->Clear();
    DownloadTasks.clear();
    // The failure went with its tasks: the next start's downloads must not stop behind its box.
    DownloadFailed = false;
    downloadFailureText_.clear();
    // A load in flight has opened, or is about to open, its engine bundle: finish the read now and
    // close it, or the name stays taken ("another AssetBundle with the same name") and the bundle
    // never loads again.
    const auto loads = std::move(LoadTasks);
    // A moved-from map is valid but not certain to be empty, hence the clear.
    LoadTasks.clear();
    for (const auto& [name, task] : loads) {
        if (!task->CreateRequest) continue;
        if (auto bundle = task->CreateRequest->assetBundle()) bundle->Unload(true);
    }
    // The registry is emptied before the unloads, so anything they look up finds no record that is
    // about to go.
    const auto records = LoadedBundles;
    LoadedBundles.clear();
    for (const auto& [name, record] : records) record->Unload(true);
    DelayRemoveList.clear();
    AssetLoads.clear();
    // Empty slots match nothing in RemapVariantName, so the variant names must be set again after
    // a reset.
    VariantNames = {};
    VariantBundles.reset();
    RemapCache.clear();
    preloadFailures_.clear();
    healing_.clear();
    damagedFound_.clear();
    // Waiting loads go with the loads in flight: a reset never calls them back.
    inRepair_.clear();
    residentInRepair_.clear();
    awaitingRepair_.clear();
    manifestFailed_ = false;
}

// ---- asset loads

Asset AssetBundleModule::LoadAssetBundleSync(const std::string& bundle, const std::string& asset,
                                             const std::string& referrer) {
    // Starts no load: the bundle and all its dependencies must be loaded already. Otherwise the
    // error and the script stack are logged and the result is null.
    const std::string remapped = RemapVariantName(bundle);
    if (auto record = GetLoadedAssetBundle(remapped, referrer)) return record->GetAsset(asset);
    engine::Debug::LogError("[LoadAssetBundleSync]must preload before use this method:" + remapped + "," + asset);
    PrintScriptStack(false);
    return nullptr;
}

void AssetBundleModule::LoadBundleAssetAsync(const std::string& bundle, const std::string& asset, LoadedABType type,
                                             AssetLoadCallBack callBack, const std::string& referrer,
                                             const engine::AssetType* kind, bool unloadMode) {
    // The last argument makes the request sit out a repair of the bundle or of a dependency
    // instead of failing at once.
    LoadBundleAsset(bundle, asset, type, std::move(callBack), referrer, kind, unloadMode, true);
}

void AssetBundleModule::LoadBundleAsset(const std::string& bundle, const std::string& asset, LoadedABType type,
                                        AssetLoadCallBack callBack, const std::string& referrer, const engine::AssetType* kind,
                                        bool unloadMode, bool waits) {
    const std::string remapped = RemapVariantName(bundle);
    // The same request once more, after the repair; or its failure when the repair failed.
    auto again = [=](bool repaired) {
        // Runs from BundleRepaired. It passes on the bundle name as first given, so the variant is
        // resolved anew, and the whole request starts over, including another wait if a further
        // bundle is under repair.
        AssetBundleModule* self = GetInst();
        if (repaired && self != nullptr) self->LoadBundleAsset(bundle, asset, type, callBack, referrer, kind, unloadMode, waits);
        else if (callBack) callBack(nullptr);
    };
    // A bundle on its way back from the repair is not read meanwhile.
    if (waits) {
        // Waits on the bundle actually being repaired, which may be a dependency and not the one
        // asked for.
        if (auto repair = RepairOf(remapped)) {
            AwaitRepair(*repair, again);
            return;
        }
    }
    // Found damaged by this very read: the request waits for the frame step's judgement of it.
    AssetLoadCallBack answer = callBack;
    if (waits && callBack) {
        answer = [remapped, callBack, again](const Asset& got) {
            AssetBundleModule* self = GetInst();
            // Damage counts from the moment the read reports it, before the frame step has passed
            // it to the repair. An empty result without damage is final and goes straight to the
            // caller.
            const bool damaged = self != nullptr && (self->InRepair(remapped) || std::find(damagedFound_.begin(), damagedFound_.end(),
                                                                                           remapped) != damagedFound_.end());
            if (got || !damaged) {
                callBack(got);
                return;
            }
            self->AwaitRepair(remapped, again);
        };
    }
    auto continuation = [remapped, asset, answer, kind, unloadMode, waits, again](const std::shared_ptr<LoadedAB>& record) {
        if (!record) {
            // A load that failed may have been handed to the repair just before this callback;
            // then the request is parked rather than answered with null.
            AssetBundleModule* self = GetInst();
            if (waits && self != nullptr && answer) {
                if (auto repair = self->RepairOf(remapped)) {
                    self->AwaitRepair(*repair, again);
                    return;
                }
            }
            // The bundle could not be read: the requester hears of it with nothing.
            if (answer) answer(nullptr);
            return;
        }
        // One caller passing false is enough to turn this off for the record; a later true does
        // not turn it on again here.
        if (!unloadMode) record->UnloadMode = false;
        if (!answer) return;
        // An empty asset name asks for the bundle alone, as LoadSceneAsync does; the answer is
        // null although the bundle has loaded.
        if (asset.empty()) {
            answer(nullptr);
            return;
        }
        const std::string key = remapped + "." + asset;
        // Requests for the same asset of the same bundle share one load, and each still gets its
        // own answer.
        if (auto it = AssetLoads.find(key); it != AssetLoads.end()) {
            it->second->AddCallBack(answer);
            return;
        }
        if (auto load = record->GetAssetAsync(asset, answer, kind)) AssetLoads[key] = load;
    };
    // For a loaded bundle the continuation runs inside this call; otherwise it waits in the load
    // task.
    LoadAssetBundleInternal(remapped, referrer.empty() ? kRoot : referrer, type, continuation);
}

engine::GameObject* AssetBundleModule::LoadPrefabSync(const std::string& name, const std::string& referrer) {
    const std::string lower = Lower(name);
    auto it = TemplateDict.find(lower);
    if (it == TemplateDict.end()) {
        engine::Debug::LogError("[LoadPrefabAsync]no this prefab:" + lower);
        return nullptr;
    }
    // The lowered prefab name is both the key of TemplateDict and the asset name in the bundle.
    // The bare pointer returned does not keep the prefab alive.
    return dynamic_cast<engine::GameObject*>(LoadAssetBundleSync(it->second, lower, referrer).get());
}

bool AssetBundleModule::HasTemplate(const std::string& name) const { return TemplateDict.count(Lower(name)) != 0; }

void AssetBundleModule::LoadPrefabAsync(const std::string& name, std::function<void(Asset)> callBack,
                                        const std::string& referrer) {
    const std::string lower = Lower(name);
    auto it = TemplateDict.find(lower);
    // An unknown name is only logged; callBack is not run for it.
    if (it == TemplateDict.end()) {
        engine::Debug::LogError("[LoadPrefabAsync]no this prefab:" + lower);
        PrintScriptStack(false);
        return;
    }
    LoadBundleAssetAsync(it->second, lower, LoadedABType::UNLOAD_BY_DEPENDENCES,
                         [callBack](const Asset& asset) {
                             // An asset that is no GameObject reaches the caller as null, just
                             // like a failed load.
                             if (callBack) callBack(std::dynamic_pointer_cast<engine::GameObject>(asset));
                         },
                         referrer, nullptr, true);
}

GameBase::GameObjectPool* AssetBundleModule::PreloadPrefabSync(const std::string& name, PoolRootType rootType) {
    // ACTOR pools hang under the actor root, those of any other type under the skill root.
    engine::GameObject* parent = rootType == PoolRootType::ACTOR ? ResourceHooks::actorRoot() : ResourceHooks::skillRoot();
    // The cast gives null both for an absent module and for one of another type, so one check
    // covers both.
    auto* pools = dynamic_cast<GameBase::PoolModule*>(ResourceHooks::findGameModule("PoolModule"));
    if (pools == nullptr) {
        engine::Debug::LogError("[PreloadPrefabSync]no PoolModule:" + name);
        return nullptr;
    }
    return pools->CreatePool(name, nullptr, 1, false, parent, [](engine::GameObject* obj) {
        if (obj != nullptr) ResourceHooks::preloadTimeline(obj);
    });
}

void AssetBundleModule::LoadSprite(int type, int id, std::function<void(std::shared_ptr<engine::Sprite>)> callBack,
                                   bool unloadMode) {
    // Without a configuration row the method ends quietly and callBack is not run.
    auto row = ResourceHooks::getUIConfig(type, id);
    if (!row) return;
    const std::string bundle = GetABFileName(Lower(row->ABName), kExt);
    // Empty names are logged with the row's type and id, but the request still goes out, so
    // callBack hears of the failure with null.
    if (row->ABName.empty() || row->AssetName.empty()) {
        static const char* const kTypes[] = {"Head", "Icon", "Skill", "UIOther", "Review", "Num"};
        // Type 1 prints as "Icon"; a number outside the table, such as 7, prints as "7".
        const std::string typeName = type >= 0 && type < 6 ? kTypes[type] : std::to_string(type);
        engine::Debug::LogError(base::Format("NULL>>BundleName:{0},AssetName:{1},Type:{2},Id:{3}", bundle, row->AssetName,
                                             typeName, id));
        PrintScriptStack(false);
    }
    const std::string asset = row->AssetName;
    // With no referrer given the bundle is held by the root reference, and this type lets
    // ReleaseDependenceOnChangeScene drop it at the next scene change.
    LoadBundleAssetAsync(bundle, asset, LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE,
                         [bundle, asset, callBack](const Asset& got) {
                             if (!got) engine::Debug::LogError("[LoadSprite] sprite load error:" + bundle + "," + asset);
                             if (callBack) callBack(std::dynamic_pointer_cast<engine::Sprite>(got));
                         },
                         "", engine::AssetType::Of<engine::Sprite>(), unloadMode);
}

std::shared_ptr<engine::AudioClip> AssetBundleModule::LoadSE(const std::string& name) {
    // Sound effects share one bundle, which must be loaded beforehand; until then the result is
    // null.
    return std::dynamic_pointer_cast<engine::AudioClip>(LoadAssetBundleSync(GetABFileName("se", kExt), name, ""));
}

void AssetBundleModule::LoadBGM(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack) {
    // The bundle name is lowered while the clip keeps the spelling of the caller.
    LoadBundleAssetAsync(GetABFileName(Lower(name), kExt), name, LoadedABType::UNLOAD_BY_DEPENDENCES,
                         [callBack](const Asset& got) {
                             if (callBack) callBack(std::dynamic_pointer_cast<engine::AudioClip>(got));
                         },
                         "", nullptr, true);
}

void AssetBundleModule::LoadSceneAsync(const std::string& scene, std::function<void()> callBack) {
    // The callback ignores its argument, so it runs after a failed load as well as after a good
    // one.
    LoadBundleAssetAsync(GetABFileName(Lower(scene), kExt), "", LoadedABType::UNLOAD_BY_DEPENDENCES,
                         [callBack](const Asset&) {
                             if (callBack) callBack();
                         },
                         "", nullptr, true);
}

std::shared_ptr<engine::TextAsset> AssetBundleModule::LoadTextAsset(std::string path, const std::string& extension,
                                                                    const std::string& suffix) {
    std::string bundle = "Lua";
    // The folder chooses the bundle: "Config/item/base" gives "Lua_Config_item" and the asset
    // "base" plus the extension. A path without a folder, or with its only slash in front, stays
    // whole and uses "Lua".
    if (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
        std::string folder = path.substr(0, slash);
        std::replace(folder.begin(), folder.end(), '/', '_');
        bundle = "Lua_" + folder;
        path = path.substr(slash + 1);
    }
    if (!path.ends_with(extension)) path += extension;
    std::string file = GetABFileName(bundle, kExt);
    if (!suffix.empty()) {
        // The suffix goes in front of the bundle extension, so "_64" turns "Lua_Config" into
        // "Lua_Config_64" and the extension follows.
        if (auto at = file.rfind(kExt); at != std::string::npos) file = file.substr(0, at);
        file += suffix + kExt;
    }
    return std::dynamic_pointer_cast<engine::TextAsset>(LoadAssetBundleSync(file, path, ""));
}

std::optional<std::vector<std::uint8_t>> AssetBundleModule::LoadConfig(const std::string& name, const std::string& extension) {
    // The prefix sends a plain configuration name to the bundle "Lua_Config". That bundle must be
    // loaded already, or the result is none.
    auto text = LoadTextAsset("Config/" + name, extension, "");
    if (!text) return std::nullopt;
    return text->bytes();
}

std::optional<std::string> AssetBundleModule::LoadConfigString(const std::string& name, const std::string& extension) {
    auto text = LoadTextAsset("Config/" + name, extension, "");
    if (!text) return std::nullopt;
    return text->text();
}

std::optional<std::vector<std::uint8_t>> AssetBundleModule::LoadLua(const std::string& path) {
    // A 64-bit script runtime reads from separate bundles marked "_64"; the asset name inside them
    // is the same.
    auto text = LoadTextAsset(path, ".lua", ResourceHooks::luaIs64() ? "_64" : "");
    if (!text) return std::nullopt;
    return text->bytes();
}
