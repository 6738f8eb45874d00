#pragma once
// Builds small WAV files for the audio tests.

#include <cstdint>
#include <string>
#include <vector>

namespace wav_test {

/// Little-endian bytes of `v`, `n` of them.
inline void Put(std::string& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
    }
}

/// A RIFF/WAVE file: a format chunk (`format_tag`, channels, rate, bits; 16 bytes) and a data
/// chunk holding `data`.
inline std::string Wav(const std::string& data, int channels = 1, int rate = 1000, int bits = 16,
                       std::uint16_t format_tag = 1) {
    std::string out = "RIFF";
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, format_tag, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    const int block = channels * bits / 8;
    Put(out, static_cast<std::uint32_t>(rate * block), 4);
    Put(out, static_cast<std::uint32_t>(block), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    return out;
}

/// 16-bit samples as data bytes.
inline std::string Pcm16(const std::vector<int>& samples) {
    std::string out;
    for (int s : samples) {
        Put(out,
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))),
            2);
    }
    return out;
}

/// A mono 16-bit clip of `frames` frames of the constant `value` at `rate` frames per second.
inline std::string ConstantClip(int frames, int value = 16384, int rate = 1000) {
    return Wav(Pcm16(std::vector<int>(static_cast<std::size_t>(frames), value)), 1, rate);
}

}  // namespace wav_test
