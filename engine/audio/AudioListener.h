#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene: one volume and one pause switch for all sources.
class AudioListener : public Behaviour {
public:
    AudioListener();
    static float volume();
    static void SetVolume(float v);  // negative reads as 0
    static bool pause();
    static void SetPause(bool on);
};

// The mixer's clock and format: dspTime advances with real frame time.
class AudioSettings {
public:
    static double dspTime();
    static int outputSampleRate();
    static void SetOutputSampleRate(int rate);  // ignored unless positive
};

}  // namespace engine
