#pragma once
// The bundle system's start-up manager of the resource hot update: it brings the bundle module up
// through the update module's file-list check, difference and patch download (at most ten at a
// time), promotes the staged files, runs the preloads and reports the bundle system ready. It also
// holds the download progress the update screen shows, and the short-name helpers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}
class LoadedAB;
class ResourceUpdateModule;

// One queued patch download.
struct BundleDownloadEntry {
    std::string ABName;
    bool IsLuaFile = false;
    float StartTime = 0.0f;
};

class BundleLoadManager : public engine::Behaviour {
public:
    // ---- the singleton and its start-up routine
    // The singleton "_BundleLoadManager" (made on the first call, on `host` when given, kept across
    // scene loads). The facade's "BundleManager" is a second component of the class: both sample
    // the shared download list, only this one runs the routines.
    static BundleLoadManager* GetInst(engine::GameObject* host = nullptr);
    // Starts a new start-up routine and returns at once; `InitOK` runs when the bundle system is up
    // (never after a clear-cache reset).
    void ABLoadMgrInit(std::function<void()> InitOK);
    // A clear-cache reset: the singleton's routines (the start-up, its patch download and
    // preloads) end at once; the reset's reconnect starts the start-up anew.
    static void StopStartUp();
    static bool IsBundleInitOk() { return s_IsBundleInitOk; }
    // A start-up runs and has not yet passed its preloads: a bundle dropped as damaged now is
    // fetched again by it (one more difference, download and preload), with no box.
    static bool IsStartingUp() { return s_StartingUp; }
    // The names of the current download; none before the first and after a reset.
    static const std::optional<std::vector<std::string>>& PatchABPaths() { return s_PatchABPaths; }
    // The download fraction the update screen's bar follows.
    static float LoadedProcess() { return s_LoadedProcess; }
    static bool CheckIsDownloadPatchABFile(const std::string& name);
    void ResetDownload();
    void SetABNameAndDownLoadTime(const std::string& name, float seconds) { m_ABSaveTimes[name] = seconds; }
    // The finished share of the patch bundles, -1 without any.
    static void UpdateLoadedProcess();

    // ---- the patch download
    engine::Routine DownloadPatchBundlesRoutine();
    // True exactly once per patch bundle: when its download task has just gone.
    static bool CheckNeedDownLoadPatchAB(const std::string& name);
    // Each frame: finished bundles get their verification record; once a second the bar, the size
    // text and the speed text.
    void UpdateDownloadProgress();
    void LateUpdate() override { UpdateDownloadProgress(); }
    void OnPatchABLoaded(const std::shared_ptr<LoadedAB>& record);
    // "{0:0.00} M/s" above 1 MiB/s, "{0:0.00} K/s" above 1 KiB/s, else "{0:0} B/s".
    static std::string SpeedText(float bytesPerSecond);
    static const std::vector<BundleDownloadEntry>& Downloading() { return s_Downloading; }
    static int PatchABCount() { return s_PatchABCount; }
    static int PatchABDoneCount() { return s_PatchABDoneCount; }

    // ---- names and templates
    // The text after the last "/" (all of it without one), with every ".orbit3d" removed.
    static std::string FullABNameToShortABName(const std::string& path);
    // The text between the last "/" and the last "."; all of the text after the last "/" when no
    // "." follows it.
    static std::string FullAssetNameToShortAssetName(const std::string& path);
    // A copy of the template named `name`, under `parent` when given, at its parent's origin with
    // unit scale; none for no template.
    static engine::GameObject* InstantiateObject(engine::GameObject* prefab, const std::string& name,
                                                 engine::Transform* parent);

    // Forgets the class-wide state (a fresh process), for tests.
    static void ResetForTests();

    int m_MaxDownloadNum = 10;
    std::map<std::string, float> m_ABSaveTimes;

private:
    struct PreloadState {
        bool preloadOK = false;
    };
    engine::Routine InitializeRoutine(std::function<void()> InitOK);
    static void InitPatchABPaths();
    static void AddDownloadEntry(const std::string& name);
    bool CanStartDownload() const;

    float m_LastSampleTime = 0.0f;
    std::int64_t m_FinishedBytes = 0;
    std::int64_t m_UnseenFinishedBytes = 0;
    std::int64_t m_ShownBytes = 0;
    std::int64_t m_PartialDelta = 0;
    std::map<std::string, std::int64_t> m_PartialBytes;
    bool m_IsDownloading = false;

    static inline bool s_IsBundleInitOk = false;
    static inline bool s_StartingUp = false;
    static inline std::map<std::string, bool> s_PatchABDone;
    static inline std::int32_t s_PatchABCount = 0;
    static inline std::optional<std::vector<std::string>> s_PatchABPaths;
    static inline std::int32_t s_PatchABDoneCount = 0;
    static inline float s_LoadedProcess = 0.0f;
    static inline std::vector<BundleDownloadEntry> s_Downloading;
};
