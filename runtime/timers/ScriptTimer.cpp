/*
 * Advance turns logic ticks into script frames and hands each new frame number to OnUpdate, which
 * reports the due time points, smallest first, through one callback shared by both modules; the
 * flag passed along tells them apart.
 */
#include "runtime/timers/ScriptTimer.h"

#include <string>

#include "engine/core/Debug.h"

ScriptTimer::TimeCallback& ScriptTimer::OnTimeCallback() {
    static TimeCallback callback;
    return callback;
}

void ScriptTimer::OnUpdate(std::uint64_t frame) {
    for (;;) {
        // Looked up afresh each round, since the callback may register or clear points; hence also
        // the erase by value, not by iterator.
        auto it = TimePoints.begin();
        if (it == TimePoints.end() || *it > frame) return;
        const std::uint64_t point = *it;
        const TimeCallback callback = OnTimeCallback();
        if (!callback) {
            engine::Debug::LogWarning("[ScriptTimer] no time callback registered, time point " +
                                      std::to_string(point) + " skipped");
            TimePoints.erase(point);
            continue;
        }
        try {
            callback(static_cast<double>(point), IsScalable);
        } catch (...) {
            // Dropped first, so a failing callback is not offered the same number every frame.
            TimePoints.erase(point);
            throw;
        }
        TimePoints.erase(point);
    }
}

bool ScriptTimer::Advance(std::uint64_t tick, std::uint64_t interval, std::uint64_t& lastTick,
                          std::int32_t& counter) {
    if (tick - lastTick < interval) return false;
    // Steps by the interval, not to tick, so surplus ticks still count: with interval 3, a first
    // call at 7 leaves 4 over.
    lastTick += interval;
    // Raised before OnUpdate, so callbacks that read the counter see the frame being fired.
    counter += 1;
    OnUpdate(static_cast<std::uint64_t>(static_cast<std::int64_t>(counter)));
    return true;
}

void ScalableScriptTimer::OnScaledFixedUpdate(std::uint64_t tick) { Advance(tick, INTERVAL, LastTick, BattleLogicFrame); }

void NormalScriptTimer::OnUnscaledFixedUpdate(std::uint64_t tick) { Advance(tick, INTERVAL, LastTick, LogicFrame); }
