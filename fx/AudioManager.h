#pragma once
// The audio manager: plays configured sounds by id as music, effects or skill sounds, holds the
// volume of each kind and places the audio listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base.h"
#include "core/CoreServices.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

using AppFramework::SoundType;

// The sound a click on its object plays.
class SoundID : public engine::Component {
public:
    int soundID = 0;
};

// One row of the audio table: the clip to play and its own volume (0..1).
struct AudioEntry {
    int id = 0;
    std::string path;
    float volume = 1.0f;
    bool loop = false;
};

class AudioManager : public Manager {
public:
    // True: the listener follows the camera module; false: it follows the own player.
    static bool CameraModuleMode;

    static constexpr const char* kConfigPath = "client/AudioConfig";

    void Awake() override;
    // Loads the audio table through the configuration source (see EnsureConfig).
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Reads kConfigPath through the installed configuration source unless a table was read
    // already. The source may not be ready when the manager starts (the bundles come up later),
    // so a Play before that tries again, until the resource system is up. False while there is
    // no table.
    bool EnsureConfig();

    // Creates the listener object under the manager (once).
    void Init();

    // Reads the audio table (columns "id", "path", "volume", "loop"); rows without a path are
    // not playable. Returns false, keeping the entries it had, when the text is no such table.
    bool LoadConfig(std::string_view json);
    void SetEntry(const AudioEntry& entry) { entries_[entry.id] = entry; }
    const AudioEntry* FindEntry(int id) const;
    // Turns an entry's path into a clip; by default the engine's resource folder.
    std::function<std::shared_ptr<engine::AudioClip>(const std::string& path)> clipLoader;

    // The source playing the sound, or none when the id has no playable entry. Music replaces the
    // music playing and loops; effects and skill sounds play beside each other. A type that is no
    // SoundType value plays nothing and logs.
    engine::AudioSource* Play(SoundType type, int id);
    // As Play, from a source at the world position heard up to maxDistance.
    engine::AudioSource* Play(SoundType type, int id, const engine::Vector3& position, float maxDistance);
    void Stop(engine::AudioSource* source);
    void StopBGM();
    // Moves the music's volume to `volume` (0..1, a factor on top of entry and BgmVolume) over
    // `seconds` of unscaled time; at once when seconds is not above 0. New music starts at 1.
    void FadeBGMTo(float volume, float seconds);
    float BgmFade() const { return bgmFade_; }
    // Stops every sound and forgets the sources.
    void Clear();

    float BgmVolume() const { return bgmVolume_; }
    float SEVolume() const { return seVolume_; }
    float SkillVolume = 1.0f;
    // 0..1; applies to what plays now as well.
    void SetBgmVolume(float volume);
    void SetSEVolume(float volume);

    engine::GameObject* listenerObject() const;
    // Move the listener of the current manager, each only in its own mode.
    static void SetAudioListenerPos(float x, float y, float z);
    static void SetAudioListenerPosCameraModule(float x, float y, float z);
    static AudioManager* Current();

private:
    struct Playing {
        engine::Ref<engine::AudioSource> source;
        SoundType type;
        float entryVolume;
    };

    engine::AudioSource* PlayFrom(SoundType type, int id, const engine::Vector3* position, float maxDistance);
    engine::AudioSource* Start(SoundType type, const AudioEntry& entry, const std::shared_ptr<engine::AudioClip>& clip,
                               const engine::Vector3* position, float maxDistance);
    engine::AudioSource* FreeSource(bool placed);
    float KindVolume(SoundType type) const;
    void ApplyVolumes();

    std::map<int, AudioEntry> entries_;
    std::vector<Playing> playing_;
    std::vector<engine::Ref<engine::AudioSource>> sources_;
    engine::Ref<engine::AudioSource> bgm_;
    engine::Ref<engine::GameObject> listener_;
    float bgmVolume_ = 1.0f;
    float seVolume_ = 1.0f;
    bool configLoaded_ = false;
    // The music's fade: current factor, where it goes, and how fast (per second; 0: not fading).
    float bgmFade_ = 1.0f;
    float bgmFadeTarget_ = 1.0f;
    float bgmFadeRate_ = 0.0f;
};
