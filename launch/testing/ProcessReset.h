#pragma once
// The launch flow's singletons and the client's run-time values, put back after each test
// (engine/core/testing/ProcessReset.h). The services LaunchServices holds stay as installed; only
// the list and notices it serves are emptied.
#include "engine/core/testing/ProcessReset.h"
#include "launch/LaunchManager.h"
#include "launch/LoginNoticeManager.h"
#include "launch/LogoManager.h"
#include "launch/ServerListConfig.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/EncryptKeyConfig.h"
#include "launch/config/PackageCustomCfgMgr.h"

namespace enginetest {
inline const bool k_launch_reset = OnEachTestEnd("launch", [] {
    LaunchManager::ResetForTest();
    ServerListConfig::Instance() = ServerListConfig();
    LoginNoticeManager::Instance() = LoginNoticeManager();
    DebugConfig::Instance().Clear();
    DebugConfig::Instance().ResetPayCallbackCache();
    EncryptKeyConfig::Instance().Reset();
    PackageCustomSystem::PackageCustomCfgMgr::ResetForTest();
    Client::ResetConfig();
    Client::ResetState();
    LogoManager::s_IsFirstStart = true;
});
}  // namespace enginetest
