// Placement names: the provider's name of each placement and the analytics name of a rewarded
// request.

#include "services/PlacementMapper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/FrameworkErrors.h"

namespace {

// The enum is cast from plain integers in the second loop, so values without an enumerator can be
// tried as well.
TEST(AdsPlacementMapperTest, EveryListedPlacementHasItsProviderNameAndNoOtherHasOne) {
    const std::vector<std::pair<EPlacementId, std::string>> mapped = {
        {EPlacementId::LevelEndIntersitial, "levelendintersitial"},
        {EPlacementId::GenericBanner, "genericbanner"},
        {EPlacementId::CoinMultiplierRewardedVideo, "coinmulitplierrv"},
        {EPlacementId::ItemUpgradeRewardedVideo, "itemupgraderv"},
        {EPlacementId::SpecialSceneRewardedVideo, "specialscene"},
        {EPlacementId::ItemUseRewardedVideo, "genericitemuserv"},
    };
    for (const auto& [id, name] : mapped) {
        EXPECT_EQ(CPlacementMapper::GetPlacement(id), name);
    }
    // Unknown values throw instead of giving an empty name. 41 and 103 are sums of a placement and
    // an item type, such as 100 + 3; they are meaningful to analytics but are not placements for
    // the provider.
    for (const int unmapped : {0, 150, 2, 41, 103, -1}) {
        SCOPED_TRACE(unmapped);
        EXPECT_THROW(CPlacementMapper::GetPlacement(static_cast<EPlacementId>(unmapped)),
                     CNotImplementedError);
    }
}

TEST(AdsPlacementMapperTest, RewardedAnalyticsNamesAreTheThreePlacementNamesOrTheSum) {
    // The input is a placement plus an item type, and only the sum is looked at. An upgrade of
    // item 20 therefore gives 80 and takes the special scene's name, while 61 matches no name and
    // comes back as digits. Zero and negative sums are written the same way, without an error.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {40, "CoinMultiplierRewardedVideo"},
        {60, "ItemUpgradeRewardedVideo"},
        {80, "SpecialSceneRewardedVideo"},
        {61, "61"},
        {103, "103"},
        {100, "100"},  // the item-use placement itself has no name of its own here
        {0, "0"},
        {-5, "-5"},
    };
    for (const auto& [sum, name] : cases) {
        EXPECT_EQ(CPlacementMapper::GetRewardVideoAnalyticsPlacementId(sum), name);
    }
}

}  // namespace
