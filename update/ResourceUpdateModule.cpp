#include "update/ResourceUpdateModule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "base/Files.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/JsonManager.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Debug.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TextAsset.h"
#include "launch/LaunchServices.h"
#include "launch/config/Client.h"
#include "launch/config/ClientConfig.h"
#include "resources/bundles/AssetBundleLoadTask.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/AsyncOperation.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "data/StringConst.h"
#include "resources/ResourceHooks.h"
#include "update/BundleLoadManager.h"
#include "update/FileDigests.h"
#include "update/HttpDownloader.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "update/UpdateFiles.h"
#include "update/VerifyListWriter.h"
#include "engine/core/Time.h"

namespace {

constexpr const char* kNewSetupKey = "NewSetupCheckStringKeyStr";
constexpr const char* kMiniClientKey = "ThisisMiniClient";
// The most a file list (or its MD5 file) may take in memory: a list of 100k records is about 12 MiB.
constexpr std::uint64_t kFileListMaxBytes = 64u << 20;

bool SafeName(std::string_view name) { return base::SafeJoin("/r", name).has_value(); }

std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
    return out;
}

// A cache folder made ahead of its files: one that cannot be made (a full disk) is left to the
// first write into it, which asks the player.
void MakeFolder(const std::string& path) {
    try {
        base::CreateDirectories(path);
    } catch (const std::exception& e) {
        DebugLog::LogW("[ResUpdate]{0}", e.what());
    }
}

std::string Trimmed(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n' ||
                             line.back() == '\f' || line.back() == '\v'))
        line.pop_back();
    return line;
}

}  // namespace

const char* ToString(ClientVersionNewType type) {
    switch (type) {
        case ClientVersionNewType::None: return "None";
        case ClientVersionNewType::SPathNew: return "SPathNew";
        case ClientVersionNewType::DPathNew: return "DPathNew";
        case ClientVersionNewType::ServerNew_SPath: return "ServerNew_SPath";
        case ClientVersionNewType::ServerNew_DPath: return "ServerNew_DPath";
    }
    return "None";
}

namespace {

// Reads a file list in one pass, in time linear in its size: the library's ordered object would
// search its members one by one for every key (a 60k-record list took the whole start-up). The
// records keep the file's order; a hash index beside them finds a repeated key, which keeps its
// first place and takes its last value, as the library's object does. Each record keeps what its
// three members were; they are checked once the whole text has parsed, so a syntax error anywhere
// wins over a bad record, as with a parsed document.
class FileListReader : public nlohmann::json_sax<nlohmann::json> {
public:
    enum class Kind { Absent, Text, Integer, Other };
    struct Member {
        Kind kind = Kind::Absent;
        std::string text;
        std::int64_t integer = 0;
    };
    struct Record {
        std::string key;
        bool isObject = false;
        Member name, size, md5;
    };
    enum class Top { None, Null, Object, Other };

    Top top = Top::None;
    std::vector<Record> records;

    bool null() override { return Value(Kind::Other, {}, 0, Top::Null); }
    bool boolean(bool) override { return Value(Kind::Other, {}, 0); }
    bool number_integer(number_integer_t v) override { return Value(Kind::Integer, {}, v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(Kind::Integer, {}, static_cast<std::int64_t>(v)); }
    bool number_float(number_float_t, const string_t&) override { return Value(Kind::Other, {}, 0); }
    bool string(string_t& v) override { return Value(Kind::Text, std::move(v), 0); }
    bool binary(binary_t&) override { return Value(Kind::Other, {}, 0); }
    bool start_object(std::size_t) override { return Open('{'); }
    bool start_array(std::size_t) override { return Open('['); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (open_.size() == 1) {
            key_ = std::move(k);
        } else if (InRecord()) {
            Record& r = records[current_];
            member_ = k == "name" ? &r.name : k == "size" ? &r.size : k == "MD5" ? &r.md5 : nullptr;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool InRecord() const { return open_.size() == 2 && open_[0] == '{' && open_[1] == '{'; }

    // The value of the current key at the level the open containers say; `what` tells a null and
    // an object from the other values.
    bool Value(Kind kind, std::string text, std::int64_t integer, Top what = Top::Other) {
        if (open_.empty()) {
            top = what;
        } else if (open_.size() == 1 && open_[0] == '{') {
            Begin(what == Top::Object);
        } else if (InRecord() && member_ != nullptr) {
            *member_ = Member{kind, std::move(text), integer};
            member_ = nullptr;
        }
        return true;
    }
    // A container is a value at its level, then a level of its own.
    bool Open(char bracket) {
        Value(Kind::Other, {}, 0, bracket == '{' ? Top::Object : Top::Other);
        open_.push_back(bracket);
        return true;
    }
    bool Close() {
        open_.pop_back();
        member_ = nullptr;
        return true;
    }
    void Begin(bool isObject) {
        const auto [it, fresh] = index_.try_emplace(key_, records.size());
        if (fresh) records.emplace_back().key = key_;
        current_ = it->second;
        Record& r = records[current_];
        r.isObject = isObject;
        r.name = r.size = r.md5 = Member{};
    }

    std::vector<char> open_;  // the containers open now, outermost first
    std::string key_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t current_ = 0;
    Member* member_ = nullptr;
};

}  // namespace

FileListTable ReadFileListText(std::string_view text, std::size_t* refused) {
    FileListReader reader;
    if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader)) throw std::runtime_error("file list: not JSON");
    if (reader.top == FileListReader::Top::Null) {
        engine::Debug::LogError("Json.Deserialize出错，得到null，请检查配置格式！！");
        throw std::runtime_error("file list: null");
    }
    if (reader.top != FileListReader::Top::Object) throw std::runtime_error("file list: not an object");
    FileListTable table;
    table.reserve(reader.records.size());
    using Kind = FileListReader::Kind;
    for (auto& r : reader.records) {
        if (!r.isObject) throw std::runtime_error("file list: record of " + r.key + " is not an object");
        if (!SafeName(r.key)) {
            engine::Debug::LogError("[ResUpdate]refused file list name: " + Printable(r.key));
            if (refused != nullptr) ++*refused;
            continue;
        }
        AssetBundleMD5 record;
        if (r.name.kind == Kind::Text) record.name = std::move(r.name.text);
        if (r.size.kind != Kind::Absent) {
            if (r.size.kind != Kind::Integer) throw std::runtime_error("file list: size of " + r.key + " is not an integer");
            record.size = r.size.integer;
        }
        if (r.md5.kind != Kind::Absent) {
            if (r.md5.kind != Kind::Text) throw std::runtime_error("file list: MD5 of " + r.key + " is not a text");
            record.MD5 = std::move(r.md5.text);
        }
        table.emplace_back(std::move(r.key), std::move(record));
    }
    return table;
}

std::string WriteFileListText(const FileListTable& table) {
    // Written out by hand in the library's two-space form: the verification list is rewritten
    // after every bundle, and the library's ordered object finds each key by a linear search.
    // A repeated key keeps its first place and takes its last record, as the object would.
    std::unordered_map<std::string_view, std::size_t> slot;
    std::vector<std::pair<const std::string*, const AssetBundleMD5*>> members;
    members.reserve(table.size());
    for (const auto& [key, record] : table) {
        const auto [it, fresh] = slot.try_emplace(key, members.size());
        if (fresh) members.emplace_back(&key, &record);
        else members[it->second].second = &record;
    }
    if (members.empty()) return "{}";
    std::string out;
    out.reserve(members.size() * 128);
    const auto quote = [&out](const std::string& text) {
        // Plain printable ASCII needs no escapes; anything else goes through the library.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        if (!plain) {
            out += nlohmann::ordered_json(text).dump();
            return;
        }
        out += '"';
        out += text;
        out += '"';
    };
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& [key, record] = members[i];
        out += i == 0 ? "\n  " : ",\n  ";
        quote(*key);
        out += ": {\n    \"name\": ";
        quote(record->name);
        out += ",\n    \"size\": ";
        out += std::to_string(record->size);
        out += ",\n    \"MD5\": ";
        quote(record->MD5);
        out += "\n  }";
    }
    out += "\n}";
    return out;
}

ResourceUpdateModule& ResourceUpdateModule::GetInst() {
    static ResourceUpdateModule module;
    return module;
}

bool ResourceUpdateModule::IsIOSSPMode = false;

void ResourceUpdateModule::SetPlatformFolder(std::string folder) { platform_ = std::move(folder); }

void ResourceUpdateModule::ResetForTests() {
    GetInst() = ResourceUpdateModule();
    platform_.clear();
    clientVersionType_ = ClientVersionNewType::None;
    serverMd5_.clear();
    spathTable_.clear();
    verifyTable_.clear();
    verifyIndex_.clear();
    pendingFlush_.clear();
    FileDigests::Clear();
    VerifyListWriter::Instance().Drain();
    VerifyListWriter::Instance().ForgetFailure();
    UpdateFiles::Current() = UpdateFiles::Defaults();
    IsIOSSPMode = false;
    IsFirstLoadLoginScene = true;
    Seams() = UpdateResetSeams();
}

std::string ResourceUpdateModule::SPath_Url() { return engine::Application::streamingAssetsPath() + "/"; }
std::string ResourceUpdateModule::DPath_Url() { return AppFramework::Util::DataPath() + "assets/"; }

const std::string& ResourceUpdateModule::FileListNamePath() {
    if (fileListNamePath_.empty()) fileListNamePath_ = platform_ + "/FileList.json";
    return fileListNamePath_;
}
const std::string& ResourceUpdateModule::FileListMd5NamePath() {
    if (fileListMd5NamePath_.empty()) fileListMd5NamePath_ = platform_ + "/FileList.json.md5";
    return fileListMd5NamePath_;
}
const std::string& ResourceUpdateModule::FilesTextVerifyNamePath() {
    if (filesTextVerifyNamePath_.empty()) filesTextVerifyNamePath_ = platform_ + "/FileList_verify.json";
    return filesTextVerifyNamePath_;
}

bool ResourceUpdateModule::HasBundleManifest() {
    const AssetBundleModule* bundles = AssetBundleModule::GetInst();
    return bundles != nullptr && bundles->AssetBundleManifestObject != nullptr;
}

std::optional<std::string> ResourceUpdateModule::ReadShippedText(const std::string& path) {
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // Inside the package: only the engine's request reads there. Spin, pumping it, until done.
        auto request = engine::WebRequest::Get(path);
        // The package's own file lists, as large as the package made them.
        request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(UINT64_MAX));
        request->SendWebRequest();
        while (!request->isDone()) {
        }
        std::optional<std::string> text;
        if (request->error().empty()) text = request->downloadHandler()->text();
        request->Dispose();
        return text;
    }
    return base::TryReadAllText(path);
}

// ---- install detection and client version case

bool ResourceUpdateModule::CheckIsNewSetup() {
    const std::string saved = engine::PlayerPrefs::GetString(kNewSetupKey, "");
    const std::string shipped = ReadShippedText(SPath_Url() + platform_ + "/FileList.json.md5").value_or("");
    DebugLog::Log(
        "[CheckIsNewSetup] CheckNewSetupCheckStringKeyStr:{0},SavedNewSetupCheckStringKeyStr:{1}", shipped, saved);
    if (!saved.empty() && saved == shipped) return false;
    engine::PlayerPrefs::SetString(kNewSetupKey, shipped);
    IsNewSetup = true;
    return true;
}

std::pair<bool, std::string> ResourceUpdateModule::ReadABFile(const std::string& folder, const std::string& name) {
    auto bundle = AssetBundleLoadTask::LoadAssetbundleSync(folder + "/", name);
    if (!bundle) {
        DebugLog::LogE("ReadABFile  Error: [{0}]", folder);
        return {false, std::string()};
    }
    std::string text;
    if (auto asset = bundle->LoadAsset<engine::TextAsset>(ClientJsonAssetName)) text = asset->text();
    else DebugLog::LogE("ReadClientJsonFromABFile_String Error");
    bundle->Unload(false);
    return {true, text};
}

std::pair<bool, std::optional<std::string>> ResourceUpdateModule::LoadVersionFileFromABFile(bool shipped) {
    const std::string folder = shipped ? SPath_Url() + platform_ : DPath_Url_WithPlatformName();
    const auto [ok, text] = ReadABFile(folder, m_sClientVersionABName);
    if (!ok) return {false, std::string()};
    return ParseClientVersion(text);
}

void ResourceUpdateModule::ShowMessageBoxTips(const std::string& content) {
    // The box's background closes it.
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_Tips(content, [] { UI_MessageBox_Manager::GetInst()->CloseUI(); });
}

void ResourceUpdateModule::DecideClientVersionType() {
    MakeFolder(DPath_Url_WithPlatformName());
    const auto [shippedOk, shippedVersion] = LoadVersionFileFromABFile(true);
    if (!shippedOk) {
        ShowMessageBoxTips("<color=red>SPath lua_config_client.orbit3d can't find</color>");
        return;
    }
    const auto [cachedOk, cachedVersion] = LoadVersionFileFromCacheJsonFile();
    if (cachedOk) {
        TryCheckFileTxt(true);
        // A cached list that matches its MD5 file but does not read counts as absent: the server
        // case fetches it again.
        if (isFileListMd5Ok_ && !TryReadFileList()) isFileListMd5Ok_ = false;
        if (isFileListMd5Ok_) {
            SetClientVersionType(ClientVersionNewType::DPathNew);
        } else {
            engine::Debug::LogError("m_CheckFileTxtMD5Ok == false");
            SetClientVersionType(ClientVersionNewType::ServerNew_DPath);
        }
        Client::SetClientVersion(cachedVersion.value_or(""));
        SetIsMiniClient(false);
    } else {
        TryCheckFileTxt(false);
        if (isFileListMd5Ok_ && !TryReadFileList()) isFileListMd5Ok_ = false;
        const ClientConfig* config = Client::Client_Config();
        const bool mini = !(config != nullptr && config->IncludeAssetBundle);
        SetIsMiniClient(mini);
        engine::Debug::LogWarning(std::string("IsMiniClient = ") + (mini ? "True" : "False"));
    }
    if (clientVersionType_ == ClientVersionNewType::None) {
        SetClientVersionType(ClientVersionNewType::SPathNew);
        Client::SetClientVersion(shippedVersion.value_or(""));
    }
}

void ResourceUpdateModule::DeleteLocalCache() {
    VerifyListWriter::Instance().Drain();
    VerifyListWriter::Instance().ForgetFailure();  // the list it was for goes with the cache
    DebugLog::LogW("DeleteLocalCache:{0}", DPath_Url_WithPlatformName());
    try {
        AppFramework::Util::CheckAndDeleteAllFilesInDir(DPath_Url_WithPlatformName());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    if (auto& clear = LaunchServices::Get().clearNoticeVersion) clear();
    for (const char* key : {"VersionCodeOrBuildNumber", "ThisisMiniClient", "decrypt_to_dpath_finish"})
        engine::PlayerPrefs::DeleteKey(key);
}

void ResourceUpdateModule::SetClientVersionType(ClientVersionNewType type) {
    clientVersionType_ = type;
    DebugLog::Log("ClientVersionType ==> {0}", ToString(type));
}

bool ResourceUpdateModule::IsMiniClient() { return engine::PlayerPrefs::GetInt(kMiniClientKey, 0) > 0; }

void ResourceUpdateModule::SetIsMiniClient(bool value) {
    DebugLog::Log("Set IsMiniClient -> {0}", value ? "True" : "False");
    if (value) engine::PlayerPrefs::SetInt(kMiniClientKey, 1);
    else engine::PlayerPrefs::DeleteKey(kMiniClientKey);
}

void ResourceUpdateModule::ChangeClientVersion2ServerNew() {
    if (clientVersionType_ == ClientVersionNewType::DPathNew) SetClientVersionType(ClientVersionNewType::ServerNew_DPath);
    else if (clientVersionType_ == ClientVersionNewType::SPathNew) SetClientVersionType(ClientVersionNewType::ServerNew_SPath);
}

std::pair<bool, std::optional<std::string>> ResourceUpdateModule::ParseClientVersion(std::string_view text) {
    if (text.empty()) return {false, std::string()};
    std::unique_ptr<ConfigTable> table;
    std::optional<ConfigRow> first;
    try {
        table = JsonManager::Parse2Table(text);
        // A column shorter than the ids fails the row's read: the file is as unreadable as one
        // that does not parse.
        if (table && table->Count() >= 1) first = table->GetRowByIndex(0);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    if (!first) return {false, std::string()};
    const ConfigRow& row = *first;
    const JsonValue* cell = row["version"];
    if (!row.Contains("version")) return {true, std::string()};
    if (cell == nullptr || !cell->is_string()) return {true, std::nullopt};
    return {true, cell->get<std::string>()};
}

std::pair<bool, std::optional<std::string>> ResourceUpdateModule::LoadVersionFileFromCacheJsonFile() {
    const std::string folder = DPath_Url() + platform_;
    if (!base::DirectoryExists(folder)) {
        MakeFolder(folder);
        return {false, std::string()};
    }
    auto text = base::TryReadAllText(folder + "/client.json");
    if (!text) return {false, std::string()};
    return ParseClientVersion(*text);
}

std::string ResourceUpdateModule::SaveClientJsonNew(const std::vector<std::uint8_t>& bytes) {
    const std::string path = DPath_Url() + platform_ + "/client.json" + TheNewString;
    try {
        base::DeleteFile(path);
    } catch (const base::IoError& e) {
        DebugLog::LogE("Cannot delete file:{0}", path);
        return e.what();
    }
    try {
        // Flushed: the promotion renames it over the client version file in force.
        UpdateFiles::Write(path, std::span<const std::uint8_t>(bytes), 0, base::FileSync::Synced);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// ---- the update screen

void ResourceUpdateModule::PausePlayLoadingImage() {
    if (Screen) Screen->PausePlayLoadingImage();
}
void ResourceUpdateModule::StartPlayLoadingImage(bool keepTime) {
    if (Screen) Screen->StartPlayLoadingImage(keepTime);
}
void ResourceUpdateModule::SetUIText(const std::string& a, const std::string& b, const std::string& c) {
    if (Screen) Screen->SetUIText(a, b, c);
}

void ResourceUpdateModule::ChangeUIState(UIResUpdateStateEnum state) {
    if (Screen) Screen->ChangeState(state);
}

UpdateResetSeams& ResourceUpdateModule::Seams() {
    static UpdateResetSeams seams;
    return seams;
}

// ---- routines of start-up and reset

engine::Routine ResourceUpdateModule::LoadLoginSceneRoutine() {
    std::shared_ptr<engine::AsyncOperation> ao;
    if (IsFirstLoadLoginScene) {
        IsFirstLoadLoginScene = false;
        ao = engine::SceneManager::LoadSceneAsync("Scenes_Login");
        if (ao) {
            engine::AsyncOperation* op = ao.get();
            co_await engine::WaitUntil([op] { return op->isDone(); });
        }
    } else {
        engine::SceneManager::LoadScene("Scenes_Login");
    }
    Seams().showUpdate();
    co_await engine::NextFrame{};
}

engine::Routine ResourceUpdateModule::Reset() {
    if (Seams().gameManagerAlive() && Seams().gameManagerReset) {
        // The game manager tears its own state down; none of the resets below are made here.
        co_await Seams().gameManagerReset();
    } else {
        while (AssetBundleModule::GetInst() != nullptr && AssetBundleModule::GetInst()->IsLoadingAB()) co_await engine::NextFrame{};
        if (AppFramework::ResourceManager* rm = AppFramework::ResourceManager::GetInst()) {
            rm->ResourceLoadOk = false;
            rm->ResourceLoading = false;
        }
        if (Seams().resetDownload) Seams().resetDownload();
        else BundleLoadManager::GetInst()->ResetDownload();
        if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) bundles->AssetBundleModuleReset();
        Seams().netClose();
        AppFramework::ResourceManager::Reset();
        SetUIText(StringConst::GetText(104).value_or("Connecting..."), "", "");
    }
    if (Screen) Screen->StartConnectServer();
}

// ---- server files

namespace {
std::string Text111() {
    return StringConst::GetText(111).value_or(
        "Unable to download the necessary resource files, please try again in a better network environment.");
}

// The one-button box of the UI core: empty title, default labels, the OK icon, unique content,
// the open box kept behind it. A file that could not be written is named below the text: more
// tries of the network do not help a full disk.
void ShowRetryBox(std::function<void()> onOk, const std::string& writeFailure = {}) {
    const std::string content = writeFailure.empty() ? Text111() : Text111() + "\n" + writeFailure;
    AppFramework::CoreServices::Get().ui->ShowMessageBox_OK(
        "", content, std::make_shared<const std::function<void()>>(std::move(onOk)), "", "", true, true, true);
}
void CloseBox() { AppFramework::CoreServices::Get().ui->CloseUI(); }
}  // namespace

void ResourceUpdateModule::Start(engine::Routine routine) {
    if (Host == nullptr) {
        engine::Debug::LogError("[ResUpdate]no update module object to run a routine on");
        return;
    }
    Host->StartCoroutine(std::move(routine));
}

engine::Routine ResourceUpdateModule::AskRetry(std::string writeFailure) {
    auto retry = std::make_shared<bool>(false);
    PausePlayLoadingImage();
    ShowRetryBox(
        [this, retry] {
            StartPlayLoadingImage(false);
            *retry = true;
            CloseBox();
        },
        writeFailure);
    bool* pressed = retry.get();
    co_await engine::WaitUntil([pressed] { return *pressed; });
}

engine::Routine ResourceUpdateModule::DownloadAndWriteToFile(std::string file, KeepBytes complete) {
    // Owning locals live at function scope: they cross the suspensions below.
    std::shared_ptr<WrenGame::Network::HttpDownloader> downloader;
    std::string failure;
    while (true) {
        downloader = downloader_;  // whatever downloader the module holds at this cycle
        if (!downloader) co_return;
        co_await downloader->Download(file);
        failure.clear();
        if (downloader->error().empty()) {
            try {
                if (complete) failure = complete(downloader->bytes());
            } catch (const std::exception& e) {
                failure = e.what();
            }
            if (failure.empty()) co_return;
            DebugLog::LogW("[DownloadAndWriteToFile]{0},{1}", file, failure);
        } else {
            DebugLog::LogW("[DownloadAndWriteToFile]{0},{1}", file, downloader->error());
        }
        co_await AskRetry(failure);
    }
}

void ResourceUpdateModule::TryDownloadClientVersionFile() {
    ChangeClientVersion2ServerNew();
    downloader_ = std::make_shared<WrenGame::Network::HttpDownloader>(std::vector<std::string>{Url});
    Start(DownloadAndWriteToFile("/" + platform_ + "/" + m_sClientVersionABName,
                                 [this](const std::vector<std::uint8_t>& bytes) { return OnClientVersionDownloaded(bytes); }));
}

std::string ResourceUpdateModule::OnClientVersionDownloaded(const std::vector<std::uint8_t>& bytes) {
    // A bundle that does not open, or a staged file that cannot be written, is a failed cycle of
    // the download (its retry box, then the download again): the launch flow's wait on
    // isClientFileDown must not hang, nor go on without the file.
    std::string failure;
    if (auto bundle = engine::AssetBundle::LoadFromMemory(bytes)) {
        if (auto asset = bundle->LoadAsset<engine::TextAsset>(ClientJsonAssetName)) failure = SaveClientJsonNew(asset->bytes());
        bundle->Unload(true);
    } else {
        failure = "the client version bundle does not open";
    }
    if (failure.empty()) isClientFileDown_ = true;
    return failure;
}

void ResourceUpdateModule::TryDownloadFileTxt(bool resetCount) {
    downloadFileTxtOk_ = false;
    isFileListMd5Downloaded_ = false;
    isFileListMd5Ok_ = false;
    if (resetCount) CheckFileTxtTimes = 0;
    Start(DownloadFileListRoutine());
}

void ResourceUpdateModule::TryCheckFileTxt(bool retry) {
    if (ExistsDPathFileList() && base::FileExists(DPath_Url() + FileListMd5NamePath())) CheckFileListMD5();
    if (isFileListMd5Ok_ || !retry) return;
    CountFailedRound();
}

void ResourceUpdateModule::CountFailedRound() {
    const int taken = CheckFileTxtTimes++;
    if (taken < 5) {
        downloadFileTxtOk_ = false;
        isFileListMd5Downloaded_ = false;
        isFileListMd5Ok_ = false;
        Start(DownloadFileListRoutine());
        return;
    }
    PausePlayLoadingImage();
    ShowRetryBox([this] { RetryDownloadFileTxt(); });
}

void ResourceUpdateModule::RetryDownloadFileTxt() {
    StartPlayLoadingImage(false);
    downloadFileTxtOk_ = false;
    isFileListMd5Downloaded_ = false;
    isFileListMd5Ok_ = false;
    CheckFileTxtTimes = 0;
    Start(DownloadFileListRoutine());
    CloseBox();
}

engine::Routine ResourceUpdateModule::DownloadFileListRoutine() {
    DebugLog::Log("DoDownloadFileTxt>>>,url:{0}", Url);
    if (Url.empty()) {
        engine::Debug::LogError("DoDownloadFileTxt Error: url is null");
        co_return;
    }
    downloader_ = std::make_shared<WrenGame::Network::HttpDownloader>(std::vector<std::string>{Url});
    downloader_->SetMaxBytes(kFileListMaxBytes);
    co_await DownloadAndWriteToFile("/" + FileListMd5NamePath(),
                                    [this](const std::vector<std::uint8_t>& bytes) { return OnFileListMd5Downloaded(bytes); });
    co_await engine::WaitUntil([this] { return isFileListMd5Downloaded_; });
    TryCheckFileTxt(false);
    if (isFileListMd5Ok_) {
        DebugLog::Log("TryCheckFileTxt Ok ,need not download filelist");
        if (!TryReadFileList()) {
            isFileListMd5Ok_ = false;
            CountFailedRound();
        } else if (!acceptedListText_.empty()) {
            // A list cached with refused names before they were left out: cleaned now, or the
            // next start reads the same refusals again. Only the cache's tidiness is at stake.
            try {
                KeepOnlyAcceptedRecords(base::ReadAllBytes(DPath_Url() + FileListNamePath()));
            } catch (const std::exception& e) {
                DebugLog::LogW("[ResUpdate]{0}", e.what());
            }
        }
        co_return;
    }
    DebugLog::Log("TryCheckFileTxt fail ,need download filelist");
    co_await DownloadAndWriteToFile("/" + FileListNamePath(),
                                    [this](const std::vector<std::uint8_t>& bytes) { return OnFileListDownloaded(bytes); });
    if (!downloadFileTxtOk_) {
        // The fetched list did not read: a failed round, so the waiters are not left hanging.
        isFileListMd5Ok_ = false;
        CountFailedRound();
        co_return;
    }
    co_await engine::NextFrame{};
    TryCheckFileTxt(true);
}

std::string ResourceUpdateModule::OnFileListMd5Downloaded(const std::vector<std::uint8_t>& bytes) {
    SaveBytesToFile("FileList.json.md5", bytes);
    isFileListMd5Downloaded_ = true;
    return {};
}

std::string ResourceUpdateModule::OnFileListDownloaded(const std::vector<std::uint8_t>& bytes) {
    SaveBytesToFile("FileList.json", bytes);
    // A list that does not read is a failed round (counted by the routine), not a failed write.
    if (TryReadFileList()) KeepOnlyAcceptedRecords(bytes);
    return {};
}

void ResourceUpdateModule::KeepOnlyAcceptedRecords(const std::vector<std::uint8_t>& served) {
    if (acceptedListText_.empty()) return;
    // Only a list that is the one the server's MD5 file names: a wrong one stays as it came, so
    // its check fails and the round fetches again.
    std::string md5Line = base::TryReadAllText(DPath_Url() + FileListMd5NamePath()).value_or("");
    if (const auto end = md5Line.find_first_of("\r\n"); end != std::string::npos) md5Line.erase(end);
    const std::string servedMd5 = MD5Job::Md5Sum(std::string_view(reinterpret_cast<const char*>(served.data()), served.size()));
    if (Trimmed(md5Line) != servedMd5) return;
    // The cache keeps the accepted records only, with an MD5 file of its own, so later starts
    // neither read the refused names again nor take the list for a broken one. The list first:
    // a crash between the two leaves a list that fails its check and is fetched again.
    const std::string text = std::move(acceptedListText_);
    acceptedListText_.clear();
    SaveBytesToFile("FileList.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    const std::string md5 = MD5Job::Md5Sum(text);
    SaveBytesToFile("FileList.json.md5", std::vector<std::uint8_t>(md5.begin(), md5.end()));
}

bool ResourceUpdateModule::TryReadFileList() {
    try {
        ReadFileList();
        return true;
    } catch (const std::exception& e) {
        // Out of the cache, so no later start trusts it again: the next round or start fetches it.
        DebugLog::LogE("[ResUpdate]file list does not read: {0}", e.what());
        std::error_code ignored;
        std::filesystem::remove(DPath_Url() + FileListNamePath(), ignored);
        return false;
    }
}

// ---- file lists

bool ResourceUpdateModule::ExistsDPathFileList() { return base::FileExists(DPath_Url() + FileListNamePath()); }

void ResourceUpdateModule::CheckFileListMD5() {
    std::ifstream file(DPath_Url() + FileListMd5NamePath());
    std::string line;
    if (!std::getline(file, line) && line.empty()) return;
    file.close();
    // A lone carriage return ends a line too (files written with old Mac line ends).
    if (const auto cr = line.find('\r'); cr != std::string::npos) line.erase(cr);
    std::int64_t size = 0;
    const std::string md5 = AppFramework::Util::md5file(DPath_Url() + FileListNamePath(), size);
    line = Trimmed(line);
    engine::Debug::LogFormat("ReadAndCheckFileListMD5:[{0}]----[{1}]", line, md5);
    if (line == md5) isFileListMd5Ok_ = true;
}

void ResourceUpdateModule::ReadFileList() {
    const std::string text = base::ReadAllText(DPath_Url() + FileListNamePath());
    serverMd5_.clear();
    sizes_.clear();
    acceptedListText_.clear();
    if (!text.empty()) {
        std::size_t refused = 0;
        FileListTable table = ReadFileListText(text, &refused);
        // Records, every one of them under a refused name, are no list (an empty object is one).
        if (table.empty() && refused > 0) throw std::runtime_error("file list: every name refused");
        if (refused > 0) acceptedListText_ = WriteFileListText(table);
        sizes_.reserve(table.size());
        for (auto& [name, record] : table) {
            serverMd5_[name] = record.MD5;
            sizes_[name] = record.size;
        }
    }
    downloadFileTxtOk_ = true;
}

// ---- verification records, staged files and promotion

bool ResourceUpdateModule::SaveBytesToFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    BundleLoadManager::GetInst()->SetABNameAndDownLoadTime(name, engine::Time::realtimeSinceStartup());
    const auto path = base::SafeJoin(DPath_Url_WithPlatformName(), name);
    if (!path) {
        DebugLog::LogE("[ResUpdate]SaveBytesToFile refused name: {0}", Printable(name));
        return false;
    }
    // A crash or a full disk mid-write leaves the previous file, never a part of the new one. Not
    // flushed here: the next start trusts a bundle only through its verification record, and a
    // record reaches the disk only after its bundle's bytes did (VerifyListWriter). A bundle a
    // power loss takes, whole or in part, has no record on the disk and is fetched again.
    UpdateFiles::Write(*path, std::span<const std::uint8_t>(bytes), 4096, base::FileSync::Unsynced);
    return true;
}

void ResourceUpdateModule::ReadFileListJsonVerify() {
    VerifyListWriter::Instance().Drain();
    verifyTable_.clear();
    verifyIndex_.clear();
    spathTable_.clear();
    const std::string shipped = ReadShippedText(SPath_Url() + FileListNamePath()).value_or("");
    if (!shipped.empty()) spathTable_ = ReadFileListText(shipped);
    const std::string verify = DPath_Url() + FilesTextVerifyNamePath();
    if (base::FileExists(verify)) {
        const std::string text = base::ReadAllText(verify);
        if (!text.empty()) verifyTable_ = ReadFileListText(text);
    }
}

void ResourceUpdateModule::CopyFilsTextToFilesTextVerity(bool force, bool fromShipped) {
    VerifyListWriter::Instance().Drain();
    const std::string target = DPath_Url() + FilesTextVerifyNamePath();
    if (!force && base::FileExists(target)) return;
    const std::string source = (fromShipped ? SPath_Url() : DPath_Url()) + FileListNamePath();
    if (fromShipped && engine::Application::platform() == engine::RuntimePlatform::Android) {
        const std::string text = ReadShippedText(source).value_or("");
        if (!text.empty()) SaveBytesToFile("FileList_verify.json", std::vector<std::uint8_t>(text.begin(), text.end()));
        return;
    }
    if (!base::FileExists(source)) return;
    try {
        UpdateFiles::Write(target, base::ReadAllText(source), base::FileSync::Unsynced);
    } catch (const std::exception& e) {
        // Only a comparison aid: without it the difference fetches what it cannot vouch for, and
        // the first write of the update that fails asks the player.
        DebugLog::LogE("[ResUpdate]first verification list not written: {0}", e.what());
    }
}

void ResourceUpdateModule::AddToFileTxtVerify(const std::string& name) {
    if (!RecordFileTxtVerify(name)) return;
    WriteFileTxtVerify();
    VerifyListWriter::Instance().Drain();
}

bool ResourceUpdateModule::RecordFileTxtVerify(const std::string& name) {
    const std::string path = DPath_Url_WithPlatformNameWithBackSlant() + name;
    if (!SafeName(name) || !base::FileExists(path)) {
        DebugLog::LogE("AddToFileTxtVerify check file can't  find {0}", Printable(path));
        return false;
    }
    std::int64_t size = 0;
    std::string md5;
    // A bundle just downloaded and checked was hashed once already; its digest stands for the
    // file only while the file is unchanged.
    if (auto known = FileDigests::Take(path)) {
        md5 = std::move(*known);
        size = AssetBundleMD5::GetFileSize(path);
    } else {
        md5 = AppFramework::Util::md5file(path, size);
    }
    // The table's index, made again whenever the table was replaced or changed by other hands: a
    // search of the whole table for every finished bundle made a large install quadratic.
    if (verifyIndex_.size() != verifyTable_.size()) {
        verifyIndex_.clear();
        for (std::size_t i = 0; i < verifyTable_.size(); ++i) verifyIndex_[verifyTable_[i].first] = i;
    }
    AssetBundleMD5* record = nullptr;
    if (const auto it = verifyIndex_.find(name); it != verifyIndex_.end()) record = &verifyTable_[it->second].second;
    if (record == nullptr) {
        AssetBundleMD5 made;
        made.name = name;
        verifyIndex_[name] = verifyTable_.size();
        record = &verifyTable_.emplace_back(name, std::move(made)).second;
    }
    record->size = size;
    record->MD5 = md5;
    pendingFlush_.push_back(path);
    return true;
}

void ResourceUpdateModule::WriteFileTxtVerify() {
    // Unflushed itself: a list lost to a power loss only makes the next start compare (and fetch)
    // again. Written out on the writer's thread, from the table as it stands now.
    VerifyListWriter::Instance().Post(DPath_Url() + FilesTextVerifyNamePath(),
                                      [table = verifyTable_] { return WriteFileListText(table); },
                                      std::move(pendingFlush_));
    pendingFlush_.clear();
}

std::string ResourceUpdateModule::ForgetFileTxtVerify(const std::vector<std::string>& names) {
    VerifyListWriter& writer = VerifyListWriter::Instance();
    writer.Drain();
    if (verifyTable_.empty()) return {};
    const std::unordered_set<std::string_view> dropped(names.begin(), names.end());
    FileListTable kept;
    kept.reserve(verifyTable_.size());
    for (const auto& entry : verifyTable_)
        if (dropped.count(entry.first) == 0) kept.push_back(entry);
    if (kept.size() == verifyTable_.size()) return {};
    // Through the writer: the bundles of records it could not write yet are flushed first.
    writer.Post(DPath_Url() + FilesTextVerifyNamePath(), [text = WriteFileListText(kept)] { return text; },
                std::move(pendingFlush_), true);
    pendingFlush_.clear();
    writer.Drain();
    if (std::string failure = writer.Failure(); !failure.empty()) return failure;
    verifyTable_ = std::move(kept);
    verifyIndex_.clear();
    return {};
}

engine::Routine ResourceUpdateModule::WaitForVerifyList() {
    VerifyListWriter& writer = VerifyListWriter::Instance();
    for (;;) {
        co_await engine::WaitUntil([&writer] { return writer.Idle(); });
        const std::string failure = writer.Failure();
        if (failure.empty() || IsResetting) co_return;
        co_await AskRetry(failure);
        writer.Retry();
    }
}

void ResourceUpdateModule::SetPatchFileListToDPath() {
    if (PatchABFileDiffList.empty()) return;
    LoadFromDPathABFileList.insert(LoadFromDPathABFileList.end(), PatchABFileDiffList.begin(), PatchABFileDiffList.end());
    PatchABFileDiffList.clear();
}

std::string ResourceUpdateModule::CheckDownloadedBundle(const std::string& name, std::int64_t size,
                                                        const std::function<std::string()>& md5) const {
    if (!isFileListMd5Ok_) return {};
    const auto listed = serverMd5_.find(name);
    if (listed == serverMd5_.end()) return {};
    const auto declared = sizes_.find(name);
    if (declared != sizes_.end() && declared->second != size)
        return "size " + std::to_string(size) + " instead of " + std::to_string(declared->second);
    const std::string got = md5();
    if (got != listed->second) return "MD5 " + got + " instead of " + listed->second;
    return {};
}

std::string ResourceUpdateModule::VerifyDownloadedBundle(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return CheckDownloadedBundle(name, static_cast<std::int64_t>(bytes.size()), [&bytes] {
        return MD5Job::Md5Sum(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

std::optional<std::pair<std::string, std::uint64_t>> ResourceUpdateModule::BundleStreamOf(const std::string& name) const {
    const auto declared = sizes_.find(name);
    if (declared == sizes_.end() || declared->second < 0) return std::nullopt;
    const auto path = base::SafeJoin(DPath_Url_WithPlatformName(), name);
    if (!path) return std::nullopt;
    return std::pair{path->string() + ".download", static_cast<std::uint64_t>(declared->second)};
}

std::string ResourceUpdateModule::AcceptStreamedBundle(const std::string& name, const std::string& file) const {
    const auto path = base::SafeJoin(DPath_Url_WithPlatformName(), name);
    std::string why = path ? std::string() : "a name that leaves the cache";
    if (why.empty()) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        why = CheckDownloadedBundle(name, ec ? -1 : static_cast<std::int64_t>(size), [&file] {
            // The digest its download made of these very bytes, else a pass over the file.
            if (auto md5 = FileDigests::Find(file)) return *md5;
            std::int64_t size = 0;
            return AppFramework::Util::md5file(file, size);
        });
    }
    if (why.empty()) {
        // As SaveBytesToFile: the download's time noted, the file renamed into place (its digest
        // follows it, for its verification record).
        BundleLoadManager::GetInst()->SetABNameAndDownLoadTime(name, engine::Time::realtimeSinceStartup());
        try {
            UpdateFiles::Move(file, *path);
            return {};
        } catch (const std::exception& e) {
            why = std::string("cannot move it into place: ") + e.what();
        }
    }
    FileDigests::Forget(file);
    UpdateFiles::Remove(file);
    return why;
}

void ResourceUpdateModule::RemoveLeftoverDownloads() const {
    std::vector<std::filesystem::path> leftovers;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DPath_Url_WithPlatformName(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The stream's file, and the temporary its download writes before the rename.
        if (name.ends_with(".download") || name.find(".download.part-") != std::string::npos) leftovers.push_back(it->path());
    }
    for (const auto& path : leftovers) {
        try {
            UpdateFiles::Remove(path);
        } catch (const std::exception& e) {
            // Harmless where it lies: the next run tries again.
            DebugLog::LogW("[ResUpdate]cannot remove a leftover download {0}:{1}", path.string(), e.what());
        }
    }
}

// ---- read paths

bool ResourceUpdateModule::CheckCanLoadFromSPath(const std::string& name) const {
    return std::find(LoadFromSPathABFileList.begin(), LoadFromSPathABFileList.end(), name) != LoadFromSPathABFileList.end();
}
bool ResourceUpdateModule::CheckCanLoadFromDPath(const std::string& name) const {
    return std::find(LoadFromDPathABFileList.begin(), LoadFromDPathABFileList.end(), name) != LoadFromDPathABFileList.end();
}

std::string ResourceUpdateModule::GetDataReadPath(const std::string& name) {
    if (IsManifestBundle(name)) {
        // A damaged package manifest is fetched into the cache, as a damaged package bundle is.
        const bool shipped = clientVersionType_ == ClientVersionNewType::SPathNew || clientVersionType_ == ClientVersionNewType::None;
        return shipped && !repair_.ShippedDamaged(platform_) ? SPath_Url() : DPath_Url();
    }
    if (!HasBundleManifest()) {
        engine::Debug::LogError("[AssetBundleLoad]not load manifest:" + name);
        return {};
    }
    if (CheckCanLoadFromSPath(name) || !CheckCanLoadFromDPath(name)) return SPath_Url();
    return DPath_Url();
}
