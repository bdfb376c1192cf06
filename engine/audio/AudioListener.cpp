/*
 * Holds the volume, pause switch and output rate in one process-wide record that the static
 * accessors share. The values belong to no component, so they outlast every listener and stay set
 * until changed.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
    int outputSampleRate = 48000;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

AudioListener::AudioListener() { RegisterAudioComponents(); }

float AudioListener::volume() { return State().volume; }
// The comparison is false for NaN too, so that also becomes 0.
void AudioListener::SetVolume(float v) { State().volume = v > 0.0f ? v : 0.0f; }
bool AudioListener::pause() { return State().pause; }
void AudioListener::SetPause(bool on) { State().pause = on; }

int AudioSettings::outputSampleRate() { return State().outputSampleRate; }
void AudioSettings::SetOutputSampleRate(int rate) {
    if (rate > 0) State().outputSampleRate = rate;
}

}  // namespace engine
