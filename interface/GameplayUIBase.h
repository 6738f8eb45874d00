#pragma once
// The one screen-space user interface of a level scene: the panels of the game's screens (main
// menu, gameplay display, restart screen, level-end success and fail panels, fever meter,
// progress bar, inventory, loading-screen hooks), the coin counters, the flying "+N" reward
// texts that carry coins to the coin counter and credit them on arrival, bonus texts, the
// achievement banner, the win particles, the fail emoji, the run-mode add-ons and the tutorial
// indicators.
//
// The component decides no screen change itself: the application core calls the panel
// operations from its state machine, the game manager and level play call the reward and
// indicator operations. Switching a panel on or off activates or deactivates its scene object;
// a panel (or group) that is not set is skipped. Widgets documented as optional may be unset;
// an operation that needs a required widget that is not set raises `CSetupError` naming the
// field, before it changes anything.
//
// Positions on the canvas are canvas pixels (`engine/ui/UiCanvasRect.h`); a screen point (the
// camera's projection, pixels of the screen) is mapped to the canvas by scaling each axis by
// canvas size over screen size.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "interface/AudioVariant.h"
#include "interface/IProgressBarController.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/UIAnimations.h"

class CUserPersistentData;

/// The UI's state value. The component keeps `Init`: screens follow the calls, not this value.
ENGINE_ENUM(EUIState, int, Init = 0, MainMenu = 1, GamePlay = 2, EndWithSuccess = 3,
            EndWithFail = 4);

/// The achievement banner's text widget and legacy animation, found on creation.
class CAchivementObjectCache {
public:
    /// The first text widget under the banner (itself included).
    engine::Ref<engine::UiText> mText;
    /// The clip player on the banner.
    engine::Ref<engine::UiClipPlayer> mAnimation;
};

class CGameplayUIBase : public engine::Component {
    SCENE_COMPONENT(CGameplayUIBase)
public:
    // ---- Timing and texts of the reward effects ----
    /// Game seconds a reward text hops before its flight (the jump transformer's default) and
    /// the life of its scale-in controller; also the wait before a bonus text's flight.
    static constexpr float kRewardTextLifeTimeSec = 0.5F;
    /// Game seconds of a reward text's scale-in.
    static constexpr float kRewardTextScaleTimeSec = 0.35F;
    /// Game seconds of a reward or bonus text's straight flight.
    static constexpr float kRewardTextTravelTimeSec = 0.35F;
    /// Largest random shift of a reward text's start along x and y, pixels (0..50 inclusive).
    static constexpr int kRewardTextMaxShiftPx = 50;
    /// Game seconds the win particles follow the camera.
    static constexpr float kWinParticlesFollowCamSec = 3.0F;

    // ---- Fields, in declaration order (widget references are per-scene settings) ----
    /// Result lines of the success and fail panels; both always get the same text.
    engine::Ref<engine::UiText> GameResultTextSuccess;
    engine::Ref<engine::UiText> GameResultTextFail;
    /// The live instance, set on creation; none once it is destroyed.
    static inline engine::Ref<CGameplayUIBase> Instance;
    /// Panel of the fever meter.
    engine::Ref<engine::SceneObject> FeverModePanel;
    /// Main menu panel.
    engine::Ref<engine::SceneObject> MainMenuPanel;
    /// Gameplay heads-up display.
    engine::Ref<engine::SceneObject> GamePlayPanel;
    /// Restart / level-switch screen. Optional.
    engine::Ref<engine::SceneObject> RestartPanel;
    /// Gameplay widgets that, in the instant-gameplay launch mode, hide on the main menu and
    /// show when the first tap starts the run. Skipped when not set.
    engine::Ref<CObjectVisibilityController> GamePlayPanelRunModeAddOnsVisibility;
    /// Fever meter, value 0..1.
    engine::Ref<engine::UiSlider> FeverModeSlider;
    /// Level progress fill, 0..1.
    engine::Ref<engine::UiImage> ImageProgressFill;
    /// Progress bar panel.
    engine::Ref<engine::SceneObject> ProgressBar;
    /// Level caption.
    engine::Ref<engine::UiText> LevelText;
    /// Template of the normal flying reward text; its parent, rectangle size and local scale
    /// are given to every clone. Usually an inactive object on the canvas.
    engine::Ref<engine::UiText> RewardText;
    /// Template of the emphasised flying reward text (same handling, another look).
    engine::Ref<engine::UiText> RewardTextVeryImportant;
    /// Coin counter of the heads-up display.
    engine::Ref<engine::UiText> CollectedCoinsText;
    /// Where reward texts fly to; its clip player's default clip plays on arrival.
    engine::Ref<engine::SceneObject> RewardDestination;
    /// When not empty, the clip players of all of these play on arrival instead of
    /// `RewardDestination`'s.
    std::vector<engine::Ref<engine::SceneObject>> RewardDestinations;
    /// Template of the flying bonus text.
    engine::Ref<engine::UiText> BonusText;
    /// Where bonus texts fly to.
    engine::Ref<engine::SceneObject> BonusDestination;
    /// Played (default clip) when a bonus text arrives.
    engine::Ref<engine::UiClipPlayer> BonusAnimation;
    /// The reward sound's variants.
    CAudioVariant RewardEffect;
    /// The achievement banner: a text widget among its children, a clip player on itself.
    engine::Ref<engine::SceneObject> AchivementObject;
    /// Level-end panels.
    engine::Ref<engine::SceneObject> PanalGameEndWithSuccess;
    engine::Ref<engine::SceneObject> PanalGameEndWithFail;
    /// Template of the win particle effect.
    engine::Ref<engine::SceneObject> ParticlesWin;
    /// World position (metres) of the win particles when they are not tied to the camera.
    engine::Vec3 ParticlesWinPos{0.0F};
    /// Coin lines of the level-end panels.
    engine::Ref<engine::UiText> TextWinCointMultiplied;
    engine::Ref<engine::UiText> TextWinCoinBaseValue;
    engine::Ref<engine::UiText> TextLooseCoinBaseValue;
    /// Inventory panel.
    engine::Ref<engine::SceneObject> WeaponInventroy;
    /// Current item caption and count. Optional.
    engine::Ref<engine::UiText> ItemName;
    engine::Ref<engine::UiText> ItemCount;
    /// Total coins on the main menu.
    engine::Ref<engine::UiText> MainMenuTotalCoins;
    /// The counter animator on `MainMenuTotalCoins`' object, found before the first frame; may
    /// be none.
    engine::Ref<CUIAnimations> MainMenuTotalCoinsCounter;
    /// Keep the fever panel / the progress bar hidden every frame.
    bool ForceFeverModeOff = false;
    bool ForceProgressBarOff = false;
    /// The race progress bar, returned by `GetProgressBarController`. Optional.
    engine::Ref<IProgressBarController> ProgressBarControllerObject;
    /// Fail emoji distance in front of the camera, metres.
    float FailEmojiCamDistaceMeter = 2.0F;
    /// Local scale given to the fail emoji.
    engine::Vec3 FailEmojiScale{0.75F};
    /// Win particle distance in front of the camera, metres.
    float WinParticleDistFromCam = 1.5F;
    /// The win particles follow the camera for their first 3 s.
    bool WinParticlesRelToCam = true;
    /// Show the "Good Luck" banner when gameplay starts.
    bool ShowGoodLuckAnim = true;
    /// Tutorial indicators. Optional.
    engine::Ref<engine::SceneObject> HorizontalDragIndicator;
    engine::Ref<engine::SceneObject> HorizontalSwipeIndicator;
    engine::Ref<engine::SceneObject> TapAndDragIndicator;
    /// Fail emoji offset along the camera's up axis, metres.
    float FailEmojiUDistMeter = 0.0F;
    /// Level skip button. Optional.
    engine::Ref<engine::SceneObject> SkipButton;
    /// The heads-up coin counter shows this level's coins (true) or the player's total (false).
    bool ShowSessionCoinCountInGamePlay = true;
    /// The first camera on the UI's object or below it, found on creation.
    engine::Ref<engine::Camera> Cam;
    /// The live win particle clone, or none.
    engine::Ref<engine::SceneObject> ParticlesWinInstance;
    /// Stays `Init`.
    EUIState UIState = EUIState::Init;
    /// The first audio source on `Cam`'s object, found on creation.
    engine::Ref<engine::AudioSource> mAudioSource;
    /// The banner's widgets, filled on creation.
    CAchivementObjectCache AchivementObjectCache;
    /// While true the skip button is switched off after every frame.
    bool SkipButtonHideEnabled = false;

    static void Bind(auto& b) {
        b.Field("GameResultTextSuccess", &CGameplayUIBase::GameResultTextSuccess)
            .Field("GameResultTextFail", &CGameplayUIBase::GameResultTextFail)
            .Field("FeverModePanel", &CGameplayUIBase::FeverModePanel)
            .Field("MainMenuPanel", &CGameplayUIBase::MainMenuPanel)
            .Field("GamePlayPanel", &CGameplayUIBase::GamePlayPanel)
            .Field("RestartPanel", &CGameplayUIBase::RestartPanel)
            .Field("GamePlayPanelRunModeAddOnsVisibility",
                   &CGameplayUIBase::GamePlayPanelRunModeAddOnsVisibility)
            .Field("FeverModeSlider", &CGameplayUIBase::FeverModeSlider)
            .Field("ImageProgressFill", &CGameplayUIBase::ImageProgressFill)
            .Field("ProgressBar", &CGameplayUIBase::ProgressBar)
            .Field("LevelText", &CGameplayUIBase::LevelText)
            .Field("RewardText", &CGameplayUIBase::RewardText)
            .Field("RewardTextVeryImportant", &CGameplayUIBase::RewardTextVeryImportant)
            .Field("CollectedCoinsText", &CGameplayUIBase::CollectedCoinsText)
            .Field("RewardDestination", &CGameplayUIBase::RewardDestination)
            .Field("RewardDestinations", &CGameplayUIBase::RewardDestinations)
            .Field("BonusText", &CGameplayUIBase::BonusText)
            .Field("BonusDestination", &CGameplayUIBase::BonusDestination)
            .Field("BonusAnimation", &CGameplayUIBase::BonusAnimation)
            .Field("RewardEffect", &CGameplayUIBase::RewardEffect)
            .Field("AchivementObject", &CGameplayUIBase::AchivementObject)
            .Field("PanalGameEndWithSuccess", &CGameplayUIBase::PanalGameEndWithSuccess)
            .Field("PanalGameEndWithFail", &CGameplayUIBase::PanalGameEndWithFail)
            .Field("ParticlesWin", &CGameplayUIBase::ParticlesWin)
            .Field("ParticlesWinPos", &CGameplayUIBase::ParticlesWinPos)
            .Field("TextWinCointMultiplied", &CGameplayUIBase::TextWinCointMultiplied)
            .Field("TextWinCoinBaseValue", &CGameplayUIBase::TextWinCoinBaseValue)
            .Field("TextLooseCoinBaseValue", &CGameplayUIBase::TextLooseCoinBaseValue)
            .Field("WeaponInventroy", &CGameplayUIBase::WeaponInventroy)
            .Field("ItemName", &CGameplayUIBase::ItemName)
            .Field("ItemCount", &CGameplayUIBase::ItemCount)
            .Field("MainMenuTotalCoins", &CGameplayUIBase::MainMenuTotalCoins)
            .Field("ForceFeverModeOff", &CGameplayUIBase::ForceFeverModeOff)
            .Field("ForceProgressBarOff", &CGameplayUIBase::ForceProgressBarOff)
            .Field("ProgressBarControllerObject", &CGameplayUIBase::ProgressBarControllerObject)
            .Field("FailEmojiCamDistaceMeter", &CGameplayUIBase::FailEmojiCamDistaceMeter)
            .Field("FailEmojiScale", &CGameplayUIBase::FailEmojiScale)
            .Field("WinParticleDistFromCam", &CGameplayUIBase::WinParticleDistFromCam)
            .Field("WinParticlesRelToCam", &CGameplayUIBase::WinParticlesRelToCam)
            .Field("ShowGoodLuckAnim", &CGameplayUIBase::ShowGoodLuckAnim)
            .Field("HorizontalDragIndicator", &CGameplayUIBase::HorizontalDragIndicator)
            .Field("HorizontalSwipeIndicator", &CGameplayUIBase::HorizontalSwipeIndicator)
            .Field("TapAndDragIndicator", &CGameplayUIBase::TapAndDragIndicator)
            .Field("FailEmojiUDistMeter", &CGameplayUIBase::FailEmojiUDistMeter)
            .Field("SkipButton", &CGameplayUIBase::SkipButton)
            .Field("ShowSessionCoinCountInGamePlay",
                   &CGameplayUIBase::ShowSessionCoinCountInGamePlay);
    }

    // ---- Overridable operations, in slot order ----
protected:
    /// Becomes `Instance`; finds `Cam` and `mAudioSource`; hides the tap-and-drag indicator;
    /// fills `AchivementObjectCache` from `AchivementObject` (left empty when it is not set). A
    /// subclass calls this first.
    void OnCreated() override;
    /// Switches the skip button off while `SkipButtonHideEnabled` (when it is set).
    void OnAfterFrame() override;

public:
    /// `DestroyWinParticles`; result texts empty; main menu on; gameplay, success, fail and
    /// restart panels off.
    virtual void EnterMainMenu();
    /// As `EnterMainMenu`, but the gameplay panel is on too.
    virtual void EnterMainMenuInstantGameplayMode();
    /// `DestroyWinParticles`; result texts empty; main menu and gameplay off; restart panel on;
    /// success and fail panels off.
    virtual void EnterRestartMenu();
    /// The same panels as `EnterRestartMenu`.
    virtual void EnterLevelSwitchMenu();
    /// Refreshes the heads-up coin counter; the "Good Luck" banner when `ShowGoodLuckAnim`; main
    /// menu off, gameplay panel on; a still referenced win particle instance destroyed for good
    /// (so that the next win makes new ones); restart panel off.
    virtual void ShowGamePlayUIs();
    /// `SetIsVisibleAtGamePlay(val)` of the run-mode group (skipped when it is not set).
    virtual void ShowGamePlayRunModeAddOnUIs(bool val);
    /// Success panel off, fail panel on, then the fail emoji in front of the main camera through
    /// the effect manager (skipped without either), scaled to `FailEmojiScale`.
    virtual void ShowFailUIs();
    /// `InitWinParticles(WinParticlesRelToCam)`, success panel on, fail panel off.
    virtual void ShowWinUIs();
    /// Only when no win particle instance is referenced: an active instance of `ParticlesWin`
    /// from the object pool becomes `ParticlesWinInstance`; it follows the main camera
    /// (`WinParticleDistFromCam` in front of it) for 3 s when `rel_to_cam`, else is placed once
    /// at `ParticlesWinPos`.
    virtual void InitWinParticles(bool rel_to_cam);
    /// Stores `ParticlesWinPos` (world metres).
    virtual void SetWinParticlesPosition(const engine::Vec3& pos);
    /// The banner with the text for `successive_hit_count`: "" for 0, "Nice", "Great",
    /// "Perfect", "Awesome", "Incredible", "Wonderful" for 1..6, otherwise "Wonderful+" and
    /// (count - 6) in decimal.
    virtual void ShowAchivement(int successive_hit_count);
    /// Loading-screen hooks; nothing in the base. `percent` is 0..100.
    virtual void ShowLoadingMenu() {}
    virtual void HideLoadingMenu() {}
    virtual void SetLoadingProgressPercent(float /*percent*/) {}

    // ---- Other operations ----
    /// Result texts empty; fever slider 0; success and fail panels off.
    virtual void Init();
    /// Both result texts show `val`.
    virtual void SetGameResultText(const std::string& val);
    /// Level-end coin lines: "Win 3X", a line break and `val` × 3 on the multiplied line, `val`
    /// on both base lines.
    virtual void SetCoinCollected(int val);
    /// Heads-up counter: the game manager's `CoinCollected` when
    /// `ShowSessionCoinCountInGamePlay` (unchanged without a game manager), else the persistent
    /// total coins (unchanged without persistent data).
    virtual void SetCoinCollected();
    /// `MainMenuTotalCoins` shows the persistent total coins at once.
    virtual void UpdateTotalCoins();
    /// Counts `MainMenuTotalCoins` up to `val` with `MainMenuTotalCoinsCounter`, or shows `val`
    /// at once without one.
    virtual void SetMainMenuTotalCoins(int val);
    /// Fever slider value = `val` × 0.01 (`val` is a percentage; the slider keeps 0..1).
    virtual void SetFeverModePercent(float val);
    /// Progress fill amount = `val` × 0.01 (the image keeps 0..1).
    virtual void SetProgressPercent(float val);
    /// Item count (decimal) / caption, when those widgets are set.
    virtual void SetItemCount(int val);
    virtual void SetItemName(const std::string& val);
    /// `LevelText` shows `level` unchanged.
    virtual void SetLevel(const std::string& level);
    /// Inventory panel on / off.
    virtual void ShowWeaponInventory();
    virtual void CloseWeaponInventory();

    /// Tutorial indicators: on, or the debug error "<Name> is not assigned!" when not set.
    virtual void ShowHorizontalDragIndicator();
    virtual void ShowHorizontalSwipeIndicator();
    virtual void ShowTapAndDragIndicator();
    /// Tutorial indicators off when set; silent otherwise.
    virtual void HideHorizontalDragIndicator();
    virtual void HideHorizontalSwipeIndicator();
    virtual void HideTapAndDragIndicator();
    /// Hands both world points (metres) to the `CTouchDragUI` of the tap-and-drag indicator
    /// (`CSetupError` when it has none); the debug error "TapAndDragIndicator is not assigned!"
    /// when the indicator is not set.
    virtual void SetTapAndDragPositions(const engine::Vec3& tap_pos_world_space,
                                        const engine::Vec3& drag_end_pos_world_space);
    /// Stores `SkipButtonHideEnabled`.
    void SetSkipButtonHideEnabled(bool val) { SkipButtonHideEnabled = val; }

    /// A referenced win particle instance is disposed of through the object pool (deactivated
    /// and parked, never handed out again); `ParticlesWinInstance` still refers to it.
    virtual void DestroyWinParticles();
    /// The live win particle instance or nullptr. Valid until it is destroyed.
    engine::SceneObject* GetParticlesWinInstance() const { return ParticlesWinInstance.Get(); }
    /// `ProgressBarControllerObject`, or nullptr.
    IProgressBarController* GetProgressBarController() const;

    /// The banner: its first text widget shows `text` in white, its clip restarts
    /// (`CSetupError` when `AchivementObject`, its text widget or its clip player is missing).
    virtual void PlayAchivementAnim(const std::string& text);
    /// The same with colour `col`, through `AchivementObjectCache` (`CSetupError` when the cache
    /// was left empty on creation).
    virtual void PlayAchivementAnim(const std::string& text, const engine::Color& col);

    /// A normal flying reward text for `reward` coins earned at world `position` (metres),
    /// shifted by `screen_offset` pixels (x, y); the reward sound when `play_reward_sound`. The
    /// coins reach the player's balance when the text arrives; they are promised to it when the
    /// text sets off (`CUserPersistentData::PromiseCoins`), so that a text that never arrives
    /// (its scene goes first) loses none. A negative `reward` is refused with a warning and
    /// nothing flies (the same for the other reward texts).
    virtual void StartPointCollectAnim(const engine::Vec3& position, int reward,
                                       const engine::Vec3& screen_offset, bool play_reward_sound);
    /// An emphasised reward text, without sound.
    virtual void StartPointCollectAnimVeryImportant(const engine::Vec3& position, int reward,
                                                    const engine::Vec3& screen_offset);
    /// An emphasised reward text that waits `mid_delay` game seconds between its hop and its
    /// flight, without sound.
    virtual void StartPointCollectAnimVeryImportant(const engine::Vec3& position, int reward,
                                                    const engine::Vec3& screen_offset,
                                                    float mid_delay);
    /// A normal reward text starting at the screen point `screen_space` (pixels; z unused),
    /// popping up from zero scale.
    virtual void StartPointCollectAnimScreenSpace(const engine::Vec3& screen_space, int reward,
                                                  bool play_reward_sound);
    /// A bonus text that shows for 0.5 s where it was earned, then flies to `BonusDestination`
    /// and plays `BonusAnimation`; it credits nothing.
    virtual void StartBonusCollectAnim(const engine::Vec3& position, int reward,
                                       const engine::Vec3& screen_offset, bool play_reward_sound);
    /// The next variant of `RewardEffect` on `mAudioSource` (`CSetupError` when there is a clip
    /// to play and no source).
    virtual void PlayRewardAudio();

    /// Nothing in the base.
    virtual void ShowDeveloperConsole(bool /*val*/) {}
    virtual void ShowGameplyGamePlayingWidgets() {}
    virtual void Reset() {}
    virtual void UIStateMachine() {}

protected:
    /// Finds `MainMenuTotalCoinsCounter`.
    void OnBeforeFirstFrame() override;
    /// Fever panel off when `ForceFeverModeOff`, progress bar off when `ForceProgressBarOff`,
    /// the persistent total on the heads-up counter when not `ShowSessionCoinCountInGamePlay`.
    void OnFrame() override;

    /// A reward text ended its flight: its coins are credited to the player's balance (the game
    /// manager's persistent data, else the live one; an error in the debug log without either),
    /// the heads-up counter refreshed, the destination animations played.
    void OnRewardArrival(engine::SceneObject* text);
    /// A bonus text's 0.5 s are over: its flight starts.
    void OnBonusShowUp(engine::SceneObject* text);
    /// A bonus text arrived: `BonusAnimation` plays.
    void OnBonusArrival(engine::SceneObject* text);

    /// The persistent user data that holds the balance: the game manager's, else the live one.
    static CUserPersistentData* UserData();

private:
    enum class ETextStart { WorldPoint, ScreenPoint };

    /// Steps 1 to 6 of a flying text: an active clone of `tmpl` carrying `reward`, on the
    /// template's parent with its size, "+N", scaling in from `start_scale`, placed at `point`
    /// (world metres or screen pixels) plus the random shift and `screen_offset`.
    engine::SceneObject* MakeFlyingText(engine::UiText& tmpl, int reward, ETextStart start,
                                        const engine::Vec3& point,
                                        const engine::Vec3& screen_offset, bool start_from_zero);
    /// Step 7: the hop-and-flight to `RewardDestination`, credited on arrival.
    void StartRewardFlight(engine::SceneObject& text, float mid_delay);
    void StartFlyingReward(engine::UiText* tmpl, const char* field, ETextStart start,
                           const engine::Vec3& point, int reward, const engine::Vec3& screen_offset,
                           float mid_delay, bool sound);
    void SetRestartMenuPanels();
    void SetMainMenuPanels(bool with_gameplay);
    engine::Routine CrWinParticlesFollowCam(engine::Ref<engine::SceneObject> particles);
    [[noreturn]] void ThrowNotSet(const char* field) const;
    engine::UiText& Required(const engine::Ref<engine::UiText>& ref, const char* field) const;
};
