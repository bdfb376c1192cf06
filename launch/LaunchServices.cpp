#include "launch/LaunchServices.h"

#include "engine/app/PlayerPrefs.h"
#include "launch/LoginNoticeManager.h"
#include "launch/ServerListConfig.h"

LaunchServices& LaunchServices::Get() {
    static LaunchServices services;
    return services;
}

LaunchServices::LaunchServices() { Reset(); }

void LaunchServices::Reset() {
    // No update module until the update install fills these: none to drive, no review mode.
    updateModule = []() -> IResourceUpdateModule* { return nullptr; };
    isIOSSPMode = [] { return false; };
    setIOSSPMode = [](bool) {};
    needCheckUpdate = [] { return true; };
    // The singletons, emptied: a reset starts from no list and no notices.
    ServerListConfig::Instance() = ServerListConfig();
    LoginNoticeManager::Instance() = LoginNoticeManager();
    serverList = ServerListConfig::Shared();
    notices = LoginNoticeManager::Shared();
    clearNoticeVersion = [] { engine::PlayerPrefs::DeleteKey("NoticePrefsKey"); };
}
