// The update module's manifests (declared in ResourceUpdateModule.h): the package's and the
// cache's reads, the one the bundle loader takes, the served one staged and promoted. A manifest
// that does not read goes to the repair as a damaged bundle does: the cache's is removed and the
// server case fetches a new one; the package's is fetched into the cache, whose verified copy
// later starts read instead.
#include "base/Files.h"
#include "base/Format.h"
#include "core/DebugLog.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Debug.h"
#include "resources/bundles/AssetBundleLoadTask.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateFiles.h"
#include "update/VerifyListWriter.h"

std::shared_ptr<engine::AssetBundleManifest> ResourceUpdateModule::LoadManifestFromABFile(const std::string& folder,
                                                                                        const std::string& name, bool repaired) {
    std::string failure;
    auto bundle = AssetBundleLoadTask::LoadAssetbundleSync(folder, name, &failure);
    if (!bundle) {
        if (!failure.empty()) BundleRepair::Log(repaired, failure);
        return nullptr;
    }
    auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    // Unloaded either way: a broken one kept loaded would refuse the good copy of its name.
    bundle->Unload(!manifest);
    if (manifest) return manifest;
    BundleRepair::Log(repaired, "Read local AssetBundleManifest Fail!," + folder);
    return nullptr;
}

bool ResourceUpdateModule::LoadSPathABManifestFile() {
    // A repair of the package's damaged manifest left the served one in the cache, verified.
    if (repair_.CachedCopyVerified(platform_)) {
        spathManifest_ = LoadManifestFromABFile(DPath_Url_WithPlatformNameWithBackSlant(), platform_, true);
        if (spathManifest_) return true;
    }
    const std::string folder = SPath_Url() + platform_ + "/";
    spathManifest_ = LoadManifestFromABFile(folder, platform_, true);
    if (!spathManifest_) {
        BundleRepair::Log(true, base::Format("SPath LocalManifestFile[{0}] can't find:", folder));
        // The bundle module fetches the served one; it is kept in the cache and promoted.
        repair_.Drop(platform_, BundleRepair::Copy::Shipped);
        return false;
    }
    return true;
}

bool ResourceUpdateModule::LoadDPathABManifestFile() {
    // The cached manifest gone or damaged in the case DPathNew: the server case fetches, stages and
    // promotes a new one in this update instead of leaving the start-up without a manifest.
    const bool repaired = clientVersionType_ == ClientVersionNewType::DPathNew;
    dpathManifest_ = LoadManifestFromABFile(DPath_Url_WithPlatformName() + "/", platform_, repaired);
    if (!dpathManifest_) {
        BundleRepair::Log(repaired, base::Format("DPath LocalManifestFile[{0}] can't find:", DPath_Url_WithPlatformName() + "/" + platform_));
        if (repaired) {
            repair_.Drop(platform_, BundleRepair::Copy::Cached);
            ChangeClientVersion2ServerNew();
        }
        return false;
    }
    return true;
}

std::shared_ptr<engine::AssetBundleManifest> ResourceUpdateModule::GetMainBundleManifest() {
    if (clientVersionType_ == ClientVersionNewType::SPathNew && !IsMiniClient()) {
        // None while the package's damaged one is fetched again.
        if (!spathManifest_)
            BundleRepair::Log(repair_.ShippedDamaged(platform_), "SPathNew Set AssetBundleManifestObject Error:SPathABManifest == null");
        return spathManifest_;
    }
    if (clientVersionType_ == ClientVersionNewType::DPathNew) {
        if (!dpathManifest_) DebugLog::LogE("DPathNew Set AssetBundleManifestObject Error:DPathABManifest == null");
        return dpathManifest_;
    }
    return nullptr;
}

std::string ResourceUpdateModule::SaveNetAssetBundleManifestToCache(const std::vector<std::uint8_t>& bytes) {
    ResourceUpdateModule& self = GetInst();
    const bool serverCase =
        clientVersionType_ == ClientVersionNewType::ServerNew_SPath || clientVersionType_ == ClientVersionNewType::ServerNew_DPath;
    if (!serverCase && !self.repair_.ShippedDamaged(platform_)) return {};
    const std::string path = DPath_Url_WithPlatformNameWithBackSlant() + platform_ + TheNewString;
    try {
        base::DeleteFile(path);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("System.IO.File.Delete Error:") + e.what());
    }
    // Flushed: the promotion renames it over the manifest in force, which must survive a power loss.
    UpdateFiles::Write(path, std::span<const std::uint8_t>(bytes), 4096, base::FileSync::Synced);
    self.netManifestStaged_ = true;
    return platform_ + TheNewString;
}

void ResourceUpdateModule::DropStagedManifest() {
    GetInst().netManifestStaged_ = false;
    const std::string staged = DPath_Url_WithPlatformNameWithBackSlant() + platform_ + TheNewString;
    try {
        base::DeleteFile(staged);
    } catch (const std::exception& e) {
        // Harmless: only a staging of this process is promoted, and the next one replaces it.
        DebugLog::LogE("[ResUpdate]cannot remove the staged manifest {0}:{1}", staged, e.what());
    }
}

void ResourceUpdateModule::RefreshDPathManifestFileAndClientJson() {
    ResourceUpdateModule& self = GetInst();
    if (!self.netManifestStaged_) return;
    // Each staged file was written whole and flushed: one rename puts it over the file in force
    // (the old file or the new at every instant, never a part), and the folder's flush after it
    // keeps the rename through a power loss. A file stays in the promotion until its folder is
    // flushed: a try whose flush failed left nothing staged, and its retry flushes again.
    const std::string folder = DPath_Url() + platform_ + "/";
    const std::string manifest = folder + platform_;
    if (!self.promotion_) {
        self.promotion_.emplace();
        for (const std::string& target : {manifest, folder + "client.json"})
            if (base::FileExists(target + TheNewString)) self.promotion_->push_back(target);
    }
    bool manifestPromoted = false;
    while (!self.promotion_->empty()) {
        const std::string target = self.promotion_->front();
        if (base::FileExists(target + TheNewString)) UpdateFiles::Move(target + TheNewString, target);
        UpdateFiles::FlushFolder(std::filesystem::path(target).parent_path());
        self.promotion_->erase(self.promotion_->begin());
        manifestPromoted = manifestPromoted || target == manifest;
        if (target == manifest) base::DeleteFile(manifest + "Back");  // the backup an earlier promotion may have left
    }
    self.promotion_.reset();
    self.netManifestStaged_ = false;
    // The package's damaged manifest repaired: its verified cached copy is read from now on.
    if (manifestPromoted && self.repair_.ShippedDamaged(platform_) && self.RecordFileTxtVerify(platform_)) {
        self.WriteFileTxtVerify();
        VerifyListWriter::Instance().Drain();
    }
}
