/*
 * Lays percentages end to end as intervals and finds the key whose interval holds a drawn number.
 * Add only records a share, whose interval stays 0 to 0 until Init runs. The random lookups chain
 * down to one linear search in GetKeyForPercent.
 */
#include "library/ProbabilityCalculator.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "library/Error.h"

bool CProbabilityCalculator::Add(int key, float prob_percent) {
    for (const auto& entry : ProbabilityPercentages) {
        if (entry.first == key) {
            CError::LogError("Probability key " + std::to_string(key) + " added twice");
            return false;
        }
    }
    CNumberProbably share;
    share.ProbPercent = prob_percent;
    ProbabilityPercentages.emplace_back(key, share);
    return true;
}

void CProbabilityCalculator::Init(const std::vector<std::pair<int, float>>& prob_space) {
    for (const auto& pair : prob_space) {
        Add(pair.first, pair.second);
    }
    float sum = 0.0F;
    // Runs over the whole table from 0, so entries added earlier are laid out again along with the
    // new ones.
    for (auto& entry : ProbabilityPercentages) {
        CNumberProbably& share = entry.second;
        share.PropSpaceStartPercent = sum;
        share.PropSpaceEndPercent = sum + share.ProbPercent;
        sum = share.PropSpaceEndPercent;
        if (share.PropSpaceEndPercent > 100.0F) {
            CError::LogError("PropSpaceEndPercent Overflow Error");
        }
    }
}

int CProbabilityCalculator::GetRandomKey() const {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt == nullptr ? -1 : GetRandomKey(rt->GetRandom());
}

int CProbabilityCalculator::GetRandomKey(engine::Random& random) const {
    return GetKeyForPercent(random.Range(0.0F, 100.0F));
}

int CProbabilityCalculator::GetKeyForPercent(float percent) const {
    for (const auto& entry : ProbabilityPercentages) {
        const CNumberProbably& share = entry.second;
        // Both ends count, so a shared border goes to the earlier key: with shares 30 and 70, a
        // draw of 30 picks the first. Shares totalling 50 leave a draw of 75 without a key.
        if (share.PropSpaceStartPercent <= percent && percent <= share.PropSpaceEndPercent) {
            return entry.first;
        }
    }
    return -1;
}
