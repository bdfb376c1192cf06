#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// A playing position in a clip, advanced by real (unscaled) frame time × pitch at the start of
// each frame (FrameStart hook): time scale does not slow sound. A source that does not loop stops
// and rewinds at the clip's end; a looping one wraps. AudioListener.pause holds every source that
// does not ignore it. One-shots play beside the clip and end on their own; isPlaying counts them.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;

    AudioClip* clip() const { return clip_.get(); }
    // Changing the clip stops the clip playback (one-shots go on).
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to -3..3
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    int priority() const { return priority_; }
    void SetPriority(int p);  // clamped to 0..256
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);  // clamped to 0..1
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float p);  // clamped to -1..1
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool on) { ignoreListenerVolume_ = on; }

    // Seconds into the clip; setting is clamped to the clip.
    float time() const { return time_; }
    void SetTime(float t);
    int timeSamples() const;
    void SetTimeSamples(int samples);
    // Clip playing (or waiting out its delay) and not paused, or a one-shot sounding.
    bool isPlaying() const;
    // The loudness it would have: 0 when muted, else volume × listener volume (unless ignored).
    float effectiveVolume() const;
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // Restarts when already playing, else starts from `time` (from the end with a negative pitch
    // at time 0). A disabled source logs "Can not play a disabled audio source" and stays silent.
    void Play();
    void PlayDelayed(float delay);
    // Stops the clip and every one-shot and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once at volume × volumeScale, beside whatever else plays.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // Moves playback by dt real seconds; the frame hook calls it.
    void Advance(float dt);

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float elapsed;
    };

    bool CanPlay() const;

    std::shared_ptr<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float panStereo_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    int priority_ = 128;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

// Registers AudioSource and AudioListener with the component registry (idempotent).
void RegisterAudioComponents();

}  // namespace engine
