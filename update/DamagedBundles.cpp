// Installed bundles found damaged: the cached copy and its verification record go (a package copy
// is only read no more), and the bundle is fetched again, by the running start-up or, after it, by
// a new update check from a retry box.
#include <algorithm>

#include "base/Files.h"
#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "data/StringConst.h"
#include "update/BundleLoadManager.h"
#include "update/FileDigests.h"
#include "update/ResourceUpdateModule.h"

void ResourceUpdateModule::NoteDropped(const std::string& name) {
    if (std::find(droppedBundles_.begin(), droppedBundles_.end(), name) == droppedBundles_.end()) droppedBundles_.push_back(name);
}

bool ResourceUpdateModule::DropDamagedBundle(const std::string& name) {
    // The manifest bundle is the start-up's own to fetch again (BundleLoadManager).
    if (IsManifestBundle(name)) return false;
    if (!CheckCanLoadFromDPath(name) || CheckCanLoadFromSPath(name)) {
        DropDamagedShippedBundle(name);
        return true;
    }
    const auto path = base::SafeJoin(DPath_Url_WithPlatformName(), name);
    if (!path) return false;
    // The record first: a record never outlives the bytes it stands for. One the list keeps (it
    // could not be written) stands for nothing once the file is gone: the difference checks that
    // the file is there with the recorded length.
    if (const std::string failure = ForgetFileTxtVerify({name}); !failure.empty())
        DebugLog::LogE("[ResUpdate]the damaged bundle's record stays in the list {0}:{1}", name, failure);
    FileDigests::Forget(path->string());
    try {
        base::DeleteFile(*path);
    } catch (const std::exception& e) {
        DebugLog::LogE("[ResUpdate]cannot remove the damaged bundle {0}:{1}", name, e.what());
    }
    std::erase(LoadFromDPathABFileList, name);
    NoteDropped(name);
    DebugLog::LogW("[ResUpdate]damaged bundle removed from the cache, to be fetched again:{0}", name);
    return true;
}

void ResourceUpdateModule::DropDamagedShippedBundle(const std::string& name) {
    // The package stays as it is: its copy leaves the package's read list for this process, and
    // the difference fetches the served one into the cache, whose verified copy is read from then
    // on. One the server does not serve is dropped again by the next preload, and the box names it.
    damagedShipped_.insert(name);
    std::erase(LoadFromSPathABFileList, name);
    NoteDropped(name);
    DebugLog::LogW("[ResUpdate]damaged bundle in the package, to be fetched into the cache:{0}", name);
}

std::vector<std::string> ResourceUpdateModule::TakeDroppedBundles() { return std::exchange(droppedBundles_, {}); }

void ResourceUpdateModule::ShowDamagedBox(const std::vector<std::string>& names, std::function<void()> retry) {
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : ",") + n;
    const std::string text = base::Format(StringConst::GetText(105).value_or("Failed to load {0}. Please try again!"), joined);
    GetInst().PausePlayLoadingImage();
    AppFramework::CoreServices::Get().ui->ShowMessageBox_OK(
        "", text,
        std::make_shared<const std::function<void()>>([retry = std::move(retry)] {
            AppFramework::CoreServices::Get().ui->CloseUI();
            GetInst().StartPlayLoadingImage(false);
            if (retry) retry();
        }),
        "", "", true, true, true);
}

bool ResourceUpdateModule::OnBundleDamaged(const std::string& name) {
    if (IsManifestBundle(name)) return BundleLoadManager::IsStartingUp();
    if (!DropDamagedBundle(name)) return false;
    // The start-up fetches what it dropped before it ends; past it, only a new update check can.
    if (BundleLoadManager::IsStartingUp()) return true;
    TakeDroppedBundles();
    ShowDamagedBox({name}, [] {
        if (auto* login = AppFramework::CoreServices::Get().login.get()) login->JumpToCheckUpdate();
    });
    return true;
}
