#pragma once
/// The name-to-hash function of animation parameters (see `Animator::NameToHash`).

#include <cstdint>
#include <string_view>

namespace engine {

/// The 32-bit FNV-1a hash of the name's bytes, read as a signed integer (two's complement).
/// Stable across runs, builds and platforms; case-sensitive.
constexpr std::int32_t AnimNameHash(std::string_view name) {
    std::uint32_t h = 2166136261U;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619U;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace engine
