// OrbitEngine.AudioSource and AudioClip. Roll-off modes and load states cross as their numbers.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

// The base given in the template, Behaviour, is the same one the engine module's table spells out
// as "OrbitEngine.Behaviour" for AudioSource. The two are written separately, so a change of base
// belongs in both places.
void RegisterAudioSource(LuaState& s) {
    using engine::AudioSource;
    using A = AudioSource;
    BeginComponent<AudioSource, engine::Behaviour>(s, "AudioSource");
    Fn<&A::Play>(s, "Play");
    Fn<&A::PlayDelayed>(s, "PlayDelayed");
    Fn<&A::Stop>(s, "Stop");
    Fn<&A::Pause>(s, "Pause");
    Fn<&A::UnPause>(s, "UnPause");
    // A member pointer carries no default arguments and cannot choose between overloads, so each
    // script form gets its own lambda. PlayOneShot(clip) leaves the volume to the C++ call, while
    // PlayOneShot(clip, 0.5) passes v = 0.5.
    s.RegFunction("PlayOneShot",
                  Overloads<Method<[](A& a, engine::AudioClip* c) { a.PlayOneShot(c); }>,
                            Method<[](A& a, engine::AudioClip* c, float v) { a.PlayOneShot(c, v); }>>::Call);
    Var<&A::clip, &A::SetClip>(s, "clip");
    Var<&A::volume, &A::SetVolume>(s, "volume");
    Var<&A::pitch, &A::SetPitch>(s, "pitch");
    Var<&A::loop, &A::SetLoop>(s, "loop");
    Var<&A::mute, &A::SetMute>(s, "mute");
    Var<&A::playOnAwake, &A::SetPlayOnAwake>(s, "playOnAwake");
    Var<&A::priority, &A::SetPriority>(s, "priority");
    Var<&A::spatialBlend, &A::SetSpatialBlend>(s, "spatialBlend");
    Var<&A::panStereo, &A::SetPanStereo>(s, "panStereo");
    Var<&A::minDistance, &A::SetMinDistance>(s, "minDistance");
    Var<&A::maxDistance, &A::SetMaxDistance>(s, "maxDistance");
    Var<&A::ignoreListenerPause, &A::SetIgnoreListenerPause>(s, "ignoreListenerPause");
    Var<&A::time, &A::SetTime>(s, "time");
    Var<&A::timeSamples, &A::SetTimeSamples>(s, "timeSamples");
    // Bound with a getter alone, unlike the properties above it, which each pair a getter with a
    // setter.
    Var<&A::isPlaying>(s, "isPlaying");
    s.EndClass();
}

void RegisterAudioClip(LuaState& s) {
    using engine::AudioClip;
    BeginClass<AudioClip, engine::Object>(s, "AudioClip");
    Fn<&AudioClip::LoadAudioData>(s, "LoadAudioData");
    Fn<&AudioClip::UnloadAudioData>(s, "UnloadAudioData");
    // Four arguments reach the first lambda, which leaves streaming to the C++ call; a fifth,
    // boolean argument reaches the second and sets it.
    s.RegFunction("Create",
                  Overloads<Static<[](std::string name, int samples, int channels, int frequency) {
                                // The name arrives by value, so the lambda owns that string and
                                // can move it on without a second copy.
                                return AudioClip::Create(std::move(name), samples, channels, frequency);
                            }>,
                            Static<[](std::string name, int samples, int channels, int frequency, bool stream) {
                                return AudioClip::Create(std::move(name), samples, channels, frequency, stream);
                            }>>::Call);
    // The five properties from here to loadState take no setter; the two loading flags after them
    // do.
    Var<&AudioClip::length>(s, "length");
    Var<&AudioClip::samples>(s, "samples");
    Var<&AudioClip::channels>(s, "channels");
    Var<&AudioClip::frequency>(s, "frequency");
    Var<&AudioClip::loadState>(s, "loadState");
    Var<&AudioClip::preloadAudioData, &AudioClip::SetPreloadAudioData>(s, "preloadAudioData");
    Var<&AudioClip::loadInBackground, &AudioClip::SetLoadInBackground>(s, "loadInBackground");
    s.EndClass();
}

}  // namespace lua::engine_wrap
