#pragma once
// Names of the advert placements: the provider's name of each placement, and the name analytics
// gives a rewarded request.

#include <cstdint>
#include <string>

#include "services/PlacementId.h"

class CPlacementMapper {
public:
    /// The provider placement name of `id` ("levelendintersitial", "genericbanner",
    /// "coinmulitplierrv", "itemupgraderv", "specialscene", "genericitemuserv"). These are the
    /// names to configure in the advert service. Raises `CNotImplementedError` for an id
    /// without one (`Invalid`, `NextInvalid`, any unlisted value).
    static std::string GetPlacement(EPlacementId id);

    /// The analytics name of a rewarded request, from its placement value plus its item type:
    /// 40, 60 and 80 give the placement names "CoinMultiplierRewardedVideo",
    /// "ItemUpgradeRewardedVideo" and "SpecialSceneRewardedVideo"; any other number its decimal
    /// text (an item-use request for item type 3 is "103"). The application core's
    /// `GetRewardVideoAnalyticsPlacementId(placement)` answers with this.
    static std::string GetRewardVideoAnalyticsPlacementId(std::int64_t placement);
};
