/*
 * Gathers the build switches, file names and key strings as compile-time constants, next to a few
 * variables that can be changed at run time. The constants need no definition elsewhere. The
 * variables are static inline, so every file that includes this header shares the same one, and a
 * write is seen by all later readers. No lock guards them.
 */
#pragma once
// Application constants and the few settable statics the launch flow fills in.
#include <string>

namespace AppFramework {

class AppConst {
public:
    static constexpr bool DebugMode = false;
    static constexpr bool LuaByteMode = true;
    static constexpr bool LuaBundleMode = true;
    static constexpr int TimerInterval = 1;
    static constexpr const char* AppName = "RAZov";
    // Ends with a slash, so a file name can follow it directly.
    static constexpr const char* LuaTempDir = "Lua/";
    static constexpr const char* AppPrefix = "RAZov_";
    static constexpr const char* ExtName = ".orbit3d";
    // The engine's folder of files shipped inside the package.
    static constexpr const char* AssetDir = "StreamingAssets";
    // The development web server on this machine.
    static constexpr const char* WebUrl = "http://127.0.0.1:6688/";
    // Starts with a slash, so it follows a folder path that has none at its end: "/data" gives
    // "/data/ABFiles.zip".
    static constexpr const char* ABZipFileName = "/ABFiles.zip";
    static constexpr const char* ClientVersionName = "/client.json";
    // Has no leading slash, so whoever joins it to a folder supplies the separator.
    static constexpr const char* FilesSizeName = "FileList.json";
    static constexpr const char* FilesTextVerifyName = "FileList_verify.json";
    static constexpr const char* FilesMD5Name = "FileList.json.md5";
    static constexpr const char* VersionCodeOrBuildNumber = "VersionCodeOrBuildNumber";
    static constexpr const char* NewSetupCheckStringKeyStr = "NewSetupCheckStringKeyStr";
    static constexpr const char* ZipInfoFileName = "/zipinfo.txt";
    static constexpr const char* IsMiniClient = "ThisisMiniClient";
    static constexpr const char* DecryptKey = "decrypt_to_dpath_finish";
    static constexpr const char* ExtraFileName = "extra.json";
    static constexpr const char* FileServerUrlKey = "FileServerUrl";
    static constexpr const char* Sdkid = "SdkId";
    // Steps out of the folder it is appended to: "/game/data" leads to
    // "/game/pkgCustomCfg/BuildSetting.json".
    static constexpr const char* BuildSettingPath = "/../pkgCustomCfg/BuildSetting.json";
    static constexpr int Online = 1;
    static constexpr int Offline = 2;

    static inline bool SceneBundleMode = true;
    static inline std::string PkgCustomCfgFileName = "PkgCustomCfg.json";
    static inline std::string FileServerUrlFileName = "FileServerUrl.json";
    static inline std::string SdkIdFileName = "SdkId.json";
    static inline std::string UserId;
    // Stays 0 until something assigns it.
    static inline int SocketPort = 0;
    static inline std::string SocketAddress;

    // The install data folder followed by "/AppFramework".
    static std::string FrameworkRoot();
};

}  // namespace AppFramework
