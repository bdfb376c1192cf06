#pragma once
// Hosts the game modules on a fixed 1/60 s logic step in two clocks (unscaled and scaled), brings
// the script side up once the resources are ready, watches pause and resume, and offers the
// scripts module lookup, logic frames, the time scale and the reset routine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Base.h"
#include "core/GameModule.h"
#include "engine/core/Routine.h"

namespace AppFramework {

class GameManager : public Manager {
public:
    static inline bool initialize = false;
    static inline float LoicFrameTime = 0.05f;
    static inline float ExecuteFrameTime = 1.0f / 60.0f;
    static inline bool isPaused = false;
    static inline float timeScale = 1.0f;
    static inline bool IsPrivacyOk = false;

    // Absence after which a resume returns to the update check.
    static constexpr double kLongAbsenceSeconds = 600.0;

    GameManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void Init();
    // Throws std::out_of_range for a name that is not registered.
    GameModule* GetGameModule(const std::string& name) const;
    int GetLogicFrame() const;
    int GetBattleLogicFrame() const;
    void SetTimeScale(float scale);
    float GetTimeScale() const { return timeScale; }
    void CheckIAPConn(std::function<void()> callback);
    void CheckFunctionState(const std::string& name, std::function<void(bool)> callback);
    // The reset routine; the caller runs it.
    engine::Routine Reset();

    void AddGameModule(const std::string& name, std::shared_ptr<GameModule> module);
    void OnResourceInited();

    std::uint64_t unscaledFrame() const { return unscaledFrame_; }
    std::uint64_t scaledFrame() const { return scaledFrame_; }
    float unscaledAccumulator() const { return unscaledAccumulator_; }
    float scaledAccumulator() const { return scaledAccumulator_; }

    // The error that stopped the script bring-up in the last ready routine, empty when none.
    static const std::string& StartupError();
    // Statics back to their first values (tests).
    static void ResetStatics();

private:
    void RegisterModules();
    void OnResourceLoaded();
    engine::Routine ResourceReadyRoutine();
    // OnResourceInited with its error recorded and logged instead of thrown into the frame.
    void BringUpScripts();
    template <class F>
    void ForEachModule(F&& fn);
    IScriptTimerModule* Timer(const std::string& name) const;

    std::vector<std::pair<std::string, std::shared_ptr<GameModule>>> modules_;
    double pauseTime_ = 0.0;  // monotonic seconds
    std::uint64_t unscaledFrame_ = 0;
    float unscaledAccumulator_ = 0.0f;
    std::uint64_t scaledFrame_ = 0;
    float scaledAccumulator_ = 0.0f;
};

}  // namespace AppFramework
