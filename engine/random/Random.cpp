/*
 * Turns one 64-bit state into repeatable integers, floats and points. Raw bits come from NextU32,
 * which advances state_, so a result depends on the seed and on how many values were drawn before
 * it. Both integer ranges share DrawSpan, which may use up several raw values; the points are
 * built from the float draws.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // An odd increment gives the generator its full period. The shift drops the seed's top bit,
    // which still enters through state_ below.
    inc_ = (seed << 1U) | 1U;
    NextU32();
    state_ += seed ^ 0x853C49E6748FEA9BULL;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 gives 0.
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

float Random::Value01() {
    // 24 random bits: every value is exactly representable and below 1.
    return static_cast<float>(NextU32() >> 8U) * (1.0F / 16777216.0F);
}

namespace {

// Uniform draw of `min + [0, span)` for span in [1, 2^32], unbiased (Lemire's multiply-shift
// with rejection).
int DrawSpan(Random& rng, int min, std::uint64_t span) {
    // Reached only for the full int range, where each raw value maps to one int.
    if (span >= 0x100000000ULL) {
        return static_cast<int>(static_cast<std::int64_t>(min) + rng.NextU32());
    }
    std::uint64_t m = static_cast<std::uint64_t>(rng.NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    // The threshold is 2^32 mod span, so a low half of span or more skips the division. For span 6
    // it is 4: low halves 0 to 3 are redrawn, leaving 715827882 raw values per result.
    if (low < span) {
        const auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(rng.NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32U));
}

}  // namespace

int Random::Range(int min, int max_exclusive) {
    if (max_exclusive <= min) {
        return min;
    }
    // Widened before subtracting, since the distance between two ints can overflow int.
    return DrawSpan(*this, min,
                    static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min));
}

int Random::RangeInclusive(int min, int max_inclusive) {
    if (max_inclusive < min) {
        std::swap(min, max_inclusive);
    }
    return DrawSpan(*this, min,
                    static_cast<std::uint64_t>(static_cast<std::int64_t>(max_inclusive) - min) + 1);
}

float Random::Range(float min, float max) {
    // 24 bits mapped onto [0, 1] inclusive.
    const float t = static_cast<float>(NextU32() >> 8U) * (1.0F / 16777215.0F);
    return min + (max - min) * t;
}

Vec2 Random::InsideUnitCircle() {
    // Area grows with the radius squared; without the root, points would crowd the centre.
    const float r = std::sqrt(Range(0.0F, 1.0F));
    const float a = Value01() * 2.0F * std::numbers::pi_v<float>;
    return {r * std::cos(a), r * std::sin(a)};
}

Vec3 Random::OnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z is uniform over the
    // surface.
    const float z = Range(-1.0F, 1.0F);
    const float a = Value01() * 2.0F * std::numbers::pi_v<float>;
    const float r = std::sqrt(std::max(0.0F, 1.0F - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::InsideUnitSphere() {
    // Volume grows with the radius cubed, hence the cube root.
    return OnUnitSphere() * std::cbrt(Range(0.0F, 1.0F));
}

}  // namespace engine
