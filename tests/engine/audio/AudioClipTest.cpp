// WAV decoding: the sample formats, mono spread to stereo, and files refused with a reason.

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavTestSupport.h"
#include "support/TempDir.h"

namespace {

using engine::AudioClip;
using wav_test::Put;
using wav_test::Wav;

// Hands the bytes of a string to the WAV decoder as a view, without copying them, and passes back
// its verdict and error text. The tests build small files in memory, bend single bytes or chunks
// where needed, and check either the decoded samples or the reason for the refusal. Decoded sound
// is interleaved stereo floats, left before right, whatever the file held. The last test goes
// through files on disk instead, where the loader puts its own words around the decoder's reason.
bool Decode(const std::string& bytes, AudioClip& clip, std::string& error) {
    return AudioClip::DecodeWav(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size()),
        clip, error);
}

TEST(AudioClipTest, EverySampleFormatDecodesToTheSameStereoValues) {
    std::string f32;
    for (float f : {0.5F, -0.25F}) {
        std::uint32_t raw = 0;
        // The bit pattern of the float is copied into an integer so that Put can write it out in
        // little-endian order.
        std::memcpy(&raw, &f, sizeof raw);
        Put(f32, raw, 4);
    }
    std::string s24;
    // Signed 24-bit samples are divided by 8388608: 0x400000 is 4194304, which gives 0.5, and
    // 0xE00000 stands for -2097152, which gives -0.25.
    Put(s24, 0x400000, 3);  // 0.5
    Put(s24, 0xE00000, 3);  // -0.25
    std::string s32;
    Put(s32, 0x40000000U, 4);
    Put(s32, 0xE0000000U, 4);
    // The 8-bit format is unsigned around 128, so 192 becomes 64/128 = 0.5 and 96 becomes -32/128
    // = -0.25. In 16 bits the same values are 16384/32768 and -8192/32768. All of them are exact
    // in a float, so the test can compare without a tolerance.
    const struct {
        const char* name;
        std::string file;
    } kCases[] = {
        {"pcm8", Wav(std::string{static_cast<char>(192), static_cast<char>(96)}, 1, 8000, 8)},
        {"pcm16", Wav(wav_test::Pcm16({16384, -8192}), 1, 8000, 16)},
        {"pcm24", Wav(s24, 1, 8000, 24)},
        {"pcm32", Wav(s32, 1, 8000, 32)},
        {"float32", Wav(f32, 1, 8000, 32, 3)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(Decode(c.file, clip, error)) << error;
        EXPECT_EQ(clip.SampleRate(), 8000);
        ASSERT_EQ(clip.FrameCount(), 2U);
        EXPECT_EQ(clip.Samples()[0], 0.5F);  // mono: left
        EXPECT_EQ(clip.Samples()[1], 0.5F);  // and right alike
        EXPECT_EQ(clip.Samples()[2], -0.25F);
        EXPECT_DOUBLE_EQ(clip.DurationSec(), 2.0 / 8000.0);
    }
}

TEST(AudioClipTest, StereoKeepsItsChannelsAndAnOddChunkBeforeTheDataIsSkipped) {
    std::string file = Wav(wav_test::Pcm16({16384, -16384}), 2, 22050);
    // An odd-sized "LIST" chunk (padded to even) between format and data.
    const std::size_t data_at = file.find("data");
    // The size field says 3 and does not count the padding byte. A decoder that skipped only 3
    // bytes would look for the next chunk one byte too early and miss "data".
    std::string list = "LIST";
    Put(list, 3, 4);
    list += "abc";
    list.push_back('\0');
    // The RIFF size in the header is left as it was, so it does not cover the 12 inserted bytes.
    file.insert(data_at, list);
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(Decode(file, clip, error)) << error;
    ASSERT_EQ(clip.FrameCount(), 1U);
    EXPECT_EQ(clip.Samples()[0], 0.5F);
    EXPECT_EQ(clip.Samples()[1], -0.5F);
}

TEST(AudioClipTest, UnusableFilesAreRefusedWithTheirReason) {
    std::string no_data = Wav("", 1, 8000);
    // Cutting at the chunk name leaves a complete header and format chunk with nothing after them.
    no_data.resize(no_data.find("data"));
    std::string lying_format = Wav(wav_test::Pcm16({1}), 1, 8000);
    // Byte 16 is the low byte of the format chunk's size, after "RIFF", the file size, "WAVE" and
    // "fmt ". It turns 16 into 255 in a file of 46 bytes.
    lying_format[16] = static_cast<char>(0xFF);  // format chunk size far beyond the file
    const struct {
        const char* name;
        std::string file;
        const char* reason;
    } kCases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not wave", "RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE file"},
        {"no data", no_data, "no sound data"},
        {"compressed", Wav(wav_test::Pcm16({1}), 1, 8000, 16, 2), "unsupported sample format 2"},
        {"six channels", Wav(std::string(12, '\0'), 6, 8000), "unsupported channel count 6"},
        {"rate", Wav(wav_test::Pcm16({1}), 1, 10), "unsupported sample rate 10"},
        {"12 bits", Wav(wav_test::Pcm16({1}), 1, 8000, 12), "unsupported sample size"},
        {"lying format size", lying_format, "runs past the end"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(Decode(c.file, clip, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file must leave the clip empty, not half filled.
        EXPECT_EQ(clip.FrameCount(), 0U);
    }
}

TEST(AudioClipTest, ACutShortDataChunkKeepsTheWholeFramesThatAreThere) {
    std::string file = Wav(wav_test::Pcm16({100, 200, 300}), 1, 8000);
    // Of 6 data bytes 3 remain, at 2 bytes per frame, so one whole frame is left. The chunk header
    // still claims 6, and that alone is no reason to refuse the file.
    file.resize(file.size() - 3);  // half of the second frame and all of the third gone
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(Decode(file, clip, error)) << error;
    EXPECT_EQ(clip.FrameCount(), 1U);
}

TEST(AudioClipTest, LoadingNamesWhatIsWrongWithTheFile) {
    testing_support::TempDir dir;
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWavFile(dir.Path() / "missing.wav", clip, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::LoadWavFile(dir.Write("text.wav", "hello"), clip, error));
    EXPECT_NE(error.find("is not a usable WAV file: not a RIFF/WAVE file"), std::string::npos)
        << error;
    // The same clip and error string served two failed loads before this one, so a failure must
    // not spoil a later success.
    EXPECT_TRUE(
        AudioClip::LoadWavFile(dir.Write("ok.wav", wav_test::ConstantClip(10)), clip, error));
    EXPECT_EQ(clip.FrameCount(), 10U);
}

}  // namespace
