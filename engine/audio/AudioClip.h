#pragma once
/// Decoded sound: stereo frames of 32-bit floats at the file's own sample rate, read from WAV
/// files.
///
/// Accepted WAV data: PCM with 8, 16, 24 or 32 bits per sample, or IEEE float with 32 bits,
/// plain or in the extensible layout, one or two channels, 1000 to 192000 frames per second,
/// in a regular file of at most `kMaxFileBytes` bytes. Mono is spread to both channels. Anything
/// else is refused with a reason; a refused clip never plays.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Largest WAV file read, in bytes (64 MiB: minutes of sound, far more than a game effect).
    static constexpr std::size_t kMaxFileBytes = 64U * 1024U * 1024U;

    /// Decodes a whole WAV file held in memory. On failure returns false, sets `error` to the
    /// reason and leaves `out` empty.
    static bool DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
    /// Reads and decodes the WAV file at `path`. On failure returns false and sets `error` to the
    /// reason (the caller names the file).
    static bool LoadWavFile(const std::filesystem::path& path, AudioClip& out, std::string& error);

    /// Frames per second of the file.
    int SampleRate() const { return sample_rate_; }
    /// Number of stereo frames.
    std::size_t FrameCount() const { return samples_.size() / 2; }
    /// Length in seconds at the file's own rate (0 for an empty clip).
    double DurationSec() const;
    /// Interleaved left/right samples, -1..1. Valid as long as this clip.
    std::span<const float> Samples() const { return samples_; }

private:
    int sample_rate_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
