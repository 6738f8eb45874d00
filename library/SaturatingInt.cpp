/*
 * Works in a wider type and narrows to int only after comparing with the limits.
 */
#include "library/SaturatingInt.h"

#include <cmath>
#include <limits>

int CSaturatingInt::Clamp(std::int64_t value) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(value < kMin ? kMin : value > kMax ? kMax : value);
}

int CSaturatingInt::Add(int a, int b) {
    // Widening one operand makes the whole sum 64-bit: 2147483647 + 1 gives 2147483648, which is
    // then held at 2147483647.
    return Clamp(static_cast<std::int64_t>(a) + b);
}

int CSaturatingInt::Multiply(int a, int b) {
    // Exact in 64 bits: each factor has at most 31 bits of magnitude.
    return Clamp(static_cast<std::int64_t>(a) * b);
}

int CSaturatingInt::Truncate(double value) {
    // NaN compares false with both limits, so without this test it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}
