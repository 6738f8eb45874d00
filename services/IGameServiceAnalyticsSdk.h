#pragma once
// The game-analytics service SDK, as the game-service analytics back-end uses it: progression
// events in three levels with a score, design events (an id of ":"-separated parts with an
// optional number), ad events and three custom dimensions. Main thread only.

#include <string>

#include "engine/core/EnumInfo.h"

/// Status of a progression event.
ENGINE_ENUM(EGameServiceProgressionStatus, int, Start = 0, Complete = 1, Fail = 2);

/// What happened to an advert, for an ad event.
ENGINE_ENUM(EGameServiceAdAction, int, Request = 0, Show = 1, Clicked = 2, FailedShow = 3,
            RewardReceived = 4);

/// The SDK's advert kinds; `Undefined` (0) stands for a kind it does not know.
ENGINE_ENUM(EGameServiceAdType, int, Undefined = 0, RewardedVideo = 1, Interstitial = 2,
            Banner = 3);

class IGameServiceAnalyticsSdk {
public:
    virtual ~IGameServiceAnalyticsSdk() = default;

    /// Starts the SDK. Events sent before it may be lost by a real SDK.
    virtual void Initialize() = 0;
    /// A progression event: `status` of the progression `progression1` / `progression2` /
    /// `progression3` (coarse to fine), with an integer score.
    virtual void AddProgressionEvent(EGameServiceProgressionStatus status,
                                     const std::string& progression1,
                                     const std::string& progression2,
                                     const std::string& progression3, int score) = 0;
    /// A design event without a value.
    virtual void AddDesignEvent(const std::string& event_id) = 0;
    /// A design event with a value.
    virtual void AddDesignEvent(const std::string& event_id, float value) = 0;
    /// An ad event. `ad_sdk_name`: the advert network's name; `placement`: the provider's
    /// placement text.
    virtual void AddAdEvent(EGameServiceAdAction action, EGameServiceAdType ad_type,
                            const std::string& ad_sdk_name, const std::string& placement) = 0;
    /// Sets custom dimension `slot` (1, 2 or 3) for the events that follow.
    virtual void SetCustomDimension(int slot, const std::string& value) = 0;
};
