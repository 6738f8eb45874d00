#pragma once
/// The one seeded random source of a run. Every uniform draw of the game goes through it, so a
/// seed repeats a run exactly, on every platform (our own generator and mappings, not the
/// standard library's distributions, whose outputs differ between implementations).
/// Generator: PCG32 (64-bit state, 32-bit output).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    /// Restarts the sequence from `seed`.
    void Seed(std::uint64_t seed);

    /// Next raw 32-bit value.
    std::uint32_t NextU32();
    /// Uniform float in [0, 1).
    float Value01();
    /// Uniform int in [min, max_exclusive); returns `min` when the range is empty.
    int Range(int min, int max_exclusive);
    /// Uniform int in [min, max_inclusive]; the bounds may come in either order.
    int RangeInclusive(int min, int max_inclusive);
    /// Uniform float in [min, max], both ends included; the bounds may come in either order.
    float Range(float min, float max);
    /// Uniform point inside the unit circle (radius <= 1).
    Vec2 InsideUnitCircle();
    /// Uniform point inside the unit sphere (radius <= 1).
    Vec3 InsideUnitSphere();
    /// Uniform point on the unit sphere (radius 1).
    Vec3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
