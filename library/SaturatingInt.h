#pragma once
// 32-bit arithmetic that stops at the limits instead of overflowing (signed overflow is
// undefined behaviour): for counts and amounts that data can push to any size, such as coin
// balances, rewards and show-up counts.

#include <cstdint>

class CSaturatingInt {
public:
    /// `a` + `b`, held at the int limits.
    static int Add(int a, int b);
    /// `a` x `b`, held at the int limits.
    static int Multiply(int a, int b);
    /// `value` truncated toward zero, held at the int limits; NaN gives 0.
    static int Truncate(double value);
    /// `value` held at the int limits.
    static int Clamp(std::int64_t value);
};
