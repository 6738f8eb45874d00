#include "library/SecondOrderSystem.h"

#include <algorithm>
#include <cmath>

CSecondOrderSystem::CSecondOrderSystem(float wn, float damping)
    : WnHz(wn),
      Damping(damping),
      Beta(std::sqrt(std::max(0.0F, 1.0F - damping * damping))),
      Teta(std::acos(std::clamp(damping, -1.0F, 1.0F))) {}

float CSecondOrderSystem::GetStepResponse(float input, float elp_time_sec) const {
    const double z = Damping;
    const double x = static_cast<double>(WnHz) * elp_time_sec;  // time in natural periods
    double unit = 0.0;
    if (std::fabs(z) < 1.0) {
        const double beta = std::sqrt(1.0 - z * z);
        unit = 1.0 - (1.0 / beta) * std::exp(-z * x) * std::sin(std::acos(z) + beta * x);
    } else if (std::fabs(z) == 1.0) {
        // Critical damping: the underdamped form divides by Beta = 0; this is its limit.
        unit = 1.0 - std::exp(-z * x) * (1.0 + z * x);
    } else {
        // Overdamped: two real poles r1, r2 (in units of WnHz) instead of a complex pair.
        const double root = std::sqrt(z * z - 1.0);
        const double r1 = -z + root;
        const double r2 = -z - root;
        unit = 1.0 + (r2 * std::exp(r1 * x) - r1 * std::exp(r2 * x)) / (r1 - r2);
    }
    return static_cast<float>(unit * input);
}
