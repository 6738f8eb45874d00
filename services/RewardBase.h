#pragma once
// A reward granted by a rewarded video, made by the advert provider.

#include <cstdint>
#include <string>

class CRewardBase {
public:
    virtual ~CRewardBase() = default;

    /// The reward's name as the provider knows it (written to the debug log).
    std::string Label;
    /// The reward amount (sent to analytics).
    std::int32_t Amount = 0;
    /// Set by the provider when the reward is valid.
    bool IsValid = false;
};
