/*
 * Plays the part of an advert network on the game clock, with coroutines for loads, failure
 * reports and shown adverts. A request checks the load state and the settings, then may start a
 * routine that reports a failure on the next frame, or fill `screen_` or `banner_` and start the
 * routine that drives it. Interstitials and rewarded videos share `screen_`, so one of them at a
 * time can be up, while a banner lives beside it. Closing and clicking only set flags, which the
 * running routine reads on its next step.
 */
#include "services/SimulatedAdsProvider.h"

#include <utility>

#include "engine/app/Runtime.h"
#include "engine/scene/World.h"
#include "services/BannerAdsShowParamsBase.h"
#include "services/IBannerAdListener.h"
#include "services/IIntersitialAdListener.h"
#include "services/IRewardedVideoAdListener.h"
#include "services/IntersitialAdsShowParamsBase.h"
#include "services/RewardBase.h"
#include "services/RewardedAdsShowParamsBase.h"

namespace {

/// Game seconds since the start.
double Now() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->GetClock().GameTime() : 0.0;
}

/// True once `elapsed_sec` has reached `length_sec`, with the rounding tolerance of the timed
/// routines, so that a length of whole fixed steps ends on the same frame as a timed wait.
bool Reached(double elapsed_sec, float length_sec) {
    // The tolerance is a microsecond plus the length divided by 2^24: a length of 3 counts as
    // reached from about 2.9999988. A length of zero is reached at once.
    const double length = length_sec;
    return elapsed_sec >= length - (1e-6 + length / (1 << 24));
}

/// One fill draw: whether a load brings an advert.
bool DrawFill(float fill_rate) {
    if (fill_rate >= 1.0F) {
        return true;
    }
    // Written as a negation so that a rate that is not a number also ends here. A rate of 0.3 goes
    // on to bring an advert for draws below 0.3.
    if (!(fill_rate > 0.0F)) {
        return false;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr && runtime->GetRandom().Value01() < fill_rate;
}

}  // namespace

// ---- Readiness and loads ----

bool CSimulatedAdsProvider::GetIsBannerReady() {
    return banner_load_.Loaded;
}

bool CSimulatedAdsProvider::GetIsRewardedVideoReady() {
    return rewarded_load_.Loaded;
}

bool CSimulatedAdsProvider::GetIsIntersitialVideoReady() {
    return intersitial_load_.Loaded;
}

SSimulatedAdSettings& CSimulatedAdsProvider::SettingsOf(EAdType kind) {
    switch (kind) {
        case EAdType::RewardedVideo:
            return RewardedVideo;
        case EAdType::Banner:
            return Banner;
        case EAdType::Intersitial:
            break;
    }
    return Intersitial;
}

CSimulatedAdsProvider::SLoad& CSimulatedAdsProvider::LoadOf(EAdType kind) {
    switch (kind) {
        case EAdType::RewardedVideo:
            return rewarded_load_;
        case EAdType::Banner:
            return banner_load_;
        case EAdType::Intersitial:
            break;
    }
    return intersitial_load_;
}

void CSimulatedAdsProvider::OnEnabled() {
    engine::RoutineScheduler& routines = GetWorld().Routines();
    // A deactivation stopped the routines: their adverts are lost, as with a network that
    // never answers.
    if (screen_ && !routines.IsRunning(screen_->Routine)) {
        screen_.reset();
    }
    // A displayed banner's routine may have ended in the normal way, so an idle routine tells of a
    // lost banner only before it was displayed.
    if (banner_ && !banner_->Displayed && !routines.IsRunning(banner_->Routine)) {
        banner_.reset();
    }
    StartLoad(EAdType::Intersitial);
    StartLoad(EAdType::RewardedVideo);
    StartLoad(EAdType::Banner);
}

void CSimulatedAdsProvider::StartLoad(EAdType kind) {
    SLoad& load = LoadOf(kind);
    // Asking twice starts one load. `Loaded` must be cleared before a reload is asked for, or
    // nothing starts; for an inactive object `OnEnabled` asks again later.
    if (load.Loaded || GetWorld().Routines().IsRunning(load.Routine) ||
        !Object().ActiveInHierarchy()) {
        return;
    }
    load.Routine = StartRoutine(LoadCr(kind));
}

engine::Routine CSimulatedAdsProvider::LoadCr(EAdType kind) {
    for (;;) {
        // Read on every attempt, so that a changed setting applies to the next one.
        co_await engine::WaitSeconds(SettingsOf(kind).ReadinessDelaySec);
        // With a delay of 1 and a rate of 0.5 an advert takes two tries, or 2 seconds, on average;
        // with a rate of 0 the loop goes on until the routine is stopped.
        if (DrawFill(SettingsOf(kind).FillRate)) {
            LoadOf(kind).Loaded = true;
            co_return;
        }
    }
}

// ---- Listeners ----

void CSimulatedAdsProvider::RegisterRewaredVideoListener(
    engine::Ref<IRewardedVideoAdListener> callback) {
    // One listener per kind: a later registration replaces the earlier one. The reference is
    // resolved anew at each report, and a report with no listener to resolve is dropped.
    rewarded_listener_ = callback;
}

void CSimulatedAdsProvider::RegisterIntersitialListener(
    engine::Ref<IIntersitialAdListener> callback) {
    intersitial_listener_ = callback;
}

void CSimulatedAdsProvider::RegisterBannerListener(engine::Ref<IBannerAdListener> callback) {
    banner_listener_ = callback;
}

void CSimulatedAdsProvider::ReportDisplayed(EAdType kind, const std::string& id) {
    switch (kind) {
        case EAdType::RewardedVideo:
            if (IRewardedVideoAdListener* l = rewarded_listener_.Get()) {
                l->OnRewardedVideoDisplayed(id);
            }
            break;
        case EAdType::Intersitial:
            if (IIntersitialAdListener* l = intersitial_listener_.Get()) {
                l->OnIntersitialAdDisplayed(id);
            }
            break;
        case EAdType::Banner:
            if (IBannerAdListener* l = banner_listener_.Get()) {
                l->OnBannerAdDisplayed(id);
            }
            break;
    }
}

void CSimulatedAdsProvider::ReportClicked(EAdType kind, const std::string& id) {
    switch (kind) {
        case EAdType::RewardedVideo:
            if (IRewardedVideoAdListener* l = rewarded_listener_.Get()) {
                l->OnRewardedVideoClicked(id);
            }
            break;
        case EAdType::Intersitial:
            if (IIntersitialAdListener* l = intersitial_listener_.Get()) {
                l->OnIntersitialAdClicked(id);
            }
            break;
        case EAdType::Banner:
            if (IBannerAdListener* l = banner_listener_.Get()) {
                l->OnBannerAdClicked(id);
            }
            break;
    }
}

void CSimulatedAdsProvider::ReportHidden(EAdType kind, const std::string& id) {
    switch (kind) {
        case EAdType::RewardedVideo:
            if (IRewardedVideoAdListener* l = rewarded_listener_.Get()) {
                l->OnRewardedVideoHidden(id);
            }
            break;
        case EAdType::Intersitial:
            if (IIntersitialAdListener* l = intersitial_listener_.Get()) {
                l->OnIntersitialAdHidden(id);
            }
            break;
        case EAdType::Banner:
            if (IBannerAdListener* l = banner_listener_.Get()) {
                l->OnBannerAdHidden(id);
            }
            break;
    }
}

void CSimulatedAdsProvider::ReportFailed(EAdType kind, const std::string& id, std::int32_t error) {
    switch (kind) {
        case EAdType::RewardedVideo:
            if (IRewardedVideoAdListener* l = rewarded_listener_.Get()) {
                l->OnRewardedVideoFailedToDisplay(id, error);
            }
            break;
        case EAdType::Intersitial:
            if (IIntersitialAdListener* l = intersitial_listener_.Get()) {
                l->OnIntersitialAdFailedToDisplay(id, error);
            }
            break;
        case EAdType::Banner:
            if (IBannerAdListener* l = banner_listener_.Get()) {
                l->OnBannerAdFailedToDisplay(id, error);
            }
            break;
    }
}

void CSimulatedAdsProvider::ReportReward(const std::string& id) {
    if (IRewardedVideoAdListener* l = rewarded_listener_.Get()) {
        CRewardBase reward;
        reward.Label = RewardLabel;
        reward.Amount = RewardAmount;
        reward.IsValid = true;
        l->OnReceivedRewardFromRewardedAd(id, reward);
    }
}

// ---- Showing ----

std::string CSimulatedAdsProvider::NextId(const std::string& placement) {
    // One counter serves all kinds, and it rises before use and for failed requests too: a first
    // request for "Home" is "Home#1", a banner for "Bottom" after it "Bottom#2".
    return placement + "#" + std::to_string(++shown_count_);
}

void CSimulatedAdsProvider::ShowRewardedVideo(const CRewardedAdsShowParamsBase& param) {
    ShowFullScreen(EAdType::RewardedVideo, param.Level, param.Placement);
}

void CSimulatedAdsProvider::ShowIntersitialAd(const CIntersitialAdsShowParamsBase& param) {
    ShowFullScreen(EAdType::Intersitial, param.Level, param.Placement);
}

void CSimulatedAdsProvider::ShowFullScreen(EAdType kind, std::int32_t level,
                                           const std::string& placement) {
    std::string id = NextId(placement);
    const SSimulatedAdSettings settings = SettingsOf(kind);
    SLoad& load = LoadOf(kind);
    // Tested before the load, so that a request made while another advert is up fails with
    // `kErrorBusy` and leaves its own loaded advert for later.
    if (screen_) {
        StartRoutine(FailCr(kind, std::move(id), kErrorBusy));
        return;
    }
    if (!load.Loaded) {
        StartRoutine(FailCr(kind, std::move(id), kErrorNotLoaded));
        return;
    }
    // Cleared ahead of the branches below, since `StartLoad` returns at once while it is set. The
    // two early exits reload themselves; otherwise the showing routine does it on closing.
    load.Loaded = false;
    if (settings.NeverReportsBack) {
        StartLoad(kind);
        return;
    }
    if (settings.FailToDisplay) {
        StartRoutine(FailCr(kind, std::move(id), settings.FailureErrorCode));
        StartLoad(kind);
        return;
    }
    // Filled before the routine starts, because the routine works on it. It also makes a second
    // request in the same frame busy, although `GetCurrentAd` still reports none.
    screen_.emplace();
    screen_->Ad.Kind = kind;
    screen_->Ad.Id = std::move(id);
    screen_->Ad.Placement = placement;
    screen_->Ad.Level = level;
    screen_->DurationSec = settings.DisplayDurationSec;
    screen_->Routine = StartRoutine(ShowFullScreenCr(kind, settings));
}

// Takes the identifier by value: the coroutine outlives the request that started it, and a
// reference would point to a string already gone. The wait keeps the listener from being called
// inside the request.
engine::Routine CSimulatedAdsProvider::FailCr(EAdType kind, std::string id, std::int32_t error) {
    co_await engine::NextFrame();
    ReportFailed(kind, id, error);
}

engine::Routine CSimulatedAdsProvider::ShowFullScreenCr(EAdType kind,
                                                        SSimulatedAdSettings settings) {
    co_await engine::NextFrame();
    // Set before the report, so that a listener can already read, click or close the advert from
    // inside its `Displayed` call.
    screen_->Displayed = true;
    screen_->DisplayedAtSec = Now();
    // Kept apart from `screen_`, which is empty by the time `ReportHidden` needs the identifier.
    const std::string id = screen_->Ad.Id;
    ReportDisplayed(kind, id);
    for (;;) {
        co_await engine::NextFrame();
        SShowing& shown = *screen_;
        const double on_screen_sec = Now() - shown.DisplayedAtSec;
        // A requested click and a timed click share `Clicked`, so whichever comes first is the one
        // reported.
        if (!shown.Clicked &&
            (shown.ClickRequested ||
             (settings.ClickAfterSec >= 0.0F && Reached(on_screen_sec, settings.ClickAfterSec)))) {
            shown.Clicked = true;
            ReportClicked(kind, id);
        }
        const bool over = Reached(on_screen_sec, settings.DisplayDurationSec);
        // `over` stays true on later steps while the advert waits for a close, so `RewardEarned`
        // keeps the reward from being given again. A 5 second video closed after 2 goes straight
        // to `ReportHidden`; one closed on the step that reaches 5 is rewarded first.
        if (over && kind == EAdType::RewardedVideo && !screen_->Ad.RewardEarned) {
            screen_->Ad.RewardEarned = true;
            ReportReward(id);
        }
        if (screen_->CloseRequested || (over && CloseBySelf)) {
            // Off the screen before the listener hears of it, so that it may ask for the next.
            screen_.reset();
            StartLoad(kind);
            ReportHidden(kind, id);
            co_return;
        }
    }
}

void CSimulatedAdsProvider::ShowBannerAd(const CBannerAdsShowParamsBase& param) {
    std::string id = NextId(param.Placement);
    const SSimulatedAdSettings settings = Banner;
    // `Loaded` is tested but not cleared, so one load serves all later banner requests. The early
    // exits leave a banner that is already on screen as it is.
    if (!banner_load_.Loaded) {
        StartRoutine(FailCr(EAdType::Banner, std::move(id), kErrorNotLoaded));
        return;
    }
    if (settings.NeverReportsBack) {
        return;
    }
    if (settings.FailToDisplay) {
        StartRoutine(FailCr(EAdType::Banner, std::move(id), settings.FailureErrorCode));
        return;
    }
    // A later banner takes the place of the one on screen.
    if (banner_) {
        // The old routine works on `banner_` as well; left running, it would go on acting on the
        // new banner's state.
        StopRoutine(banner_->Routine);
    }
    banner_.emplace();
    banner_->Ad.Kind = EAdType::Banner;
    banner_->Ad.Id = std::move(id);
    banner_->Ad.Placement = param.Placement;
    banner_->Ad.Level = param.Level;
    banner_->Routine = StartRoutine(ShowBannerCr(settings));
}

engine::Routine CSimulatedAdsProvider::ShowBannerCr(SSimulatedAdSettings settings) {
    co_await engine::NextFrame();
    banner_->Displayed = true;
    banner_->DisplayedAtSec = Now();
    const std::string id = banner_->Ad.Id;
    ReportDisplayed(EAdType::Banner, id);
    // With no timed click the routine ends here. The banner stays, because `banner_` is what
    // counts as on screen and this routine does not clear it.
    if (settings.ClickAfterSec < 0.0F) {
        co_return;
    }
    for (;;) {
        co_await engine::NextFrame();
        if (Reached(Now() - banner_->DisplayedAtSec, settings.ClickAfterSec)) {
            banner_->Clicked = true;
            ReportClicked(EAdType::Banner, id);
            co_return;
        }
    }
}

// ---- The advert on screen ----

std::optional<SSimulatedShownAd> CSimulatedAdsProvider::GetCurrentAd() const {
    if (!screen_ || !screen_->Displayed) {
        return std::nullopt;
    }
    SSimulatedShownAd ad = screen_->Ad;
    const double on_screen_sec = Now() - screen_->DisplayedAtSec;
    // Uses the same test as the showing routine, so 0 appears on the step where the advert counts
    // as over. With a length of 5 and 3.25 seconds on screen, 1.75 are left.
    ad.SecondsLeft = Reached(on_screen_sec, screen_->DurationSec)
                         ? 0.0F
                         : static_cast<float>(screen_->DurationSec - on_screen_sec);
    return ad;
}

std::optional<SSimulatedShownAd> CSimulatedAdsProvider::GetCurrentBanner() const {
    if (!banner_ || !banner_->Displayed) {
        return std::nullopt;
    }
    return banner_->Ad;
}

void CSimulatedAdsProvider::CloseCurrentAd() {
    // Ignored before `Displayed`, so a close cannot be stored up for an advert that is still on
    // its way.
    if (screen_ && screen_->Displayed) {
        screen_->CloseRequested = true;
    }
}

void CSimulatedAdsProvider::ClickCurrentAd() {
    if (screen_ && screen_->Displayed) {
        screen_->ClickRequested = true;
    }
}
