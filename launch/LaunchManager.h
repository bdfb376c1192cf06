#pragma once
// The spine of the launch flow: what the launch has learned (launch-file directory, current
// server group, the file-server downloader, three outcome flags) and the launch steps, each
// handed out as a new routine that the caller runs on an engine object of its own. It runs
// nothing by itself; everything happens on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GroupConfig.h"
#include "engine/core/Routine.h"

class IBundleDownloader;

class LaunchManager {
public:
    using WebRespFinish = std::function<void()>;
    using WebRespFinishWithParam = std::function<void(bool)>;

    static constexpr const char* PackageConfigFileName = "package_config.json";
    static constexpr const char* ProductFileName = "product.json";
    static constexpr const char* PackageFileName = "package.json";
    static constexpr const char* GroupFileName = "group.json";
    static constexpr const char* ServerListFileName = "server_list.json";
    static constexpr const char* NoticeFileName = "notice.json";
    static constexpr const char* DebugFileName = "debug.json";

    static LaunchManager& Instance();
    // A fresh instance in the slot (tests: each starts from the initial state).
    static void ResetForTest();

    // The configuration bootstrap: network, package, package configuration, product, group list,
    // the group's three files; sets IsGetGroupOk when they all loaded.
    engine::Routine Connect();
    // The version check, then the patch start or the force update.
    engine::Routine Download();
    engine::Routine DownloadAndLoadServerList();
    // Rechecks whether bundles need updating; IsRecheckOk holds the outcome.
    engine::Routine ReCheckResUpdate();
    // The online probe (Client.OnlineState) and the function-switch probe.
    engine::Routine CheckAppState(WebRespFinish onfinish);
    engine::Routine CheckFunctionState(std::string _sFucName, WebRespFinishWithParam onfinish);

    // Throws std::runtime_error while no group is selected.
    std::string DebugFilePath() const;
    std::string PackageConfigFilePath() const { return m_LaunchFileDir + PackageConfigFileName; }
    bool IsShowCloseServerNotice() const { return m_IsShowCloseServerNotice; }
    bool IsRecheckOk() const { return m_IsRecheckOk; }
    const std::optional<GroupConfig::Group>& CurrentGroup() const { return m_CurGroup; }
    const std::string& LaunchFileDir() const { return m_LaunchFileDir; }

    bool IsGetGroupOk = false;

    // "?v=" + the local time as "yyyymmddhhmmss" reads it: year, minute, day, 12-hour hour,
    // minute, second (the month never appears). It only makes each request unique.
    static std::string Stamp();
    // Writes a temporary file renamed over `path`, so a failed write (full disk, no permission)
    // leaves the old file whole. False, with an error line naming the path, on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& data);

    // The steps the routines run (public for the tests that drive one step alone).
    engine::Routine CheckNetwork();
    engine::Routine DownloadFile(std::string file);
    // The single-file steps of the bootstrap: each runs DownloadFile for its file.
    engine::Routine DownloadPackageFile();
    engine::Routine DownloadPackageConfigFile();
    engine::Routine DownloadGroupListFile();
    engine::Routine DownloadProductConfig(std::string chargeUrl);
    engine::Routine DownloadGroupFiles(std::string group);
    engine::Routine StartPatch(std::string group, bool isDownLoadClientVersionFile);
    engine::Routine ForceUpdate(std::string url);
    void SetPatchUrl(const std::string& group);
    bool ShowCloseServerNoticeIfAny();

private:
    LaunchManager() = default;
    // The base a relative address joins: the head of the shared downloader's queue, or the whole
    // file-server text before any Connect.
    std::string HeadBase() const;
    // The group files loaded in order; stops at the first that does not load.
    void LoadGroupFiles(const std::string& group);
    std::string GroupFilePath(const std::string& group, const char* file) const;

    std::string m_LaunchFileDir;
    std::optional<GroupConfig::Group> m_CurGroup;
    std::shared_ptr<IBundleDownloader> m_Downloader;
    bool m_IsShowCloseServerNotice = false;
    bool m_IsRecheckOk = false;
};
