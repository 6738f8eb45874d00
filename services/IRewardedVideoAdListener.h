#pragma once
// What an advert provider reports about the rewarded videos it shows. Every call comes on the
// main thread. `id` is the provider's identifier of the advert (for debug lines only).

#include <cstdint>
#include <string>

class CRewardBase;

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;

    /// The video appeared on screen.
    virtual void OnRewardedVideoDisplayed(const std::string& id) = 0;
    /// The player clicked it.
    virtual void OnRewardedVideoClicked(const std::string& id) = 0;
    /// It was closed.
    virtual void OnRewardedVideoHidden(const std::string& id) = 0;
    /// It could not be displayed; `error` is the provider's error code.
    virtual void OnRewardedVideoFailedToDisplay(const std::string& id, std::int32_t error) = 0;
    /// The player earned `reward` (valid during the call only).
    virtual void OnReceivedRewardFromRewardedAd(const std::string& id,
                                                const CRewardBase& reward) = 0;
};
