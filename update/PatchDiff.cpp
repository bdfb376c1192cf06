// The update module's bundle difference: where each bundle of the server list is read from
// (shipped copy, verified cache) and which ones are fetched, then the patch list with its size.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "base/Files.h"
#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/LanguageMgr.h"
#include "data/StringConst.h"
#include "engine/core/Debug.h"
#include "launch/LaunchServices.h"
#include "resources/bundles/AssetBundleModule.h"
#include "update/ResourceUpdateModule.h"

namespace {

using RecordIndex = std::unordered_map<std::string_view, const AssetBundleMD5*>;

RecordIndex Index(const FileListTable& table) {
    RecordIndex index;
    index.reserve(table.size());
    for (const auto& [name, record] : table) index.emplace(name, &record);
    return index;
}

const AssetBundleMD5* Find(const FileListTable& table, const std::string& name) {
    for (const auto& [key, record] : table)
        if (key == name) return &record;
    return nullptr;
}

const AssetBundleMD5* Find(const RecordIndex& index, const std::string& name) {
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// A verification record stands for the cached file only while that file is there with the
// recorded length (one stat; the hash was taken when the record was written).
bool CachedFileMatches(const std::string& name, const AssetBundleMD5& record) {
    const auto path = base::SafeJoin(ResourceUpdateModule::DPath_Url_WithPlatformName(), name);
    if (!path) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    return !ec && static_cast<std::int64_t>(size) == record.size;
}

// The comparison once the local record (if any) is known.
ABFileMD5State CompareWithServer(const std::string& name, const AssetBundleMD5* record, bool againstVerification) {
    std::string local;
    if (!againstVerification) {
        if (record == nullptr) return ABFileMD5State::FileNotExist;
        local = record->MD5;
    } else if (record != nullptr) {
        if (!CachedFileMatches(name, *record)) return ABFileMD5State::FileNotExist;
        local = record->MD5;
    } else {
        const auto path = base::SafeJoin(ResourceUpdateModule::DPath_Url_WithPlatformName(), name);
        if (!path || !base::FileExists(*path)) return ABFileMD5State::FileNotExist;
        std::int64_t size = 0;
        local = AppFramework::Util::md5file(path->string(), size);
    }
    const auto& server = ResourceUpdateModule::ServerMd5Table();
    const auto it = server.find(name);
    if (it == server.end()) return ABFileMD5State::MD5NotExit;
    return it->second == local ? ABFileMD5State::ExistAndMD5Same : ABFileMD5State::ExistAndMD5Diff;
}

std::string Text(int id, const char* english) { return StringConst::GetText(id).value_or(english); }

}  // namespace

std::string ResourceUpdateModule::GetFileExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::vector<std::string> ResourceUpdateModule::GetServerABFileNames() {
    std::vector<std::string> names;
    names.reserve(serverMd5_.size());
    for (const auto& [name, md5] : serverMd5_) names.push_back(name);
    AssetBundleModule* bundles = AssetBundleModule::GetInst();
    if (bundles != nullptr) bundles->GetLanguageGameSetting();
    const std::string language = bundles != nullptr ? bundles->LanguageVariantName() : LanguageMgr::Instance().Variant();
    const std::string config = bundles != nullptr ? bundles->ConfigVariantName() : std::string();
    // One stable pass: erasing each dropped name from the middle moved the rest every time.
    std::erase_if(names, [&](const std::string& name) {
        const auto dot = name.rfind('.');
        const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
        return ext != AssetBundleModule::BundleExtension && ext.find(language) == std::string_view::npos &&
               ext.find(config) == std::string_view::npos;
    });
    return names;
}

ABFileMD5State ResourceUpdateModule::CheckABFileMD5State(const std::string& name, bool againstVerification) {
    return CompareWithServer(name, Find(againstVerification ? verifyTable_ : spathTable_, name), againstVerification);
}

bool ResourceUpdateModule::CheckABFileExistAndMD5(const std::string& name, bool againstVerification) {
    return CheckABFileMD5State(name, againstVerification) == ABFileMD5State::ExistAndMD5Same;
}

void ResourceUpdateModule::AddToDownloadABList(const std::string& name) {
    // A set beside the list answers "queued already?" at once (a search of the list for every name
    // made a first install of 60k bundles quadratic); it is made again when the list was changed
    // by other hands.
    if (queuedIndex_.size() != NeedUpdateABFileList.size()) queuedIndex_ = {NeedUpdateABFileList.begin(), NeedUpdateABFileList.end()};
    if (queuedIndex_.insert(name).second) NeedUpdateABFileList.push_back(name);
}

void ResourceUpdateModule::CheckLocalPathABFileList() {
    LoadFromSPathABFileList.clear();
    LoadFromDPathABFileList.clear();
    NeedUpdateABFileList.clear();
    queuedIndex_.clear();
    const bool spathNew = clientVersionType_ == ClientVersionNewType::SPathNew;
    if (IsMiniClient() || !spathNew) LoadFromDPathABFileList.push_back(platform_);
    else LoadFromSPathABFileList.push_back(platform_);
    ServerABFileNames = GetServerABFileNames();
    queuedIndex_.reserve(ServerABFileNames.size());
    std::string languageSuffix(1, '.');
    languageSuffix += LanguageMgr::Instance().Variant();
    int added = 0, updated = 0;
    // The lists run to thousands of bundles: one index per table instead of a walk per name.
    const RecordIndex shipped = Index(spathTable_);
    const RecordIndex verified = Index(verifyTable_);
    for (const auto& name : ServerABFileNames) {
        const AssetBundleMD5* spath = Find(shipped, name);
        const AssetBundleMD5* verify = Find(verified, name);
        const bool damaged = spath != nullptr && repair_.ShippedDamaged(name);
        // The cache's verified copy of the served bundle wins over the package's: a shipped copy
        // found damaged was fetched there, and the package is never written.
        const bool cached = verify != nullptr && CompareWithServer(name, verify, true) == ABFileMD5State::ExistAndMD5Same;
        if (spath != nullptr && !damaged && !cached &&
            (spathNew || CompareWithServer(name, spath, false) == ABFileMD5State::ExistAndMD5Same)) {
            LoadFromSPathABFileList.push_back(name);
        } else if (verify != nullptr) {
            if (cached) {
                LoadFromDPathABFileList.push_back(name);
            } else {
                AddToDownloadABList(name);
                ++updated;
            }
        } else if (damaged) {
            AddToDownloadABList(name);
            ++updated;
        } else if (IsIOSSPMode) {
            continue;
        } else if (!spathNew || name.ends_with(languageSuffix)) {
            AddToDownloadABList(name);
            ++added;
        } else {
            engine::Debug::LogError(base::Format("SPathNew : CheckLocalPathABFileList==>[{0}] can't find in SPath.", name));
        }
    }
    engine::Debug::LogFormat(
        "=================CheckLocalPathABFileList OK: Count[SPath:{0},DPath:{1},addNum:{2},updateNum:{3},all:{4}]=================",
        LoadFromSPathABFileList.size(), LoadFromDPathABFileList.size(), added, updated, ServerABFileNames.size());
}

void ResourceUpdateModule::CheckPatchABFileDiff() {
    IsResetting = false;
    AssetBundleModule* bundles = AssetBundleModule::GetInst();
    if (bundles == nullptr || bundles->AssetBundleManifestObject == nullptr) {
        DebugLog::LogE("AssetBundles.AssetBundleManager.AssetBundleManifestObject == null");
        return;
    }
    if (!isFileListMd5Ok_) {
        DebugLog::LogE("CheckFileTxtMD5Ok == false, Error!");
        return;
    }
    PatchABFileDiffList.clear();
    NeedDownLoadAllSize = 0;
    IsContinueDownloadABFile = false;
    BuildPatchABFileDiffList();
    const float megabytes = static_cast<float>(NeedDownLoadAllSize) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
    if (megabytes < 1.0f) {
        IsContinueDownloadABFile = true;
        return;
    }
    const auto& notices = LaunchServices::Get().notices;
    if (notices && notices->CheckNoticeExist(NoticeInfoType::UpdateNotice)) {
        const std::string button = base::Format(Text(202, "Updating configuration file ({0})"), megabytes);
        const std::string value = base::Format("{0}", megabytes);
        PausePlayLoadingImage();
        const bool shown = notices->ShowNoticeUI(
            NoticeInfoType::UpdateNotice, [this](engine::GameObject*) { OnUpdateNoticeClosed(); }, button, value, false);
        // A notice shown at most once a day may be declined: nobody will answer it, so go on as if
        // the player had.
        if (!shown) OnUpdateNoticeClosed();
        return;
    }
    IsContinueDownloadABFile = true;
    ShowUpdatingScreen();
}

void ResourceUpdateModule::OnUpdateNoticeClosed() {
    StartPlayLoadingImage(false);
    IsContinueDownloadABFile = true;
    ShowUpdatingScreen();
}

void ResourceUpdateModule::ShowUpdatingScreen() {
    if (Screen == nullptr) return;
    Screen->ChangeState(UIResUpdateStateEnum::ResUpdating);
    Screen->SetUIText(Text(201, "Updating resource file..."), "", "");
    Screen->SetProcessBarShow(true);
}

void ResourceUpdateModule::BuildPatchABFileDiffList() {
    const bool serverNew = clientVersionType_ == ClientVersionNewType::ServerNew_SPath ||
                           clientVersionType_ == ClientVersionNewType::ServerNew_DPath;
    if (!serverNew && NeedUpdateABFileList.empty()) {
        DebugLog::LogE("CheckLocalABFileDiff Error: ClientVersionType=[{0}]", ToString(clientVersionType_));
        return;
    }
    const FileListTable& reference = clientVersionType_ == ClientVersionNewType::ServerNew_SPath ? spathTable_ : verifyTable_;
    const RecordIndex known = Index(reference);
    PatchABFileDiffList.reserve(NeedUpdateABFileList.size());
    int added = 0, updated = 0;
    for (const auto& name : NeedUpdateABFileList) {
        PatchABFileDiffList.push_back(name);
        auto size = sizes_.find(name);
        if (size == sizes_.end()) size = sizes_.find("\"" + name + "\"");
        if (size != sizes_.end()) {
            // Declared sizes are 64-bit: a 10 GiB bundle must ask first, not wrap below 1 MiB. A
            // negative one counts as nothing, and the sum stops at the largest count.
            const std::int64_t add = std::max<std::int64_t>(size->second, 0);
            NeedDownLoadAllSize = add > INT64_MAX - NeedDownLoadAllSize ? INT64_MAX : NeedDownLoadAllSize + add;
        } else {
            DebugLog::LogE("m_ABFileList_Server Dic Error:[{0}] can't find", name);
        }
        if (Find(known, name) != nullptr) ++updated;
        else ++added;
    }
    engine::Debug::LogFormat(
        "----------------------CheckPatchABFileDiff List:addNum[{0}],updateNum[{1}]----------------------", added, updated);
}
