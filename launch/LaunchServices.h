#pragma once
// The neighbours the launch flow calls that sit above it: the resource-update module with its
// update screen and review flag, the server list and the notice manager. The update install
// (through the composition root) fills the update's; the server list and the notices are the
// launch flow's own singletons. Tests put in the stand-ins of launch/testing/LaunchStandIns.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The update screen's states (the update screen lays its widgets out by them).
enum class UIResUpdateStateEnum : std::int32_t {
    None = 0, ConnectServer = 1, FirstRunUnzip = 2, VerifyFiles = 3, ResTryUpdate = 4, ResUpdating = 5,
    ForceUpdate = 6, CloseServer = 7, LoadResource = 8, ReviewMode = 9,
};

// What the launch flow uses of the resource-update module (its GetInst).
class IResourceUpdateModule {
public:
    virtual ~IResourceUpdateModule() = default;
    virtual void PausePlayLoadingImage() = 0;
    virtual void StartPlayLoadingImage(bool keepTime) = 0;
    virtual void SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int nextImageSeconds) = 0;
    virtual std::string Url() = 0;
    virtual void SetUrl(std::string url) = 0;
    virtual void ReConnectServerAndDownload() = 0;
    virtual void ChangeUIState(UIResUpdateStateEnum state) = 0;
    virtual void TryDownloadClientVersionFile() = 0;
    virtual void StartCheckABFile() = 0;
    virtual void TryDownloadFileTxt(bool resetAttempts) = 0;
    virtual void ReadFileListJsonVerify() = 0;
    virtual void ChangeClientVersion2ServerNew() = 0;
    virtual void CheckLocalPathABFileList() = 0;
    virtual std::vector<std::string> NeedUpdateABFileList() = 0;
    virtual bool isDown() = 0;
    virtual bool isClientFileDown() = 0;
    virtual bool IsFileListMd5Ok() = 0;
    virtual bool IsMiniClient() = 0;
    // ClientVersionType written by its name ("None", "SPathNew", ...).
    virtual std::string ClientVersionTypeName() = 0;
};

// "server_list.json" of the current group.
class IServerList {
public:
    virtual ~IServerList() = default;
    virtual bool Load(const std::string& path) = 0;
    virtual std::string GetPatchServerUrl() = 0;
    // Empty when the list has none (or did not load).
    virtual std::string GetServerMinVersoin() = 0;
    virtual std::string GetServerMaxVersoin() = 0;
};

enum class NoticeInfoType : std::int32_t { None = 0, CloseServerNotice = 1, UpdateNotice = 2, LoginNotice = 3, ForceUpdateNotice = 4, Num = 5 };

// "notice.json" of the current group and the notice panel.
class INoticeManager {
public:
    virtual ~INoticeManager() = default;
    virtual bool Load(const std::string& path) = 0;
    virtual bool CheckNoticeExist(NoticeInfoType kind) = 0;
    // False when nothing was shown: no notice of the kind, or declined by the once-a-day rule.
    virtual bool ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton,
                              const std::string& buttonText, const std::string& buttonUrl, bool forceShow) = 0;
    virtual void CloseNoticeUI() = 0;
};

struct LaunchServices {
    static LaunchServices& Get();

    // The update module's instance; none while it does not exist.
    std::function<IResourceUpdateModule*()> updateModule;
    // ResourceUpdateModule.IsIOSSPMode (static, the review mode) and NeedCheckUpdate.
    std::function<bool()> isIOSSPMode;
    std::function<void(bool)> setIOSSPMode;
    std::function<bool()> needCheckUpdate;
    std::shared_ptr<IServerList> serverList;
    std::shared_ptr<INoticeManager> notices;
    // NoticeManager.ClearNoticeVersion: forgets the seen notice versions (the cache reset).
    std::function<void()> clearNoticeVersion;

    // Back to no update module (and no review mode), empty server list and notices.
    void Reset();

private:
    LaunchServices();
};
