/*
 * Runs particle playback as a clock and a list of ages, one float per live particle. Awake adds
 * the system to the render loop; Advance scales frame time and passes it to Step, which ages and
 * expires particles, moves the clock and has EmitFor turn the elapsed span into whole particles.
 * Simulate drives Step directly. elapsed_ counts from Play with the start delay included, and
 * time_ is the playback position derived from it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderLoop.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
    // Covers a system that is freed while still registered; the flag keeps it from being removed
    // twice after OnDestroy.
    if (registered_) RenderLoop::Remove(this);
}

void ParticleSystem::Awake() {
    if (!registered_) {
        RenderLoop::Add(this);
        registered_ = true;
    }
}

void ParticleSystem::OnDestroy() {
    if (registered_) {
        RenderLoop::Remove(this);
        registered_ = false;
    }
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& fn) {
    if (!withChildren || gameObject() == nullptr) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // Only a stopped system rewinds; a paused one keeps its clock and carry. Ages are left
        // alone, so particles from an earlier run live out their time.
        if (ps.state_ == State::Stopped) {
            ps.elapsed_ = 0.0;
            ps.time_ = 0.0f;
            ps.emitCarry_ = 0.0f;
        }
        ps.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
        // Without clearing, the remaining particles keep ageing, since Advance skips paused
        // systems but not stopped ones.
        ps.state_ = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps.ages_.clear();
            ps.time_ = 0.0f;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.state_ = State::Paused; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.ages_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEachSystem(withChildren, [&](ParticleSystem& ps) {
        if (restart) {
            ps.ages_.clear();
            ps.state_ = State::Stopped;
        }
        // Plays this system alone because the enclosing loop already visits the children. After a
        // restart the state is Stopped, so this also rewinds the clock.
        if (ps.state_ != State::Playing) ps.Play(false);
        float left = std::max(t, 0.0f);
        const float step = fixedTimeStep ? 0.02f : left;
        while (left > 0.0f && ps.state_ == State::Playing) {
            // The last step is shortened to fit: 0.05 s runs as 0.02, 0.02 and about 0.01.
            const float dt = std::min(step, left);
            ps.Step(dt);
            left -= dt;
        }
        // A non-looping system that reached its end during the run stays stopped.
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    // With maxParticles at 1000 and 995 alive, Emit(10) adds 5. A limit lowered below the current
    // count gives no room rather than a negative one, and a negative count adds nothing.
    const int room = std::max(main_.maxParticles - particleCount(), 0);
    ages_.insert(ages_.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
}

bool ParticleSystem::isEmitting() const {
    if (state_ != State::Playing) return false;
    return main_.loop || elapsed_ - main_.startDelay < main_.duration;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (state_ != State::Stopped || !ages_.empty()) return true;
    if (!withChildren || gameObject() == nullptr) return false;
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        // Asks each other system about itself alone, as the list already holds the whole
        // hierarchy.
        if (ps != this && ps->IsAlive(false)) return true;
    }
    return false;
}

void ParticleSystem::SetTime(float t) {
    time_ = std::clamp(t, 0.0f, main_.duration);
    // Both clocks move together; otherwise the next Step would derive time_ from the old elapsed_.
    elapsed_ = static_cast<double>(main_.startDelay) + time_;
}

float ParticleSystem::FrameDeltaTime() const { return main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(); }

void ParticleSystem::Advance(float dt) {
    if (state_ == State::Paused || !isActiveAndEnabled()) return;
    Step(dt * main_.simulationSpeed);
}

void ParticleSystem::EmitFor(float seconds) {
    if (!emission_.enabled || seconds <= 0.0f) return;
    // Fractions carry over between steps: at 10 per second and 0.016 s a step adds 0.16, so the
    // seventh step emits one particle and keeps about 0.12.
    emitCarry_ += emission_.rateOverTime * seconds;
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    Emit(static_cast<int>(whole));
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Ageing comes before emission, so particles born in this step start at age 0.
    for (float& age : ages_) age += dt;
    std::erase_if(ages_, [&](float age) { return age >= main_.startLifetime; });
    if (state_ != State::Playing) return;

    // Clamping this to 0 below leaves the delay out of emission: with a 0.2 s delay, a step from
    // 0.1 to 0.3 emits for 0.1 s.
    const double before = elapsed_ - main_.startDelay;
    elapsed_ += dt;
    const double active = elapsed_ - main_.startDelay;
    if (active < 0.0) return;  // still in the start delay
    // The floor keeps fmod from dividing by zero when duration is 0.
    const double duration = std::max(main_.duration, 0.0001f);
    if (main_.loop) {
        time_ = static_cast<float>(std::fmod(active, duration));
        EmitFor(static_cast<float>(active - std::max(before, 0.0)));
        return;
    }
    // Emission is cut at the end: with a duration of 1, a step from 0.9 to 1.1 emits for 0.1 s.
    // Later steps give a negative span, which EmitFor ignores.
    const double emitEnd = std::min(active, duration);
    EmitFor(static_cast<float>(emitEnd - std::max(before, 0.0)));
    time_ = static_cast<float>(emitEnd);
    if (active >= duration + main_.startLifetime) state_ = State::Stopped;
}

}  // namespace engine
