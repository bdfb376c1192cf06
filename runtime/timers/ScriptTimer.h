#pragma once
// The two game modules that count script frames (three logic steps each) and call the scripts
// back at registered frame numbers: one on the unscaled logic step, one on the scaled one.
#include <cstdint>
#include <set>

#include "core/GameModule.h"
#include "lua/Delegate.h"

class ScriptTimer : public GameModule, public IScriptTimerModule {
public:
    using TimeCallback = lua::Delegate<void(double, bool)>;

    explicit ScriptTimer(bool scalable) : IsScalable(scalable) {}

    std::uint64_t Register(std::uint64_t point) override {
        TimePoints.insert(point);
        return point;
    }
    void Reset() override { TimePoints.clear(); }
    static void RegisterOnTimeCallback(TimeCallback callback) { OnTimeCallback() = std::move(callback); }
    static TimeCallback& OnTimeCallback();

    using GameModule::OnUpdate;
    // Fires every registered number that has come due by `frame`.
    void OnUpdate(std::uint64_t frame);

    std::set<std::uint64_t> TimePoints;
    const bool IsScalable;

protected:
    // One script frame per INTERVAL ticks, at most one per call.
    bool Advance(std::uint64_t tick, std::uint64_t interval, std::uint64_t& lastTick, std::int32_t& counter);
};

class ScalableScriptTimer : public ScriptTimer {
public:
    static inline std::uint64_t INTERVAL = 3;
    ScalableScriptTimer() : ScriptTimer(true) {}
    void OnScaledFixedUpdate(std::uint64_t tick) override;
    std::int32_t GetBattleLogicFrame() const { return BattleLogicFrame; }
    int GetFrame() const override { return BattleLogicFrame; }

    std::uint64_t LastTick = 0;
    std::int32_t BattleLogicFrame = 0;
};

class NormalScriptTimer : public ScriptTimer {
public:
    static inline std::uint64_t INTERVAL = 3;
    NormalScriptTimer() : ScriptTimer(false) {}
    void OnUnscaledFixedUpdate(std::uint64_t tick) override;
    std::int32_t GetLogicFrame() const { return LogicFrame; }
    int GetFrame() const override { return LogicFrame; }

    std::uint64_t LastTick = 0;
    std::int32_t LogicFrame = 0;
};
