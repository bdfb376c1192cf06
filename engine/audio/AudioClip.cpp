/*
 * Builds clip records, either from explicit numbers or by walking the chunks of a WAVE file.
 * FromWav gathers the format fields and the size of the sample data, turns them into a frame
 * count, and hands the result to Create, which makes the final range checks. No sample is decoded
 * or stored, so loading and unloading merely move a state flag. A refusal logs an error and
 * returns null.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Assembles the value byte by byte in little-endian order, so host byte order and alignment don't
// matter. The caller must have checked that four bytes exist at this offset.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (lengthSamples <= 0) {
        Debug::LogError("Length of created clip must be larger than 0");
        return nullptr;
    }
    if (channels <= 0) {
        Debug::LogError("Number of channels in created clip must be greater than 0");
        return nullptr;
    }
    if (frequency <= 0) {
        Debug::LogError("Frequency in created clip must be greater than 0");
        return nullptr;
    }
    auto clip = Object::Create<AudioClip>(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->loadType_ = stream ? AudioClipLoadType::Streaming : AudioClipLoadType::DecompressOnLoad;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Debug::LogErrorFormat("AudioClip '{0}': {1}", name, why);
        return nullptr;
    };
    // The size check comes first because Tag reads four bytes without a bounds check of its own.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return fail("not a RIFF/WAVE file");
    std::optional<WavFormat> format;
    std::optional<std::uint64_t> dataBytes;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || size > available) return fail("bad format chunk");
            const std::uint16_t tag = U16(bytes, body);
            // 1 is PCM, 3 is IEEE float and 0xFFFE is the extensible format.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return fail("unsupported sample format");
            const std::uint32_t rate = U32(bytes, body + 4);
            if (rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return fail("bad format values");
            format = WavFormat{U16(bytes, body + 2), static_cast<int>(rate), U16(bytes, body + 12), U16(bytes, body + 14)};
        } else if (Tag(bytes, at, "data")) {
            // The walk ends at the data chunk, so a format chunk has to come before it to be seen.
            dataBytes = std::min<std::uint64_t>(size, available);
            break;
        }
        if (size > available) break;
        // A chunk of 3 bytes advances 4, landing on the next header.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return fail("no format chunk");
    if (!dataBytes) return fail("no data chunk");
    if (format->channels <= 0 || format->frequency <= 0 || format->blockAlign <= 0) return fail("bad format values");
    // Whole frames only: 88200 bytes at 4 bytes per frame give 22050, and a trailing partial frame
    // is dropped. The block size was checked above, so this can't divide by zero.
    const std::uint64_t frames = *dataBytes / static_cast<std::uint64_t>(format->blockAlign);
    if (frames == 0) return fail("no samples");
    if (frames > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return fail("too many samples");
    auto clip = Create(std::move(name), static_cast<int>(frames), format->channels, format->frequency);
    if (clip) clip->bitsPerSample_ = format->bits;
    return clip;
}

void AudioClip::SetPreloadAudioData(bool on) {
    preloadAudioData_ = on;
    // Turning preload back on does not reload the clip; LoadAudioData does that.
    if (!on && loadState_ == AudioDataLoadState::Loaded) loadState_ = AudioDataLoadState::Unloaded;
}

bool AudioClip::LoadAudioData() {
    loadState_ = AudioDataLoadState::Loaded;
    return true;
}

bool AudioClip::UnloadAudioData() {
    loadState_ = AudioDataLoadState::Unloaded;
    return true;
}

}  // namespace engine
