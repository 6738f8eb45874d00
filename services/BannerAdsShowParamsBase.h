#pragma once
// What the ads manager hands the advert provider with a request for a banner
// (`IAdsProvider::ShowBannerAd`). A provider may derive its own record from it.

#include <cstdint>
#include <string>

class CBannerAdsShowParamsBase {
public:
    virtual ~CBannerAdsShowParamsBase() = default;

    /// The current level index of scene progression (`CSceneManagerBase::GetLevelIndex`).
    std::int32_t Level = 0;
    /// The provider placement name (`CPlacementMapper::GetPlacement`).
    std::string Placement;
};
