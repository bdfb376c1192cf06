/*
 * Checks AudioManager through its public calls, with a small table held in a string and a clip
 * loader that makes clips on the spot. The fixture hands its table straight to LoadConfig, while
 * the last test leaves it out and lets the table arrive through a configuration source. Fades and
 * start-up are driven by stepping the engine runtime by hand, so the timing does not depend on a
 * real clock. Some state is global (listener mode, time scale, configuration source), so tests set
 * it themselves.
 */
#include "fx/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/core/Transform.h"

namespace {

// The table is stored by column: the second value of each list makes the row 201, "click", volume
// 1, no loop. The volumes mix whole numbers and fractions to take both reads in Cell, and 300 has
// a null path.
constexpr const char* kTable = R"({"id":[6,201,235,300],"path":["bgm_town","click","door",null],
    "volume":[0.5,1,0.8,1],"loop":[false,false,false,false]})";

class AudioManagerTest : public engine::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("AudioMgr")->AddComponent<AudioManager>();
        // This loader holds whether Awake runs before or after, since Awake fills in a loader only
        // when none is set. It notes each path it makes a clip for, so tests can tell whether
        // loading was reached.
        manager->clipLoader = [this](const std::string& path) -> std::shared_ptr<engine::AudioClip> {
            if (path == "missing") return nullptr;
            loaded.push_back(path);
            return engine::AudioClip::Create(path, 44100 * 3, 1, 44100);
        };
        ASSERT_TRUE(manager->LoadConfig(kTable));
    }
    AudioManager* manager = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(AudioManagerTest, PlaysConfiguredSoundsWithTheirVolume) {
    manager->SetSEVolume(0.5f);
    engine::AudioSource* se = manager->Play(SoundType::SE, 235);
    ASSERT_NE(se, nullptr);
    EXPECT_TRUE(se->isPlaying());
    EXPECT_EQ(se->clip()->name(), "door");
    // The entry's 0.8 times the effect volume 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(se->volume(), 0.8f * 0.5f);
    EXPECT_FALSE(se->loop());

    engine::AudioSource* bgm = manager->Play(SoundType::BGM, 6);
    ASSERT_NE(bgm, nullptr);
    // The row says loop is false; music loops regardless.
    EXPECT_TRUE(bgm->loop());
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f);
    manager->SetBgmVolume(0.4f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f * 0.4f) << "the new volume reaches the music already playing";
    // A change of the music volume leaves effects at 0.4.
    EXPECT_FLOAT_EQ(se->volume(), 0.8f * 0.5f);
    EXPECT_EQ(manager->Play(SoundType::BGM, 6), bgm) << "one music source, restarted";

    manager->StopBGM();
    EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(AudioManagerTest, UnplayableIdsGiveNone) {
    struct Case {
        const char* why;
        int id;
    };
    // This entry has a path, but the loader returns null for it, so the lookup succeeds and the
    // clip step fails.
    AudioEntry missing{7, "missing", 1.0f, false};
    manager->SetEntry(missing);
    for (const Case& c : {Case{"unknown id", 999}, Case{"row without a path", 300}, Case{"clip not found", 7}}) {
        EXPECT_EQ(manager->Play(SoundType::SE, c.id), nullptr) << c.why;
    }
    EXPECT_FALSE(manager->LoadConfig("not json"));
    EXPECT_NE(manager->FindEntry(235), nullptr) << "a failed load keeps the table it had";
}

TEST_F(AudioManagerTest, EffectsPlayBesideEachOtherAndReuseFinishedSources) {
    engine::AudioSource* a = manager->Play(SoundType::SE, 201);
    engine::AudioSource* b = manager->Play(SoundType::Skill, 201);
    ASSERT_TRUE(a && b);
    // The first source is still playing, so the second sound needs another one, even though the
    // clip is the same.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isPlaying());
    manager->Stop(a);
    EXPECT_FALSE(a->isPlaying());
    // Once stopped, the source is idle and unplaced, so FreeSource hands it out again.
    EXPECT_EQ(manager->Play(SoundType::SE, 201), a);

    engine::AudioSource* placed = manager->Play(SoundType::SE, 235, {10, 0, 5}, 30.0f);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, a);
    EXPECT_EQ(placed->transform()->position().x, 10.0f);
    EXPECT_EQ(placed->maxDistance(), 30.0f);
    EXPECT_EQ(placed->spatialBlend(), 1.0f);

    manager->Clear();
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioManagerTest, ListenerMovesOnlyInItsMode) {
    manager->Init();
    engine::GameObject* listener = manager->listenerObject();
    ASSERT_NE(listener, nullptr);
    // The mode is static and shared by all tests, so it is set here instead of relying on its
    // default.
    AudioManager::CameraModuleMode = true;
    AudioManager::SetAudioListenerPos(1, 2, 3);
    // The refused call leaves the listener at the origin, where Init put it.
    EXPECT_EQ(listener->transform()->position().x, 0.0f);
    AudioManager::SetAudioListenerPosCameraModule(4, 5, 6);
    EXPECT_EQ(listener->transform()->position().x, 4.0f);
    AudioManager::CameraModuleMode = false;
    AudioManager::SetAudioListenerPosCameraModule(7, 8, 9);
    EXPECT_EQ(listener->transform()->position().x, 4.0f);
    AudioManager::SetAudioListenerPos(1, 2, 3);
    EXPECT_EQ(listener->transform()->position().x, 1.0f);
}

}  // namespace

#include "core/Facade.h"
#include "fx/AudioServices.h"

namespace {

TEST_F(AudioManagerTest, CoreClicksPlayThroughTheRegisteredManager) {
    FxAudioSystem audio;
    audio.PlaySE(201);  // no "AudioMgr" yet: nothing happens
    EXPECT_TRUE(loaded.empty());
    AppFacade::Instance().AddManager("AudioMgr", manager);
    EXPECT_EQ(FindAudioManager(), manager);
    audio.PlaySE(201);
    // Exactly one load shows that the call made before registration did not reach the manager.
    EXPECT_EQ(loaded, std::vector<std::string>{"click"});

    engine::GameObject* button = engine::GameObject::Create("Button");
    EXPECT_FALSE(audio.ClickSoundId(button).has_value());
    // No row has id 33: ClickSoundId reports the component's number without looking in the table.
    button->AddComponent<SoundID>()->soundID = 33;
    EXPECT_EQ(audio.ClickSoundId(button), 33);
}

}  // namespace

#include "core/testing/CoreStandIns.h"
#include "data/ConfigSource.h"
#include "engine/core/LogCapture.h"

namespace {

TEST_F(AudioManagerTest, KindsWithoutANamePlayNothingAndLog) {
    engine::LogCapture log;
    for (int kind : {3, -1, 1000}) {
        EXPECT_EQ(manager->Play(static_cast<SoundType>(kind), 201), nullptr) << kind;
        // Both overloads end in PlayFrom, so the check there has to catch the placed form as well.
        EXPECT_EQ(manager->Play(static_cast<SoundType>(kind), 201, {1, 0, 0}, 10.0f), nullptr) << kind;
    }
    EXPECT_TRUE(loaded.empty()) << "no clip was even loaded";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AudioMgr]unknown sound type 3 for sound 201"));
}

TEST_F(AudioManagerTest, TheMusicFadesOverUnscaledTimeAndNewMusicStartsFull) {
    engine::AudioSource* bgm = manager->Play(SoundType::BGM, 6);
    engine::Time::SetTimeScale(0.0f);  // a paused game still fades its music
    manager->FadeBGMTo(0.0f, 1.0f);
    // Thirty steps of 1/60 make half a second, so the factor is near 0.5 and the volume near 0.25.
    // The tolerance of 0.02 covers more than one step, which changes the volume by about 0.008.
    for (int i = 0; i < 30; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_NEAR(bgm->volume(), 0.5f * 0.5f, 0.02f);
    // Seventy steps in all pass the one-second mark, and the clamp in Update makes the end exactly
    // 0.
    for (int i = 0; i < 40; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f);
    EXPECT_FLOAT_EQ(manager->BgmFade(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    manager->FadeBGMTo(0.6f, 0.0f);  // at once
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f * 0.6f);
    manager->SetBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f * 0.5f * 0.6f) << "the fade is a factor on the music's volume";
    manager->Play(SoundType::BGM, 6);
    // The new start puts the fade back to 1 but keeps the music volume of 0.5, so 0.15 becomes
    // 0.25.
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f * 0.5f);
}

TEST(AudioManagerConfig, TheTableComesThroughTheConfigurationSourceWhenItIsThere) {
    // A source that has no table yet (the bundles are not up when the manager starts), then has.
    struct Source : FolderConfigSource {
        Source() : FolderConfigSource("") {}
        ConfigBytes LoadConfigBytes(std::string_view path) override {
            // The counter shows how often the manager asks, which is what the "read once" checks
            // compare.
            ++asked;
            lastPath = path;
            if (!ready) return std::nullopt;
            const std::string text = kTable;
            return std::vector<uint8_t>(text.begin(), text.end());
        }
        bool ready = false;
        int asked = 0;
        std::string lastPath;
    };
    auto source = std::make_shared<Source>();
    ConfigSource::Set(source);
    engine::LogCapture log;
    auto* manager = engine::GameObject::Create("AudioMgr")->AddComponent<AudioManager>();
    manager->clipLoader = [](const std::string& path) { return engine::AudioClip::Create(path, 100, 1, 44100); };
    // A step of zero time is enough to run Start, which makes the first request.
    engine::Runtime::Instance().Step(0.0f);  // Start
    EXPECT_EQ(source->lastPath, "client/AudioConfig");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "not yet is no fault";
    // This request fails as well, but the resource system is not up, so the manager may ask again.
    EXPECT_EQ(manager->Play(SoundType::SE, 201), nullptr);
    source->ready = true;
    engine::AudioSource* click = manager->Play(SoundType::SE, 201);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->clip()->name(), "click");
    const int asked = source->asked;
    manager->Play(SoundType::SE, 235);
    EXPECT_EQ(source->asked, asked) << "read once";

    // With the resource system up, a missing table is asked for no more.
    auto* late = engine::GameObject::Create("AudioMgr")->AddComponent<AudioManager>();
    source->ready = false;
    dynamic_cast<AppFramework::StandInResources&>(*AppFramework::CoreServices::Get().resources).loaded = true;
    EXPECT_FALSE(late->EnsureConfig());
    // The count is taken after the final failure; the two plays that follow must not raise it.
    const int before = source->asked;
    late->Play(SoundType::SE, 201);
    late->Play(SoundType::SE, 201);
    EXPECT_EQ(source->asked, before);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[AudioMgr]no audio table: client/AudioConfig"));
    // The source is global, so it is removed to keep it from reaching later tests.
    ConfigSource::Set(nullptr);
}

}  // namespace
