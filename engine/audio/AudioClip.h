#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };
enum class AudioClipLoadType { DecompressOnLoad = 0, CompressedInMemory = 1, Streaming = 2 };

// A sound asset as a format record: sample frames, channels and rate give its length. No sample
// data is kept; nothing here makes sound.
class AudioClip : public Object {
public:
    explicit AudioClip(std::string name = {}) : Object(std::move(name)) {}

    // Null, with an error logged, for a non-positive length, channel count or frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);
    // Reads the format and length from a RIFF/WAVE header (PCM, float or extensible). Null, with
    // the reason logged, when the bytes are not such a file. A data chunk that claims more bytes
    // than the file holds counts only the bytes present.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);

    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int bitsPerSample() const { return bitsPerSample_; }

    AudioDataLoadState loadState() const { return loadState_; }
    AudioClipLoadType loadType() const { return loadType_; }
    void SetLoadType(AudioClipLoadType type) { loadType_ = type; }
    bool preloadAudioData() const { return preloadAudioData_; }
    // A clip that does not preload starts Unloaded and loads on LoadAudioData or when played.
    void SetPreloadAudioData(bool on);
    bool loadInBackground() const { return loadInBackground_; }
    void SetLoadInBackground(bool on) { loadInBackground_ = on; }

    bool LoadAudioData();
    bool UnloadAudioData();

private:
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    int bitsPerSample_ = 16;
    AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
    AudioClipLoadType loadType_ = AudioClipLoadType::DecompressOnLoad;
    bool preloadAudioData_ = true;
    bool loadInBackground_ = false;
};

}  // namespace engine
