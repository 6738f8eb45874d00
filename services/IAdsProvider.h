#pragma once
// An advert provider: an advertising service wrapped by a component that implements this
// interface, named in the ads manager's `AdsProviders`.
//
// What the game relies on (the application core's time limits are built on it):
// - every listener call comes on the main thread, never from inside the request that caused it;
// - for every interstitial it shows: `OnIntersitialAdDisplayed`, later `OnIntersitialAdHidden`
//   (or `OnIntersitialAdFailedToDisplay` instead of both);
// - for every rewarded video it shows: `OnRewardedVideoDisplayed`, then
//   `OnReceivedRewardFromRewardedAd` when the reward is earned, or
//   `OnRewardedVideoFailedToDisplay`;
// - a request it cannot serve (nothing loaded) is reported as failed to display.
//
// Listeners are held weakly: a listener is a component implementing the listener interface, and
// a provider drops its calls once that component is gone.

#include "engine/scene/Ref.h"

class CBannerAdsShowParamsBase;
class CIntersitialAdsShowParamsBase;
class CRewardedAdsShowParamsBase;
class IBannerAdListener;
class IIntersitialAdListener;
class IRewardedVideoAdListener;

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    /// A banner can be shown now.
    virtual bool GetIsBannerReady() = 0;
    /// A rewarded video is loaded.
    virtual bool GetIsRewardedVideoReady() = 0;
    /// An interstitial is loaded.
    virtual bool GetIsIntersitialVideoReady() = 0;
    /// Shows a rewarded video for `param` (valid during the call only); reports through the
    /// rewarded listener.
    virtual void ShowRewardedVideo(const CRewardedAdsShowParamsBase& param) = 0;
    /// Remembers the rewarded listener (replacing an earlier one).
    virtual void RegisterRewaredVideoListener(engine::Ref<IRewardedVideoAdListener> callback) = 0;
    /// Shows an interstitial for `param` (valid during the call only); reports through the
    /// interstitial listener. Also called when none is loaded.
    virtual void ShowIntersitialAd(const CIntersitialAdsShowParamsBase& param) = 0;
    /// Remembers the interstitial listener (replacing an earlier one).
    virtual void RegisterIntersitialListener(engine::Ref<IIntersitialAdListener> callback) = 0;
    /// Shows a banner for `param` (valid during the call only).
    virtual void ShowBannerAd(const CBannerAdsShowParamsBase& param) = 0;
    /// Remembers the banner listener (replacing an earlier one).
    virtual void RegisterBannerListener(engine::Ref<IBannerAdListener> callback) = 0;
};
