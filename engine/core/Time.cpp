/*
 * Serves game time from one shared State and real time from a separate RealtimeSource. The getters
 * for time and deltaTime choose between frame and fixed values by the inFixedTimeStep flag, and
 * the setters clamp what they store. The real-time source takes a lock; State is read and written
 * without one.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "base/Clock.h"

namespace engine {

namespace {

// realtimeSinceStartup from base::Clock. When a test swaps the clock, the value carries on from
// where it was instead of jumping, so it never runs backwards.
struct RealtimeSource {
    std::mutex mutex;
    std::function<double()> custom;
    const base::Clock* clock = nullptr;
    double origin = 0.0;
    double offset = 0.0;
    double last = 0.0;

    double Now() {
        std::lock_guard lock(mutex);
        // The custom source runs with the mutex held, so it must not ask for real time itself.
        // Storing its value in last lets the clock carry on from there.
        if (custom) return last = custom();
        const base::Clock& c = base::Clock::Current();
        if (&c != clock) {
            clock = &c;
            origin = c.MonotonicSeconds();
            // If last is 12.5 and the new clock reads 300, this call gives about 12.5, and a later
            // reading of 301 gives 13.5.
            offset = last;
        }
        last = offset + (c.MonotonicSeconds() - origin);
        return last;
    }
};

RealtimeSource& Realtime() {
    static RealtimeSource* source = new RealtimeSource();
    return *source;
}

}  // namespace

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() { return state().inFixedTimeStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return state().inFixedTimeStep ? state().fixedTime : state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Realtime().Now()); }
double Time::realtimeSinceStartupAsDouble() { return Realtime().Now(); }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) {
    // NaN is dropped up front, as clamp would pass it through.
    if (!std::isnan(scale)) state().timeScale = std::clamp(scale, 0.0f, kMaxTimeScale);
}
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    if (std::isnan(dt)) return;
    State& s = state();
    s.fixedDeltaTime = std::clamp(dt, kMinFixedDeltaTime, kMaxDeltaTimeCap);
    // Keeps the maximum at or above one fixed step: a step of 0.5 lifts the default maximum of 1/3
    // to 0.5.
    s.maximumDeltaTime = std::max(s.maximumDeltaTime, s.fixedDeltaTime);
}
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedUnscaledTime() { return static_cast<float>(state().fixedUnscaledTime); }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float dt) {
    if (!std::isnan(dt)) state().maximumDeltaTime = std::clamp(dt, state().fixedDeltaTime, kMaxDeltaTimeCap);
}
int Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedTimeStep; }
float Time::smoothDeltaTime() { return state().smoothDeltaTime; }

void Time::Reset() {
    const int frames = state().frameCount;
    // Clears deltas, totals and settings in one assignment, the pending fixed accumulator
    // included.
    state() = State{};
    state().frameCount = frames;
}

void Time::SetRealtimeSource(std::function<double()> source) {
    RealtimeSource& r = Realtime();
    std::lock_guard lock(r.mutex);
    r.custom = std::move(source);
    r.clock = nullptr;  // rebase on the clock when the custom source goes
}

}  // namespace engine
