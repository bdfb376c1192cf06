#pragma once
// The launch flow's neighbours behind LaunchServices as the launch tests (and those of the
// folders above that run the launch flow without the update module) see them; only tests link
// this library:
// - StandInUpdateModule records the update module's and update screen's calls in order; its flags
//   (isDown, isClientFileDown, IsFileListMd5Ok, the bundles to update) are set by the test or by
//   the stand-in update steps (RunStandInUpdateScreen).
// A test binary that links them starts with LaunchServices holding them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonValue.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "launch/LaunchServices.h"
#include "launch/LoginNoticePanel.h"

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

// The stand-in update module of LaunchServices (the one ResetLaunchToStandIns puts in).
StandInUpdateModule& TheStandInUpdateModule();
// The review flag the stand-in keeps: ResourceUpdateModule.IsIOSSPMode.
bool& StandInIOSSPMode();

// The update screen's connect and version steps as the update subsystem will run them: state
// ConnectServer, LaunchManager.Connect to its end, on only with IsGetGroupOk; state ResTryUpdate,
// LaunchManager.Download to its end, then `createGameManager`, then stop when the close-server
// notice is up.
engine::Routine RunStandInUpdateScreen(std::function<void()> createGameManager);

// LaunchServices back to empty lists and notices, with the stand-in update module and review flag.
void ResetLaunchToStandIns(LaunchServices& services = LaunchServices::Get());
