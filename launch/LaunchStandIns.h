#pragma once
// What the launch flow needs of its neighbours until they land, behind LaunchServices:
// - ServerListConfig and LoginNoticeManager read the real files with their load rules (the login
//   subsystem takes them over as built); the notice manager records what it shows instead of
//   building the notice panel, and a test presses the shown notice's button.
// - StandInUpdateModule records the update module's and update screen's calls in order; its flags
//   (isDown, isClientFileDown, IsFileListMd5Ok, the bundles to update) are set by the test or by
//   the runner's stand-in update steps (RunStandInUpdateScreen).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonValue.h"
#include "engine/core/Routine.h"
#include "launch/LaunchServices.h"

class ServerListConfig : public IServerList {
public:
    struct ServerList {
        struct Server {
            std::int32_t id = 0;
            std::optional<std::string> name;
            std::int32_t state = 0;
            std::vector<std::string> urls_login, urls_game;
        };
        std::int32_t id = 0;
        std::optional<std::string> name, version_min, version_max, patch_url;
        std::vector<Server> servers;
    };

    bool Load(const std::string& path) override;
    void Clear() { serverList_.reset(); }
    std::string GetPatchServerUrl() override;
    std::string GetServerMinVersoin() override;
    std::string GetServerMaxVersoin() override;
    const ServerList::Server* GetServerConfig(std::int32_t id) const;
    std::int32_t GetServerState(std::int32_t id) const;
    // The servers in file order; an empty list when none is loaded.
    const std::vector<ServerList::Server>& GetServerList() const;
    // The server's name (none when it has none); "Error" for an id the list does not hold.
    std::optional<std::string> GetServerNameByID(std::int32_t id) const;
    // Against the list's range over three version components.
    bool IsLatestVersion(const std::string& version);
    bool InVersion(const std::string& version);
    bool ClientVersionNewThenServer(const std::string& version);
    const std::optional<ServerList>& serverList() const { return serverList_; }

private:
    std::optional<ServerList> serverList_ = ServerList{};
};

class LoginNoticeManager : public INoticeManager {
public:
    LoginNoticeManager();
    bool Load(const std::string& path) override;
    void Clear() { notices_.clear(); }
    bool CheckNoticeExist(NoticeInfoType kind) override;
    bool ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton, const std::string& buttonText,
                      const std::string& buttonUrl, bool forceShow) override;
    void CloseNoticeUI() override;

    // What the notice panel would show; the last entry is on screen while `panelOpen`.
    struct Shown {
        NoticeInfoType kind;
        std::string title, content, buttonText, buttonUrl;
        bool skip = false;
        std::function<void(engine::GameObject*)> onButton;
    };
    std::vector<Shown> shown;
    bool panelOpen = false;
    // The panel's button: the action (then closes when "skip"), or without one: closes when
    // "skip" and opens the address.
    bool PressButton();

private:
    std::map<NoticeInfoType, JsonValue> notices_;
    std::optional<std::vector<bool>> showFlags_;
    std::map<NoticeInfoType, std::string> versions_;
};

struct StandInUpdateModule : IResourceUpdateModule {
    std::vector<std::string> calls;  // one line per call, in order
    std::string url;
    bool down = false, clientFileDown = false, fileListMd5Ok = false, miniClient = false;
    std::vector<std::string> needUpdate;
    std::string clientVersionType = "None";
    UIResUpdateStateEnum state = UIResUpdateStateEnum::None;
    // What StartCheckABFile / TryDownloadClientVersionFile / TryDownloadFileTxt make happen at
    // once (the runner's stand-in says "done"); tests leave them off and set the flags themselves.
    bool finishAtOnce = false;

    void PausePlayLoadingImage() override { calls.push_back("PausePlayLoadingImage"); }
    void StartPlayLoadingImage(bool keepTime) override;
    void SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int nextImageSeconds) override;
    std::string Url() override { return url; }
    void SetUrl(std::string u) override;
    void ReConnectServerAndDownload() override;
    void ChangeUIState(UIResUpdateStateEnum s) override;
    void TryDownloadClientVersionFile() override;
    void StartCheckABFile() override;
    void TryDownloadFileTxt(bool resetAttempts) override;
    void ReadFileListJsonVerify() override { calls.push_back("ReadFileListJsonVerify"); }
    void ChangeClientVersion2ServerNew() override { calls.push_back("ChangeClientVersion2ServerNew"); }
    void CheckLocalPathABFileList() override { calls.push_back("CheckLocalPathABFileList"); }
    std::vector<std::string> NeedUpdateABFileList() override { return needUpdate; }
    bool isDown() override { return down; }
    bool isClientFileDown() override { return clientFileDown; }
    bool IsFileListMd5Ok() override { return fileListMd5Ok; }
    bool IsMiniClient() override { return miniClient; }
    std::string ClientVersionTypeName() override { return clientVersionType; }

    // ReConnectServerAndDownload: what the update screen runs again (the runner's connect road).
    std::function<void()> onReconnect;
};

// The stand-in update module of LaunchServices (the one its defaults use).
StandInUpdateModule& TheStandInUpdateModule();
// The review flag the stand-in keeps: ResourceUpdateModule.IsIOSSPMode.
bool& StandInIOSSPMode();

// The update screen's connect and version steps as the update subsystem will run them: state
// ConnectServer, LaunchManager.Connect to its end, on only with IsGetGroupOk; state ResTryUpdate,
// LaunchManager.Download to its end, then `createGameManager`, then stop when the close-server
// notice is up.
engine::Routine RunStandInUpdateScreen(std::function<void()> createGameManager);
