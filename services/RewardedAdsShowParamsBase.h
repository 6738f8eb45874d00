#pragma once
// What the ads manager hands the advert provider with a request for a rewarded video
// (`IAdsProvider::ShowRewardedVideo`). A provider may derive its own record from it.

#include <cstdint>
#include <string>

class CRewardedAdsShowParamsBase {
public:
    virtual ~CRewardedAdsShowParamsBase() = default;

    /// The current level index of scene progression (`CSceneManagerBase::GetLevelIndex`).
    std::int32_t Level = 0;
    /// The provider placement name (`CPlacementMapper::GetPlacement`).
    std::string Placement;
};
