/*
 * Turns raw counts and samples into the figures of the balance report. WilsonInterval stands
 * alone, while Summarize sorts its values and then calls Quantile, which relies on that order.
 */
#include "game/SimulationStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

// For 0 successes in 10 trials, centre and half are both about 0.139, giving the interval 0 to
// about 0.277.
ProportionInterval WilsonInterval(int successes, int trials) {
    if (trials <= 0) {
        return {};
    }
    constexpr double z = 1.959963984540054;
    const double n = trials;
    const double p = successes / n;
    const double denominator = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
    // At 0 or n successes one bound is exactly the edge; rounding must not push it past.
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// For 10, 20, 30, 40 and p = 0.25, pos is 0.75, so the result is 10 + 0.75 x 10 = 17.5. An empty
// vector would make size() - 1 wrap around.
double Quantile(const std::vector<double>& sorted, double p) {
    const double pos = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(pos));
    // At p = 1 below is already the last index, and the clamp keeps above inside the vector.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = pos - static_cast<double>(below);
    return sorted[below] + t * (sorted[above] - sorted[below]);
}

SampleSummary Summarize(std::vector<double> values) {
    SampleSummary s;
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    s.min = values.front();
    s.max = values.back();
    s.q1 = Quantile(values, 0.25);
    s.median = Quantile(values, 0.5);
    s.q3 = Quantile(values, 0.75);
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(s.count);
    return s;
}

}  // namespace game
