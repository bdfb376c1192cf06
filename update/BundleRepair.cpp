#include "update/BundleRepair.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/StringConst.h"
#include "resources/bundles/AssetBundleModule.h"
#include "update/BundleLoadManager.h"
#include "update/FileDigests.h"
#include "update/ResourceUpdateModule.h"

namespace {

ResourceUpdateModule& Module() { return ResourceUpdateModule::GetInst(); }

}  // namespace

void BundleRepair::Log(bool repaired, const std::string& line) {
    if (repaired) DebugLog::LogW("{0}", line);
    else DebugLog::LogE("{0}", line);
}

void BundleRepair::Note(const std::string& name) {
    if (std::find(dropped_.begin(), dropped_.end(), name) == dropped_.end()) dropped_.push_back(name);
}

bool BundleRepair::Drop(const std::string& name) {
    const ResourceUpdateModule& m = Module();
    return Drop(name, !m.CheckCanLoadFromDPath(name) || m.CheckCanLoadFromSPath(name) ? Copy::Shipped : Copy::Cached);
}

bool BundleRepair::Drop(const std::string& name, Copy copy) {
    ResourceUpdateModule& m = Module();
    if (copy == Copy::Shipped) {
        // The package stays as it is: its copy leaves the package's read list for this start, and
        // the difference (the manifest: its fetch) brings the served one into the cache.
        damagedShipped_.insert(name);
        std::erase(m.LoadFromSPathABFileList, name);
        Note(name);
        DebugLog::LogW("[ResUpdate]damaged bundle in the package, to be fetched into the cache:{0}", name);
        return true;
    }
    const auto path = base::SafeJoin(ResourceUpdateModule::DPath_Url_WithPlatformName(), name);
    if (!path) return false;
    // The record first: a record never outlives the bytes it stands for. One the list keeps (it
    // could not be written) stands for nothing once the file is gone: the difference checks that
    // the file is there with the recorded length, and a fetch after the start-up waits for it.
    if (const std::string failure = m.ForgetFileTxtVerify({name}); !failure.empty())
        DebugLog::LogE("[ResUpdate]the damaged bundle's record stays in the list {0}:{1}", name, failure);
    FileDigests::Forget(path->string());
    try {
        base::DeleteFile(*path);
    } catch (const std::exception& e) {
        DebugLog::LogE("[ResUpdate]cannot remove the damaged bundle {0}:{1}", name, e.what());
    }
    std::erase(m.LoadFromDPathABFileList, name);
    Note(name);
    DebugLog::LogW("[ResUpdate]damaged bundle removed from the cache, to be fetched again:{0}", name);
    return true;
}

bool BundleRepair::Take(const std::string& name) {
    // The manifest is loaded by the start-up alone, which fetches a damaged one again itself.
    if (ResourceUpdateModule::IsManifestBundle(name)) return BundleLoadManager::IsStartingUp();
    if (fetching_.count(name) != 0) return true;
    if (!Drop(name)) return false;
    // The start-up fetches what it dropped before it ends.
    if (BundleLoadManager::IsStartingUp()) return true;
    TakeDropped();
    if (fetched_.count(name) != 0) {
        // Fetched again and damaged again: the server's list vouches for a broken file. Only a
        // new update check (a new list) can mend it.
        DebugLog::LogE("[BundleLoad]bundles damaged again once fetched again:1");
        ShowBox({name}, [] {
            if (auto* login = AppFramework::CoreServices::Get().login.get()) login->JumpToCheckUpdate();
        });
        return false;
    }
    fetching_.insert(name);
    fetched_.insert(name);
    BundleLoadManager::GetInst()->StartCoroutine(FetchAgain(name));
    return true;
}

engine::Routine BundleRepair::FetchAgain(std::string name) {
    // Locals at function scope and a named wait: they live across the suspensions.
    ResourceUpdateModule& m = Module();
    std::string why;
    bool fetched = false;
    // A failed download asks through the bundle module's retry box and goes on after OK.
    engine::WaitUntil downloaded([name] {
        const AssetBundleModule* bundles = AssetBundleModule::GetInst();
        return bundles == nullptr || bundles->IsInDownLoadList(name);
    });
    // No record may vouch for the bundle while its new bytes are on their way to the disk.
    while (!(why = m.ForgetFileTxtVerify({name})).empty()) co_await m.AskRetry(why);
    if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) bundles->DownLoadAssetBundle(name, nullptr);
    co_await downloaded;
    fetched = m.RecordFileTxtVerify(name);
    if (fetched) {
        m.WriteFileTxtVerify();
        co_await m.WaitForVerifyList();
        if (!m.CheckCanLoadFromDPath(name)) m.LoadFromDPathABFileList.push_back(name);
    }
    fetching_.erase(name);
    Answer({name}, fetched);
}

void BundleRepair::Answer(const std::vector<std::string>& names, bool repaired) {
    AssetBundleModule* bundles = AssetBundleModule::GetInst();
    if (bundles == nullptr) return;
    for (const auto& name : names) bundles->BundleRepaired(name, repaired);
}

bool BundleRepair::CachedCopyVerified(const std::string& name) const {
    ResourceUpdateModule& m = Module();
    const auto path = base::SafeJoin(ResourceUpdateModule::DPath_Url_WithPlatformName(), name);
    const auto list = base::TryReadAllText(ResourceUpdateModule::DPath_Url() + m.FilesTextVerifyNamePath());
    if (!path || !list || !base::FileExists(*path)) return false;
    try {
        for (const auto& [key, record] : ReadFileListText(*list)) {
            if (key != name) continue;
            std::int64_t size = 0;
            const std::string md5 = AppFramework::Util::md5file(path->string(), size);
            return size == record.size && md5 == record.MD5;
        }
    } catch (const std::exception& e) {
        DebugLog::LogW("[ResUpdate]{0}", e.what());
    }
    return false;
}

void BundleRepair::ShowBox(const std::vector<std::string>& names, std::function<void()> retry) {
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : ",") + n;
    const std::string text = base::Format(StringConst::GetText(105).value_or("Failed to load {0}. Please try again!"), joined);
    Module().PausePlayLoadingImage();
    AppFramework::CoreServices::Get().ui->ShowMessageBox_OK(
        "", text,
        std::make_shared<const std::function<void()>>([retry = std::move(retry)] {
            AppFramework::CoreServices::Get().ui->CloseUI();
            Module().StartPlayLoadingImage(false);
            if (retry) retry();
        }),
        "", "", true, true, true);
}
