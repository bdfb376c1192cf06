#include "update/BundleLoadManager.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/MD5Job.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "launch/config/Client.h"
#include "resources/BundleNames.h"
#include "resources/MyComponentCtrl.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/LoadedAB.h"
#include "update/FileDigests.h"
#include "update/ResourceUpdateModule.h"

namespace {

constexpr const char* kObjectName = "_BundleLoadManager";

engine::Ref<BundleLoadManager>& Singleton() {
    static engine::Ref<BundleLoadManager> instance;
    return instance;
}

// The update module, when one exists.
ResourceUpdateModule* UpdateModule() { return &ResourceUpdateModule::GetInst(); }

bool Resetting() {
    ResourceUpdateModule* update = UpdateModule();
    return update != nullptr && update->IsResetting;
}

std::string Text(int id, const char* english) { return StringConst::GetText(id).value_or(english); }
std::string Text205() { return Text(205, "Loading..."); }

void SetScreen(UIResUpdateStateEnum state, const std::string& text) {
    if (ResourceUpdateModule* update = UpdateModule()) {
        update->ChangeUIState(state);
        update->SetUIText(text, "", "");
    }
}

}  // namespace

// ---- the singleton and its start-up routine

BundleLoadManager* BundleLoadManager::GetInst(engine::GameObject* host) {
    if (Singleton().get() == nullptr) {
        Singleton() = MyComponentCtrl::Attach<BundleLoadManager>(kObjectName, false, host, true, true);
    }
    return Singleton().get();
}

void BundleLoadManager::ResetForTests() {
    Singleton() = nullptr;
    s_IsBundleInitOk = false;
    s_StartingUp = false;
    s_PatchABDone.clear();
    s_PatchABCount = 0;
    s_PatchABPaths.reset();
    s_PatchABDoneCount = 0;
    s_LoadedProcess = 0.0f;
    s_Downloading.clear();
}

void BundleLoadManager::ABLoadMgrInit(std::function<void()> InitOK) { StartCoroutine(InitializeRoutine(std::move(InitOK))); }

void BundleLoadManager::StopStartUp() {
    if (BundleLoadManager* manager = Singleton().get()) manager->StopAllCoroutines();
}

engine::Routine BundleLoadManager::InitializeRoutine(std::function<void()> InitOK) {
    // Marks the start-up while it can still fetch a bundle found damaged, however it ends.
    struct StartingUp {
        StartingUp() { s_StartingUp = true; }
        ~StartingUp() { s_StartingUp = false; }
    } startingUp;
    ResourceUpdateModule* update = UpdateModule();
    // Files dropped before this start-up (a damaged manifest) are in its first round already; each
    // round's dropped ones are answered once the next has fetched them, so their loads go on.
    std::vector<std::string> dropped = update != nullptr ? update->Repair().TakeDropped() : std::vector<std::string>{};
    std::shared_ptr<bool> retry;
    int round = 0;
    // Named waits at function scope: their predicates own what they capture (engine/core/Routine.h).
    engine::WaitUntil preloaded([] { return true; });
    engine::WaitUntil answered([] { return true; });
    // Step 0: a verified server file list. No download runs yet, so a part file is a leftover.
    auto preload = std::make_shared<PreloadState>();
    if (update != nullptr) update->RemoveLeftoverDownloads();
    const bool mini = update != nullptr && ResourceUpdateModule::IsMiniClient();
    DebugLog::Log("[BundLoad]Initialize IsMiniClient:{0}", mini ? "True" : "False");
    AssetBundleModule::SetSourceAssetBundleURL(update != nullptr ? update->Url : engine::Application::streamingAssetsPath() + "/");
    const ClientVersionNewType type = update != nullptr ? update->ClientVersionType() : ClientVersionNewType::None;
    const bool forceDownload =
        type == ClientVersionNewType::ServerNew_SPath || type == ClientVersionNewType::ServerNew_DPath || mini;
    if (update != nullptr && (forceDownload || !update->ExistsDPathFileList())) {
        update->TryDownloadFileTxt(true);
        co_await engine::WaitUntil([update] { return update->IsFileListMd5Ok(); });
    }
    // Step 1: the bundle module with its manifest. A fetched manifest that does not load (damaged
    // on its way) is never kept or promoted: it is fetched again once, and then after each OK of
    // the retry box naming it.
    AssetBundleModule::Initialize();
    for (round = 0;; ++round) {
        co_await engine::WaitUntil([] {
            AssetBundleModule* bundles = AssetBundleModule::GetInst();
            return bundles == nullptr || bundles->AssetBundleManifestObject != nullptr || bundles->ManifestFailed();
        });
        if (AssetBundleModule::GetInst() == nullptr || AssetBundleModule::GetInst()->AssetBundleManifestObject != nullptr) break;
        ResourceUpdateModule::DropStagedManifest();
        if (round > 0) {
            DebugLog::LogE("[BundleLoad]the manifest bundle is damaged again once fetched again");
            retry = std::make_shared<bool>(false);
            BundleRepair::ShowBox({AssetBundles::Utility::GetPlatformName().value_or("")}, [retry] { *retry = true; });
            answered = engine::WaitUntil([retry] { return *retry; });
            co_await answered;
        }
        DebugLog::LogW("[BundleLoad]the manifest bundle is fetched again");
        AssetBundleModule::FetchManifest();
    }
    // Steps 2 to the preloads run again while the preloads find installed bundles damaged: they
    // have left the cache with their records, so the next difference fetches them. The first
    // repair goes unasked; each later one waits for the retry box naming them.
    for (round = 0;; ++round) {
        // Step 2: where each bundle is read from.
        if (update != nullptr) update->CheckLocalPathABFileList();
        co_await engine::WaitForEndOfFrame{};
        // Step 3: fetch, or go straight to the preloads.
        if (update != nullptr && (forceDownload || !update->NeedUpdateABFileList.empty())) {
            update->ChangeUIState(UIResUpdateStateEnum::ResUpdating);
            update->CheckPatchABFileDiff();
            co_await engine::WaitUntil([update] { return update->IsContinueDownloadABFile; });
            // Step 4: every patch bundle queued.
            co_await DownloadPatchBundlesRoutine();
            // Step 5: every patch bundle finished, or a reset.
            co_await engine::WaitUntil([update] {
                if (update->IsResetting) {
                    update->SetUIText(Text(104, "Connecting..."), "", "");
                    return true;
                }
                if (s_PatchABDoneCount < s_PatchABCount) return false;
                SetScreen(UIResUpdateStateEnum::LoadResource, Text205());
                return true;
            });
            // The last bundles' records on the disk (written off this thread) before the start-up
            // goes on; a list that cannot be written asks the player.
            co_await update->WaitForVerifyList();
            // Step 6: a reset ends the start-up here; the reset's reconnect starts it again.
            if (update->IsResetting) co_return;
        } else {
            SetScreen(UIResUpdateStateEnum::LoadResource, Text205());
        }
        if (update != nullptr) {
            update->SetPatchFileListToDPath();
            ResourceUpdateModule::SetIsMiniClient(false);
        }
        // What the last round dropped is read from where this one put it.
        BundleRepair::Answer(std::exchange(dropped, {}), true);
        // The preload step.
        ResetDownload();
        preload->preloadOK = false;
        if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) {
            StartCoroutine(bundles->PreloadOnStart([preload] { preload->preloadOK = true; }));
        }
        preloaded = engine::WaitUntil([preload] { return preload->preloadOK; });
        co_await preloaded;
        dropped = update != nullptr ? update->Repair().TakeDropped() : std::vector<std::string>{};
        if (dropped.empty() || update == nullptr) break;
        DebugLog::LogW("[BundleLoad]damaged bundles are fetched again:{0}", dropped.size());
        if (round == 0) continue;
        // Fetched and damaged again: the server's list vouches for broken files. The player is
        // told which and retries; the list is fetched anew before the next difference.
        DebugLog::LogE("[BundleLoad]bundles damaged again once fetched again:{0}", dropped.size());
        retry = std::make_shared<bool>(false);
        BundleRepair::ShowBox(dropped, [retry] { *retry = true; });
        answered = engine::WaitUntil([retry] { return *retry; });
        co_await answered;
        update->TryDownloadFileTxt(true);
        co_await engine::WaitUntil([update] { return update->IsFileListMd5Ok(); });
    }
    s_StartingUp = false;
    // Step 7: the callback first, then the staged files, then the flag.
    if (InitOK) InitOK();
    for (std::string why;;) {
        try {
            ResourceUpdateModule::RefreshDPathManifestFileAndClientJson();
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (why.empty() || update == nullptr) break;
        co_await update->AskRetry(std::exchange(why, {}));
    }
    const auto [versionOk, version] = ResourceUpdateModule::LoadVersionFileFromCacheJsonFile();
    if (versionOk) Client::SetClientVersion(version.value_or(""));
    s_IsBundleInitOk = true;
    engine::Debug::Log("[BundleLoad]Initialize finish.");
    CacheStream::Clear();
    FileDigests::Clear();
}

bool BundleLoadManager::CheckIsDownloadPatchABFile(const std::string& name) {
    ResourceUpdateModule* update = UpdateModule();
    if (update == nullptr) return false;
    const auto& list = update->PatchABFileDiffList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

void BundleLoadManager::ResetDownload() {
    m_LastSampleTime = 0.0f;
    m_FinishedBytes = 0;
    m_UnseenFinishedBytes = 0;
    m_ShownBytes = 0;
    m_PartialDelta = 0;
    m_PartialBytes.clear();
    s_LoadedProcess = 0.0f;
    s_Downloading.clear();
    s_PatchABCount = 0;
    s_PatchABDone.clear();
    s_PatchABDoneCount = 0;
    s_PatchABPaths.reset();
}

void BundleLoadManager::UpdateLoadedProcess() {
    s_LoadedProcess = s_PatchABCount >= 1 ? static_cast<float>(s_PatchABDoneCount) / static_cast<float>(s_PatchABCount) : -1.0f;
}

// ---- the patch download

void BundleLoadManager::InitPatchABPaths() {
    ResourceUpdateModule* update = UpdateModule();
    if (update == nullptr) return;
    s_PatchABPaths = update->PatchABFileDiffList;
    for (const auto& name : *s_PatchABPaths) {
        s_PatchABDone[name] = false;
        ++s_PatchABCount;
    }
}

void BundleLoadManager::AddDownloadEntry(const std::string& name) {
    s_Downloading.push_back({name, false, engine::Time::realtimeSinceStartup()});
}

bool BundleLoadManager::CanStartDownload() const { return static_cast<int>(s_Downloading.size()) < m_MaxDownloadNum; }

engine::Routine BundleLoadManager::DownloadPatchBundlesRoutine() {
    ResetDownload();
    InitPatchABPaths();
    if (!s_PatchABPaths) co_return;
    // No old record may vouch for a bundle while its new bytes are on their way to the disk.
    if (ResourceUpdateModule* update = UpdateModule()) {
        for (std::string why; !(why = update->ForgetFileTxtVerify(*s_PatchABPaths)).empty();) co_await update->AskRetry(why);
    }
    engine::Ref<BundleLoadManager> self(this);
    std::string name;
    for (std::size_t i = 0; s_PatchABPaths && i < s_PatchABPaths->size(); ++i) {
        name = (*s_PatchABPaths)[i];
        if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) {
            bundles->DownLoadAssetBundle(name, AssetBundleLoadCallBack([self](const std::shared_ptr<LoadedAB>& record) {
                                             if (BundleLoadManager* me = self.get()) me->OnPatchABLoaded(record);
                                         }));
        }
        AddDownloadEntry(name);
        if (static_cast<int>(s_Downloading.size()) >= m_MaxDownloadNum) {
            co_await engine::WaitUntil([this] { return CanStartDownload(); });
        }
        if (Resetting() || !s_PatchABPaths) co_return;
    }
}

bool BundleLoadManager::CheckNeedDownLoadPatchAB(const std::string& name) {
    if (name.empty()) return false;
    const auto it = s_PatchABDone.find(name);
    if (it == s_PatchABDone.end()) {
        DebugLog::LogE("CheckNeedDownLoadPatchAB Error: {0} is not exist!", name);
        return false;
    }
    if (it->second) return false;
    AssetBundleModule* bundles = AssetBundleModule::GetInst();
    if (bundles != nullptr && !bundles->IsInDownLoadList(name)) return false;
    it->second = true;
    ++s_PatchABDoneCount;
    return true;
}

std::string BundleLoadManager::SpeedText(float speed) {
    if (speed > 1048576.0f) return base::Format("{0:0.00} M/s", speed / 1048576.0f);
    if (speed > 1024.0f) return base::Format("{0:0.00} K/s", speed / 1024.0f);
    return base::Format("{0:0} B/s", speed);
}

void BundleLoadManager::UpdateDownloadProgress() {
    ResourceUpdateModule* update = UpdateModule();
    if (update != nullptr && update->IsResetting) return;
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - m_LastSampleTime;
    const bool fullSecond = elapsed > 1.0f;
    if (fullSecond) m_LastSampleTime = now;

    std::int64_t partialSum = 0;
    if (!s_Downloading.empty()) {
        m_IsDownloading = true;
        const ResourceUpdateModule::FileSizeTable none;
        const auto& sizes = update != nullptr ? update->ABNameAndFileSizeList() : none;
        bool recorded = false;
        for (std::size_t i = 0; i < s_Downloading.size();) {
            const std::string name = s_Downloading[i].ABName;
            const auto found = sizes.find(name);
            const std::int64_t size = found == sizes.end() ? 0 : std::max<std::int64_t>(found->second, 0);
            if (CheckNeedDownLoadPatchAB(name)) {
                if (update != nullptr) recorded = update->RecordFileTxtVerify(name) || recorded;
                m_FinishedBytes += size;
                if (m_PartialBytes.erase(name) == 0 && m_ABSaveTimes.count(name) != 0) m_UnseenFinishedBytes += size;
                s_Downloading.erase(s_Downloading.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const auto bytes = static_cast<std::int64_t>(AssetBundleModule::GetDownLoadFileInfo(name) * static_cast<double>(size));
            auto [partial, fresh] = m_PartialBytes.try_emplace(name, 0);
            m_PartialDelta += bytes - (fresh ? 0 : partial->second);
            partial->second = bytes;
            partialSum += bytes;
            ++i;
        }
        // The verification list once for every bundle this pass finished.
        if (recorded) update->WriteFileTxtVerify();
    }
    const bool refresh = (m_IsDownloading && fullSecond && s_LoadedProcess >= 0.0f) || m_PartialDelta < 0;
    if (!refresh) return;
    if (m_PartialDelta < 0) m_PartialDelta = 0;
    // A refresh in the frame of a reset measures no time: no speed rather than a division by zero.
    const float speed = elapsed > 0.0f ? static_cast<float>(m_PartialDelta + m_UnseenFinishedBytes) / elapsed : 0.0f;
    const std::string speedText = SpeedText(speed);
    const std::int64_t total = update != nullptr ? update->NeedDownLoadAllSize : 0;
    const std::int64_t candidate = partialSum + m_FinishedBytes;
    if (candidate > m_ShownBytes && candidate <= total) m_ShownBytes = candidate;
    // Without a byte total (sizes missing from the list) the bar follows the finished count.
    if (total > 0) s_LoadedProcess = static_cast<float>(m_ShownBytes) / static_cast<float>(total);
    else UpdateLoadedProcess();
    const std::string sizeText = base::Format("{0:0.00}M/{1:0.00}M", static_cast<float>(m_ShownBytes) / 1048576.0f,
                                              static_cast<float>(total) / 1048576.0f);
    if (update != nullptr) {
        update->SetUIText(base::Format(Text(202, "Updating configuration file ({0})"), sizeText), speedText, "");
    }
    if (s_Downloading.empty() || s_LoadedProcess >= 1.0f) {
        m_IsDownloading = false;
        if (update != nullptr) update->SetUIText(Text205(), "", "");
    }
    m_UnseenFinishedBytes = 0;
    m_PartialDelta = 0;
}

void BundleLoadManager::OnPatchABLoaded(const std::shared_ptr<LoadedAB>& record) {
    DebugLog::Log("LoadedAB ABName:{0},{1}", record ? record->name : std::string(), engine::Time::realtimeSinceStartup());
}

// ---- names and templates

std::string BundleLoadManager::FullABNameToShortABName(const std::string& path) { return resources::ShortBundleName(path); }

std::string BundleLoadManager::FullAssetNameToShortAssetName(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || dot < begin) return path.substr(begin);
    return path.substr(begin, dot - begin);
}

engine::GameObject* BundleLoadManager::InstantiateObject(engine::GameObject* prefab, const std::string& name,
                                                         engine::Transform* parent) {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(prefab);
    copy->SetName(name);
    engine::Transform* t = copy->transform();
    if (parent != nullptr) t->SetParent(parent);
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalRotation(engine::Quaternion::identity());
    return copy;
}
