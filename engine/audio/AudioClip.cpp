/*
 * Turns WAV bytes into interleaved stereo floats. LoadWavFile reads the file into memory and
 * passes it to DecodeWav, which walks the chunks, has ParseFormat vet the format chunk and
 * converts each sample with DecodeSample. The sample decoder does no checks of its own and relies
 * on ParseFormat having let through only the sample sizes it knows. Failures travel up as a text
 * in the error argument, with a false result.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/files/CheckedFile.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// This tag does not name a sample format; it says that the real tag stands further on in the
// chunk, where ParseFormat fetches it.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian. Building them from single bytes works on any host byte order and
// at any alignment: 0x34 0x12 gives 0x1234.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    // Bytes of one frame over all channels, the stride from frame to frame in the data.
    int block_align = 0;
};

// One sample of `fmt` at `p` as -1..1.
float DecodeSample(const Format& fmt, const std::uint8_t* p) {
    if (fmt.tag == kFormatFloat) {
        float f = 0.0F;
        std::uint32_t raw = ReadU32(p);
        // Copies the bit pattern into the float; a cast would convert the integer's value instead.
        std::memcpy(&f, &raw, sizeof f);
        // NaN and infinities would poison the whole mix: silence them, clip the rest.
        if (!(f > -1.0F)) {
            return f < -1.0F ? -1.0F : 0.0F;
        }
        return f < 1.0F ? f : 1.0F;
    }
    switch (fmt.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // about 0.992. The wider sizes are signed.
            return (static_cast<float>(p[0]) - 128.0F) / 128.0F;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0F;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                                       (static_cast<std::uint32_t>(p[1]) << 8) |
                                                       (static_cast<std::uint32_t>(p[2]) << 16));
            // Bit 23 is the sign of a 24-bit sample. Subtracting 2^24 carries it into the 32-bit
            // value: 0xFFFFFF is 16777215 and becomes -1.
            if ((v & 0x800000) != 0) {
                v -= 0x1000000;
            }
            return static_cast<float>(v) / 8388608.0F;
        }
        // Only 32-bit PCM gets here, as ParseFormat refuses other sizes.
        default:
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0F;
    }
}

// Reads the chunk body at `p`, without its 8-byte header. On failure `fmt` may be partly filled,
// so the caller must drop it.
bool ParseFormat(const std::uint8_t* p, std::uint32_t size, Format& fmt, std::string& error) {
    if (size < 16) {
        error = "format chunk too short";
        return false;
    }
    fmt.tag = ReadU16(p);
    fmt.channels = ReadU16(p + 2);
    // A rate too large for int turns negative here and is then refused by the range check below.
    fmt.sample_rate = static_cast<int>(ReadU32(p + 4));
    fmt.block_align = ReadU16(p + 12);
    fmt.bits = ReadU16(p + 14);
    if (fmt.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) {
            error = "extensible format chunk too short";
            return false;
        }
        fmt.tag = ReadU16(p + 24);
    }
    if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(fmt.tag) + " (PCM or float only)";
        return false;
    }
    if (fmt.channels < 1 || fmt.channels > 2) {
        error = "unsupported channel count " + std::to_string(fmt.channels) + " (1 or 2)";
        return false;
    }
    if (fmt.sample_rate < 1000 || fmt.sample_rate > 192000) {
        error = "unsupported sample rate " + std::to_string(fmt.sample_rate);
        return false;
    }
    const bool bits_ok = fmt.tag == kFormatFloat ? fmt.bits == 32
                                                 : (fmt.bits == 8 || fmt.bits == 16 ||
                                                    fmt.bits == 24 || fmt.bits == 32);
    if (!bits_ok) {
        error = "unsupported sample size of " + std::to_string(fmt.bits) + " bits";
        return false;
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. This also ensures that the stride is not zero, which
    // DecodeWav divides by, and that a frame holds all its samples.
    if (fmt.block_align != fmt.channels * fmt.bits / 8) {
        error = "inconsistent block alignment";
        return false;
    }
    return true;
}

}  // namespace

double AudioClip::DurationSec() const {
    return sample_rate_ > 0 ? static_cast<double>(FrameCount()) / sample_rate_ : 0.0;
}

bool AudioClip::DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
    // Cleared first and filled only after the last check, so a refused file leaves an empty clip
    // even if `out` held sound before.
    out = AudioClip();
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format fmt;
    bool have_format = false;
    const std::uint8_t* data = nullptr;
    std::size_t data_size = 0;
    // Skips "RIFF", the size field and "WAVE". The size field is not looked at.
    std::size_t pos = 12;
    // Chunks are walked with every size checked against what is left, so a truncated or lying
    // file can never make us read past its end.
    while (bytes.size() - pos >= 8) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = ReadU32(chunk + 4);
        const std::size_t left = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Unlike sound data, a format chunk that is cut short is refused, since none of its
            // fields can be left out.
            if (size > left) {
                error = "format chunk runs past the end of the file";
                return false;
            }
            if (!ParseFormat(chunk + 8, static_cast<std::uint32_t>(size), fmt, error)) {
                return false;
            }
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short (a file still being written) keeps what is there.
            data = chunk + 8;
            // If the header claims 1000 bytes and 600 are left, 600 are used. The walk ends here,
            // so a format chunk placed after the data is not found and the file is refused.
            data_size = size < left ? size : left;
            break;
        }
        if (size > left) {
            break;
        }
        pos += 8 + size + (size & 1U);  // chunks are padded to even sizes
    }
    if (!have_format) {
        error = "no format chunk before the sound data";
        return false;
    }
    if (data == nullptr) {
        error = "no sound data";
        return false;
    }
    // Whole frames only: 10 bytes at 4 bytes a frame give 2 frames, and the last 2 bytes are
    // dropped. Data shorter than one frame still succeeds, with an empty clip.
    const std::size_t frames = data_size / static_cast<std::size_t>(fmt.block_align);
    const std::size_t bytes_per_sample = static_cast<std::size_t>(fmt.bits / 8);
    out.sample_rate_ = fmt.sample_rate;
    out.samples_.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::uint8_t* frame = data + f * static_cast<std::size_t>(fmt.block_align);
        const float left = DecodeSample(fmt, frame);
        // The right sample directly follows the left one, 2 bytes on for 16-bit sound; mono reuses
        // the left value.
        const float right = fmt.channels == 2 ? DecodeSample(fmt, frame + bytes_per_sample) : left;
        out.samples_[2 * f] = left;
        out.samples_[2 * f + 1] = right;
    }
    return true;
}

bool AudioClip::LoadWavFile(const std::filesystem::path& path, AudioClip& out, std::string& error) {
    out = AudioClip();
    std::string bytes;
    const FileReadResult read = ReadRegularFile(path, kMaxFileBytes, bytes);
    if (!read.Read()) {
        // Both error texts are worded to follow the file's name, which the caller puts in front.
        error = "cannot be read (it " + read.reason + ")";
        return false;
    }
    // A view into `bytes`, which need only live through the call because DecodeWav stores
    // converted copies.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    if (!DecodeWav(data, out, error)) {
        error = "is not a usable WAV file: " + error;
        return false;
    }
    return true;
}

}  // namespace engine
