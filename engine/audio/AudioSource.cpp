/*
 * Simulates playback by moving positions through clips, without producing sound. A source joins
 * the mixer's list when enabled and leaves it when disabled; at each frame start one shared hook
 * advances the clock and then every listed source that is still active. Play and PlayOneShot only
 * set up state, which Advance later moves, ends or wraps. Listener volume and pause are read when
 * needed, so a change there takes effect without notifying the sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Enabled sources and the mixer clock. The hook walks weak references so a source destroyed by
// another's side effects is skipped.
struct Mixer {
    // Raw pointers, not owned: OnEnable adds one, and both OnDisable and the destructor remove it.
    std::vector<AudioSource*> sources;
    double dspTime = 0.0;
};

Mixer& M() {
    static Mixer mixer;
    return mixer;
}

// The static initialiser runs once, so however many sources are built, a single hook is installed
// and each source advances once per frame.
void EnsureHook() {
    static const bool installed = [] {
        Runtime::Instance().AddHook(Phase::FrameStart, [] {
            const float dt = Time::unscaledDeltaTime();
            // The clock runs before and apart from the sources, so pausing the listener doesn't
            // stop it.
            M().dspTime += dt;
            // Works on a copy, because a source enabled or disabled during the loop changes the
            // original list and would invalidate its iterators.
            std::vector<Ref<AudioSource>> live(M().sources.begin(), M().sources.end());
            for (const auto& r : live) {
                AudioSource* s = r.get();
                if (s != nullptr && s->isActiveAndEnabled()) s->Advance(dt);
            }
        });
        return true;
    }();
    (void)installed;
}

// Turns a raw pointer into shared ownership, so the clip must already be owned by a shared_ptr.
std::shared_ptr<AudioClip> Share(AudioClip* clip) {
    return clip ? std::static_pointer_cast<AudioClip>(clip->shared_from_this()) : nullptr;
}

float ClipLength(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->length() : 0.0f; }

}  // namespace

// Stays at 0 until the first AudioSource is constructed, since that installs the hook which
// advances it.
double AudioSettings::dspTime() { return M().dspTime; }

AudioSource::AudioSource() {
    RegisterAudioComponents();
    EnsureHook();
}

// Covers a source destroyed while still listed; erasing one that is absent does nothing.
AudioSource::~AudioSource() { std::erase(M().sources, this); }

void AudioSource::OnEnable() {
    M().sources.push_back(this);
    // Happens on every enable, not just the first.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    std::erase(M().sources, this);
    Stop();
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again returns early, so playback isn't interrupted.
    if (clip == clip_.get()) return;
    clip_ = Share(clip);
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.0f, 3.0f); }
void AudioSource::SetPriority(int p) { priority_ = std::clamp(p, 0, 256); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.0f, 1.0f); }
void AudioSource::SetPanStereo(float p) { panStereo_ = std::clamp(p, -1.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { minDistance_ = std::max(0.0f, d); }
// Compares with the minimum in force at the call, so set the minimum first: with a minimum of 1, a
// maximum of 0.5 becomes 1.
void AudioSource::SetMaxDistance(float d) { maxDistance_ = std::max(minDistance_, d); }

// Without a clip the length is 0, which forces the position to 0.
void AudioSource::SetTime(float t) { time_ = std::clamp(t, 0.0f, ClipLength(clip_)); }

int AudioSource::timeSamples() const {
    return clip_ ? static_cast<int>(std::floor(time_ * static_cast<float>(clip_->frequency()))) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (clip_) SetTime(static_cast<float>(samples) / static_cast<float>(clip_->frequency()));
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::effectiveVolume() const {
    if (mute_) return 0.0f;
    return ignoreListenerVolume_ ? volume_ : volume_ * AudioListener::volume();
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source", this);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay() || !clip_) return;
    if (clip_->loadState() != AudioDataLoadState::Loaded) clip_->LoadAudioData();
    // The rewind must come before the negative-pitch check: restarting a 1 s clip at pitch -1 goes
    // to 0 here and then to 1.0, from where it can run backwards.
    if (playing_) time_ = 0.0f;
    if (pitch_ < 0.0f && time_ <= 0.0f) time_ = clip_->length();
    playing_ = true;
    paused_ = false;
    delay_ = 0.0f;
}

void AudioSource::PlayDelayed(float delay) {
    Play();
    // Set after Play, which clears any earlier delay. When Play was refused for a disabled source
    // or a missing clip, nothing is playing and no delay is stored.
    if (playing_) delay_ = std::max(0.0f, delay);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!CanPlay()) return;
    if (clip->loadState() != AudioDataLoadState::Loaded) clip->LoadAudioData();
    // The entry shares ownership of the clip, which therefore lives at least until the one-shot
    // ends or is cleared.
    oneShots_.push_back(OneShot{Share(clip), volumeScale, 0.0f});
}

void AudioSource::Advance(float dt) {
    if (paused_ || (AudioListener::pause() && !ignoreListenerPause_)) return;
    // With a 0.4 s delay and 0.25 s frames, the first frame leaves 0.15 s and moves nothing; the
    // second overshoots by 0.1 s, and the clip advances by just that remainder.
    if (playing_ && delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > 0.0f) {
            dt = 0.0f;
        } else {
            dt = -delay_;  // the part of the frame after the delay ran out
            delay_ = 0.0f;
        }
    }
    if (playing_ && clip_) {
        const float len = clip_->length();
        time_ += dt * pitch_;
        if (loop_ && len > 0.0f) {
            // floor wraps in both directions: in a 1 s clip, 1.25 becomes 0.25 and -0.25 becomes
            // 0.75.
            time_ -= std::floor(time_ / len) * len;
        } else if (time_ >= len || time_ < 0.0f || (pitch_ < 0.0f && time_ == 0.0f)) {
            // A backward run ends when it lands exactly on 0, as four 0.25 s frames do from 1.0. A
            // forward source at 0 has only just begun, hence the pitch test in the condition.
            playing_ = false;
            time_ = 0.0f;
        }
    }
    // One-shots count elapsed time rather than a position, so negative pitch ends them as quickly
    // as positive, and pitch 0 holds them in place.
    const float step = dt * std::fabs(pitch_);
    std::erase_if(oneShots_, [step](OneShot& o) {
        o.elapsed += step;
        return o.elapsed >= o.clip->length();
    });
}

void RegisterAudioComponents() {
    static const bool done = [] {
// Builds a property from the getter and setter of the class, so values written through the
// registry are clamped like direct calls. A new setting needs a line here to be reachable that
// way.
#define ORBIT_AUDIO_PROPERTY(Type, name, Setter)                                                   \
    .Property(#name, [](const AudioSource& s) { return s.name(); }, [](AudioSource& s, Type v) { s.Setter(v); })
        ComponentRegistry::Register<AudioSource>("AudioSource")
            .Property("clip", [](const AudioSource& s) { return Ref<AudioClip>(s.clip()); },
                      [](AudioSource& s, const Ref<AudioClip>& c) { s.SetClip(c.get()); })
            ORBIT_AUDIO_PROPERTY(float, volume, SetVolume)
            ORBIT_AUDIO_PROPERTY(float, pitch, SetPitch)
            ORBIT_AUDIO_PROPERTY(bool, loop, SetLoop)
            ORBIT_AUDIO_PROPERTY(bool, mute, SetMute)
            ORBIT_AUDIO_PROPERTY(bool, playOnAwake, SetPlayOnAwake)
            ORBIT_AUDIO_PROPERTY(int, priority, SetPriority)
            ORBIT_AUDIO_PROPERTY(float, spatialBlend, SetSpatialBlend)
            ORBIT_AUDIO_PROPERTY(float, panStereo, SetPanStereo)
            ORBIT_AUDIO_PROPERTY(float, minDistance, SetMinDistance)
            ORBIT_AUDIO_PROPERTY(float, maxDistance, SetMaxDistance)
            ORBIT_AUDIO_PROPERTY(bool, ignoreListenerPause, SetIgnoreListenerPause)
            ORBIT_AUDIO_PROPERTY(bool, ignoreListenerVolume, SetIgnoreListenerVolume);
#undef ORBIT_AUDIO_PROPERTY
        ComponentRegistry::Register<AudioListener>("AudioListener");
        return true;
    }();
    (void)done;
}

// Registers the types during static initialisation, so they can be known before any audio
// component is constructed.
const bool kRegistered = (RegisterAudioComponents(), true);

}  // namespace engine
