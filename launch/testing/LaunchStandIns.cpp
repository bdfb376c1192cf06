/*
 * Puts a recording update module and a review flag behind LaunchServices, and drives the launch
 * flow through them without real updating. Both live in function-local statics, so the services'
 * lambdas, the coroutine and the tests share one state. Linking the file installs them during
 * static initialisation, and a hook clears their state after each test.
 */
#include "launch/testing/LaunchStandIns.h"

#include <stdexcept>

#include "base/Format.h"
#include "base/Number.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "data/LanguageMgr.h"
#include "data/PlayerPrefsX.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/core/testing/ProcessReset.h"
#include "launch/LaunchManager.h"
#include "launch/LoginNoticePanel.h"
#include "launch/config/Client.h"
#include "resources/PanelManager.h"

// ---- the update module

void StandInUpdateModule::StartPlayLoadingImage(bool keepTime) {
    calls.push_back(std::string("StartPlayLoadingImage ") + (keepTime ? "true" : "false"));
}

void StandInUpdateModule::SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int next) {
    calls.push_back(base::Format("SetLoadingImageState {0} {1} {2} {3}", buttonType, url1, url2, next));
}

void StandInUpdateModule::SetUrl(std::string u) {
    // Recorded before the move below, which leaves u with no dependable content.
    calls.push_back("Url " + u);
    url = std::move(u);
}

void StandInUpdateModule::ReConnectServerAndDownload() {
    calls.push_back("ReConnectServerAndDownload");
    // Empty unless a test or runner sets it; calling an empty std::function would throw.
    if (onReconnect) onReconnect();
}

void StandInUpdateModule::ChangeUIState(UIResUpdateStateEnum s) {
    state = s;
    calls.push_back("ChangeUIState " + std::to_string(static_cast<int>(s)));
}

void StandInUpdateModule::TryDownloadClientVersionFile() {
    calls.push_back("TryDownloadClientVersionFile");
    // Adds its own entry, so one call leaves two lines in calls, this one second.
    ChangeClientVersion2ServerNew();
    if (finishAtOnce) clientFileDown = true;
}

void StandInUpdateModule::StartCheckABFile() {
    calls.push_back("StartCheckABFile");
    if (finishAtOnce) {
        // Goes through the recorder, so calls shows the state change after "StartCheckABFile";
        // with finishAtOnce off, neither state nor down changes.
        ChangeUIState(UIResUpdateStateEnum::LoadResource);
        down = true;
    }
}

void StandInUpdateModule::TryDownloadFileTxt(bool resetAttempts) {
    calls.push_back(std::string("TryDownloadFileTxt ") + (resetAttempts ? "true" : "false"));
    if (finishAtOnce) fileListMd5Ok = true;
}

StandInUpdateModule& TheStandInUpdateModule() {
    static StandInUpdateModule module;
    return module;
}

bool& StandInIOSSPMode() {
    static bool mode = false;
    return mode;
}

// The callback is taken by value, so the coroutine frame keeps it alive across both waits.
engine::Routine RunStandInUpdateScreen(std::function<void()> createGameManager) {
    LaunchManager& launch = LaunchManager::Instance();
    IResourceUpdateModule* module = LaunchServices::Get().updateModule();
    module->ChangeUIState(UIResUpdateStateEnum::ConnectServer);
    co_await launch.Connect();
    // Without a group the state stays at ConnectServer, and neither Download nor createGameManager
    // runs.
    if (!launch.IsGetGroupOk) co_return;
    module->ChangeUIState(UIResUpdateStateEnum::ResTryUpdate);
    co_await launch.Download();
    if (createGameManager) createGameManager();
    if (launch.IsShowCloseServerNotice()) co_return;
}

void ResetLaunchToStandIns(LaunchServices& services) {
    services.Reset();
    services.updateModule = [] { return static_cast<IResourceUpdateModule*>(&TheStandInUpdateModule()); };
    services.isIOSSPMode = [] { return StandInIOSSPMode(); };
    services.setIOSSPMode = [](bool on) { StandInIOSSPMode() = on; };
}

namespace {
// A test that links the stand-ins starts from them.
const bool installed = (ResetLaunchToStandIns(), true);
// And each test finds them as a fresh process has them (engine/core/testing/ProcessReset.h).
const bool reset = enginetest::OnEachTestEnd("launch/stand-ins", [] {
    // Assigns in place, so pointers already handed out by updateModule stay valid while calls,
    // flags and onReconnect return to their defaults.
    TheStandInUpdateModule() = StandInUpdateModule{};
    StandInIOSSPMode() = false;
});
}  // namespace
