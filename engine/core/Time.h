#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame time as scripts read it. Inside a fixed step deltaTime and time read the fixed values.
class Time {
public:
    // Frame dt × timeScale, capped by maximumDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    // Monotonic seconds from the injectable clock (base::Clock), or from a source set here.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // The settable values stay in these ranges (a script's extreme value is clamped, NaN ignored),
    // so one frame's game time and fixed steps stay bounded.
    static constexpr float kMaxTimeScale = 100.0f;
    static constexpr float kMinFixedDeltaTime = 0.0001f;
    static constexpr float kMaxDeltaTimeCap = 10.0f;

    static float timeScale();
    // Clamped to [0, kMaxTimeScale]; 0 stops time (real-time waits go on).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    // Clamped to [kMinFixedDeltaTime, kMaxDeltaTimeCap]; raises maximumDeltaTime to it if below.
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static float fixedUnscaledTime();
    static float maximumDeltaTime();
    // Clamped to [fixedDeltaTime, kMaxDeltaTimeCap].
    static void SetMaximumDeltaTime(float dt);
    static int frameCount();
    static bool inFixedTimeStep();
    static float smoothDeltaTime();

    // Back to the start-up values (time 0, scale 1, default steps); frameCount keeps counting.
    static void Reset();

    // Replaces the real-time source; null restores the clock-based one.
    static void SetRealtimeSource(std::function<double()> source);

private:
    friend class Runtime;
    friend class RoutineScheduler;
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0.0;
        double fixedUnscaledTime = 0.0;
        float maximumDeltaTime = 1.0f / 3.0f;
        float smoothDeltaTime = 0.0f;
        double fixedAccumulator = 0.0;
        int frameCount = 0;
        bool inFixedTimeStep = false;
    };
    static State& state();
};

}  // namespace engine
