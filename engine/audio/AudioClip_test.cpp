/*
 * Tests clip creation from WAVE bytes and from plain numbers. Wav assembles small files in memory
 * from the Put helpers, and the tests then vary its arguments or damage its output to reach each
 * refusal. Failures are checked through the logged reason as well as the null result.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file with an odd-sized extra chunk before "data" holding `dataBytes` (claimed) bytes, of
// which `present` are in the file.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              std::uint32_t dataBytes, std::uint32_t present) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size stays 0 because FromWav doesn't read it.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per frame: 2 channels of 16 bits give 4. Zero channels give 0, which the parser must
    // refuse before dividing.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    Put32(b, rate * block);
    Put16(b, block);
    Put16(b, bits);
    PutTag(b, "LIST");
    // The size says 3 while 4 bytes follow, so a parser that ignores padding would miss the data
    // tag.
    Put32(b, 3);
    b.insert(b.end(), {1, 2, 3, 0});  // padded to even
    PutTag(b, "data");
    Put32(b, dataBytes);
    b.resize(b.size() + present);
    return b;
}

TEST(AudioClipTest, WavHeaderGivesFormatAndLength) {
    // 88200 bytes at 4 bytes per frame make 22050 frames, one second at this rate.
    auto clip = AudioClip::FromWav("door", Wav(1, 2, 22050, 16, 88200, 88200));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "door");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_EQ(clip->bitsPerSample(), 16);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);

    // A data chunk cut short counts what is there.
    auto cut = AudioClip::FromWav("cut", Wav(3, 1, 8000, 32, 0xFFFFFFFFu, 16000));
    ASSERT_NE(cut, nullptr);
    // One 32-bit channel takes 4 bytes per frame, so the 16000 bytes present give 4000 frames
    // despite the huge claimed size.
    EXPECT_EQ(cut->samples(), 4000);
}

TEST(AudioClipTest, RefusesWhatIsNotAUsableWav) {
    auto noFmt = Wav(1, 1, 8000, 16, 100, 100);
    auto noData = Wav(1, 1, 8000, 16, 100, 100);
    // Offset 48 is 12 for the file header, 24 for the format chunk and 12 for the padded extra
    // chunk, so the data header is cut away.
    noData.resize(48);  // ends inside the extra chunk
    // Renames the format tag at offset 12 but keeps its size, so the walk skips it as an unknown
    // chunk and still reaches the data.
    std::memcpy(noFmt.data() + 12, "junk", 4);
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {Wav(2, 1, 8000, 4, 100, 100), "unsupported sample format"},
        {Wav(1, 0, 8000, 16, 100, 100), "bad format values"},
        {Wav(1, 1, 0, 16, 100, 100), "bad format values"},
        {Wav(1, 1, 8000, 16, 0, 0), "no samples"},
        {noData, "no data chunk"},
        {noFmt, "no format chunk"},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWav("bad", bytes), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, why));
    }
}

TEST(AudioClipTest, CreateChecksItsRecord) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("a", 0, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("a", 10, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("a", 10, 1, 0), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    // 441000 frames at 44100 per second last 10 seconds; the channel count plays no part in the
    // length.
    auto clip = AudioClip::Create("music", 441000, 2, 44100, true);
    EXPECT_FLOAT_EQ(clip->length(), 10.0f);
    EXPECT_EQ(clip->loadType(), AudioClipLoadType::Streaming);
}

}  // namespace
}  // namespace engine
