/*
 * Drives sources through simulated frames and checks position, state and logged messages. The
 * fixture provides one source holding a one-second clip, and Frames advances the runtime in 0.25 s
 * steps, so most expected times are simple multiples of a quarter second times the pitch. The
 * tests go through the real frame hook rather than calling Advance themselves.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        clip = AudioClip::Create("door", 44100, 2, 44100);  // 1 s
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // The clip is assigned after the component is added, so playOnAwake finds none and the
        // source begins each test stopped.
        source->SetClip(clip.get());
    }
    void TearDown() override {
        // Listener settings are process-wide and would otherwise carry over into the next test.
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
        EngineTest::TearDown();
    }
    void Frames(int n, float dt = 0.25f) { Runtime::Instance().RunFrames(n, dt); }

    std::shared_ptr<AudioClip> clip;
    GameObject* go;
    AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysToTheEndOrLoops) {
    struct Case {
        bool loop;
        float pitch;
        int frames;
        bool playing;
        float time;
    };
    // Position is frames × 0.25 × pitch before any wrap or stop. Five looping frames reach 1.25
    // and wrap to 0.25; three at pitch 0.5 reach 0.375; one at pitch -1 goes from 1.0 to 0.75.
    const Case cases[] = {
        {false, 1.0f, 3, true, 0.75f},
        {false, 1.0f, 4, false, 0.0f},  // stopped and rewound at the end
        {true, 1.0f, 5, true, 0.25f},
        {false, 2.0f, 2, false, 0.0f},  // pitch scales the rate
        {true, 0.5f, 3, true, 0.375f},
        {false, -1.0f, 1, true, 0.75f},  // backwards from the end
        {false, -1.0f, 4, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Puts the source back at 0 whatever the previous case left. With a negative pitch, Play
        // then moves that 0 to the end of the clip.
        source->Stop();
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        Frames(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source->time(), c.time);
    }
    source->SetPitch(1.0f);
    source->Play();
    Frames(1);
    // 0.25 s × 44100 frames per second.
    EXPECT_EQ(source->timeSamples(), 11025);
}

TEST_F(AudioSourceTest, RunsInRealTimeAndHoldsWhilePaused) {
    // With scaled time frozen, any movement has to come from the unscaled frame time.
    Time::SetTimeScale(0.0f);
    source->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // These two frames would add 0.5 s if the pause failed to hold the position.
    Frames(2);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    // The listener's pause holds every source that does not ignore it.
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(clip.get());
    music->SetIgnoreListenerPause(true);
    music->Play();
    AudioListener::SetPause(true);
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // The same frame that left the other source at 0.25 moves this one from 0 to 0.25.
    EXPECT_FLOAT_EQ(music->time(), 0.25f);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndTimeIsClamped) {
    source->SetTime(0.5f);
    source->Play();  // not playing yet: starts where it was put
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    source->Play();  // playing: from the start
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Beyond the one-second clip, so it is clamped to 1.0.
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
    // 22050 / 44100 is 0.5 s.
    source->SetTimeSamples(22050);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DelayedPlayStartsWithinTheFrameTheDelayEnds) {
    source->PlayDelayed(0.4f);
    // Waiting out the delay already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // By now 0.5 s have passed, 0.1 s more than the delay, and that excess is the position.
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.1f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
    auto click = AudioClip::Create("click", 11025, 1, 22050);  // 0.5 s
    source->PlayOneShot(click.get(), 0.5f);
    source->PlayOneShot(click.get());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 2);
    // Both one-shots are now at 0.25 of 0.5 s.
    Frames(1);
    source->PlayOneShot(click.get());
    // The first two reach 0.5 s and are removed, while the third, added a frame later, is at 0.25
    // s and remains.
    Frames(1);
    EXPECT_EQ(source->oneShotCount(), 1);
    Frames(1);
    // The source's own clip was never started, so nothing is left to count as playing once the
    // last one-shot ends.
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(click.get());
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);

    LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabledSources) {
    auto* other = GameObject::Create("Bell");
    // Inactive before the component is added, so the later activation is what first enables the
    // source, by then with its clip set.
    other->SetActive(false);
    auto* bell = other->AddComponent<AudioSource>();
    bell->SetClip(clip.get());
    {
        LogCapture log;
        bell->Play();
        EXPECT_FALSE(bell->isPlaying());
        EXPECT_TRUE(log.Contains(LogType::Warning, "Can not play a disabled audio source"));
    }
    other->SetActive(true);  // playOnAwake
    EXPECT_TRUE(bell->isPlaying());
    other->SetActive(false);  // disabling stops
    EXPECT_FALSE(bell->isPlaying());
    EXPECT_FLOAT_EQ(bell->time(), 0.0f);

    // An unloaded clip loads when played.
    clip->SetPreloadAudioData(false);
    // Turning preload off drops a clip that was already loaded.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    source->Play();
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
}

TEST_F(AudioSourceTest, VolumeSettingsAndListener) {
    // Each of these three values lies outside its range and is pulled to the nearest limit.
    source->SetVolume(1.5f);
    source->SetPitch(-9.0f);
    source->SetPriority(300);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    EXPECT_EQ(source->priority(), 256);
    source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    // 0.5 of the source × 0.5 of the listener; ignoring the listener below leaves the source's own
    // 0.5.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.25f);
    source->SetIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.5f);
    source->SetMute(true);
    // Mute wins over both volumes.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, InstantiateCopiesTheSource) {
    go->SetActive(false);
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->SetVolume(0.3f);
    auto* copy = Object::Instantiate(go)->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // The copy refers to the same clip object, not to a duplicate of it.
    EXPECT_EQ(copy->clip(), clip.get());
    EXPECT_TRUE(copy->loop());
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
}

}  // namespace
}  // namespace engine
