#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// Main settings of a system.
struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second of system time
};

// Play state, playback time and a particle count, advanced by the frame's render pass in scaled
// time (unscaled with useUnscaledTime) times simulationSpeed. Particles are counted, not drawn:
// each lives startLifetime seconds. A looping system plays until stopped; a non-looping one stops
// emitting at `duration` and stops for good at duration + startLifetime. An object that becomes
// active plays again when playOnAwake is set; one that becomes inactive stops and clears.
// The withChildren forms act on every system in the object's hierarchy, inactive ones included.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmissionModule& emission() { return emission_; }
    const ParticleEmissionModule& emission() const { return emission_; }

    // From stopped: starts over at time 0. From paused: resumes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs `t` seconds of simulation at once (in 0.02 s steps with fixedTimeStep), then pauses.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Playing, or particles left (in this system or, withChildren, below it).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Playback position: 0..duration (wrapping while looping).
    float time() const { return time_; }
    void SetTime(float t);

    // One step of `dt` seconds of frame time (the render pass calls this with the frame's dt).
    void Advance(float dt);
    // The frame time this system runs on (scaled or unscaled).
    float FrameDeltaTime() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEachSystem(bool withChildren, F&& fn);
    void Step(float dt);
    void EmitFor(float seconds);

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    std::vector<float> ages_;
    State state_ = State::Stopped;
    double elapsed_ = 0.0;  // since Play, start delay included
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool registered_ = false;
};

}  // namespace engine
