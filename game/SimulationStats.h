#pragma once
// The statistics of the balance report: a proportion's confidence interval and the quartiles of
// a sample.

#include <vector>

namespace game {

/// A proportion and its 95 % interval, all in [0, 1].
struct ProportionInterval {
    double rate = 0.0;
    double low = 0.0;
    double high = 0.0;
};

/// The Wilson score interval at 95 % (z = 1.959964) of `successes` out of `trials`: unlike the
/// normal approximation it stays inside [0, 1] and is not empty at 0 or `trials` successes.
/// All zero when `trials` is 0.
ProportionInterval WilsonInterval(int successes, int trials);

/// Five figures of a sample: quartiles by linear interpolation between the sorted values
/// (position p x (n - 1)), and the extremes. `count` 0 (all zero) for an empty sample.
struct SampleSummary {
    int count = 0;
    double min = 0.0;
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

/// The summary of `values` (in any order).
SampleSummary Summarize(std::vector<double> values);

/// The quantile `p` (0 to 1) of `sorted` (ascending, not empty), interpolated linearly.
double Quantile(const std::vector<double>& sorted, double p);

}  // namespace game
