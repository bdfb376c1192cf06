#include "launch/LaunchServices.h"

#include "engine/app/PlayerPrefs.h"
#include "launch/LaunchStandIns.h"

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
    serverList = std::make_shared<ServerListConfig>();
    notices = std::make_shared<LoginNoticeManager>();
    clearNoticeVersion = [] { engine::PlayerPrefs::DeleteKey("NoticePrefsKey"); };
}
