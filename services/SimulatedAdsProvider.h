#pragma once
// The simulated advert network: our stand-in advert provider, real enough to run the whole game
// headless or in the window.
//
// Each kind (interstitial, rewarded video, banner) loads one advert at a time: a load takes
// `ReadinessDelaySec` game seconds and brings an advert with chance `FillRate` (drawn from the
// run's random source; a load without one starts again). Loads begin when the provider is
// enabled, and again when a shown advert is done.
//
// Showing, per kind's settings. Every listener call comes from this component's timed
// routines, never from inside the request; with the default settings, on these frames (request
// in frame R, or between frames R and R+1):
// - R+1: `...Displayed` (or `...FailedToDisplay` with `FailureErrorCode` when `FailToDisplay`,
//   with `kErrorNotLoaded` when nothing was loaded, with `kErrorBusy` while another interstitial
//   or rewarded video is on screen or about to be);
// - after `ClickAfterSec` on screen (when not negative), or the frame after `ClickCurrentAd`:
//   `...Clicked`, once per advert;
// - after `DisplayDurationSec` on screen: a rewarded video earns its reward
//   (`OnReceivedRewardFromRewardedAd` with `RewardLabel`, `RewardAmount`) and, when
//   `CloseBySelf`, the advert closes by itself (`...Hidden`) in the same frame, after the reward;
// - the frame after `CloseCurrentAd`: `...Hidden` (a rewarded video closed before its end
//   earns nothing).
// With `NeverReportsBack` a shown advert is used up and nothing more happens. A banner stays on
// screen (a later banner replaces it) and, once loaded, stays loaded: banners refresh in place.
// Banner calls go to the banner listener only.
//
// Determinism: with a fixed time step and a seeded random source every call comes on the same
// frame run after run. A routine stopped by the object's deactivation drops its advert silently
// (as a network that never answers); loads start again when the provider is enabled again.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/AdType.h"
#include "services/IAdsProvider.h"

/// How the simulated network behaves for one kind of advert.
struct SSimulatedAdSettings {
    /// Game seconds a load takes; a load that brings no advert (see `FillRate`) starts again
    /// and takes as long. Loads start when the provider is enabled and after each advert.
    float ReadinessDelaySec = 1.0F;
    /// Chance 0..1 that a load brings an advert, drawn from the run's random source (1 or more:
    /// always, 0 or less: never; neither of these draws).
    float FillRate = 1.0F;
    /// A shown advert fails to display (reported with `FailureErrorCode`); an interstitial or
    /// rewarded video is used up by it.
    bool FailToDisplay = false;
    /// The error code of a display failure.
    std::int32_t FailureErrorCode = 1;
    /// A shown advert is used up but never appears and never reports back.
    bool NeverReportsBack = false;
    /// Seconds on screen after which the simulated player clicks the advert; negative: never.
    float ClickAfterSec = -1.0F;
    /// Seconds an interstitial or a rewarded video stays on screen (a rewarded video earns its
    /// reward when they are over). Banners ignore it: a banner stays on screen.
    float DisplayDurationSec = 3.0F;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("ReadinessDelaySec", &SSimulatedAdSettings::ReadinessDelaySec)
            .Field("FillRate", &SSimulatedAdSettings::FillRate)
            .Field("FailToDisplay", &SSimulatedAdSettings::FailToDisplay)
            .Field("FailureErrorCode", &SSimulatedAdSettings::FailureErrorCode)
            .Field("NeverReportsBack", &SSimulatedAdSettings::NeverReportsBack)
            .Field("ClickAfterSec", &SSimulatedAdSettings::ClickAfterSec)
            .Field("DisplayDurationSec", &SSimulatedAdSettings::DisplayDurationSec);
    }
};

/// An advert the simulated network has on screen, as the renderer draws it.
struct SSimulatedShownAd {
    /// Interstitial, rewarded video or banner.
    EAdType Kind = EAdType::Intersitial;
    /// The provider's identifier of the advert: placement name, '#', show number.
    std::string Id;
    /// The provider placement it was shown for.
    std::string Placement;
    /// The level index the request carried.
    std::int32_t Level = 0;
    /// Game seconds on screen left before it is over (0 once over; always 0 for a banner).
    float SecondsLeft = 0.0F;
    /// A rewarded video's reward was earned.
    bool RewardEarned = false;
};

/// The simulated network's load state of one kind of advert.
struct SSimulatedAdLoad {
    /// An advert is loaded and not yet used.
    bool Loaded = false;
    /// The load under way, if any.
    engine::RoutineHandle Routine;
};

/// An advert of the simulated network from its request until it is done.
struct SSimulatedAdShowing {
    /// What is on screen.
    SSimulatedShownAd Ad;
    /// The routine that runs it.
    engine::RoutineHandle Routine;
    /// Game time of its `Displayed`, in seconds.
    double DisplayedAtSec = 0.0;
    /// Seconds it stays on screen.
    float DurationSec = 0.0F;
    /// `Displayed` was reported.
    bool Displayed = false;
    /// `Clicked` was reported.
    bool Clicked = false;
    /// The player clicked it; reported on the routine's next step.
    bool ClickRequested = false;
    /// The player closed it; reported on the routine's next step.
    bool CloseRequested = false;
};

class CSimulatedAdsProvider : public engine::Component, public IAdsProvider {
    SCENE_COMPONENT(CSimulatedAdsProvider)
public:
    /// Error code of a request made while nothing of its kind is loaded.
    static constexpr std::int32_t kErrorNotLoaded = 1001;
    /// Error code of a full-screen request made while another is on screen or about to be.
    static constexpr std::int32_t kErrorBusy = 1002;

    /// Per-scene setting: interstitials.
    SSimulatedAdSettings Intersitial;
    /// Per-scene setting: rewarded videos.
    SSimulatedAdSettings RewardedVideo{.DisplayDurationSec = 5.0F};
    /// Per-scene setting: banners.
    SSimulatedAdSettings Banner{.ReadinessDelaySec = 0.5F};
    /// Per-scene setting: the label of a rewarded video's reward.
    std::string RewardLabel = "coins";
    /// Per-scene setting: the amount of a rewarded video's reward.
    std::int32_t RewardAmount = 1;
    /// Per-scene setting: an interstitial or rewarded video closes by itself once its display
    /// time is over (headless runs); otherwise it stays until `CloseCurrentAd`.
    bool CloseBySelf = true;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("Intersitial", &CSimulatedAdsProvider::Intersitial)
            .Field("RewardedVideo", &CSimulatedAdsProvider::RewardedVideo)
            .Field("Banner", &CSimulatedAdsProvider::Banner)
            .Field("RewardLabel", &CSimulatedAdsProvider::RewardLabel)
            .Field("RewardAmount", &CSimulatedAdsProvider::RewardAmount)
            .Field("CloseBySelf", &CSimulatedAdsProvider::CloseBySelf);
    }

    // ---- IAdsProvider ----

    /// A banner is loaded.
    bool GetIsBannerReady() override;
    /// A rewarded video is loaded.
    bool GetIsRewardedVideoReady() override;
    /// An interstitial is loaded.
    bool GetIsIntersitialVideoReady() override;
    /// Shows a rewarded video (see the header comment).
    void ShowRewardedVideo(const CRewardedAdsShowParamsBase& param) override;
    /// Remembers the rewarded listener.
    void RegisterRewaredVideoListener(engine::Ref<IRewardedVideoAdListener> callback) override;
    /// Shows an interstitial (see the header comment).
    void ShowIntersitialAd(const CIntersitialAdsShowParamsBase& param) override;
    /// Remembers the interstitial listener.
    void RegisterIntersitialListener(engine::Ref<IIntersitialAdListener> callback) override;
    /// Shows a banner (see the header comment).
    void ShowBannerAd(const CBannerAdsShowParamsBase& param) override;
    /// Remembers the banner listener.
    void RegisterBannerListener(engine::Ref<IBannerAdListener> callback) override;

    // ---- The advert on screen ----

    /// The interstitial or rewarded video on screen (from its `Displayed` on), or none.
    std::optional<SSimulatedShownAd> GetCurrentAd() const;
    /// The banner on screen, or none.
    std::optional<SSimulatedShownAd> GetCurrentBanner() const;
    /// The player closes the advert on screen; reported next frame. Nothing on screen: nothing.
    void CloseCurrentAd();
    /// The player clicks the advert on screen; reported next frame, once per advert.
    void ClickCurrentAd();

protected:
    /// Starts the loads that are not done or running; drops an advert whose routine was
    /// stopped.
    void OnEnabled() override;

private:
    using SLoad = SSimulatedAdLoad;
    using SShowing = SSimulatedAdShowing;

    SSimulatedAdSettings& SettingsOf(EAdType kind);
    SLoad& LoadOf(EAdType kind);
    void StartLoad(EAdType kind);
    /// A new advert identifier for `placement`.
    std::string NextId(const std::string& placement);
    /// Handles a full-screen request (interstitial or rewarded video).
    void ShowFullScreen(EAdType kind, std::int32_t level, const std::string& placement);
    engine::Routine LoadCr(EAdType kind);
    engine::Routine FailCr(EAdType kind, std::string id, std::int32_t error);
    engine::Routine ShowFullScreenCr(EAdType kind, SSimulatedAdSettings settings);
    engine::Routine ShowBannerCr(SSimulatedAdSettings settings);

    void ReportDisplayed(EAdType kind, const std::string& id);
    void ReportClicked(EAdType kind, const std::string& id);
    void ReportHidden(EAdType kind, const std::string& id);
    void ReportFailed(EAdType kind, const std::string& id, std::int32_t error);
    void ReportReward(const std::string& id);

    engine::Ref<IRewardedVideoAdListener> rewarded_listener_;
    engine::Ref<IIntersitialAdListener> intersitial_listener_;
    engine::Ref<IBannerAdListener> banner_listener_;
    SLoad intersitial_load_;
    SLoad rewarded_load_;
    SLoad banner_load_;
    std::optional<SShowing> screen_;
    std::optional<SShowing> banner_;
    int shown_count_ = 0;
};
