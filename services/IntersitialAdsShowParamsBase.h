#pragma once
// What the ads manager hands the advert provider with a request for an interstitial
// (`IAdsProvider::ShowIntersitialAd`). A provider may derive its own record from it.

#include <cstdint>
#include <string>

class CIntersitialAdsShowParamsBase {
public:
    virtual ~CIntersitialAdsShowParamsBase() = default;

    /// The current level index of scene progression (`CSceneManagerBase::GetLevelIndex`).
    std::int32_t Level = 0;
    /// The provider placement name (`CPlacementMapper::GetPlacement`).
    std::string Placement;
};
