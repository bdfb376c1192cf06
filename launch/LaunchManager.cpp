/*
 * Takes the client from launch to a version decision: it fetches the launch files, picks the
 * server group for this version and channel, loads that group's files, then patches or forces an
 * update. Connect fills the directory, downloader and current group that later routines read, so
 * it has to run first. A failed fetch repeats behind a message box until the file is written,
 * while a file that cannot be parsed ends the sequence with a log line. The two probes stand
 * apart, sending HEAD requests and giving up after three failures.
 */
#include "launch/LaunchManager.h"

#include <filesystem>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Utf.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/web/WebRequest.h"
#include "launch/LaunchServices.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/PackageConfig.h"
#include "platform/ProductConfig.h"
#include "resources/bundles/AssetBundleDownloadTask.h"

// Every routine here makes the step it awaits first and then awaits it by name (`step`, declared
// at function scope): GCC 12 destroys the temporaries of a co_await operand (the strings a step
// is called with) twice.

namespace {

// A function-local static is built on first use, so Instance() can be called during another file's
// static initialisation. Instance and ResetForTest share this one slot.
std::unique_ptr<LaunchManager>& Slot() {
    static std::unique_ptr<LaunchManager> slot;
    return slot;
}

// Asks the getter afresh each time. The result is null when no getter is set or it has no module,
// so callers test it.
IResourceUpdateModule* Module() {
    auto& get = LaunchServices::Get().updateModule;
    return get ? get() : nullptr;
}

void PauseLoading() {
    if (auto* m = Module()) m->PausePlayLoadingImage();
}

void RestartLoading() {
    if (auto* m = Module()) m->StartPlayLoadingImage(false);
}

// A text number without an entry gives an empty string, so a box can still open and be confirmed.
std::string Text(int number) { return StringConst::GetText(number).value_or(""); }

// One OK box with the launch's options: OK icon, unique, the open box kept on the stack.
void ShowOkBox(const std::string& content, std::function<void()> onOk) {
    // The handlers passed in this file call CloseBox themselves; a new one that leaves it out
    // would rely on the box going away by other means.
    AppFramework::CoreServices::Get().ui->ShowMessageBox_OK(
        "", content, std::make_shared<const std::function<void()>>(std::move(onOk)), "", "", true, true, true);
}

void CloseBox() { AppFramework::CoreServices::Get().ui->CloseUI(); }

// The comparison of two versions, or none (logged with both texts) when one cannot be read.
std::optional<int> TryCompare(const std::string& a, const std::string& b, int parts) {
    // Turns the exception into an empty result, so a caller can tell versions that cannot be read
    // from versions that are equal, which give 0.
    try {
        return AppFramework::Util::VersionCompare(a, b, parts);
    } catch (const std::exception&) {
        engine::Debug::LogError(base::Format("[Launcher]The versions [{0}] and [{1}] cannot be compared", a, b));
        return std::nullopt;
    }
}

// Downloads `relative` + a fresh stamp until the body is written to `target`. Each failure (no
// answer from any base, or a write that failed) is logged with `tag`, pauses the loading
// animation and shows `boxText`; the next attempt follows the box's OK, without a limit.
engine::Routine FetchUntilWritten(std::shared_ptr<IBundleDownloader> downloader, std::string relative, std::string target,
                                  std::string tag, bool logAsError, std::string boxText) {
    // The parameters are taken by value because the routine outlives the call that made it; a
    // reference to a caller's temporary would dangle after the first suspension.
    engine::Routine step;
    std::shared_ptr<bool> retry;
    std::string error;
    while (true) {
        // Each attempt gets its own flag, so an OK from an earlier box cannot confirm a later one.
        // The handler shares ownership, which keeps the flag valid if the routine is dropped while
        // the box is open.
        retry = std::make_shared<bool>(false);
        if (downloader) {
            step = downloader->Download(relative + LaunchManager::Stamp());
            co_await std::move(step);
            error = downloader->error();
            // An empty error text is the downloader's sign of success. A write that fails does not
            // return and takes the same log, box and retry path as a failed download.
            if (error.empty()) {
                if (LaunchManager::WriteFile(target, downloader->bytes())) co_return;
                error = "the file could not be written";
            }
        } else {
            error = "no file server";
        }
        if (logAsError) engine::Debug::LogError(tag + error); else engine::Debug::LogWarning(tag + error);
        PauseLoading();
        ShowOkBox(boxText, [retry] {
            *retry = true;
            CloseBox();
        });
        engine::WaitUntil confirmed([retry] { return *retry; });
        co_await confirmed;
    }
}

// Disposes a probe's request when the routine ends or is dropped: a dropped request object does
// not cancel by itself, and a stalled HEAD would otherwise stay open.
struct RequestHolder {
    std::shared_ptr<engine::WebRequest> request;
    ~RequestHolder() { Drop(); }
    // One HEAD attempt (the previous request let go): sent, awaited, its code logged after `tag`.
    engine::Routine Head(std::string url, const char* tag) {
        // Lets the previous attempt's request go first, so the holder has at most one open.
        Drop();
        request = engine::WebRequest::Head(std::move(url));
        request->SendWebRequest();
        // The wait keeps only a plain pointer. The holder owns the request, so it must stay in
        // place, with no Drop, while this routine waits.
        engine::WebRequest* sent = request.get();
        co_await engine::WaitUntil([sent] { return sent->isDone(); });
        engine::Debug::Log(tag + std::to_string(sent->responseCode()));
    }
    void Drop() {
        // After the reset a second Drop finds nothing to do, so the probes can drop early and the
        // destructor can still run.
        if (request) request->Dispose();
        request.reset();
    }
};

}  // namespace

LaunchManager& LaunchManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new LaunchManager());
    return *slot;
}

// Destroys the current manager and puts a fresh one in the slot; a reference taken from Instance()
// before this call is no longer valid.
void LaunchManager::ResetForTest() { Slot().reset(new LaunchManager()); }

std::string LaunchManager::DebugFilePath() const {
    // Without a chosen group there is no folder to name, so this throws until Connect has found
    // one.
    if (!m_CurGroup) throw std::runtime_error("启动文件未加载，当前可能是测试环境。");
    return m_LaunchFileDir + m_CurGroup->group.value_or("") + "/" + DebugFileName;
}

std::string LaunchManager::Stamp() { return "?v=" + base::DateTime::Now().ToString("yyyymmddhhmmss"); }

bool LaunchManager::WriteFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    // File errors come back as false instead of leaving as exceptions, which lets
    // FetchUntilWritten show its box and try again.
    try {
        const std::filesystem::path target(path);
        // A bare file name has an empty parent path, and there is then no directory to create.
        if (target.has_parent_path()) base::CreateDirectories(target.parent_path());
        base::WriteFileAtomic(target, std::span<const std::uint8_t>(data));
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(base::Format("[Launcher]Cannot write {0}: {1}", path, e.what()));
        return false;
    }
}

std::string LaunchManager::HeadBase() const {
    // Until a downloader exists, the configured file server text is used as it stands.
    return m_Downloader ? m_Downloader->HeadBase() : Client::FileServerUrl();
}

std::string LaunchManager::GroupFilePath(const std::string& group, const char* file) const {
    return m_LaunchFileDir + group + "/" + file;
}

// ---- the one-file download

engine::Routine LaunchManager::DownloadFile(std::string file) {
    engine::Routine step;
    // The same relative path serves as the address tail and the local name, so a group's folder on
    // the server is mirrored under the launch directory.
    step = FetchUntilWritten(m_Downloader, file, m_LaunchFileDir + file, "[DownloadAndWriteToFile]", false, Text(103));
    co_await std::move(step);
}

engine::Routine LaunchManager::DownloadPackageFile() { return DownloadFile(PackageFileName); }
engine::Routine LaunchManager::DownloadPackageConfigFile() { return DownloadFile(PackageConfigFileName); }
engine::Routine LaunchManager::DownloadGroupListFile() { return DownloadFile(GroupFileName); }

// ---- the bootstrap sequence

engine::Routine LaunchManager::Connect() {
    engine::Routine step;
    // Set before any download, as local paths are built by plain concatenation; the data path
    // therefore has to end in a separator.
    m_LaunchFileDir = AppFramework::Util::DataPath();
    ClientConfig* config = Client::Client_Config();
    const std::string fileServer = Client::FileServerUrl();
    if (config == nullptr || fileServer.empty()) {
        engine::Debug::LogError(config == nullptr ? "[Launcher]No client configuration: nothing to connect to"
                                                  : "[Launcher]The client configuration names no file server");
        co_return;
    }
    // The configuration may name several servers: "a;b" gives the bases a and b. Without a
    // downloader factory this is null, and each fetch then ends in its "no file server" box.
    m_Downloader = BundleDownloaders() ? BundleDownloaders()(base::SplitKeepingEmpty(fileServer, ';')) : nullptr;
    step = CheckNetwork();
    co_await std::move(step);

    step = DownloadPackageFile();
    co_await std::move(step);
    {
        PackageConfig package;
        if (!package.Load(m_LaunchFileDir + PackageFileName)) {
            engine::Debug::LogError("Failed to load package config!");
            co_return;
        }
        // The result points into `package`, so it is used only inside this block.
        const PackageConfig::Group* group = package.FindPackage(engine::Application::identifier());
        // An identifier with no entry counts as id 0 and does not stop the launch.
        const std::int32_t id = group ? group->id : 0;
        // With id 3000, channel 12 and suffix 2 the sum is 3000 + 12 + 200 = 3212. The group
        // search, the store address lookup and the logs all use this number.
        Client::State().channelToLocateGroup = id + Client::Channel() + 100 * Client::State().groupSuffix;
    }

    step = DownloadPackageConfigFile();
    co_await std::move(step);
    // Declared outside the block to keep the address after `products`, which owns the record it
    // comes from, is gone.
    std::optional<std::string> productUrl;
    {
        EnhancedPackageConfig products;
        if (!products.Load(m_LaunchFileDir + PackageConfigFileName)) {
            engine::Debug::LogError("Failed to load package_config!");
            co_return;
        }
        if (const auto* g = products.FindProductPackage()) productUrl = g->productUrl;
    }
    // A product address is optional. With none, nothing is fetched and the flag below records that
    // there is no product configuration from a server.
    if (productUrl) {
        step = DownloadProductConfig(*productUrl);
        co_await std::move(step);
        if (!ProductConfig::Instance().Load(m_LaunchFileDir + ProductFileName)) {
            engine::Debug::LogError("Failed to load product config!");
            co_return;
        }
    } else {
        ProductConfig::hasSeverConfig = false;
    }

    step = DownloadGroupListFile();
    co_await std::move(step);
    GroupConfig groups;
    if (!groups.Load(m_LaunchFileDir + GroupFileName)) {
        engine::Debug::LogError("Failed to load group config!");
        co_return;
    }
    const std::string version = Client::Version();
    const std::int32_t channel = Client::State().channelToLocateGroup;
    DebugLog::LogFormat("FindGroup:Url[{0}],Version[{1}],Channel[{2}]", fileServer, version, channel);
    const GroupConfig::Group* found = groups.FindGroup(version, channel);
    if (found == nullptr) {
        // Name both texts when the client's version is what made every group unreadable.
        if (groups.groups && !groups.groups->empty() && groups.groups->front().version) {
            // Called only for its log line, which appears when the two versions cannot be
            // compared; the result is not needed.
            TryCompare(version, *groups.groups->front().version, 2);
        }
        // Clears a group kept from an earlier run, so the path getters cannot go on naming its
        // folder.
        m_CurGroup.reset();
        ShowOkBox(FormatLogText(Text(101), fileServer, version, channel), [] { CloseBox(); });
        engine::Debug::LogError(
            base::Format("Failed to location group! Url[{0}],Client.version[{1}],Channel[{2}]", fileServer, version, channel));
        IsGetGroupOk = false;
        co_return;
    }
    // The group folder comes from the server: it must be a plain relative path under the
    // launch-file directory before anything is fetched or stored under it.
    const std::string folder = found->group.value_or("");
    // A folder such as "../other" would lead out of the launch directory. The test comes before
    // the assignment below, so a refused folder does not replace the current group.
    if (!base::SafeJoin(m_LaunchFileDir, folder)) {
        engine::Debug::LogError(base::Format("[Launcher]The group folder [{0}] is not a safe relative path", folder));
        engine::Debug::LogError("Failed to load group config!");
        co_return;
    }
    // Takes a copy, because `found` points into `groups`, which ends with this routine while later
    // routines still need the group.
    m_CurGroup = *found;
    step = DownloadGroupFiles(folder);
    co_await std::move(step);
    // Loading waits until all three downloads have been written, since it reads them from disk.
    LoadGroupFiles(folder);
}

engine::Routine LaunchManager::DownloadProductConfig(std::string chargeUrl) {
    engine::Routine step;
    // A relative address is put under the file server's base; an absolute one is used as given.
    if (!AppFramework::Util::IsAbsoluteHttpPath(chargeUrl)) chargeUrl = HeadBase() + chargeUrl;
    // Its own downloader, made once for every attempt, whose only base is the product address.
    std::shared_ptr<IBundleDownloader> downloader =
        BundleDownloaders() ? BundleDownloaders()(std::vector<std::string>{chargeUrl}) : nullptr;
    // The relative part is empty because the base is already the full address; only the stamp is
    // added to it.
    step = FetchUntilWritten(downloader, "", m_LaunchFileDir + ProductFileName, "[DownloadProductConfigAndWriteToFile]", true, FormatLogText(Text(105), "ProductConfig"));
    co_await std::move(step);
}

engine::Routine LaunchManager::CheckNetwork() {
    std::shared_ptr<bool> retry;
    while (true) {
        retry = std::make_shared<bool>(false);
        // Tested again after each OK, so the routine returns only once the network is reported
        // reachable.
        if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) co_return;
        PauseLoading();
        ShowOkBox(Text(102), [retry] {
            // The animation restarts before the next test; if the network is still out, the loop
            // pauses it again and shows a new box.
            RestartLoading();
            *retry = true;
            CloseBox();
        });
        engine::WaitUntil confirmed([retry] { return *retry; });
        co_await confirmed;
    }
}

// ---- group files, server list and version check

engine::Routine LaunchManager::DownloadGroupFiles(std::string group) {
    engine::Routine step;
    // Strictly one after the other: the shared downloader holds one outcome at a time.
    step = DownloadFile(group + "/" + ServerListFileName);
    co_await std::move(step);
    step = DownloadFile(group + "/" + NoticeFileName);
    co_await std::move(step);
    step = DownloadFile(group + "/" + DebugFileName);
    co_await std::move(step);
}

void LaunchManager::LoadGroupFiles(const std::string& group) {
    auto& services = LaunchServices::Get();
    // The three loads run in order and the first failure returns, so later files are not read and
    // IsGetGroupOk keeps its earlier value.
    if (!services.serverList->Load(GroupFilePath(group, ServerListFileName))) {
        engine::Debug::LogError("Failed to load serverlist config!");
        return;
    }
    if (!services.notices->Load(GroupFilePath(group, NoticeFileName))) {
        DebugLog::LogErrorFormat("Failed to load server notice list config!");
        return;
    }
    if (!DebugConfig::Instance().Load(GroupFilePath(group, DebugFileName))) {
        DebugLog::LogErrorFormat("Failed to load server debug config!");
        return;
    }
    // Reached only when the server list, notices and debug configuration have all loaded.
    IsGetGroupOk = true;
}

engine::Routine LaunchManager::DownloadAndLoadServerList() {
    engine::Routine step;
    const std::string group = m_CurGroup ? m_CurGroup->group.value_or("") : std::string();
    step = DownloadFile(group + "/" + ServerListFileName);
    co_await std::move(step);
    // A failed load is only logged. The routine still ends normally, so the caller goes on with
    // whatever the list then reports.
    if (!LaunchServices::Get().serverList->Load(GroupFilePath(group, ServerListFileName))) {
        engine::Debug::LogError("Failed to load serverlist config!");
    }
}

engine::Routine LaunchManager::Download() {
    engine::Routine step;
    auto& services = LaunchServices::Get();
    IServerList& list = *services.serverList;
    IResourceUpdateModule* module = Module();
    const std::string version = Client::Version();
    const std::string min = list.GetServerMinVersoin(), max = list.GetServerMaxVersoin();
    DebugLog::LogFormat("ClientVer({0})[{1}],ServerMinVer[{2}],ServerMaxVer[{3}],FileServerUrl[{4}]",
                        module ? module->ClientVersionTypeName() : std::string("None"), version, min, max,
                        Client::FileServerUrl());
    const std::string group = m_CurGroup ? m_CurGroup->group.value_or("") : std::string();
    // This mode skips the version window altogether: it patches without the client version file
    // and never forces an update.
    if (services.isIOSSPMode && services.isIOSSPMode()) {
        step = StartPatch(group, false);
        co_await std::move(step);
        co_return;
    }
    // A missing module counts as a full client.
    const bool mini = module != nullptr && module->IsMiniClient();
    std::string storeUrl;
    if (m_CurGroup) {
        // The store address is the first one listed for this channel. A channel with no entry or
        // no address leaves it empty, and the update notice's button then opens nothing.
        auto it = m_CurGroup->channels.find(Client::State().channelToLocateGroup);
        if (it != m_CurGroup->channels.end() && !it->second.urls.empty()) storeUrl = it->second.urls.front().value_or("");
    }
    // A version that cannot be compared (or no window) takes the last row: force update.
    const std::optional<int> toMax = TryCompare(version, max, 3);
    // The minimum is compared only when the maximum could be read, so unreadable versions are not
    // logged twice.
    const std::optional<int> toMin = toMax ? TryCompare(version, min, 3) : std::nullopt;
    // Take a window of 1.0.0 to 1.2.0. Client 1.3.0 is above it and must update; 1.2.0 is patched
    // without the version file, or with it on a mini client; 1.1.0 is patched with it; 0.9.0
    // reaches the last branch and must update.
    if (toMax && *toMax > 0) {
        // No close-server notice is shown on this path, so a value left by an earlier run is
        // cleared.
        m_IsShowCloseServerNotice = false;
        step = ForceUpdate(storeUrl);
        co_await std::move(step);
    } else if (toMax && !mini && *toMax >= 0) {
        step = StartPatch(group, false);
        co_await std::move(step);
    } else if (toMax && toMin && *toMin >= 0 && *toMax <= 0) {
        step = StartPatch(group, true);
        co_await std::move(step);
    } else {
        m_IsShowCloseServerNotice = false;
        step = ForceUpdate(storeUrl);
        co_await std::move(step);
    }
}

// ---- patch start, force update, recheck

void LaunchManager::SetPatchUrl(const std::string& group) {
    IResourceUpdateModule* module = Module();
    if (module == nullptr) return;
    const std::string patch = LaunchServices::Get().serverList->GetPatchServerUrl();
    // An address from the server list wins. Otherwise patches come from the "assets" folder inside
    // the group's own folder.
    module->SetUrl(!patch.empty() ? patch : HeadBase() + group + "/assets");
}

bool LaunchManager::ShowCloseServerNoticeIfAny() {
    auto& notices = *LaunchServices::Get().notices;
    // A kv.tmp file in the persistent data folder suppresses the notice even when one exists.
    if (base::FileExists(engine::Application::persistentDataPath() + "/kv.tmp") ||
        !notices.CheckNoticeExist(NoticeInfoType::CloseServerNotice)) {
        m_IsShowCloseServerNotice = false;
        return false;
    }
    PauseLoading();
    const bool shown = notices.ShowNoticeUI(
        NoticeInfoType::CloseServerNotice,
        [](engine::GameObject*) {
            // StartPatch has already returned when this button is pressed, so the handler itself
            // restarts the animation, closes the notice and hands the download back to the module.
            // The module is looked up again and may be null.
            RestartLoading();
            LaunchServices::Get().notices->CloseNoticeUI();
            if (auto* m = Module()) m->ReConnectServerAndDownload();
        },
        "", "", false);
    if (!shown) {
        // Declined (shown once today already): stopping here would leave nothing on screen.
        DebugLog::LogWarningFormat("[Launcher]The close-server notice was shown today already; the patch goes on");
        RestartLoading();
        m_IsShowCloseServerNotice = false;
        return false;
    }
    // The true result makes StartPatch stop; from here the notice's button decides when the
    // download goes on.
    m_IsShowCloseServerNotice = true;
    return true;
}

engine::Routine LaunchManager::StartPatch(std::string group, bool isDownLoadClientVersionFile) {
    // Comes before the notice, because its button resumes the download through the module, which
    // needs its address by then.
    SetPatchUrl(group);
    if (ShowCloseServerNoticeIfAny()) co_return;
    DebugLog::LogWarningFormat("DownloadPatchFiles Continue");
    IResourceUpdateModule* module = Module();
    if (module == nullptr) co_return;
    if (isDownLoadClientVersionFile) {
        DebugLog::LogWarningFormat("[ResUpdate] TryDownloadClientVersionFile");
        module->TryDownloadClientVersionFile();
        // The version file has to be down before the bundle check starts below. The wait holds a
        // plain pointer, so the module must outlive it.
        co_await engine::WaitUntil([module] { return module->isClientFileDown(); });
        DebugLog::LogWarningFormat("[ResUpdate] DownloadClientVersionFile OK");
    }
    module->StartCheckABFile();
    co_await engine::WaitUntil([module] { return module->isDown(); });
}

engine::Routine LaunchManager::ForceUpdate(std::string url) {
    // The button's handler can run after this routine has ended, so the address is shared with it
    // and not borrowed from the frame.
    auto holder = std::make_shared<std::string>(std::move(url));
    IResourceUpdateModule* module = Module();
    if (module != nullptr) module->ChangeUIState(UIResUpdateStateEnum::ForceUpdate);
    auto& notices = *LaunchServices::Get().notices;
    if (notices.CheckNoticeExist(NoticeInfoType::ForceUpdateNotice)) {
        PauseLoading();
        notices.ShowNoticeUI(
            NoticeInfoType::ForceUpdateNotice,
            [holder](engine::GameObject*) {
                RestartLoading();
                // With no store address the button only restarts the loading animation.
                if (!holder->empty()) engine::Application::OpenURL(*holder);
            },
            "", *holder, false);
    }
    // Nothing here starts a patch: the routine just waits for the module to report that it is
    // done. Without a module it ends after one frame.
    if (module != nullptr) co_await engine::WaitUntil([module] { return module->isDown(); });
    co_await engine::NextFrame{};
}

engine::Routine LaunchManager::ReCheckResUpdate() {
    engine::Routine step;
    engine::Debug::Log("[Launcher]Recheck resources update.");
    // Starts as passed and is withdrawn in two cases: versions that cannot be compared, or files
    // left to update. A missing module or a check that is not needed leaves it true.
    m_IsRecheckOk = true;
    step = DownloadAndLoadServerList();
    co_await std::move(step);
    auto& services = LaunchServices::Get();
    const std::string version = Client::Version(), max = services.serverList->GetServerMaxVersoin();
    const std::optional<int> toMax = TryCompare(version, max, 3);
    if (!toMax) {
        // No version window to compare with: the resources cannot be vouched for.
        m_IsRecheckOk = false;
        co_return;
    }
    // With no hook set, the check counts as needed.
    const bool needCheck = !services.needCheckUpdate || services.needCheckUpdate();
    IResourceUpdateModule* updateModule = Module();
    // A client at or above the server's maximum has nothing newer to look for.
    if (*toMax >= 0 || !needCheck || updateModule == nullptr) co_return;
    // The order matters: the list is requested, its MD5 check awaited, its content read, and the
    // local files compared last, because the list of files to update is read right after that.
    updateModule->TryDownloadFileTxt(true);
    co_await engine::WaitUntil([updateModule] { return updateModule->IsFileListMd5Ok(); });
    updateModule->ReadFileListJsonVerify();
    updateModule->ChangeClientVersion2ServerNew();
    updateModule->CheckLocalPathABFileList();
    co_await engine::WaitForEndOfFrame{};
    if (!updateModule->NeedUpdateABFileList().empty()) m_IsRecheckOk = false;
}

// ---- probes

engine::Routine LaunchManager::CheckAppState(WebRespFinish onfinish) {
    engine::Routine step;
    RequestHolder holder;
    int failed = 0;
    std::string url;
    while (true) {
        // Read again for each attempt, so a changed address is used on the next try.
        url = Client::CheckOnlineUrl();
        // An address without "http" ends the routine here: the online state keeps its value and
        // `onfinish` is not called.
        if (url.find("http") == std::string::npos) {
            engine::Debug::LogError("[CheckAppState Error:url is invalid ]" + url);
            co_return;
        }
        step = holder.Head(url, "[CheckAppState responseCode:]");
        co_await std::move(step);
        engine::WebRequest* request = holder.request.get();
        const std::int64_t code = request->responseCode();
        // Codes 404 and 200 settle the matter even if an error text is set; other codes do so only
        // without one. A 404 gives state 2, the rest give 1.
        if (code == 404 || code == 200 || request->error().empty()) {
            Client::State().onlineState = code == 404 ? 2 : 1;
            break;
        }
        // The third failure gives up with state 2, the same result as a 404.
        if (++failed >= 3) {
            Client::State().onlineState = 2;
            break;
        }
        co_await engine::NextFrame{};
    }
    // Closes the request before the callback, so none is left open while the caller's code runs.
    holder.Drop();
    if (onfinish) onfinish();
}

engine::Routine LaunchManager::CheckFunctionState(std::string _sFucName, WebRespFinishWithParam onfinish) {
    engine::Routine step;
    // The probe address is built from the group's name, while file paths use its `group` field, so
    // a group can have a folder and still be invalid here.
    const bool valid = m_CurGroup && !m_CurGroup->name.value_or("").empty();
    if (!valid) engine::Debug::LogError("Current group is invalid");
    std::string url;
    if (m_CurGroup) {
        url = base::Format("{0}{1}/switch/{2}", HeadBase(), m_CurGroup->name.value_or(""), _sFucName);
        engine::Debug::Log("[CheckFunctionState requseturl:]" + url);
        if (url.find("http") == std::string::npos) engine::Debug::LogError("[CheckFunctionState Error:url is invalid ]" + url);
    }
    if (!valid) {
        // Both exits of this routine call `onfinish`, so a caller can wait for it; an invalid
        // group is answered with false and no request.
        if (onfinish) onfinish(false);
        co_return;
    }
    RequestHolder holder;
    int failed = 0;
    bool answer = false;
    while (true) {
        step = holder.Head(url, "[CheckFunctionState responseCode:]");
        co_await std::move(step);
        engine::WebRequest* request = holder.request.get();
        const std::int64_t code = request->responseCode();
        // Only a reply without an error text is final, and only 200 then means on. Replies with an
        // error are retried, and three of them leave the answer false.
        if (request->error().empty()) {
            answer = code == 200;
            break;
        }
        if (++failed >= 3) break;
        co_await engine::NextFrame{};
    }
    holder.Drop();
    if (onfinish) onfinish(answer);
}
