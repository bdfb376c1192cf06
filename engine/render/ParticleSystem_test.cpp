/*
 * Drives particle systems through the engine's frame step and checks their clock, state and
 * particle count. Most expectations follow from the 0.1 s frame and the default rate of 10 per
 * second, which together give about one particle per frame. Frames called earlier in a test count
 * towards later expectations, so adding or removing one shifts the times that follow.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

using ParticleSystemTest = EngineTest;

void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Runtime::Instance().Step(dt);
}

// The system already starts playing inside AddComponent, as playOnAwake is on by default. The
// settings made afterwards still count because each step reads them afresh.
ParticleSystem* MakeSystem(const char* name, bool loop, float duration, float lifetime) {
    auto* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = loop;
    ps->main().duration = duration;
    ps->main().startLifetime = lifetime;
    return ps;
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterDurationPlusLifetime) {
    ParticleSystem* ps = MakeSystem("Burst", false, 1.0f, 0.5f);
    ps->emission().rateOverTime = 10.0f;
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    Frames(5);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(ps->isEmitting());
    // The oldest particle was born at the end of the first frame and is 0.4 s old here, just under
    // its 0.5 s life.
    EXPECT_EQ(ps->particleCount(), 5);  // 0.5 s worth, none older than their lifetime
    // The clock passes the 1 s duration, so emission ends and time stays at 1, but the system
    // plays on until 1.5 s so its last particles can expire.
    Frames(6);                          // 1.1 s
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    Frames(5);  // 1.6 s
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingSystemWrapsAndFollowsItsTimeSource) {
    ParticleSystem* ps = MakeSystem("Loop", true, 1.0f, 5.0f);
    ps->main().startDelay = 0.2f;
    Frames(2);
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);  // still in the delay
    // The position wraps at the 1 s duration: 1.3 s of active time reads as 0.3.
    Frames(13);                        // 1.5 s, 1.3 s past the delay
    EXPECT_NEAR(ps->time(), 0.3f, 1e-4f);
    EXPECT_TRUE(ps->isPlaying());

    // Scaled time stops with the time scale; unscaled time goes on. Speed scales both.
    Time::SetTimeScale(0.0f);
    const float t = ps->time();
    Frames(2);
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->main().useUnscaledTime = true;
    ps->main().simulationSpeed = 2.0f;
    // One frame of 0.1 s at speed 2 moves the clock by 0.2 s, although the time scale is still 0.
    Frames(1);
    EXPECT_NEAR(ps->time(), t + 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayStopPauseAndSimulateReachChildren) {
    ParticleSystem* parent = MakeSystem("Effect", false, 2.0f, 1.0f);
    ParticleSystem* child = MakeSystem("Sparks", false, 2.0f, 1.0f);
    child->transform()->SetParent(parent->transform());
    child->gameObject()->SetActive(false);  // inactive children still take the calls

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play(true);
    EXPECT_TRUE(child->isPlaying());

    // Only the parent moves here: the child is marked as playing, but its object is inactive, so
    // Advance skips it.
    Frames(3);
    parent->Pause(true);
    const float paused = parent->time();
    Frames(3);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_FLOAT_EQ(parent->time(), paused);
    parent->Play(true);  // resumes where it paused
    Frames(1);
    EXPECT_NEAR(parent->time(), paused + 0.1f, 1e-4f);

    // Stop keeps the particles alive until they expire; the clearing form drops them at once.
    parent->Stop(false);
    // Four frames have run, so about four particles remain, all younger than their 1 s life.
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(parent->IsAlive(false));
    parent->Clear(false);
    EXPECT_FALSE(parent->IsAlive(false));

    // Simulate steps each system without the active check in Advance, so the inactive child
    // reaches 1.55 s too. The restart clears what either system had before.
    parent->Simulate(1.55f, true);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_NEAR(parent->time(), 1.55f, 1e-3f);
    EXPECT_NEAR(child->time(), 1.55f, 1e-3f);
    EXPECT_EQ(parent->particleCount(), 10);  // born in the last second, at 10 per second
}

TEST_F(ParticleSystemTest, ActivationReplaysAndDeactivationClears) {
    ParticleSystem* ps = MakeSystem("Hit", true, 1.0f, 1.0f);
    Frames(5);
    EXPECT_GT(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // Deactivation left the system stopped, so playing again rewinds it instead of resuming.
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);

    // The setting is read on each activation, so turning it off now affects the next one.
    ps->main().playOnAwake = false;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isStopped());
    ps->main().maxParticles = 3;
    // Emit does not depend on the play state; a stopped system still takes particles, up to the
    // limit of 3.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
}

}  // namespace
}  // namespace engine
