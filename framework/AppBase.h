#pragma once
// The application core: the top-level component of a level scene, on the same scene object as
// the level manager, the game manager, the gameplay UI and the persistent-data component.
//
// It owns the application state machine (`EAppState`, stepped three times every frame), which
// carries the player from start-up through the optional loading menu and the main menu into a
// level, waits for the level's outcome, sends the end-of-level analytics, shows the level-end
// interstitial and the result screen, and reacts to the result screen's buttons (next level,
// next level with multiplied coins through a rewarded advert, restart, skip). It also applies
// the stored sound and vibration settings at start-up, keeps the successive-fail count that
// decides whether the skip button shows, asks for an app review after a won level and sends a
// status heartbeat to analytics.
//
// The core is destroyed with its scene: a scene load starts a fresh one in `Init` (or
// `LoadingMenuEnter`). What must survive lives in the scene manager and the preference store.
//
// Roads that differ from the plain design, in both launch modes: a restart of a level that needs
// a fresh scene reloads the scene at that level and plays it at once (`AutoRestart`), never the
// scene's first level nor the main menu. In the instant launch mode every main menu runs its
// level behind it (after a skip or the rewarded coins too), and a next level inside the scene
// leaves `WaitLevelSwitch` for that main menu; once the start gesture was given, such a level
// starts at once. The end of a level is written to the store as one transaction: completion,
// progress, fail count and coins.
//
// The sibling components are looked up on creation; a sibling added to the object later is not
// seen. Every call of an optional service (analytics, adverts, app review, remote config, error
// manager, performance analyser) and of a missing sibling is skipped.
//
// The operations the interface offers are bound as button actions under their own names
// (`engine::UiButton`): StartPlay, OnRestartClicked, OnNextLevelClicked,
// OnNextLevelWithWithMultipliedCoinClicked, PassLevel, OnWatchVideoAndGetRewardClicked,
// OnReviveClicked, OnShowInventoryClicked, OnInventoryCloseClicked and OnScreenTab; the latest
// core holds them.
//
// Test keys, only while a keyboard is attached: Left Shift + S skips the level (`PassLevel`),
// Left Shift + R restarts it (`OnRestartClicked`), Left Shift + B loads the previous scene.

#include <functional>
#include <string>

#include "engine/core/EnumInfo.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "library/IObserver.h"

class CGameManagerBase;
class CGameplayUIBase;
class CLevelManagerBase;
class CObserverArgs;
class CUserPersistentData;

/// The application's state.
ENGINE_ENUM(EAppState, int, Init = 0, MainMenu = 1, MainMenuAfterSkip = 2, MainMenuEntered = 3,
            RestartEnter = 4, RestartExit = 5, AutoRestart = 6, StartLevel = 7, WaitLevelFinish = 8,
            SendGameEndAnalytics = 9, WaitGameEndAnalyticsToBeSend = 10,
            StartPostGameEndProcesses = 11, WaitLevelFinishAd = 12, WaitLevelFinishAdClose = 13,
            WaitForRewardedAdShowUp = 14, WaitRewardedVideoClose = 15,
            RewardedAdCompleteRewardReceived = 16, RewardedAdDeliverRewardedCoins = 17,
            RewardedAdFailed = 18, RewardedAdShowUpTimeout = 19, ResultDisplay = 20,
            WaitLevelSwitch = 21, Wait = 22, LoadingMenuEnter = 23, LoadingMenuWait = 24,
            LoadingMenuComplete = 25, LoadingMenuTimeout = 26);

/// Which touch event starts play in the instant launch mode.
ENGINE_ENUM(EStartMode, int,
            /// The first touch contact starts play (`OnScreenTouch`).
            FirstTouchToStart = 0,
            /// A completed tap starts play (`OnScreenTab`).
            TabAndReleaseToStart = 1);

/// When a level is loaded relative to the main menu.
ENGINE_ENUM(EAppLaunchMode, int,
            /// The level is loaded only when the player starts it from the main menu.
            LateGameplayLoad = 0,
            /// The level is loaded and running behind the main menu; the first tap starts play.
            InstantGameplayLoad = 1);

/// When the result screen's skip button shows.
ENGINE_ENUM(ESkipButtonDisplayPolicy, int, AlwaysShow = 0,
            /// Only after `SuccessiveFailCountLimitValueToShowSkipButtonDisplay` successive fails.
            ShowAfterSuccessiveFail = 1);

class CAppBase : public engine::Component, public IObserver {
    SCENE_COMPONENT(CAppBase)
public:
    /// Preference keys of the settings screen: "SoundFx" (int, 1 = sound on) and
    /// "VibrationOff" (int, 1 = vibration off).
    static constexpr const char* kSoundFxKey = "SoundFx";
    static constexpr const char* kVibrationOffKey = "VibrationOff";
    /// The level caption's prefix, followed by the level number.
    static constexpr const char* kLevelTextPrefix = "LV. ";
    /// Game seconds the restart menu is held before the level restarts.
    static constexpr float kRestartMenuDurationSec = 0.5F;
    /// Game seconds the end-of-level analytics are given before the level is ended.
    static constexpr float kGameEndAnalyticsDurationSec = 0.025F;
    /// Game seconds the level-end advert waits at most for the game manager to be ready.
    static constexpr float kLevelFinishAdReadyWaitSec = 2.101F;
    /// Game seconds the result screen stays after the rewarded coins were delivered.
    static constexpr float kRewardedCoinDeliveryDurationSec = 3.0F;
    /// Game seconds from entering the main menu to the banner request.
    static constexpr float kBannerAdDelaySec = 1.0F;

    /// For tools that follow a run (the headless script): called with the core whenever its
    /// state changes, through its own operations and advert events, and on creation; a state
    /// written into `AppState` from outside is reported at the next step. Process-wide; none by
    /// default.
    static inline std::function<void(const CAppBase&)> AppStateListener;

    /// Per-scene setting: which touch event starts play in the instant launch mode.
    EStartMode StartMode = EStartMode::TabAndReleaseToStart;
    /// The live application core, set on creation; none once it is destroyed.
    static inline engine::Ref<CAppBase> Instance;
    /// Per-scene setting.
    EAppLaunchMode AppLaunchMode = EAppLaunchMode::LateGameplayLoad;
    /// The current state. Stepped by `AppStateMachine`.
    EAppState AppState = EAppState::Init;
    /// Per-scene setting.
    ESkipButtonDisplayPolicy SkipButtonDisplayPolicy = ESkipButtonDisplayPolicy::AlwaysShow;
    /// Per-scene setting: successive fails after which the skip button shows (policy
    /// `ShowAfterSuccessiveFail`).
    int SuccessiveFailCountLimitValueToShowSkipButtonDisplay = 0;
    /// Per-scene setting: drive the performance analyser's measuring flag.
    bool EnablePerformanceAnalyzier = false;
    /// Per-scene setting: ask for an app review after a won level.
    bool EnableAppReview = false;
    /// Per-scene setting: send the status heartbeat.
    bool LogSystemStatusEnabled = false;
    /// Per-scene setting: heartbeat interval, real seconds.
    float SystemStatusLogIntervalSec = 5.0F;
    /// Per-scene setting: sound on at the first run.
    bool InitialSoundFxOnStatus = true;
    /// Per-scene setting: vibration on at the first run.
    bool InitialVibrationOnStatus = true;
    /// Per-scene setting: show the loading menu in the first level scene of a run.
    bool LoadingScreenEnabled = false;
    /// Per-scene setting: longest loading-menu wait, real seconds.
    float MaxLoadingDurationSec = 5.0F;
    /// Real seconds (`CTime`) at which the loading menu opened.
    float LoadingMenuTimeRef = 0.0F;
    /// Per-scene setting: game seconds before an automatic start.
    float AutoRestartDelay = 0.5F;
    /// The sibling components (found on creation; none when absent).
    engine::Ref<CLevelManagerBase> LevelManager;
    engine::Ref<CGameManagerBase> GameManager;
    engine::Ref<CGameplayUIBase> GameplayUI;
    engine::Ref<CUserPersistentData> UserPersistentData;
    /// Game seconds at which the automatic start was armed.
    float AutoRestartTimeRefSec = 0.0F;
    /// Game seconds of the last restart request.
    float RestartRefTime = 0.0F;
    /// The start gesture has arrived (instant launch mode).
    bool IsFirstTabReceived = false;
    /// Game seconds at which the coin-multiplier advert was requested.
    float RewardedAdShowupRefTimeSec = 0.0F;
    /// Per-scene setting: game seconds to wait for the rewarded advert to appear.
    float AdsShowupTimeAfterAdRequest = 3.0F;
    /// Game seconds at which the level-end advert wait began.
    float LevelEndAdDisplayRefTimeSec = 0.0F;
    /// Game seconds at which the rewarded coins were delivered.
    float RewardedAdCoinDeliveryRefTimeSec = 0.0F;
    /// Successive fails of failable levels; refreshed from the store by every increase.
    int SuccessiveLevelFailCount = 0;
    /// Per-scene setting: preference key (int) of the successive-fail count.
    std::string LevelFailCountKey = "LevelFailCount";
    /// The multiplied-coin button was used; it works once per application core.
    bool NextLevelWithWithMultipliedCoinClicked = false;
    /// Game seconds at which the end-of-level analytics were sent.
    float GameEndAnalyticsTimeRefSec = 0.0F;
    /// Real seconds of creation.
    float LoadRefTimeSec = 0.0F;
    /// Real seconds of the last heartbeat.
    float LastHeartBeatTimeSec = 0.0F;
    /// Real seconds at which the current level started.
    float LevelStartTimeRefSec = 0.0F;
    /// The level-end interstitial has closed or failed.
    bool LevelFinishAdClosed = false;
    /// The level-end interstitial is on screen.
    bool LevelFinishAdShowed = false;
    /// Per-scene setting: game seconds to wait for the level-end interstitial to appear.
    float MaxLevelEndAdShowupWaitDurationSec = 2.0F;
    /// Game seconds at which the level-end interstitial was requested.
    float LevelEndAdShowupRequestTimeRefSec = 0.0F;
    /// Per-scene setting: coin multiplier of the rewarded advert, used truncated to an integer.
    float RewardedCoinMultiplier = 3.0F;

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("StartMode", &CAppBase::StartMode)
            .Field("AppLaunchMode", &CAppBase::AppLaunchMode)
            .Field("SkipButtonDisplayPolicy", &CAppBase::SkipButtonDisplayPolicy)
            .Field("SuccessiveFailCountLimitValueToShowSkipButtonDisplay",
                   &CAppBase::SuccessiveFailCountLimitValueToShowSkipButtonDisplay)
            .Field("EnablePerformanceAnalyzier", &CAppBase::EnablePerformanceAnalyzier)
            .Field("EnableAppReview", &CAppBase::EnableAppReview)
            .Field("LogSystemStatusEnabled", &CAppBase::LogSystemStatusEnabled)
            .Field("SystemStatusLogIntervalSec", &CAppBase::SystemStatusLogIntervalSec)
            .Field("InitialSoundFxOnStatus", &CAppBase::InitialSoundFxOnStatus)
            .Field("InitialVibrationOnStatus", &CAppBase::InitialVibrationOnStatus)
            .Field("LoadingScreenEnabled", &CAppBase::LoadingScreenEnabled)
            .Field("MaxLoadingDurationSec", &CAppBase::MaxLoadingDurationSec)
            .Field("AutoRestartDelay", &CAppBase::AutoRestartDelay)
            .Field("AdsShowupTimeAfterAdRequest", &CAppBase::AdsShowupTimeAfterAdRequest)
            .Field("LevelFailCountKey", &CAppBase::LevelFailCountKey)
            .Field("MaxLevelEndAdShowupWaitDurationSec",
                   &CAppBase::MaxLevelEndAdShowupWaitDurationSec)
            .Field("RewardedCoinMultiplier", &CAppBase::RewardedCoinMultiplier);
    }

    // ---- Overridable operations, in slot order ----

    /// The event hub's entry: advert status (`CGameSubjects::AdsStatus`, a `CAdsObserverArgs`)
    /// and the reset of all stored progress (`CGameSubjects::ResetAllNonvolatileData`).
    void UpdateObserver(CObserverArgs& obj) override;

protected:
    /// Becomes `Instance`, stamps `LoadRefTimeSec`, looks up the siblings, binds the button
    /// actions and picks the first state: `LoadingMenuEnter` when `LoadingScreenEnabled` and the
    /// scene manager reports the session start, else `Init`.
    void OnCreated() override;
    /// Subscribes to the advert status and the progress reset (both dropped at scene unload;
    /// the hub's subjects must exist, `CKeyNotFoundError` otherwise) and applies the stored
    /// sound setting (the engine's global audio pause) and vibration setting.
    void OnBeforeFirstFrame() override;

public:
    /// Gameplay UI `Init`; lets the remote config manager publish.
    virtual void InitApp();
    /// Shows the main menu (instant mode: with the level loaded and waiting behind it) and, a
    /// game second later, the banner advert.
    virtual void EnterMainMenu();
    /// Game manager `OnRestartCompleted`, then gameplay UI `EnterRestartMenu`.
    virtual void EnterRestartMenu();
    /// Starts play: releases the waiting level (instant mode) or loads and starts it (late
    /// load), shows the gameplay UI, reports the start or restart to analytics and stamps
    /// `LevelStartTimeRefSec`.
    virtual void StartLevel();
    /// Enters the restart menu (`RestartEnter`); the state machine restarts the level 0.5 game
    /// seconds later: in place, or, when the level asks for a fresh scene, by reloading the
    /// scene at this level with an immediate start.
    virtual void RestartLevel();
    /// The restart button: logs the click, then `RestartLevel`.
    virtual void OnRestartClicked();
    /// The multiplied-coin button: requests the coin-multiplier rewarded advert, or without
    /// adverts moves on at once without extra coins. Works once per application core.
    virtual void OnNextLevelWithWithMultipliedCoinClicked();
    /// Hands `coin_amount` extra coins to the game manager's `CollectReward` (a flying reward
    /// credited to the balance on arrival).
    virtual void OnReceivedRewardedCoin(int coin_amount);
    /// `OnReceivedRewardedCoin` with `CoinCollected` x (integer part of
    /// `RewardedCoinMultiplier` - 1), held at the 32-bit limit; nothing when that is not above 0.
    virtual void DeliverRewardedCoins();
    /// Level manager `NextLevel`, the rewarded coins when `deliver`, game manager
    /// `ReturnedToMainMenu`; returns the state to continue in (`MainMenuAfterSkip` in instant
    /// mode, else `MainMenu`).
    virtual EAppState ProcessesRewardCollect(bool deliver);
    /// The next-level button: resets the successive-fail count, removes the win particles,
    /// goes back to the main menu (late load) or waits for the level switch (instant), then
    /// level manager `NextLevel`.
    virtual void OnNextLevelClicked();
    /// Nothing in the base.
    virtual void OnWatchVideoAndGetRewardClicked() {}
    /// The skip button: logs the click and the skip, ends the level at once and moves on as
    /// `OnNextLevelClicked`.
    virtual void PassLevel();
    /// Asks the game manager to end the level (its state `EndRequest`).
    virtual void EndLevel();
    /// Ends the level at once: game manager `EndGame`, then its state `Ended`.
    virtual void EndLevelImmadiate();
    /// Copies the game manager's counters into the gameplay UI.
    virtual void GamePlayPeriodicUpdates();
    /// The item name and the total coins into the gameplay UI.
    virtual void GamePlayEntryUpdate();
    /// Shows the result screen for the outcome, then saves the persistent data.
    virtual void DisplayGameResult();
    /// The play control: `AppState` = `StartLevel`, gameplay UI `ShowGamePlayUIs`.
    virtual void StartPlay();
    /// Allows / stops the performance analyser's measuring (only with
    /// `EnablePerformanceAnalyzier`).
    virtual void StartPerformanceMeasure();
    virtual void StopPerformanceMeasure();
    /// One step of the state machine: the current state's action, then the next state. A state
    /// outside `EAppState` raises `CNotImplementedError` and changes nothing.
    virtual void AppStateMachine();
    /// Nothing in the base.
    virtual void OnReviveClicked() {}
    /// The player's total coins (0 without persistent data).
    virtual int GetScore() const;

protected:
    /// Three state-machine steps, then the keyboard commands, then the heartbeat.
    void OnFrame() override;

public:
    /// The analytics name of a rewarded-advert placement (plus item type): the placement name
    /// for 40, 60 and 80 ("CoinMultiplierRewardedVideo", "ItemUpgradeRewardedVideo",
    /// "SpecialSceneRewardedVideo"), the decimal text for any other number.
    virtual std::string GetRewardVideoAnalyticsPlacementId(int placement) const;

    /// The win animation of the level end has finished: with `EnableAppReview`, after more than
    /// one level played over the player's lifetime, asks for an app review.
    virtual void OnGameEndWithSuccessAnimationFinished();

    // ---- Other public operations (buttons, touch surface) ----

    /// The inventory buttons: gameplay UI `ShowWeaponInventory` / `CloseWeaponInventory`.
    void OnShowInventoryClicked();
    void OnInventoryCloseClicked();
    /// Requests the special scene at authored index `level_ind` for the next scene load.
    void SetSpecialSceneLoadRequest(int level_ind);
    /// A completed tap on the touch surface; starts play with `TabAndReleaseToStart`.
    void OnScreenTab();
    /// The first touch on the touch surface; starts play with `FirstTouchToStart`.
    void OnScreenTouch();
    /// Test command (keyboard attached only): N selects the next level of the scene, B the
    /// previous one (both wrapping), through level manager `ChangeLevelInScene`.
    void ChangeNextLevel();

    /// Real seconds since this component's creation.
    float GetTimeSinceLevelLoad() const;
    /// Real seconds since the current level started.
    float GetCurrentLevelPlayTime() const;
    /// The sibling components, or nullptr.
    CLevelManagerBase* GetLevelManager() const;
    CGameManagerBase* GetGameManager() const;
    CUserPersistentData* GetUserPersistentData() const;
    /// `AppLaunchMode` is `InstantGameplayLoad`.
    bool GetIsLaunchModeInstantGameplayLoad() const {
        return AppLaunchMode == EAppLaunchMode::InstantGameplayLoad;
    }
    /// `AppLaunchMode` is `LateGameplayLoad`.
    bool GetIsLaunchModeLateGameplayLoad() const {
        return AppLaunchMode == EAppLaunchMode::LateGameplayLoad;
    }

protected:
    /// Drops the hub's scene-scoped subscriptions.
    void OnDestroyed() override;

private:
    void SetAppState(EAppState state);
    void ReportState();
    void StepLoadingMenuWait();
    void StepWaitLevelFinish();
    void StepWaitLevelFinishAd();
    void StepRestartExit();
    void SendGameEndAnalytics();
    void SetLevelText();
    // The current level loaded and its play prepared: level manager `LoadLevel`, gameplay UI
    // `Reset`, the level text, game manager `StartLevel`.
    void LoadAndStartLevel();
    // The scene has a level at the level manager's index (none past its last level: the next
    // scene is on its way).
    bool LevelLeftInScene() const;
    void ApplySoundAndVibrationSettings();
    void IncreaseSuccessiveFailCount();
    void ResetSuccessiveFailCount();
    void ProcessKeyboardCommands();
    void BindButtonActions();
    void LogSystemStatusHeartBeat();
    bool IsLevelFailable() const;
    bool IsOutcomeDecided() const;
    int TotalCoins() const;
    engine::Routine StartBannerAds();

    // A scene reload asked for by `RestartExit`: asked once, the load replaces this component.
    bool restart_reload_requested_ = false;
    // The state last given to `AppStateListener`.
    bool state_reported_ = false;
    EAppState reported_state_ = EAppState::Init;
};
