#pragma once
// Picks a key at random with given percentages. Each key owns an interval of [0, 100] in the
// order the keys were added; a uniform draw in [0, 100] picks the first key whose interval
// holds it.

#include <utility>
#include <vector>

namespace engine {
class Random;
}

/// One key's share of the probability space, in percent.
class CNumberProbably {
public:
    /// The key's chance in percent.
    float ProbPercent = 0.0F;
    /// Start of the key's interval (set by `CProbabilityCalculator::Init`).
    float PropSpaceStartPercent = 0.0F;
    /// End of the key's interval (set by `CProbabilityCalculator::Init`).
    float PropSpaceEndPercent = 0.0F;
};

class CProbabilityCalculator {
public:
    /// Key and share, in insertion order; keys are unique.
    std::vector<std::pair<int, CNumberProbably>> ProbabilityPercentages;

    /// Adds a key with its percentage. A key already present is an error: it is written to the
    /// debug log and the table keeps the first entry. Returns whether the key was added.
    /// Intervals are assigned by the next `Init`.
    bool Add(int key, float prob_percent);
    /// Adds every pair of `prob_space` in its order, then lays out the intervals of all
    /// entries, in insertion order, one after the other from 0. An interval ending above 100
    /// writes the debug error "PropSpaceEndPercent Overflow Error"; the entry is kept.
    void Init(const std::vector<std::pair<int, float>>& prob_space);
    /// A draw from the runtime's random source mapped by `GetKeyForPercent`; -1 when there is
    /// no runtime.
    int GetRandomKey() const;
    /// As `GetRandomKey` with the given random source (works without a runtime).
    int GetRandomKey(engine::Random& random) const;
    /// The first key, in insertion order, whose interval holds `percent` (ends included), or
    /// -1 when none does.
    int GetKeyForPercent(float percent) const;
};
