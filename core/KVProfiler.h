#pragma once
// A frame-rate meter for development builds, with the process's memory figures.
#include <functional>

#include "engine/core/Behaviour.h"

class KVProfiler : public engine::Behaviour {
public:
    float RefreshInterval = 1.0f;
    std::function<void()> RefreshAction;
    float FPS() const { return fps_; }

    // Memory figures in MiB; this engine keeps no allocation counters, so they read the process's
    // resident and virtual sizes.
    static float TotalUsedMemory();
    static float TotalAllocMemory();
    static float HeapUsedMemory();
    static float HeapAllocMemory();

    void Update() override;
    // Frame step with an explicit unscaled duration (the frame calls it with the engine's).
    void Tick(float dt);
    void OnEnable() override;
    void OnDisable() override;
    static bool recording() { return recording_; }

private:
    int frames_ = 0;
    float accumulated_ = 0.0f;
    float fps_ = 0.0f;
    static inline bool recording_ = false;
};
