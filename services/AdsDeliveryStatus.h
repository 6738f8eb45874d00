#pragma once
// What happened to an advert, as published on `CGameSubjects::AdsStatus`.

#include "engine/core/EnumInfo.h"

/// An advert's status change.
ENGINE_ENUM(EAdsDeliveryStatus, int,
            /// Never published.
            Unknown = 0,
            /// A rewarded video granted its reward; also a banner click.
            SuccessfullyDelivered = 1,
            /// The provider failed to display the advert.
            Failed = 2,
            /// The advert was closed.
            Hidden = 3,
            /// The player clicked a rewarded video or an interstitial.
            Clicked = 4,
            /// The advert appeared on screen.
            Displayed = 5);
