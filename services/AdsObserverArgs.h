#pragma once
// What the ads manager publishes on `CGameSubjects::AdsStatus`.

#include <cstdint>
#include <optional>

#include "library/ObserverArgs.h"
#include "services/AdType.h"
#include "services/AdsDeliveryStatus.h"
#include "services/PlacementId.h"
#include "services/RewardBase.h"

class CAdsObserverArgs : public CObserverArgs {
public:
    /// The kind of advert.
    EAdType AdType = EAdType::RewardedVideo;
    /// What happened.
    EAdsDeliveryStatus AdsDeliveryStatus = EAdsDeliveryStatus::Unknown;
    /// The granted reward: only with `SuccessfullyDelivered` of a rewarded video (a copy of the
    /// provider's record).
    std::optional<CRewardBase> RewardBase;
    /// The last requested placement of that kind; `Invalid` for banners.
    EPlacementId PlacementId = EPlacementId::Invalid;
    /// The item type of the last rewarded request; -1 for the other kinds.
    std::int32_t ItemType = -1;
};
