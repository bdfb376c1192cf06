#include "launch/LaunchServices.h"

#include "engine/app/PlayerPrefs.h"
#include "launch/LaunchStandIns.h"
#include "launch/LoginNoticeManager.h"
#include "launch/ServerListConfig.h"

LaunchServices& LaunchServices::Get() {
    static LaunchServices services;
    return services;
}

LaunchServices::LaunchServices() { ResetToStandIns(); }

void LaunchServices::ResetToStandIns() {
    updateModule = [] { return static_cast<IResourceUpdateModule*>(&TheStandInUpdateModule()); };
    isIOSSPMode = [] { return StandInIOSSPMode(); };
    setIOSSPMode = [](bool on) { StandInIOSSPMode() = on; };
    needCheckUpdate = [] { return true; };
    // The singletons, emptied: a reset starts from no list and no notices.
    ServerListConfig::Instance() = ServerListConfig();
    LoginNoticeManager::Instance() = LoginNoticeManager();
    serverList = ServerListConfig::Shared();
    notices = LoginNoticeManager::Shared();
    clearNoticeVersion = [] { engine::PlayerPrefs::DeleteKey("NoticePrefsKey"); };
}
