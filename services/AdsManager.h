#pragma once
// The game's single front for advertising: interstitials, rewarded videos and banners under the
// placements of `EPlacementId`, shown by one provider (`IAdsProvider`) chosen in the scene.
//
// Every request is logged to the analytics hub (when there is one) and handed straight to the
// provider; only the last placement of each kind (and the last rewarded item type) is
// remembered, for the events and analytics of the provider callbacks that follow. Each callback
// of the rewarded and interstitial listeners publishes a `CAdsObserverArgs` on
// `CGameSubjects::AdsStatus`, then logs to analytics, then writes its debug line (the reward
// callback writes its line before the analytics call).
//
// Advertising is off while `AdsEnabled` is false: every request then returns at once, with no
// analytics call and no event. With `UsePlayerPrefsAdsEnabled` the flag is taken on creation
// from the preference key "AdsOff" (an int: absent or 0 = adverts on, anything else = off).
//
// Life: the first manager created binds its provider, registers itself as its rewarded and
// interstitial listener (not as banner listener) and becomes `Instance`; every manager keeps its
// object across scene loads (so put it on a root object, with the provider on the same object or
// below it: a provider that does not survive a scene load reads as none afterwards, and
// requests then do nothing). A manager created while another is `Instance` binds nothing.
//
// Test keys, only while a keyboard is attached: hold A and press R for the coin-multiplier
// rewarded video, hold A and press I for the level-end interstitial (normal requests, so they
// respect `AdsEnabled`).
//
// Scene file: `AdsProviders` lists objects; the first component of each is a candidate
// provider.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/AdType.h"
#include "services/AdsDeliveryStatus.h"
#include "services/IAdsProvider.h"
#include "services/IBannerAdListener.h"
#include "services/IIntersitialAdListener.h"
#include "services/IRewardedVideoAdListener.h"
#include "services/PlacementId.h"
#include "services/RewardBase.h"

class CAdsManager : public engine::Component,
                    public IRewardedVideoAdListener,
                    public IIntersitialAdListener,
                    public IBannerAdListener {
    SCENE_COMPONENT(CAdsManager)
public:
    /// The preference key of the player's ads switch.
    static constexpr std::string_view kAdsOffKey = "AdsOff";

    /// Adverts may be requested. Per-scene default; replaced on creation from "AdsOff" when
    /// `UsePlayerPrefsAdsEnabled`. The settings screen writes it when the ads switch changes.
    bool AdsEnabled = true;
    /// Per-scene setting: take `AdsEnabled` from the preference store on creation.
    bool UsePlayerPrefsAdsEnabled = true;
    /// Per-scene setting: candidate providers, each a component implementing `IAdsProvider`.
    std::vector<engine::Ref<engine::Component>> AdsProviders;
    /// Per-scene setting: which candidate to bind. Outside the list (negative included): none.
    int ActiveAdsProviderIndex = 0;
    /// The bound provider (set on creation); none when there is none or it is gone.
    engine::Ref<IAdsProvider> AdsProvider;
    /// The first manager created; none once it is destroyed.
    static inline engine::Ref<CAdsManager> Instance;
    /// Placement of the last interstitial request.
    EPlacementId LastPlacementIdIntersitial = EPlacementId::Invalid;
    /// Placement of the last rewarded request.
    EPlacementId LastPlacementIdInRewarded = EPlacementId::Invalid;
    /// Item type of the last rewarded request.
    int LastItemTypeRewardedVideoAd = 0;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("AdsEnabled", &CAdsManager::AdsEnabled)
            .Field("UsePlayerPrefsAdsEnabled", &CAdsManager::UsePlayerPrefsAdsEnabled)
            .Field("AdsProviders", &CAdsManager::AdsProviders)
            .Field("ActiveAdsProviderIndex", &CAdsManager::ActiveAdsProviderIndex);
    }

    // ---- Rewarded video listener ----

    /// Publishes (`RewardedVideo`, `Displayed`), logs `LogAdDiplayed` with the rewarded name,
    /// then "OnRewardedVideoDisplayed <id>time: <t>" (t: game seconds).
    void OnRewardedVideoDisplayed(const std::string& id) override;
    /// Publishes `Clicked`, logs `LogAdClicked`, then "OnRewardedVideoClicked <id>time: <t>".
    void OnRewardedVideoClicked(const std::string& id) override;
    /// Publishes `Hidden`, logs `LogAdClosed`, then "OnRewardedVideoHidden <id>time: <t>".
    void OnRewardedVideoHidden(const std::string& id) override;
    /// Publishes `Failed`, logs `LogAdFailed`, then "OnRewardedVideoFailedToDisplay <id>".
    void OnRewardedVideoFailedToDisplay(const std::string& id, std::int32_t error) override;
    /// Publishes `SuccessfullyDelivered` with `reward`, writes
    /// "OnReceivedRewardFromRewardedAd <id>reward label: <label>", then logs
    /// `LogRewardFromRewardedAd("RewardedVideo", reward.Amount)`.
    void OnReceivedRewardFromRewardedAd(const std::string& id, const CRewardBase& reward) override;

    // ---- Interstitial listener (analytics name: the name of `LastPlacementIdIntersitial`) ----

    /// Publishes (`Intersitial`, `Displayed`), logs `LogAdDiplayed`, then
    /// "OnIntersitialAdDisplayed <id>".
    void OnIntersitialAdDisplayed(const std::string& id) override;
    /// Publishes `Clicked`, logs `LogAdClicked`, then "OnIntersitialAdClicked <id>".
    void OnIntersitialAdClicked(const std::string& id) override;
    /// Publishes `Hidden`, logs `LogAdClosed`, then "OnIntersitialAdHidden <id>".
    void OnIntersitialAdHidden(const std::string& id) override;
    /// Publishes `Failed`, logs `LogAdFailed`, then
    /// "OnIntersitialAdFailedToDisplay <id> error: <error>".
    void OnIntersitialAdFailedToDisplay(const std::string& id, std::int32_t error) override;

    // ---- Banner listener (publishes only; the manager does not register for these) ----

    /// Publishes (`Banner`, `Displayed`).
    void OnBannerAdDisplayed(const std::string& id) override;
    /// Publishes (`Banner`, `SuccessfullyDelivered`): a banner click counts as delivered.
    void OnBannerAdClicked(const std::string& id) override;
    /// Publishes (`Banner`, `Hidden`).
    void OnBannerAdHidden(const std::string& id) override;
    /// Publishes (`Banner`, `Failed`).
    void OnBannerAdFailedToDisplay(const std::string& id, std::int32_t error) override;

    // ---- Requests (each does nothing at all while !AdsEnabled or without a provider) ----

    /// Logs `LogAdRequest(Intersitial, <placement id name>)`, hands the provider a
    /// `CIntersitialAdsShowParamsBase` (level, provider placement), remembers the placement and
    /// writes "Showing Intersitial Ad". Raises `CNotImplementedError` for a placement without a
    /// provider name, before anything else happens.
    void ShowIntersitialAds(EPlacementId placement_id);
    /// Logs `LogAdRequest(RewardedVideo, <analytics name of placement + item type>)`, hands the
    /// provider a `CRewardedAdsShowParamsBase` (the item type does not change the provider
    /// placement), remembers placement and item type and writes "Showing Rewarded Ad". Raises
    /// `CNotImplementedError` as `ShowIntersitialAds`.
    void ShowRewardedVideoAds(EPlacementId placement_id, int item_type);
    /// Logs `LogAdRequest(Banner, <placement id name>)`, then a timed routine of this manager
    /// asks the provider every frame (the first time at once) whether a banner is ready, with no
    /// time limit, and shows it when it is. Raises `CNotImplementedError` as
    /// `ShowIntersitialAds`.
    void ShowBannerAds(EPlacementId placement_id);
    /// `ShowIntersitialAds(LevelEndIntersitial)`.
    void ShowLevelEndIntersitialAd();
    /// `ShowRewardedVideoAds(CoinMultiplierRewardedVideo, 0)`.
    void ShowCoinMultiplierRewardedVideoAd();
    /// `ShowRewardedVideoAds(ItemUseRewardedVideo, item_type)`.
    void ShowItemUseRewardedVideoAd(int item_type);
    /// `ShowRewardedVideoAds(ItemUpgradeRewardedVideo, item_type)`.
    void ShowUpgradeItemRewardedVideoAd(int item_type);
    /// `ShowRewardedVideoAds(SpecialSceneRewardedVideo, 0)`.
    void ShowSpecialSceneRewardedVideoAd();
    /// `ShowBannerAds(GenericBanner)`.
    void ShowGenericBannerAd();

    // ---- Queries ----

    /// `AdsEnabled`.
    bool GetIsAdsEnabled() const { return AdsEnabled; }
    /// True only when the provider has a banner, an interstitial and a rewarded video ready;
    /// false without a provider.
    bool GetIsAdsLoaded() const;
    /// The provider has an interstitial ready; false without a provider.
    bool GetHasIntersitialAd() const;
    /// The provider has a rewarded video ready; false without a provider.
    bool GetHasRewardedVideoReady() const;
    /// The level number of the installed level context (`IAnalyticsLevelContext`); 0 without
    /// one or without scene progression.
    int GetLevel() const;
    /// The analytics name of the last rewarded request (placement + item type, see
    /// `CPlacementMapper::GetRewardVideoAnalyticsPlacementId`).
    std::string GetRewardVideoAnalyticsPlacementId() const;

    /// Publishes a `CAdsObserverArgs` on `CGameSubjects::AdsStatus`: `reward_base` and
    /// `item_type` as given, except that a rewarded video carries `LastPlacementIdInRewarded`
    /// and `LastItemTypeRewardedVideoAd`, an interstitial `LastPlacementIdIntersitial`, a banner
    /// `Invalid`. A key without a subject raises `CKeyNotFoundError` (the hub's subjects are
    /// built at start-up).
    void PublishAdsStatus(EAdType ad_type, EAdsDeliveryStatus status,
                          std::optional<CRewardBase> reward_base, int item_type);

protected:
    /// Reads "AdsOff" when `UsePlayerPrefsAdsEnabled`. When no manager is `Instance` yet: binds
    /// the candidate at `ActiveAdsProviderIndex` (`CSetupError`, and no further creation, when
    /// that entry is empty or does not implement `IAdsProvider`), registers as its rewarded and
    /// interstitial listener and becomes `Instance`. Then keeps its object across scene loads.
    void OnCreated() override;
    /// The test keys.
    void OnFrame() override;

private:
    /// Polls `GetIsBannerReady()` once per frame until it is true, then shows the banner. Ends
    /// when the provider is gone.
    engine::Routine ShowBannerWhenReadyCr(std::string placement);
    /// An interstitial callback's common part: publish, analytics through `log`, debug line.
    template <class LogFn>
    void ReportIntersitial(EAdsDeliveryStatus status, LogFn log, const std::string& line);
    /// A rewarded callback's common part: publish, analytics through `log`, debug line.
    template <class LogFn>
    void ReportRewarded(EAdsDeliveryStatus status, LogFn log, const std::string& line);
    /// The provider when requests may go out: `AdsEnabled` and bound.
    IAdsProvider* RequestProvider() const;
};
