#pragma once
// The game's advert placements.
//
// The values leave gaps of 20 so that an item type can be added to a rewarded placement for
// analytics (`CPlacementMapper::GetRewardVideoAnalyticsPlacementId`). Only the placements with a
// provider placement name (`CPlacementMapper::GetPlacement`) may be requested.

#include "engine/core/EnumInfo.h"

/// Where in the game an advert is shown.
ENGINE_ENUM(EPlacementId, int,
            /// Not a placement.
            Invalid = 0,
            /// The interstitial after a level.
            LevelEndIntersitial = 1,
            /// The banner of the main menu.
            GenericBanner = 20,
            /// The rewarded video that multiplies a level's coins.
            CoinMultiplierRewardedVideo = 40,
            /// The rewarded video that upgrades an item.
            ItemUpgradeRewardedVideo = 60,
            /// The rewarded video that opens a special scene.
            SpecialSceneRewardedVideo = 80,
            /// The rewarded video that lets the player use an item.
            ItemUseRewardedVideo = 100,
            /// End marker; not a placement.
            NextInvalid = 150);
