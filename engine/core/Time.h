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
    static float timeScale();
    // Negative values are clamped to 0 (time stops; real-time waits go on).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static float fixedUnscaledTime();
    static float maximumDeltaTime();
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
