#pragma once
// An advert the simulated advert network has on screen, as the renderer draws it.

#include <cstdint>
#include <string>

#include "services/AdType.h"

struct SSimulatedShownAd {
    /// Interstitial, rewarded video or banner.
    EAdType Kind = EAdType::Intersitial;
    /// The provider's identifier of the advert: placement name, '#', show number.
    std::string Id;
    /// The provider placement it was shown for.
    std::string Placement;
    /// The level index the request carried.
    std::int32_t Level = 0;
    /// Game seconds on screen left before it is over (0 once over; always 0 for a banner).
    float SecondsLeft = 0.0F;
    /// A rewarded video's reward was earned.
    bool RewardEarned = false;
};
