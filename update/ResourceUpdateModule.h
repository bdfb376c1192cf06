#pragma once
// The resource hot update's module: roots and names of the update's files, the file lists and
// their MD5 check, the verification list, the staged manifest and client version file and their
// promotion, the client version case, and the root each bundle is read from.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/MD5Job.h"
#include "engine/core/Routine.h"
#include "launch/LaunchServices.h"
#include "update/BundleRepair.h"

namespace engine {
class AssetBundleManifest;
class Behaviour;
class GameObject;
}
class UI_ResUpdate_Panel_Update;
namespace WrenGame::Network {
class HttpDownloader;
}

enum class ClientVersionNewType : std::int32_t { None = 0, SPathNew = 1, DPathNew = 2, ServerNew_SPath = 3, ServerNew_DPath = 4 };
const char* ToString(ClientVersionNewType type);

// The answer of one bundle's comparison with the server list (only 2 to 5 are answered).
enum class ABFileMD5State : std::int32_t {
    None = 0, DirectoryNotExist = 1, ExistAndMD5Same = 2, ExistAndMD5Diff = 3, FileNotExist = 4, MD5NotExit = 5
};

// A file list: bundle name to record, in the order of the file.
using FileListTable = std::vector<std::pair<std::string, AssetBundleMD5>>;

// Reads "FileList.json" / "FileList_verify.json". Throws std::runtime_error for text that is not
// an object of records. A member whose name could leave the cache folder (absolute, "..",
// backslash, NUL, empty segment) is dropped with an error line: such names are never fetched
// nor written; `refused` counts them.
FileListTable ReadFileListText(std::string_view text, std::size_t* refused = nullptr);
// The verification list's form: two-space indent, members "name", "size", "MD5".
std::string WriteFileListText(const FileListTable& table);

// What the update module forwards to its update screen (the screen lands with the lifecycle).
class IUpdateScreen {
public:
    virtual ~IUpdateScreen() = default;
    virtual void PausePlayLoadingImage() = 0;
    virtual void StartPlayLoadingImage(bool keepTime) = 0;
    virtual void SetUIText(const std::string& a, const std::string& b, const std::string& c) = 0;
    virtual void StartConnectServer() = 0;
    virtual void ChangeState(UIResUpdateStateEnum /*state*/) {}
    virtual void SetProcessBarShow(bool /*show*/) {}
};

// The neighbours the reset routine tears down, each a seam the composition fills; tests record
// their calls through them.
struct UpdateResetSeams {
    std::function<bool()> gameManagerAlive = [] { return false; };
    std::function<engine::Routine()> gameManagerReset;
    std::function<void()> resetDownload;  // none: BundleLoadManager's own ResetDownload
    std::function<void()> netClose = [] {};       // Net.Close
    std::function<void()> showUpdate = [] {};     // ShowUpdate: makes the update screen
};

class ResourceUpdateModule {
public:
    static ResourceUpdateModule& GetInst();
    // Sets the platform folder (the module's object creation does this).
    static void SetPlatformFolder(std::string folder);
    // Forgets every static and instance state: a fresh process, for tests.
    static void ResetForTests();

    // ---- roots and names
    static std::string SPath_Url();
    static std::string DPath_Url();
    static const std::string& PlatformFolder() { return platform_; }
    static std::string DPath_Url_WithPlatformName() { return DPath_Url() + platform_; }
    static std::string DPath_Url_WithPlatformNameWithBackSlant() { return DPath_Url() + platform_ + "/"; }
    static constexpr const char* m_sClientVersionABName = "lua_config_client.orbit3d";
    static constexpr const char* ClientJsonAssetName = "client.json.bytes";
    static constexpr const char* TheNewString = "New";
    // The manifest bundle (named after the platform folder) or its staged copy.
    static bool IsManifestBundle(const std::string& name) { return name == platform_ || name == platform_ + TheNewString; }
    const std::string& FileListNamePath();
    const std::string& FileListMd5NamePath();
    const std::string& FilesTextVerifyNamePath();
    std::string Url;

    // ---- the update screen: each forwarder does nothing while no screen is held
    IUpdateScreen* Screen = nullptr;
    void PausePlayLoadingImage();
    void StartPlayLoadingImage(bool keepTime);
    void SetUIText(const std::string& a, const std::string& b, const std::string& c);
    void ChangeUIState(UIResUpdateStateEnum state);
    static UpdateResetSeams& Seams();

    // ---- routines of start-up and reset
    engine::Routine LoadLoginSceneRoutine();
    engine::Routine Reset();
    static inline bool IsFirstLoadLoginScene = true;

    // ---- install detection and client version case
    bool CheckIsNewSetup();
    bool CheckIsFirstRun() const { return IsNewSetup; }
    bool IsNewSetup = false;
    ClientVersionNewType ClientVersionType() const { return clientVersionType_; }
    void SetClientVersionType(ClientVersionNewType type);
    static bool IsMiniClient();
    static void SetIsMiniClient(bool value);
    void ChangeClientVersion2ServerNew();
    static std::pair<bool, std::optional<std::string>> ParseClientVersion(std::string_view text);
    static std::pair<bool, std::optional<std::string>> LoadVersionFileFromCacheJsonFile();
    static std::pair<bool, std::optional<std::string>> LoadVersionFileFromABFile(bool shipped);
    // The text of the client version asset in folder + "/" + name.
    static std::pair<bool, std::string> ReadABFile(const std::string& folder, const std::string& name);
    void DecideClientVersionType();
    void DeleteLocalCache();
    // The UI core's tips box with the content; its background closes it.
    static void ShowMessageBoxTips(const std::string& content);
    // Stages the server's client version file as "client.json" + "New"; "" when written, else why
    // not (the old staged file cannot be removed, or the write failed: full disk, no permission).
    static std::string SaveClientJsonNew(const std::vector<std::uint8_t>& bytes);
    // The review variant of the store edition; the debug configuration's loading sets it.
    static bool IsIOSSPMode;

    // The update module's object: its routines run on it. None: nothing is started.
    engine::Behaviour* Host = nullptr;

    // ---- lifecycle (ResourceUpdateLifecycle.cpp): the component on the start-up scene's
    // "ResourceUpdate" object calls the creation steps, the start-up steps and the release.
    void OnCreated(engine::Behaviour* host);
    void OnStartUp();
    void InternalStart();
    // The module's component exists and has not been destroyed.
    bool IsAlive() const { return Host != nullptr; }
    // The start-up scene made the module in this process (it may be released since).
    bool WasCreated() const { return created_; }
    void OnHostDestroyed(const engine::Behaviour* host);
    UI_ResUpdate_Panel_Update* UpdatePanel = nullptr;
    void ShowUpdate();
    void OnUpdatePanelCreated(engine::GameObject* panel);
    // A destroyed screen is forgotten (its destruction calls this).
    void ForgetScreen(const IUpdateScreen* screen);
    void SetShowJumpButton(bool show);
    void SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int interval);
    void TryDownload();
    void ReDownload();
    void ReConnectServerAndDownload();
    void StartCheckABFile();
    bool isDown() const { return isDown_; }
    void DeleteLocalCacheDialog(bool isLogin);
    void ConfirmClearCache(bool isLogin);
    void CancelClearCache();
    void CloseUpdateUI();
    void ReleaseModule();
    std::shared_ptr<WrenGame::Network::HttpDownloader> Downloader() const { return downloader_; }

    // ---- server files
    // Keeps downloaded bytes: "" when kept, else why not (a file that cannot be written). It may
    // throw; that counts as a why.
    using KeepBytes = std::function<std::string(const std::vector<std::uint8_t>&)>;
    // Fetches `file` (with its leading "/") through the module's current downloader and hands
    // the bytes to the completion; a failed download, or bytes the completion could not keep,
    // show launcher text 111 (with the write's error under it) and fetch again after OK.
    engine::Routine DownloadAndWriteToFile(std::string file, KeepBytes complete);
    // The retry box (launcher text 111, a write's error under it when given): finishes once the
    // player pressed OK.
    engine::Routine AskRetry(std::string writeFailure);
    void TryDownloadClientVersionFile();
    bool isClientFileDown() const { return isClientFileDown_; }
    void TryDownloadFileTxt(bool resetCount);
    void TryCheckFileTxt(bool retry);
    void RetryDownloadFileTxt();
    int CheckFileTxtTimes = 0;

    // ---- file lists
    bool ExistsDPathFileList();
    void CheckFileListMD5();
    void ReadFileList();
    bool IsFileListMd5Ok() const { return isFileListMd5Ok_; }
    bool DownloadFileTxtOk() const { return downloadFileTxtOk_; }
    // Declared sizes by name: looked up once per queued bundle and per finished download.
    using FileSizeTable = std::unordered_map<std::string, std::int64_t>;
    const FileSizeTable& ABNameAndFileSizeList() const { return sizes_; }
    static const std::map<std::string, std::string>& ServerMd5Table() { return serverMd5_; }

    // ---- verification records, staged files and promotion
    // Writes under DPath/P/ through a temporary file in chunks of 4096 bytes renamed into place.
    // False (with an error line, nothing written) for a name that would leave the folder.
    static bool SaveBytesToFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void ReadFileListJsonVerify();
    void CopyFilsTextToFilesTextVerity(bool force, bool fromShipped);
    // Records the bundle's MD5 and size (RecordFileTxtVerify) and writes the whole list
    // (WriteFileTxtVerify), returning once it is written. The download manager records every
    // bundle a frame finished and has the list written once after them, off the main thread and
    // only once those bundles are on the disk: a crash before that loses only their records, whose
    // bundles the next start checks and fetches again.
    void AddToFileTxtVerify(const std::string& name);
    // False (with the error line) when the file is missing or the name unsafe.
    bool RecordFileTxtVerify(const std::string& name);
    void WriteFileTxtVerify();
    // Drops the records of bundles about to be fetched again and puts the list without them on
    // the disk (flushed) before it returns, so no record vouches for a refetch's bytes that are
    // not on the disk yet. "" when done or nothing was recorded; else why the list could not be
    // written, and the records stay (the caller must not fetch then).
    std::string ForgetFileTxtVerify(const std::vector<std::string>& names);
    // Finishes once every queued write of the list is done; a failed one asks through the retry
    // box (its error named) and is written again after OK. A reset ends the wait.
    engine::Routine WaitForVerifyList();
    static std::string SaveNetAssetBundleManifestToCache(const std::vector<std::uint8_t>& bytes);
    static void RefreshDPathManifestFileAndClientJson();
    static bool IsNetManifestStaged() { return GetInst().netManifestStaged_; }
    void SetPatchFileListToDPath();
    static const FileListTable& SPathTable() { return spathTable_; }
    static const FileListTable& VerifyTable() { return verifyTable_; }

    // Why a downloaded bundle may not be written ("" when it may): a bundle of the verified
    // server list must match its MD5 and size; bundles the list does not name are not checked.
    std::string VerifyDownloadedBundle(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // A bundle the server list sizes streams to "<its cache path>.download", up to its declared
    // size; none for a name the list does not size (it comes into memory, up to the default limit).
    std::optional<std::pair<std::string, std::uint64_t>> BundleStreamOf(const std::string& name) const;
    // Checks a bundle streamed into `file` as VerifyDownloadedBundle does and moves it to its place;
    // "" when taken, else why not (the file is removed).
    std::string AcceptStreamedBundle(const std::string& name, const std::string& file) const;
    // Part files no download owns, removed as the bundle start-up begins: what an earlier run
    // could not remove (its folder read-only then, or the process ended mid-download).
    void RemoveLeftoverDownloads() const;

    // ---- damaged files: their repair, made anew with the module (BundleRepair.h)
    BundleRepair& Repair() { return repair_; }
    const BundleRepair& Repair() const { return repair_; }
    // The staged manifest goes (it did not load): never promoted.
    static void DropStagedManifest();

    // ---- manifests (Manifests.cpp)
    // `repaired`: a manifest that does not read is fetched again in this start, so its lines are
    // warnings.
    static std::shared_ptr<engine::AssetBundleManifest> LoadManifestFromABFile(const std::string& folder, const std::string& name,
                                                                              bool repaired = false);
    bool LoadSPathABManifestFile();
    bool LoadDPathABManifestFile();
    std::shared_ptr<engine::AssetBundleManifest> GetMainBundleManifest();
    std::shared_ptr<engine::AssetBundleManifest> SPathABManifest() const { return spathManifest_; }
    std::shared_ptr<engine::AssetBundleManifest> DPathABManifest() const { return dpathManifest_; }

    // ---- read paths
    std::string GetDataReadPath(const std::string& name);
    bool CheckCanLoadFromSPath(const std::string& name) const;
    bool CheckCanLoadFromDPath(const std::string& name) const;
    std::vector<std::string> LoadFromSPathABFileList;
    std::vector<std::string> LoadFromDPathABFileList;
    std::vector<std::string> PatchABFileDiffList;

    // ---- the bundle difference and the download list (PatchDiff.cpp)
    // The server list's names that are bundles of this build: ".orbit3d", or an extension that
    // holds the language or the configuration variant name.
    std::vector<std::string> GetServerABFileNames();
    // Where each server bundle is read from, and what must be fetched.
    void CheckLocalPathABFileList();
    static ABFileMD5State CheckABFileMD5State(const std::string& name, bool againstVerification);
    static bool CheckABFileExistAndMD5(const std::string& name, bool againstVerification);
    void AddToDownloadABList(const std::string& name);
    // The patch list and its size; a patch of 1 MiB or more asks through the update notice first.
    void CheckPatchABFileDiff();
    void OnUpdateNoticeClosed();
    static std::string GetFileExtension(const std::string& name);
    static bool NeedCheckUpdate() { return true; }
    std::vector<std::string> ServerABFileNames;
    std::vector<std::string> NeedUpdateABFileList;
    std::int64_t NeedDownLoadAllSize = 0;
    bool IsContinueDownloadABFile = false;
    bool IsResetting = false;

    // The bundle module exists and has its manifest.
    static bool HasBundleManifest();
    // The shipped files' reader: the runner reports Android, where they lie in the package.
    static std::optional<std::string> ReadShippedText(const std::string& path);

private:
    bool created_ = false;
    void BuildPatchABFileDiffList();
    std::string CheckDownloadedBundle(const std::string& name, std::int64_t size, const std::function<std::string()>& md5) const;
    // The launcher's "ResUpdating" look with text 201 and the bar shown.
    void ShowUpdatingScreen();
    engine::Routine DownloadFileListRoutine();
    std::string OnFileListMd5Downloaded(const std::vector<std::uint8_t>& bytes);
    std::string OnFileListDownloaded(const std::vector<std::uint8_t>& bytes);
    void KeepOnlyAcceptedRecords(const std::vector<std::uint8_t>& served);
    std::string OnClientVersionDownloaded(const std::vector<std::uint8_t>& bytes);
    void CountFailedRound();
    bool TryReadFileList();
    void Start(engine::Routine routine);

    std::shared_ptr<WrenGame::Network::HttpDownloader> downloader_;
    std::shared_ptr<engine::AssetBundleManifest> spathManifest_, dpathManifest_;
    bool isClientFileDown_ = false;
    bool isDown_ = false;
    bool isFileListMd5Downloaded_ = false;
    bool netManifestStaged_ = false;
    // The staged files the running promotion moves over those in force, each kept until it is
    // moved and its folder flushed (none: no promotion runs).
    std::optional<std::vector<std::string>> promotion_;
    BundleRepair repair_;
    static inline std::string platform_;
    static inline ClientVersionNewType clientVersionType_ = ClientVersionNewType::None;
    static inline std::map<std::string, std::string> serverMd5_;
    static inline FileListTable spathTable_;
    static inline FileListTable verifyTable_;
    static inline std::unordered_map<std::string, std::size_t> verifyIndex_;  // name to place in verifyTable_
    // Bundles recorded since the list was last queued: flushed to the disk before it is written.
    static inline std::vector<std::string> pendingFlush_;
    std::string fileListNamePath_, fileListMd5NamePath_, filesTextVerifyNamePath_;
    bool isFileListMd5Ok_ = false;
    bool downloadFileTxtOk_ = false;
    FileSizeTable sizes_;
    std::unordered_set<std::string> queuedIndex_;  // the names of NeedUpdateABFileList
    // The list just read without its refused records ("" when none was refused).
    std::string acceptedListText_;
};
