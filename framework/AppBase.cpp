/*
 * Runs a game scene from loading screen through menu, level, adverts and result as one state
 * machine. `OnFrame` steps it; buttons, keys and advert statuses steer it from outside by setting
 * `AppState`, which the next step picks up. The level, game, UI and save components come from the
 * same object, while ads, analytics and scene services are looked up at each use. Two launch modes
 * share the states: instant gameplay loads and starts the level behind the main menu and releases
 * it on the first touch, the other loads it when play starts.
 */
#include "framework/AppBase.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "framework/ErrorManagerBase.h"
#include "framework/FrameworkAnalyticsLevelContext.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "interface/GameplayUIBase.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/ObserverArgs.h"
#include "library/PrefKeyManager.h"
#include "library/SOA.h"
#include "library/SaturatingInt.h"
#include "library/Time.h"
#include "services/AdsManager.h"
#include "services/AdsObserverArgs.h"
#include "services/AnalyticsCommonButtonNames.h"
#include "services/AnalyticsManager.h"
#include "services/AppReview.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/PlacementMapper.h"
#include "services/RemoteConfigManagerBase.h"
#include "services/VibrationManager.h"

namespace {

// Two clocks are in use, and a reference time must be compared with the clock that set it.
// Restart, advert and coin waits use this one; the loading screen, play time and heartbeat use
// `RealTime`.
float GameTime() {
    return CTime::GetInstance().GetTime();
}
float RealTime() {
    return CTime::GetInstance().GetTimeFromStartup();
}

// This and the next two lookups can give nullptr, so callers test the result before using it.
CAnalyticsManager* Analytics() {
    return CAnalyticsManager::AnalyticsManagerInstance.Get();
}
CAdsManager* Ads() {
    return CAdsManager::Instance.Get();
}
CSceneManagerBase* Scenes() {
    return CSceneManagerBase::Instance.Get();
}

const engine::Input* KeyboardInput() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt == nullptr) {
        return nullptr;
    }
    // The pointer handed out refers to the runtime's own input object, so it is fetched anew for
    // each use rather than stored. No runtime and no keyboard look the same to callers: nullptr.
    const engine::Input& input = rt->GetInput();
    return input.KeyboardAttached() ? &input : nullptr;
}

}  // namespace

// ---- Creation, the frame, destruction ----

void CAppBase::OnCreated() {
    Instance = this;
    CFrameworkAnalyticsLevelContext::Install();
    LoadRefTimeSec = RealTime();
    // The partner components are expected on this same object. One that is absent leaves an empty
    // reference, which the steps below test for.
    LevelManager = Object().GetComponent<CLevelManagerBase>();
    GameManager = Object().GetComponent<CGameManagerBase>();
    GameplayUI = Object().GetComponent<CGameplayUIBase>();
    UserPersistentData = Object().GetComponent<CUserPersistentData>();
    BindButtonActions();
    LevelFinishAdClosed = false;
    const CSceneManagerBase* scenes = Scenes();
    // The loading screen is only for the first scene of a session and needs the scene manager to
    // tell. In the other cases the machine starts at `Init`, where the loading screen also ends.
    SetAppState(LoadingScreenEnabled && scenes != nullptr && scenes->GetIsSessionStart()
                    ? EAppState::LoadingMenuEnter
                    : EAppState::Init);
}

void CAppBase::OnBeforeFirstFrame() {
    CSOA::Subscribe(CGameSubjects::AdsStatus, *this, true);
    CSOA::Subscribe(CGameSubjects::ResetAllNonvolatileData, *this, true);
    ApplySoundAndVibrationSettings();
}

void CAppBase::OnFrame() {
    // Three steps a frame: a change reaches up to three states deep within one frame.
    AppStateMachine();
    // From `Init` without an immediate start, the first step sets `MainMenu`, the second sets
    // `MainMenuEntered` and the third already runs that state. Keyboard commands follow the steps,
    // so a state they set is first stepped in the next frame.
    AppStateMachine();
    AppStateMachine();
    ProcessKeyboardCommands();
    LogSystemStatusHeartBeat();
}

void CAppBase::OnDestroyed() {
    CSOA::OnSceneDestroyed();
}

// ---- The event hub ----

void CAppBase::UpdateObserver(CObserverArgs& obj) {
    // Erasing the stored data must also clear the fail count held in memory, or the skip button
    // would still be judged by the old streak.
    if (obj.Key == CGameSubjects::ResetAllNonvolatileData) {
        ResetSuccessiveFailCount();
        return;
    }
    if (obj.Key != CGameSubjects::AdsStatus) {
        return;
    }
    // The subject key alone does not prove the argument type, so an argument of another type is
    // ignored.
    const auto* ads = dynamic_cast<const CAdsObserverArgs*>(&obj);
    if (ads == nullptr) {
        return;
    }
    // Rewarded video statuses count only while one of the two waiting states is active and only
    // for the coin multiplier placement. Once the wait has timed out, a late status no longer
    // moves the machine.
    if ((AppState == EAppState::WaitForRewardedAdShowUp ||
         AppState == EAppState::WaitRewardedVideoClose) &&
        ads->PlacementId == EPlacementId::CoinMultiplierRewardedVideo) {
        switch (ads->AdsDeliveryStatus) {
            case EAdsDeliveryStatus::Displayed:
                SetAppState(EAppState::WaitRewardedVideoClose);
                break;
            case EAdsDeliveryStatus::Failed:
                SetAppState(EAppState::RewardedAdFailed);
                break;
            case EAdsDeliveryStatus::SuccessfullyDelivered:
                SetAppState(EAppState::RewardedAdCompleteRewardReceived);
                break;
            default:
                break;
        }
    }
    // Unlike the rewarded case, these flags are set in any state. `StepWaitLevelFinishAd`
    // therefore clears them before its own request, and `WaitLevelFinishAdClose` polls them.
    // Delivered, failed and hidden all mean there is nothing left to wait for.
    if (ads->AdType == EAdType::Intersitial) {
        switch (ads->AdsDeliveryStatus) {
            case EAdsDeliveryStatus::SuccessfullyDelivered:
            case EAdsDeliveryStatus::Failed:
            case EAdsDeliveryStatus::Hidden:
                LevelFinishAdClosed = true;
                break;
            case EAdsDeliveryStatus::Displayed:
                LevelFinishAdShowed = true;
                break;
            default:
                break;
        }
    }
}

// ---- The state machine ----

void CAppBase::SetAppState(EAppState state) {
    AppState = state;
    ReportState();
}

void CAppBase::ReportState() {
    // Setting the current state again does not call the listener twice. `state_reported_` covers
    // the very first report, when `reported_state_` does not yet hold a reported value.
    if (state_reported_ && reported_state_ == AppState) {
        return;
    }
    state_reported_ = true;
    // Recorded before the listener runs: if the listener itself sets a state, the nested report
    // compares with this one, and setting the same state again cannot recurse.
    reported_state_ = AppState;
    if (AppStateListener) {
        AppStateListener(*this);
    }
}

// One call runs the step of one state. A state set during the step is reported at once but runs
// only on the next call, so a step must not expect its successor to have run.
void CAppBase::AppStateMachine() {
    // A state set from outside (a field write) is reported before its step.
    ReportState();
    CGameplayUIBase* ui = GameplayUI.Get();
    switch (AppState) {
        case EAppState::Init: {
            if (CAnalyticsManager* analytics = Analytics()) {
                analytics->LogLevelLoaded();
            }
            InitApp();
            CSceneManagerBase* scenes = Scenes();
            // The immediate start skips the main menu: the flag set for a reload is turned into
            // `IsRestart`, which `StartLevel` uses up when it picks the analytics event. The delay
            // of `AutoRestart` counts from here.
            if (scenes != nullptr && scenes->ShouldStartGamePlayImmediate) {
                // Taken once: the flag outlives this scene in the scene manager, and a later
                // start of this or another scene is no restart. The start reports the
                // restart through `IsRestart`.
                scenes->ShouldStartGamePlayImmediate = false;
                scenes->IsRestart = true;
                EnterRestartMenu();
                AutoRestartTimeRefSec = GameTime();
                SetAppState(EAppState::AutoRestart);
            } else {
                SetAppState(EAppState::MainMenu);
            }
            break;
        }
        case EAppState::MainMenu:
            if (GetIsLaunchModeInstantGameplayLoad() && ui != nullptr) {
                ui->ShowGamePlayRunModeAddOnUIs(false);
            }
            EnterMainMenu();
            SetAppState(EAppState::MainMenuEntered);
            break;
        case EAppState::MainMenuAfterSkip:
            if (GetIsLaunchModeInstantGameplayLoad()) {
                // The main menu of this mode runs the next level behind it: the one the skip
                // moved to, or, past the scene's last level, the next scene's once it loads.
                SetAppState(LevelLeftInScene() ? EAppState::MainMenu : EAppState::WaitLevelSwitch);
                break;
            }
            if (ui != nullptr) {
                ui->EnterMainMenu();
            }
            SetAppState(EAppState::MainMenuEntered);
            break;
        // Repeats on each step while the menu is open, so its calls must bear repetition. Only
        // instant gameplay leaves from here, on the first touch; the other mode leaves when
        // `StartPlay` sets the state.
        case EAppState::MainMenuEntered:
            StartPerformanceMeasure();
            if (ui != nullptr) {
                ui->SetMainMenuTotalCoins(TotalCoins());
            }
            if (GetIsLaunchModeInstantGameplayLoad() && IsFirstTabReceived) {
                SetAppState(EAppState::StartLevel);
            }
            break;
        // `EnterRestartMenu` runs on each step until the menu's duration has passed since
        // `RestartRefTime`, which `RestartLevel` sets. The game manager's `OnRestartCompleted` is
        // therefore called many times during one restart.
        case EAppState::RestartEnter:
            EnterRestartMenu();
            if (CTime::GetInstance().ElpTime(RestartRefTime, kRestartMenuDurationSec)) {
                SetAppState(EAppState::RestartExit);
            }
            break;
        case EAppState::RestartExit:
            StepRestartExit();
            break;
        case EAppState::AutoRestart:
            if (GameTime() - AutoRestartTimeRefSec > AutoRestartDelay) {
                if (GetIsLaunchModeInstantGameplayLoad()) {
                    if (ui != nullptr) {
                        ui->EnterMainMenuInstantGameplayMode();
                        ui->SetMainMenuTotalCoins(TotalCoins());
                    }
                    // No main menu loaded the level in this scene: `StartLevel` releases a
                    // level that must be running first.
                    LoadAndStartLevel();
                }
                StartPlay();
                // `StartPlay` has already set this state, so the listener is not called a second
                // time.
                SetAppState(EAppState::StartLevel);
            }
            break;
        // Runs once per start: the level is released or loaded, then the item name and coin total
        // are shown, and only then does the wait for an outcome begin.
        case EAppState::StartLevel:
            StartLevel();
            GamePlayEntryUpdate();
            SetAppState(EAppState::WaitLevelFinish);
            break;
        case EAppState::WaitLevelFinish:
            StepWaitLevelFinish();
            break;
        // Sending happens in a state of its own so that it is done once; the state after it only
        // lets time pass while the play screen keeps updating.
        case EAppState::SendGameEndAnalytics:
            SendGameEndAnalytics();
            GamePlayPeriodicUpdates();
            GameEndAnalyticsTimeRefSec = GameTime();
            SetAppState(EAppState::WaitGameEndAnalyticsToBeSend);
            break;
        case EAppState::WaitGameEndAnalyticsToBeSend:
            GamePlayPeriodicUpdates();
            if (CTime::GetInstance().ElpTime(GameEndAnalyticsTimeRefSec,
                                             kGameEndAnalyticsDurationSec)) {
                SetAppState(EAppState::StartPostGameEndProcesses);
            }
            break;
        case EAppState::StartPostGameEndProcesses: {
            const CAdsManager* ads = Ads();
            // Decided once, before the level ends, and used for both the time stamp and the next
            // state. A change of `AdsEnabled` during `EndLevel` thus cannot send the machine into
            // the advert wait with an old reference time.
            const bool ad_wanted = ads != nullptr && ads->AdsEnabled;
            EndLevel();
            if (ad_wanted) {
                LevelEndAdDisplayRefTimeSec = GameTime();
            }
            GamePlayPeriodicUpdates();
            SetAppState(ad_wanted ? EAppState::WaitLevelFinishAd : EAppState::ResultDisplay);
            break;
        }
        case EAppState::WaitLevelFinishAd:
            StepWaitLevelFinishAd();
            break;
        case EAppState::WaitLevelFinishAdClose:
            if (LevelFinishAdClosed) {
                SetAppState(EAppState::ResultDisplay);
            } else if (!LevelFinishAdShowed &&
                       CTime::GetInstance().ElpTime(LevelEndAdShowupRequestTimeRefSec,
                                                    MaxLevelEndAdShowupWaitDurationSec)) {
                // Never displayed: abandoned. Once displayed, the close is waited for.
                SetAppState(EAppState::ResultDisplay);
            }
            break;
        // `UpdateObserver` normally moves on from here when the video is displayed, fails or is
        // delivered; the timeout covers a request that gets no answer.
        case EAppState::WaitForRewardedAdShowUp:
            if (CTime::GetInstance().ElpTime(RewardedAdShowupRefTimeSec,
                                             AdsShowupTimeAfterAdRequest)) {
                SetAppState(EAppState::RewardedAdShowUpTimeout);
            }
            break;
        // Nothing to step: the status handling in `UpdateObserver` moves on from here, and no time
        // limit applies once the video is on screen.
        case EAppState::WaitRewardedVideoClose:
            break;
        // The state changes right after the delivery, so the coins are handed out once although
        // the machine steps several times a frame.
        case EAppState::RewardedAdCompleteRewardReceived:
            DeliverRewardedCoins();
            RewardedAdCoinDeliveryRefTimeSec = GameTime();
            SetAppState(EAppState::RewardedAdDeliverRewardedCoins);
            break;
        case EAppState::RewardedAdDeliverRewardedCoins:
            // The pause lets the flying coins arrive before the level changes.
            if (GameTime() - RewardedAdCoinDeliveryRefTimeSec >= kRewardedCoinDeliveryDurationSec) {
                // False because the coins were handed out in the previous state; true would
                // deliver them a second time.
                SetAppState(ProcessesRewardCollect(false));
            }
            break;
        case EAppState::RewardedAdFailed:
        case EAppState::RewardedAdShowUpTimeout:
            // The result screen stays; its other buttons remain the way on.
            break;
        // Shown once, then the machine rests in `Wait` until a button such as next level, restart
        // or skip sets a new state.
        case EAppState::ResultDisplay:
            DisplayGameResult();
            SetAppState(EAppState::Wait);
            break;
        case EAppState::WaitLevelSwitch:
            // A next level inside the scene: its main menu loads it. Past the scene's last
            // level the next scene is on its way and replaces this core.
            if (GetIsLaunchModeInstantGameplayLoad() && LevelLeftInScene()) {
                SetAppState(EAppState::MainMenu);
            }
            break;
        case EAppState::Wait:
            break;
        case EAppState::LoadingMenuEnter:
            // Real time, as `StepLoadingMenuWait` measures against the same clock.
            LoadingMenuTimeRef = RealTime();
            if (ui != nullptr) {
                ui->ShowLoadingMenu();
            }
            SetAppState(EAppState::LoadingMenuWait);
            break;
        case EAppState::LoadingMenuWait:
            StepLoadingMenuWait();
            break;
        // A timeout ends like a completed load: the game starts whether or not the adverts are
        // ready.
        case EAppState::LoadingMenuComplete:
        case EAppState::LoadingMenuTimeout:
            if (ui != nullptr) {
                ui->HideLoadingMenu();
            }
            SetAppState(EAppState::Init);
            break;
        default:
            throw CNotImplementedError("CAppBase: application state " +
                                       std::to_string(static_cast<int>(AppState)) + " has no step");
    }
}

// Holds the loading screen until adverts are loaded or the longest wait is over. Without an ads
// manager there is nothing to wait for, so the menu is hidden here and the completion state is
// skipped.
void CAppBase::StepLoadingMenuWait() {
    CGameplayUIBase* ui = GameplayUI.Get();
    const CAdsManager* ads = Ads();
    if (ads == nullptr) {
        if (ui != nullptr) {
            ui->HideLoadingMenu();
        }
        SetAppState(EAppState::Init);
        return;
    }
    if (ads->GetIsAdsLoaded()) {
        if (ui != nullptr) {
            ui->SetLoadingProgressPercent(100.0F);
        }
        SetAppState(EAppState::LoadingMenuComplete);
        return;
    }
    const float t = RealTime() - LoadingMenuTimeRef;
    if (t > MaxLoadingDurationSec) {
        SetAppState(EAppState::LoadingMenuTimeout);
    } else if (ui != nullptr) {
        // The bar shows elapsed time, not real load progress: with a limit of 8 seconds, 2 seconds
        // show as 25 percent. The timeout test above keeps it from passing 100, and adverts that
        // load earlier make it jump to 100.
        ui->SetLoadingProgressPercent(t / MaxLoadingDurationSec * 100.0F);
    }
}

// Updates the play screen until the game manager reports an outcome, then records the end of the
// level in a single pass and leaves the state, so the fail count rises by one at most per level
// end.
void CAppBase::StepWaitLevelFinish() {
    if (!IsOutcomeDecided()) {
        GamePlayPeriodicUpdates();
        return;
    }
    // The level's end is one change of the store: completion, progress, fail count and coins
    // (those still flying included) together, so that the store never holds the new balance
    // with the old progress or the other way round.
    CPrefKeyManager::Batch batch("the progress at the level end");
    if (CSceneManagerBase* scenes = Scenes()) {
        scenes->SetIsPreviousLevelCompleted(true);
        scenes->SaveSceneLevelInfo();
    }
    StopPerformanceMeasure();
    // Not null here: `IsOutcomeDecided` is true only when there is a game manager.
    const CGameManagerBase* game = GameManager.Get();
    // A fail counts only in a level that can be failed. In other levels a `Fail` takes the same
    // path as a win and ends the streak, matching the choice of screen in `DisplayGameResult`.
    if (game->EndGameState == EEndGameState::Fail && IsLevelFailable()) {
        IncreaseSuccessiveFailCount();
        if (CErrorManagerBase* errors = CErrorManagerBase::Instance.Get()) {
            errors->SendFailReasonsToAnalyticsAndResetFailReasonList();
        }
    } else {
        ResetSuccessiveFailCount();
    }
    if (CUserPersistentData* data = UserPersistentData.Get()) {
        data->Save();
    }
    // Committed before the state changes, so the state listener runs after the batch of stored
    // values is closed.
    batch.Commit();
    GamePlayPeriodicUpdates();
    SetAppState(EAppState::SendGameEndAnalytics);
}

// Gives the game time to finish its ending before an advert covers it. The wait ends when the game
// says it is ready or after `kLevelFinishAdReadyWaitSec`, so a game that never reports ready, or
// is absent, cannot hold up the result.
void CAppBase::StepWaitLevelFinishAd() {
    const CGameManagerBase* game = GameManager.Get();
    const bool ready = game != nullptr && game->GetGameIsReadyToShowInterstitialAd();
    if (!ready && GameTime() - LevelEndAdDisplayRefTimeSec < kLevelFinishAdReadyWaitSec) {
        return;
    }
    CAdsManager* ads = Ads();
    // Read before the request below, because it decides the next state: with no advert loaded no
    // close would ever arrive, and the result is shown at once.
    const bool loaded = ads != nullptr && ads->GetHasIntersitialAd();
    // The flags describe this request's advert: a value left from an earlier level would end
    // (or, for `LevelFinishAdShowed`, stall) this wait.
    LevelFinishAdClosed = false;
    LevelFinishAdShowed = false;
    if (loaded) {
        LevelEndAdShowupRequestTimeRefSec = GameTime();
    }
    if (ads != nullptr) {
        // Requested even when none is loaded: the request is what analytics counts.
        ads->ShowLevelEndIntersitialAd();
    }
    SetAppState(loaded ? EAppState::WaitLevelFinishAdClose : EAppState::ResultDisplay);
}

// Leaves the restart menu in one of two ways: by reloading the scene, or by preparing the level in
// place and calling `StartPlay`.
void CAppBase::StepRestartExit() {
    CLevelManagerBase* levels = LevelManager.Get();
    if (levels != nullptr && levels->ShouldReleadSceneAtRestart()) {
        // A fresh scene in either launch mode, playing the same level again at once
        // (`AutoRestart`) rather than its first level behind the main menu. The load replaces
        // this component, so it is asked for once.
        if (!restart_reload_requested_) {
            restart_reload_requested_ = true;
            if (CSceneManagerBase* scenes = Scenes()) {
                scenes->RestartLevelInScene = levels->LevelInScene;
                scenes->ReloadCurrentScene(true);
            }
        }
        // The state stays `RestartExit`, so this step repeats until the new scene takes over; the
        // flag above keeps the repeats from asking for another reload.
        return;
    }
    if (GetIsLaunchModeInstantGameplayLoad()) {
        // The level must be running and waiting for the start gesture for `StartLevel` to
        // release it, as after `EnterMainMenu`.
        LoadAndStartLevel();
    } else if (levels != nullptr) {
        // Only loaded, not started: in this mode `StartLevel` goes through `LoadAndStartLevel`,
        // which starts the game itself.
        levels->LoadLevel();
    }
    StartPlay();
}

// ---- Menus and levels ----

void CAppBase::InitApp() {
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->Init();
    }
    if (CRemoteConfigManagerBase* remote = CRemoteConfigManagerBase::Instance.Get()) {
        remote->SetCanPublishRemoteConfigData(true);
    }
}

// In instant gameplay the level is loaded and started here, behind the menu, and waits for the
// touch that `StartLevel` passes on. In the other mode only the menu opens and no level is touched
// yet.
void CAppBase::EnterMainMenu() {
    CGameplayUIBase* ui = GameplayUI.Get();
    if (GetIsLaunchModeInstantGameplayLoad()) {
        if (ui != nullptr) {
            ui->EnterMainMenuInstantGameplayMode();
            ui->SetMainMenuTotalCoins(TotalCoins());
        }
        LoadAndStartLevel();
    } else if (ui != nullptr) {
        ui->EnterMainMenu();
        ui->SetMainMenuTotalCoins(TotalCoins());
    }
    StartRoutine(StartBannerAds());
    LevelFinishAdClosed = false;
}

engine::Routine CAppBase::StartBannerAds() {
    co_await engine::WaitSeconds(kBannerAdDelaySec);
    // Looked up after the delay, not before, since the manager may have come or gone while the
    // routine slept.
    if (CAdsManager* ads = Ads()) {
        ads->ShowGenericBannerAd();
    }
}

// Called from `RestartLevel`, from the immediate start in `Init` and on each `RestartEnter` step,
// so whatever is added here must be harmless when repeated.
void CAppBase::EnterRestartMenu() {
    if (CGameManagerBase* game = GameManager.Get()) {
        game->OnRestartCompleted();
    }
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->EnterRestartMenu();
    }
}

// Begins play in both modes. In instant gameplay the level is already running behind the menu, so
// the game manager is only told that the start gesture came; loading again would throw that level
// away. The other mode loads and starts it now.
void CAppBase::StartLevel() {
    CGameplayUIBase* ui = GameplayUI.Get();
    CGameManagerBase* game = GameManager.Get();
    if (GetIsLaunchModeInstantGameplayLoad()) {
        if (game != nullptr) {
            game->NotifyInstantModeTabToStartReceived();
        }
    } else {
        LoadAndStartLevel();
    }
    if (ui != nullptr) {
        ui->ShowGamePlayUIs();
    }
    CSceneManagerBase* scenes = Scenes();
    bool restarted = false;
    // Either flag marks a restart, but only `IsRestart` is cleared here, so that the next ordinary
    // start is reported as a start again.
    if (scenes != nullptr && scenes->ShouldStartGamePlayImmediate) {
        restarted = true;
    } else if (scenes != nullptr && scenes->IsRestart) {
        restarted = true;
        scenes->IsRestart = false;
    }
    if (CAnalyticsManager* analytics = Analytics()) {
        if (restarted) {
            analytics->OnLevelRestarted();
        } else {
            analytics->OnLevelStarted();
        }
    }
    // Base of the play time that `SendGameEndAnalytics` reports, taken after loading so that the
    // load does not count as play.
    LevelStartTimeRefSec = RealTime();
}

// The shared load path of both modes. The order matters: the level exists and the UI is reset
// before the caption is written, and the game manager starts last, on a loaded level.
void CAppBase::LoadAndStartLevel() {
    if (CLevelManagerBase* levels = LevelManager.Get()) {
        levels->LoadLevel();
    }
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->Reset();
    }
    SetLevelText();
    if (CGameManagerBase* game = GameManager.Get()) {
        game->StartLevel();
    }
}

bool CAppBase::LevelLeftInScene() const {
    const CLevelManagerBase* levels = LevelManager.Get();
    // With `MaxLevelCount` at 3, `LevelInScene` 2 still has a level after it and 3 has none.
    // Without a level manager the answer is true, so instant gameplay returns to the main menu
    // instead of waiting for a scene change.
    return levels == nullptr || levels->LevelInScene < levels->MaxLevelCount;
}

void CAppBase::SetLevelText() {
    CGameplayUIBase* ui = GameplayUI.Get();
    const CSceneManagerBase* scenes = Scenes();
    if (ui == nullptr || scenes == nullptr) {
        return;
    }
    // Special and bonus scenes show their own name. Other levels show the prefix followed by the
    // index, so index 7 gives the prefix and then "7".
    if (scenes->GetIsCurrentSceneSpecialLevel() || scenes->GetIsCurrentSceneBonusLevel()) {
        ui->SetLevel(scenes->GetCurrentSceneHumanReadableName());
    } else {
        // The text service returns its key unchanged: the key is the caption's prefix.
        ui->SetLevel(std::string(kLevelTextPrefix) + std::to_string(scenes->GetLevelIndex()));
    }
}

// Only switches the state and the screens; the level itself starts in the next step of the
// machine. It serves the start button as well as both restart paths.
void CAppBase::StartPlay() {
    SetAppState(EAppState::StartLevel);
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->ShowGamePlayUIs();
    }
}

// Starts the restart from any state. `IsRestart` is set first and survives until `StartLevel`
// reads it. `EnterRestartMenu` calls the game's `OnRestartCompleted`, so `OnRestartEntered` has to
// come after it to be the last word.
void CAppBase::RestartLevel() {
    if (CSceneManagerBase* scenes = Scenes()) {
        scenes->IsRestart = true;
    }
    SetAppState(EAppState::RestartEnter);
    CGameManagerBase* game = GameManager.Get();
    if (game != nullptr) {
        game->ReturnedToMainMenu();
    }
    EnterRestartMenu();
    RestartRefTime = GameTime();
    if (game != nullptr) {
        game->OnRestartEntered();
    }
}

void CAppBase::OnRestartClicked() {
    if (CAnalyticsManager* analytics = Analytics()) {
        // Logged before `RestartLevel`, because the button name depends on the outcome, and the
        // game manager calls made during a restart may change that.
        analytics->LogButtonClick(IsOutcomeDecided()
                                      ? CAnalyticsCommonButtonNames::RestartAfterGamePlay
                                      : CAnalyticsCommonButtonNames::RestartOnGamePlay);
    }
    RestartLevel();
}

void CAppBase::OnNextLevelClicked() {
    ResetSuccessiveFailCount();
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->DestroyWinParticles();
    }
    // Instant gameplay goes through `WaitLevelSwitch`, which opens the main menu only if a level
    // is left in this scene and otherwise waits for the next scene. The other mode opens the menu
    // directly.
    if (GetIsLaunchModeInstantGameplayLoad()) {
        SetAppState(EAppState::WaitLevelSwitch);
    } else {
        if (CGameManagerBase* game = GameManager.Get()) {
            game->ReturnedToMainMenu();
        }
        SetAppState(EAppState::MainMenu);
    }
    CLevelManagerBase* levels = LevelManager.Get();
    // Past the scene's last level the next scene is already on its way (a second press in the
    // same frame): there is no level left to advance from.
    if (levels != nullptr && levels->LevelInScene < levels->MaxLevelCount) {
        levels->NextLevel();
    }
}

// Skips the level: the skip is logged and told to the game while the level still stands, then the
// level is ended at once and the ordinary next level path follows. The button name depends on the
// outcome, so it is read before the level is ended.
void CAppBase::PassLevel() {
    if (CAnalyticsManager* analytics = Analytics()) {
        analytics->LogButtonClick(IsOutcomeDecided()
                                      ? CAnalyticsCommonButtonNames::SkipAfterGamePlay
                                      : CAnalyticsCommonButtonNames::SkipOnGamePlay);
        analytics->OnLevelSkipped();
    }
    if (CGameManagerBase* game = GameManager.Get()) {
        game->OnLevelSkipped();
    }
    EndLevelImmadiate();
    OnNextLevelClicked();
}

void CAppBase::EndLevel() {
    if (CGameManagerBase* game = GameManager.Get()) {
        game->EndLevelRequest();
    }
}

void CAppBase::EndLevelImmadiate() {
    if (CGameManagerBase* game = GameManager.Get()) {
        game->ImmadiateEndLevel();
    }
    // Memory is released as objects go; there is no collector to force.
}

// ---- Rewarded coins ----

void CAppBase::OnNextLevelWithWithMultipliedCoinClicked() {
    // The first press locks the button. Without this a second press could request another video
    // or, with adverts off, advance one more level.
    if (NextLevelWithWithMultipliedCoinClicked) {
        return;
    }
    NextLevelWithWithMultipliedCoinClicked = true;
    CAdsManager* ads = Ads();
    if (ads != nullptr && ads->AdsEnabled) {
        // The wait begins before the request, so that a status the request reports at once
        // finds the state that listens for it.
        SetAppState(EAppState::WaitForRewardedAdShowUp);
        RewardedAdShowupRefTimeSec = GameTime();
        ads->ShowCoinMultiplierRewardedVideoAd();
    } else {
        // With adverts off the player moves on without the extra coins, as no video was watched.
        SetAppState(ProcessesRewardCollect(false));
    }
}

void CAppBase::OnReceivedRewardedCoin(int coin_amount) {
    if (CGameManagerBase* game = GameManager.Get()) {
        game->CollectReward(engine::Vec3(0.0F), coin_amount, engine::Vec3(0.0F), true);
    }
}

void CAppBase::DeliverRewardedCoins() {
    const CGameManagerBase* game = GameManager.Get();
    if (game == nullptr) {
        return;
    }
    // Held at the int limits: the multiplier and the coins are data of any size.
    const int extra = CSaturatingInt::Multiply(
        game->CoinCollected,
        CSaturatingInt::Add(CSaturatingInt::Truncate(RewardedCoinMultiplier), -1));
    if (extra <= 0) {
        return;
    }
    // Credited by the flying reward's arrival, not here.
    OnReceivedRewardedCoin(extra);
}

// Advances the level and returns the state to enter, leaving the caller to set it. In instant
// gameplay that is `MainMenuAfterSkip`, which checks whether a level is left before opening the
// menu. At the scene's last level `NextLevel` is not called.
EAppState CAppBase::ProcessesRewardCollect(bool deliver) {
    CLevelManagerBase* levels = LevelManager.Get();
    if (levels != nullptr && levels->LevelInScene < levels->MaxLevelCount) {
        levels->NextLevel();
    }
    if (deliver) {
        DeliverRewardedCoins();
    }
    if (CGameManagerBase* game = GameManager.Get()) {
        game->ReturnedToMainMenu();
    }
    return GetIsLaunchModeInstantGameplayLoad() ? EAppState::MainMenuAfterSkip
                                                : EAppState::MainMenu;
}

// ---- The result screen ----

void CAppBase::SendGameEndAnalytics() {
    CAnalyticsManager* analytics = Analytics();
    const CGameManagerBase* game = GameManager.Get();
    if (analytics == nullptr || game == nullptr) {
        return;
    }
    // Measured on the same clock that `StartLevel` stored. An outcome that is neither win nor fail
    // sends nothing.
    const float play_time_sec = RealTime() - LevelStartTimeRefSec;
    if (game->EndGameState == EEndGameState::Win) {
        analytics->OnLevelCompleted();
        analytics->LogPlayTime(true, play_time_sec);
    } else if (game->EndGameState == EEndGameState::Fail) {
        analytics->OnLevelFailed();
        analytics->LogPlayTime(false, play_time_sec);
    }
}

void CAppBase::DisplayGameResult() {
    CGameplayUIBase* ui = GameplayUI.Get();
    const CGameManagerBase* game = GameManager.Get();
    if (ui != nullptr && game != nullptr) {
        // Same test as in `StepWaitLevelFinish`, so the screen shown agrees with the fail count: a
        // `Fail` in a level that cannot be failed gets the win screen.
        if (game->EndGameState == EEndGameState::Fail && IsLevelFailable()) {
            ui->SetGameResultText(game->GetGameResultText());
            ui->ShowFailUIs();
            ui->SetCoinCollected(game->CoinCollected);
            if (SkipButtonDisplayPolicy == ESkipButtonDisplayPolicy::ShowAfterSuccessiveFail) {
                // The argument hides the button: with a limit of 3, the first and second fail in a
                // row keep it hidden and the third shows it. The count was already raised in
                // `StepWaitLevelFinish`, so this fail is included.
                ui->SetSkipButtonHideEnabled(SuccessiveLevelFailCount <
                                             SuccessiveFailCountLimitValueToShowSkipButtonDisplay);
            }
        } else {
            ui->SetGameResultText(game->GetGameResultText());
            ui->SetWinParticlesPosition(game->WinParticlesPosition);
            ui->ShowWinUIs();
            ui->SetCoinCollected(game->CoinCollected);
        }
    }
    // Saved once more, since coins and other data may have changed after the save at the level
    // end, for example during the advert wait.
    if (CUserPersistentData* data = UserPersistentData.Get()) {
        data->Save();
    }
}

// Copies the game manager's current figures to the screen. It runs while the level is played and
// through the states after its end, so coins still being counted keep showing until the advert or
// result stage.
void CAppBase::GamePlayPeriodicUpdates() {
    CGameplayUIBase* ui = GameplayUI.Get();
    const CGameManagerBase* game = GameManager.Get();
    if (ui == nullptr || game == nullptr) {
        return;
    }
    ui->SetFeverModePercent(game->FeverModePercent);
    ui->SetProgressPercent(game->ProgressPercent);
    ui->SetItemCount(game->ItemCount);
    ui->SetCoinCollected(game->CoinCollected);
    ui->UpdateTotalCoins();
}

void CAppBase::GamePlayEntryUpdate() {
    CGameplayUIBase* ui = GameplayUI.Get();
    if (ui == nullptr) {
        return;
    }
    if (const CGameManagerBase* game = GameManager.Get()) {
        ui->SetItemName(game->ItemName);
    }
    ui->SetMainMenuTotalCoins(TotalCoins());
}

// ---- Successive fails ----

void CAppBase::IncreaseSuccessiveFailCount() {
    int stored = 0;
    // Counts from the stored value rather than the member, so a streak outlives this component:
    // stored 2 becomes 3, and a missing key starts at 1. The member is then set to the same
    // number.
    const int count = CPrefKeyManager::GetKeyVal(LevelFailCountKey, stored) ? stored + 1 : 1;
    CPrefKeyManager::SetKeyVal(LevelFailCountKey, count);
    SuccessiveLevelFailCount = count;
}

// Memory and store are cleared together; clearing only the member would let the next fail continue
// the old streak from the store.
void CAppBase::ResetSuccessiveFailCount() {
    SuccessiveLevelFailCount = 0;
    CPrefKeyManager::SetKeyVal(LevelFailCountKey, 0);
}

// ---- Services ----

void CAppBase::StartPerformanceMeasure() {
    // Reached on each `MainMenuEntered` step, so the analyzer is told to start repeatedly until
    // the menu is left; `StepWaitLevelFinish` stops it.
    if (!EnablePerformanceAnalyzier) {
        return;
    }
    if (CPerformanceAnalyzerBase* analyzer = CPerformanceAnalyzerBase::Instance.Get()) {
        analyzer->SetPerformanceAnalyzerStart(true);
    }
}

void CAppBase::StopPerformanceMeasure() {
    if (!EnablePerformanceAnalyzier) {
        return;
    }
    if (CPerformanceAnalyzerBase* analyzer = CPerformanceAnalyzerBase::Instance.Get()) {
        analyzer->SetPerformanceAnalyzerStart(false);
    }
}

// Applies the stored choices, or on a first run applies the initial settings and stores them. The
// two keys have opposite senses: for sound 1 means on, for vibration 1 means off. Swapping one
// would invert the player's saved choice.
void CAppBase::ApplySoundAndVibrationSettings() {
    int value = 0;
    if (CPrefKeyManager::GetKeyVal(kSoundFxKey, value)) {
        engine::AudioSystem::Get().SetPaused(value == 0);
    } else {
        engine::AudioSystem::Get().SetPaused(!InitialSoundFxOnStatus);
        CPrefKeyManager::SetKeyVal(kSoundFxKey, InitialSoundFxOnStatus ? 1 : 0);
    }
    CVibrationManager* vibration = CVibrationManager::Instance.Get();
    if (CPrefKeyManager::GetKeyVal(kVibrationOffKey, value)) {
        if (vibration != nullptr) {
            vibration->VibrationOff = value == 1;
        }
    } else {
        if (vibration != nullptr) {
            vibration->VibrationOff = !InitialVibrationOnStatus;
        }
        // Written even without a vibration manager, so the default is fixed from the first run.
        // With vibration initially on, 0 is stored.
        CPrefKeyManager::SetKeyVal(kVibrationOffKey, InitialVibrationOnStatus ? 0 : 1);
    }
}

void CAppBase::OnGameEndWithSuccessAnimationFinished() {
    const CSceneManagerBase* scenes = Scenes();
    // The review is asked for only from the second different level on; a count of 0 or 1 returns
    // here.
    if (!EnableAppReview || scenes == nullptr || scenes->TotalUniqueLevelPlayed <= 1) {
        return;
    }
    if (CAppReview* review = CAppReview::Instance.Get()) {
        review->AskForReviewNow();
        if (CAnalyticsManager* analytics = Analytics()) {
            analytics->LogAppReviewDisplay();
        }
    }
}

void CAppBase::LogSystemStatusHeartBeat() {
    if (!LogSystemStatusEnabled) {
        return;
    }
    const float now = RealTime();
    if (now - LastHeartBeatTimeSec <= SystemStatusLogIntervalSec) {
        return;
    }
    if (CAnalyticsManager* analytics = Analytics()) {
        analytics->LogSystemStatus(static_cast<int>(AppState));
    }
    // Moved on even when there is no analytics manager, so a missing service does not cause a new
    // attempt in each frame.
    LastHeartBeatTimeSec = now;
}

std::string CAppBase::GetRewardVideoAnalyticsPlacementId(int placement) const {
    return CPlacementMapper::GetRewardVideoAnalyticsPlacementId(placement);
}

// ---- Keyboard commands ----

void CAppBase::ProcessKeyboardCommands() {
    const engine::Input* input = KeyboardInput();
    // Left shift must be held for all of these commands. The key tests below are independent, so
    // two keys pressed in the same frame both take effect, skip before restart.
    if (input == nullptr || !input->KeyHeld(engine::Key::LeftShift)) {
        return;
    }
    if (input->KeyWentDown(engine::Key::S)) {
        PassLevel();
    }
    if (input->KeyWentDown(engine::Key::R)) {
        OnRestartClicked();
    }
    if (input->KeyWentDown(engine::Key::B)) {
        if (CSceneManagerBase* scenes = Scenes()) {
            scenes->LoadPreviousScene();
        }
    }
}

void CAppBase::ChangeNextLevel() {
    const engine::Input* input = KeyboardInput();
    CLevelManagerBase* levels = LevelManager.Get();
    // A level count of zero must stop here, since the remainder below would divide by it.
    if (input == nullptr || levels == nullptr || levels->MaxLevelCount <= 0) {
        return;
    }
    if (input->KeyWentDown(engine::Key::N)) {
        // Both directions wrap around. With 5 levels, N on level 4 gives (4 + 1) % 5 = 0, and B on
        // level 0 gives -1, which becomes 4.
        levels->ChangeLevelInScene((levels->LevelInScene + 1) % levels->MaxLevelCount);
    } else if (input->KeyWentDown(engine::Key::B)) {
        const int previous = levels->LevelInScene - 1;
        levels->ChangeLevelInScene(previous < 0 ? levels->MaxLevelCount - 1 : previous);
    }
}

// ---- Buttons and the touch surface ----

void CAppBase::BindButtonActions() {
    // The bindings go with this component; a later core rebinds the names.
    engine::UiButton::BindAction("StartPlay", this, [this] { StartPlay(); });
    // The strings are the contract with scene data: widgets name their action by them, as
    // `UiToggle::Action` does. They must keep their exact spelling even if the method behind one
    // is renamed.
    engine::UiButton::BindAction("OnRestartClicked", this, [this] { OnRestartClicked(); });
    engine::UiButton::BindAction("OnNextLevelClicked", this, [this] { OnNextLevelClicked(); });
    engine::UiButton::BindAction("OnNextLevelWithWithMultipliedCoinClicked", this,
                                 [this] { OnNextLevelWithWithMultipliedCoinClicked(); });
    engine::UiButton::BindAction("PassLevel", this, [this] { PassLevel(); });
    engine::UiButton::BindAction("OnWatchVideoAndGetRewardClicked", this,
                                 [this] { OnWatchVideoAndGetRewardClicked(); });
    engine::UiButton::BindAction("OnReviveClicked", this, [this] { OnReviveClicked(); });
    engine::UiButton::BindAction("OnShowInventoryClicked", this,
                                 [this] { OnShowInventoryClicked(); });
    engine::UiButton::BindAction("OnInventoryCloseClicked", this,
                                 [this] { OnInventoryCloseClicked(); });
    engine::UiButton::BindAction("OnScreenTab", this, [this] { OnScreenTab(); });
}

void CAppBase::OnShowInventoryClicked() {
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->ShowWeaponInventory();
    }
}

void CAppBase::OnInventoryCloseClicked() {
    if (CGameplayUIBase* ui = GameplayUI.Get()) {
        ui->CloseWeaponInventory();
    }
}

void CAppBase::SetSpecialSceneLoadRequest(int level_ind) {
    if (CSceneManagerBase* scenes = Scenes()) {
        scenes->SetSpecialSceneLoadRequestParams(true, level_ind);
    }
}

void CAppBase::OnScreenTab() {
    // Only the start mode that waits for a tap and release counts this event; `OnScreenTouch`
    // serves the mode that starts on first contact. The flag is read in `MainMenuEntered`, and
    // only in instant gameplay.
    if (StartMode == EStartMode::TabAndReleaseToStart) {
        IsFirstTabReceived = true;
    }
    engine::Log::Message("Screen Tab ");
}

void CAppBase::OnScreenTouch() {
    if (StartMode == EStartMode::FirstTouchToStart) {
        IsFirstTabReceived = true;
    }
    engine::Log::Message("Screen Touch ");
}

// ---- Queries ----

int CAppBase::GetScore() const {
    // The score is the player's total coin balance, not a figure for the current level.
    return TotalCoins();
}

int CAppBase::TotalCoins() const {
    const CUserPersistentData* data = UserPersistentData.Get();
    return data == nullptr ? 0 : data->GetTotalCoins();
}

float CAppBase::GetTimeSinceLevelLoad() const {
    // Counted from this component's creation, whereas `GetCurrentLevelPlayTime` counts from the
    // latest `StartLevel`.
    return RealTime() - LoadRefTimeSec;
}

float CAppBase::GetCurrentLevelPlayTime() const {
    return RealTime() - LevelStartTimeRefSec;
}

CLevelManagerBase* CAppBase::GetLevelManager() const {
    return LevelManager.Get();
}

CGameManagerBase* CAppBase::GetGameManager() const {
    return GameManager.Get();
}

CUserPersistentData* CAppBase::GetUserPersistentData() const {
    return UserPersistentData.Get();
}

bool CAppBase::IsOutcomeDecided() const {
    const CGameManagerBase* game = GameManager.Get();
    // True also guarantees that the game manager exists, which `StepWaitLevelFinish` relies on.
    // Without one the outcome stays undecided and the level wait goes on.
    return game != nullptr && game->EndGameState != EEndGameState::YetUndetermined;
}

bool CAppBase::IsLevelFailable() const {
    // Without scene progression every level is a regular one, as the game manager's result
    // text reads it.
    const CSceneManagerBase* scenes = Scenes();
    return scenes == nullptr || scenes->GetIsLevelFailableOrWinable();
}
