/*
 * Stands between the game and one advert provider: requests go out through it, and the provider's
 * callbacks come back as status messages and analytics entries. OnCreated picks the provider by
 * index and registers this object as its listener for rewarded videos and interstitials. Their
 * requests resolve the placement, log it, show the advert and remember the placement, because the
 * callbacks bring only the provider's id. PublishAdsStatus and the Report helpers read those
 * remembered values, so an event is described by the latest recorded request of its kind. Banners
 * take a separate path: a routine waits until one is ready, and their placement is not remembered.
 */
#include "services/AdsManager.h"

#include <sstream>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/SOA.h"
#include "services/AdsObserverArgs.h"
#include "services/AnalyticsManager.h"
#include "services/BannerAdsShowParamsBase.h"
#include "services/IAnalyticsLevelContext.h"
#include "services/IntersitialAdsShowParamsBase.h"
#include "services/PlacementMapper.h"
#include "services/RewardedAdsShowParamsBase.h"

namespace {

/// The name of a placement value; the decimal value for one without a name.
std::string PlacementIdName(EPlacementId id) {
    const std::string_view name = engine::EnumName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

/// Game seconds since the start, in the short decimal form of the debug lines.
std::string GameTimeText() {
    engine::Runtime* runtime = engine::Runtime::Current();
    std::ostringstream text;
    text << (runtime != nullptr ? runtime->GetClock().GameTime() : 0.0);
    return text.str();
}

// May be null, so callers test it; without analytics, adverts are still requested and published,
// and only the logging falls away.
CAnalyticsManager* Analytics() {
    return CAnalyticsManager::AnalyticsManagerInstance.Get();
}

}  // namespace

void CAdsManager::OnCreated() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // With the switch off, AdsEnabled keeps the value it already has. With it on, a missing key or
    // a stored 0 enables adverts, and any other number disables them.
    if (UsePlayerPrefsAdsEnabled && runtime != nullptr) {
        const engine::PrefStore& prefs = runtime->Prefs();
        AdsEnabled = !(prefs.HasKey(kAdsOffKey) && prefs.GetInt(kAdsOffKey) != 0);
    }
    // While Instance points to a living manager, a later one skips this whole block: it registers
    // no listeners and does not replace Instance.
    if (Instance.Get() == nullptr) {
        // An index outside the list is accepted, and no provider is chosen here; requests return
        // early as long as AdsProvider is empty. An index inside the list must name a component
        // that implements IAdsProvider, or the setup throws.
        if (ActiveAdsProviderIndex >= 0 &&
            static_cast<std::size_t>(ActiveAdsProviderIndex) < AdsProviders.size()) {
            const std::string where = "CAdsManager on " + Object().Path() + ": AdsProviders[" +
                                      std::to_string(ActiveAdsProviderIndex) + "]";
            engine::Component* candidate = AdsProviders[ActiveAdsProviderIndex].Get();
            if (candidate == nullptr) {
                throw CSetupError(where + " names no component");
            }
            auto* provider = dynamic_cast<IAdsProvider*>(candidate);
            if (provider == nullptr) {
                throw CSetupError(where + " (" + std::string(candidate->TypeName()) + " on " +
                                  candidate->Object().Path() + ") does not implement IAdsProvider");
            }
            AdsProvider = provider;
            provider->RegisterRewaredVideoListener(engine::Ref<IRewardedVideoAdListener>(this));
            provider->RegisterIntersitialListener(engine::Ref<IIntersitialAdListener>(this));
        }
        // Reached only when the provider setup did not throw, so a manager that failed there does
        // not become Instance.
        Instance = this;
    }
    Object().KeepAcrossSceneLoads();
}

void CAdsManager::OnFrame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    using engine::Key;
    const engine::Input& in = runtime->GetInput();
    // A acts as a modifier for R and I. Both shortcuts use the ordinary request methods, so
    // disabled adverts or a missing provider stop them too.
    if (in.KeyHeld(Key::A) && in.KeyWentDown(Key::R)) {
        ShowCoinMultiplierRewardedVideoAd();
    }
    if (in.KeyHeld(Key::A) && in.KeyWentDown(Key::I)) {
        ShowLevelEndIntersitialAd();
    }
}

// Null means either that adverts are off or that there is no provider; requests then end silently.
// The readiness queries read AdsProvider directly, so they can answer true while AdsEnabled is
// false.
IAdsProvider* CAdsManager::RequestProvider() const {
    return AdsEnabled ? AdsProvider.Get() : nullptr;
}

// ---- Requests ----

void CAdsManager::ShowIntersitialAds(EPlacementId placement_id) {
    IAdsProvider* provider = RequestProvider();
    if (provider == nullptr) {
        return;
    }
    // Resolved first: an unmapped placement is refused before anything is logged
    // or shown.
    CIntersitialAdsShowParamsBase param;
    param.Placement = CPlacementMapper::GetPlacement(placement_id);
    if (CAnalyticsManager* analytics = Analytics()) {
        // ReportIntersitial builds its name the same way, so a request and its outcome are logged
        // under the same placement name.
        analytics->LogAdRequest(EAdType::Intersitial, PlacementIdName(placement_id));
    }
    param.Level = GetLevel();
    provider->ShowIntersitialAd(param);
    LastPlacementIdIntersitial = placement_id;
    engine::Log::Message("Showing Intersitial Ad");
}

void CAdsManager::ShowRewardedVideoAds(EPlacementId placement_id, int item_type) {
    IAdsProvider* provider = RequestProvider();
    if (provider == nullptr) {
        return;
    }
    CRewardedAdsShowParamsBase param;
    param.Placement = CPlacementMapper::GetPlacement(placement_id);
    if (CAnalyticsManager* analytics = Analytics()) {
        // The analytics name is looked up by the sum of placement and item type: if a placement's
        // value were 100, item type 3 would look up 103 and item type 0 would look up 100.
        // Widening to 64 bits first keeps the addition from overflowing an int.
        analytics->LogAdRequest(EAdType::RewardedVideo,
                                CPlacementMapper::GetRewardVideoAnalyticsPlacementId(
                                    static_cast<std::int64_t>(placement_id) + item_type));
    }
    param.Level = GetLevel();
    provider->ShowRewardedVideo(param);
    // Both parts of the sum are kept, so that later events can rebuild it.
    LastPlacementIdInRewarded = placement_id;
    LastItemTypeRewardedVideoAd = item_type;
    engine::Log::Message("Showing Rewarded Ad");
}

void CAdsManager::ShowBannerAds(EPlacementId placement_id) {
    if (RequestProvider() == nullptr) {
        return;
    }
    std::string placement = CPlacementMapper::GetPlacement(placement_id);
    if (CAnalyticsManager* analytics = Analytics()) {
        analytics->LogAdRequest(EAdType::Banner, PlacementIdName(placement_id));
    }
    // The text moves into the routine's own parameter, so it outlives this call while the routine
    // waits.
    StartRoutine(ShowBannerWhenReadyCr(std::move(placement)));
}

engine::Routine CAdsManager::ShowBannerWhenReadyCr(std::string placement) {
    for (;;) {
        // Fetched anew each frame, because the provider can vanish during the wait; the banner is
        // then given up. While a provider exists but has no banner ready, the wait has no time
        // limit.
        IAdsProvider* provider = AdsProvider.Get();
        if (provider == nullptr) {
            co_return;
        }
        if (provider->GetIsBannerReady()) {
            CBannerAdsShowParamsBase param;
            // Read when the banner is shown, not when it was requested, so a level change during
            // the wait counts.
            param.Level = GetLevel();
            param.Placement = placement;
            provider->ShowBannerAd(param);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void CAdsManager::ShowLevelEndIntersitialAd() {
    ShowIntersitialAds(EPlacementId::LevelEndIntersitial);
}

void CAdsManager::ShowCoinMultiplierRewardedVideoAd() {
    ShowRewardedVideoAds(EPlacementId::CoinMultiplierRewardedVideo, 0);
}

void CAdsManager::ShowItemUseRewardedVideoAd(int item_type) {
    ShowRewardedVideoAds(EPlacementId::ItemUseRewardedVideo, item_type);
}

void CAdsManager::ShowUpgradeItemRewardedVideoAd(int item_type) {
    ShowRewardedVideoAds(EPlacementId::ItemUpgradeRewardedVideo, item_type);
}

void CAdsManager::ShowSpecialSceneRewardedVideoAd() {
    ShowRewardedVideoAds(EPlacementId::SpecialSceneRewardedVideo, 0);
}

void CAdsManager::ShowGenericBannerAd() {
    ShowBannerAds(EPlacementId::GenericBanner);
}

// ---- Queries ----

bool CAdsManager::GetIsAdsLoaded() const {
    IAdsProvider* provider = AdsProvider.Get();
    // Needs all three kinds ready at once; one kind that is still loading makes the answer false.
    return provider != nullptr && provider->GetIsBannerReady() &&
           provider->GetIsIntersitialVideoReady() && provider->GetIsRewardedVideoReady();
}

bool CAdsManager::GetHasIntersitialAd() const {
    IAdsProvider* provider = AdsProvider.Get();
    return provider != nullptr && provider->GetIsIntersitialVideoReady();
}

bool CAdsManager::GetHasRewardedVideoReady() const {
    IAdsProvider* provider = AdsProvider.Get();
    return provider != nullptr && provider->GetIsRewardedVideoReady();
}

// Gives 0 both when no level context is installed and when the context has no level.
int CAdsManager::GetLevel() const {
    const IAnalyticsLevelContext* level = IAnalyticsLevelContext::Installed();
    return level != nullptr ? level->GetLevel().value_or(0) : 0;
}

// Repeats the sum from ShowRewardedVideoAds, so an event gets its request's name until a newer
// rewarded request is recorded.
std::string CAdsManager::GetRewardVideoAnalyticsPlacementId() const {
    return CPlacementMapper::GetRewardVideoAnalyticsPlacementId(
        static_cast<std::int64_t>(LastPlacementIdInRewarded) + LastItemTypeRewardedVideoAd);
}

// ---- Publishing ----

void CAdsManager::PublishAdsStatus(EAdType ad_type, EAdsDeliveryStatus status,
                                   std::optional<CRewardBase> reward_base, int item_type) {
    CAdsObserverArgs args;
    args.AdType = ad_type;
    args.AdsDeliveryStatus = status;
    args.RewardBase = std::move(reward_base);
    args.ItemType = item_type;
    // For rewarded videos the remembered item type replaces the argument: after a request with
    // item type 3, the message carries 3 although the listeners pass -1. Interstitials and banners
    // keep that -1. A banner also leaves PlacementId at its default.
    switch (ad_type) {
        case EAdType::RewardedVideo:
            args.PlacementId = LastPlacementIdInRewarded;
            args.ItemType = LastItemTypeRewardedVideoAd;
            break;
        case EAdType::Intersitial:
            args.PlacementId = LastPlacementIdIntersitial;
            break;
        case EAdType::Banner:
            break;
    }
    CSOA::Publish(CGameSubjects::AdsStatus, args);
}

// ---- Rewarded video listener ----

template <class LogFn>
void CAdsManager::ReportRewarded(EAdsDeliveryStatus status, LogFn log, const std::string& line) {
    // Published outside the analytics check, so the status goes out even without an analytics
    // manager. The caller has already built the debug line, so any time in it was taken before
    // publication.
    PublishAdsStatus(EAdType::RewardedVideo, status, std::nullopt, -1);
    if (CAnalyticsManager* analytics = Analytics()) {
        log(*analytics, GetRewardVideoAnalyticsPlacementId());
    }
    engine::Log::Message(line);
}

// The provider's id goes only into the debug line; analytics receives the name rebuilt from the
// remembered request.
void CAdsManager::OnRewardedVideoDisplayed(const std::string& id) {
    ReportRewarded(
        EAdsDeliveryStatus::Displayed,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdDiplayed(EAdType::RewardedVideo, name);
        },
        "OnRewardedVideoDisplayed " + id + "time: " + GameTimeText());
}

void CAdsManager::OnRewardedVideoClicked(const std::string& id) {
    ReportRewarded(
        EAdsDeliveryStatus::Clicked,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdClicked(EAdType::RewardedVideo, name);
        },
        "OnRewardedVideoClicked " + id + "time: " + GameTimeText());
}

void CAdsManager::OnRewardedVideoHidden(const std::string& id) {
    ReportRewarded(
        EAdsDeliveryStatus::Hidden,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdClosed(EAdType::RewardedVideo, name);
        },
        "OnRewardedVideoHidden " + id + "time: " + GameTimeText());
}

void CAdsManager::OnRewardedVideoFailedToDisplay(const std::string& id, std::int32_t /*error*/) {
    ReportRewarded(
        EAdsDeliveryStatus::Failed,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdFailed(EAdType::RewardedVideo, name);
        },
        "OnRewardedVideoFailedToDisplay " + id);
}

// Does not use ReportRewarded, which publishes no reward: this is the one listener method here
// that fills RewardBase.
void CAdsManager::OnReceivedRewardFromRewardedAd(const std::string& id, const CRewardBase& reward) {
    PublishAdsStatus(EAdType::RewardedVideo, EAdsDeliveryStatus::SuccessfullyDelivered, reward, -1);
    engine::Log::Message("OnReceivedRewardFromRewardedAd " + id + "reward label: " + reward.Label);
    if (CAnalyticsManager* analytics = Analytics()) {
        // The ad type's name, not the request's analytics name.
        analytics->LogRewardFromRewardedAd("RewardedVideo", reward.Amount);
    }
}

// ---- Interstitial listener ----

template <class LogFn>
void CAdsManager::ReportIntersitial(EAdsDeliveryStatus status, LogFn log, const std::string& line) {
    PublishAdsStatus(EAdType::Intersitial, status, std::nullopt, -1);
    if (CAnalyticsManager* analytics = Analytics()) {
        log(*analytics, PlacementIdName(LastPlacementIdIntersitial));
    }
    engine::Log::Message(line);
}

void CAdsManager::OnIntersitialAdDisplayed(const std::string& id) {
    ReportIntersitial(
        EAdsDeliveryStatus::Displayed,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdDiplayed(EAdType::Intersitial, name);
        },
        "OnIntersitialAdDisplayed " + id);
}

void CAdsManager::OnIntersitialAdClicked(const std::string& id) {
    ReportIntersitial(
        EAdsDeliveryStatus::Clicked,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdClicked(EAdType::Intersitial, name);
        },
        "OnIntersitialAdClicked " + id);
}

void CAdsManager::OnIntersitialAdHidden(const std::string& id) {
    ReportIntersitial(
        EAdsDeliveryStatus::Hidden,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdClosed(EAdType::Intersitial, name);
        },
        "OnIntersitialAdHidden " + id);
}

// The error code goes only into the debug line; neither the published status nor the analytics
// entry carries it.
void CAdsManager::OnIntersitialAdFailedToDisplay(const std::string& id, std::int32_t error) {
    ReportIntersitial(
        EAdsDeliveryStatus::Failed,
        [](CAnalyticsManager& a, const std::string& name) {
            a.LogAdFailed(EAdType::Intersitial, name);
        },
        "OnIntersitialAdFailedToDisplay " + id + " error: " + std::to_string(error));
}

// ---- Banner listener ----

void CAdsManager::OnBannerAdDisplayed(const std::string& /*id*/) {
    // Banner events are only published, with no analytics entry and no debug line.
    PublishAdsStatus(EAdType::Banner, EAdsDeliveryStatus::Displayed, std::nullopt, -1);
}

void CAdsManager::OnBannerAdClicked(const std::string& /*id*/) {
    // RewardBase stays empty, so a subscriber that wants rewards must look at the advert type or
    // at RewardBase, not at the status alone.
    PublishAdsStatus(EAdType::Banner, EAdsDeliveryStatus::SuccessfullyDelivered, std::nullopt, -1);
}

void CAdsManager::OnBannerAdHidden(const std::string& /*id*/) {
    PublishAdsStatus(EAdType::Banner, EAdsDeliveryStatus::Hidden, std::nullopt, -1);
}

void CAdsManager::OnBannerAdFailedToDisplay(const std::string& /*id*/, std::int32_t /*error*/) {
    PublishAdsStatus(EAdType::Banner, EAdsDeliveryStatus::Failed, std::nullopt, -1);
}
