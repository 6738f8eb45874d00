#pragma once
// Polynomial easing curves shared by the whole game: stateless operations from a progress `t`
// (normally 0..1) to a curve value. Every curve gives exactly 0 at 0 and 1 at 1; inputs outside
// 0..1 are not clamped, the polynomial is simply evaluated there. Each is a fixed polynomial of
// degree five at most (no trigonometric or exponential calls), in single precision.

#include <functional>

/// A curve from a float progress to a float curve value.
using EasingFunction = std::function<float(float)>;

class Easing {
public:
    Easing() = delete;

    /// 3t² − 2t³ (0.5 at 0.5; 0..1).
    static float InOutCubic(float t);
    /// 10t³ − 15t⁴ + 6t⁵ (0.5 at 0.5; 0..1).
    static float InOutQuintic(float t);
    /// t² (0.25 at 0.5; 0..1).
    static float InQuadratic(float t);
    /// t³ (0.125 at 0.5; 0..1).
    static float InCubic(float t);
    /// t⁴ (0.0625 at 0.5; 0..1).
    static float InQuartic(float t);
    /// t⁵ (0.03125 at 0.5; 0..1).
    static float InQuintic(float t);
    /// 1.75t − 2.5t³ + 3t⁴ − 1.25t⁵ (0.7109375 at 0.5; 0..1).
    static float OutCubicSmall(float t);
    /// 3t − 3t² + t³ (0.875 at 0.5; 0..1).
    static float OutCubic(float t);
    /// 4t − 6t² + 4t³ − t⁴ (0.9375 at 0.5; 0..1).
    static float OutQuartic(float t);
    /// 5t − 10t² + 10t³ − 5t⁴ + t⁵ (0.96875 at 0.5; 0..1).
    static float OutQuintic(float t);
    /// 3t − 6t² + 4t³ (0.5 at 0.5; 0..1).
    static float OutInCubic(float t);
    /// 4t − 9t² + 6t³, a cubic despite its name (0.5 at 0.5; 0..1).
    static float OutInQuartic(float t);
    /// 4t³ − 3t² (−0.25 at 0.5; −0.25..1).
    static float BackInCubic(float t);
    /// 2t⁴ + 2t³ − 3t² (−0.375 at 0.5; about −0.393..1).
    static float BackInQuartic(float t);
    /// 6t − 9t² + 4t³ (1.25 at 0.5; 0..1.25).
    static float BackOutCubic(float t);
    /// 8t − 15t² + 10t³ − 2t⁴ (1.375 at 0.5; 0..about 1.393).
    static float BackOutQuartic(float t);
    /// 15t − 67t² + 126t³ − 106t⁴ + 33t⁵ (0.90625 at 0.5; 0..about 1.170).
    static float ElasticOutSmall(float t);
    /// 20t − 100t² + 200t³ − 175t⁴ + 56t⁵ (0.8125 at 0.5; 0..about 1.355).
    static float ElasticOutBig(float t);
    /// −5t² + 32t³ − 59t⁴ + 33t⁵ (0.09375 at 0.5; about −0.170..1).
    static float ElasticInSmall(float t);
    /// −10t² + 60t³ − 105t⁴ + 56t⁵ (0.1875 at 0.5; about −0.355..1).
    static float ElasticInBig(float t);
};
