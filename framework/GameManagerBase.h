#pragma once
// Runs one level from its start to its end. Sits on the application core's scene object; the
// application core starts a level (`StartLevel`) and ends it (`EndLevelRequest`), and in between
// the manager steps its own state machine once per frame: Init, then Prerun and Run (or a wait
// for the first tap in the instant launch mode), then EndRequest, an ending phase of
// `GameEndingIntervalSec` and Ended. Every phase is forwarded to the current level processor.
//
// During play it turns the primary touch into down, hold and up events and recognises quick
// swipes, holds the level's outcome and the counters the gameplay UI shows, and owns the level's
// follow camera: the camera rig the active level hands over, its shaker, follow offset and clip
// planes. The game's manager derives from it and overrides some of its operations.

#include <string>
#include <utility>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TouchJoystick.h"
#include "framework/LevelFailReason.h"
#include "library/TickTock.h"

namespace engine {
class Camera;
class CameraAim;
class CameraFollow;
class CameraRig;
class Transform;
class VirtualCamera;
}  // namespace engine

class CCameraShaker;
class CLevelProcessorBase;
class CUserPersistentData;

/// The phases of a level as the game manager steps them.
ENGINE_ENUM(EGameManagerState, int, Wait = 0, Init = 1, WaitTabToStartInInstantMode = 2, Prerun = 3,
            Run = 4, EndRequest = 5, Ending = 6, Ended = 7);

/// The outcome of a level.
ENGINE_ENUM(EEndGameState, int, YetUndetermined = 0, Win = 1, Fail = 2);

/// The primary touch as the game manager tracks it.
ENGINE_ENUM(EMouseState, int, Idle = 0, Down = 1, Up = 2);

/// When and where a touch went down or up.
struct SMouseData {
    /// Game seconds (`CTime`).
    float Time = 0.0F;
    /// Screen position in pixels, y up, as the touch input reports it (z is 0).
    engine::Vec3 Position{0.0F};
};

class CGameManagerBase : public engine::Component {
    SCENE_COMPONENT(CGameManagerBase)
public:
    /// Swipes: a touch released within this many seconds of going down (and after more than
    /// `kSwipeMinDurationSec`) is a swipe.
    static constexpr float kSwipeMaxDurationSec = 0.25F;
    static constexpr float kSwipeMinDurationSec = 0.001F;
    /// Pixels a swipe must move (up or down, or in all for a sideways one) to count as directed.
    static constexpr float kSwipeMinDistancePx = 50.0F;

    /// The game manager created last; none once it is destroyed.
    static inline engine::Ref<CGameManagerBase> Instance;

    /// The active level's processor; set by the active level object. Every forward to it is
    /// skipped while it is none.
    engine::Ref<CLevelProcessorBase> LevelProcessor;
    /// The on-screen joystick (its graphics follow `ShowJoystickGraphics`); may be none, and
    /// the direction is read from the input either way (a bot may steer without it).
    engine::Ref<engine::TouchJoystick> Joystick;
    /// Whether the on-screen joystick's graphics are visible.
    bool ShowJoystickGraphics = true;
    /// Log touches to analytics during play.
    bool GamePlayTouchAnalyticsLogEnabled = true;
    /// Log touches to analytics while the level waits behind the main menu.
    bool MainMenuTouchAnalyticsLogEnabled = true;
    /// Length of the ending phase, game seconds.
    float GameEndingIntervalSec = 0.5F;
    /// Frame rate asked of the platform, frames per second.
    int TargetFrameRate = 50;
    /// Whether to ask for `TargetFrameRate`.
    bool TargetFrameRateEnable = true;
    /// Whether `SetCamRigCamera` sets the follow camera's clip planes to the two distances.
    bool OverrideCameraFarNearPlaneDistance = false;
    /// Near clip plane, metres.
    float NearClipDistanceMeter = 0.0F;
    /// Far clip plane, metres.
    float FarClipDistanceMeter = 0.0F;
    /// The first camera among this component's descendants (found on creation).
    engine::Ref<engine::Camera> Cam;
    /// The current phase.
    EGameManagerState GameManagerState = EGameManagerState::Wait;
    /// The level's outcome; the level processor sets it during play.
    EEndGameState EndGameState = EEndGameState::YetUndetermined;
    /// Restarted at each level start.
    CTickTock GameTimer;
    /// The sibling persistent-data component (found on creation).
    engine::Ref<CUserPersistentData> UserPersistentData;
    /// Measures the ending phase.
    CTickTock EndGameTimer;
    /// Read by `GetIsInFeverMode`; the base never sets it.
    bool IsInFeverMode = false;
    /// The primary touch's state.
    EMouseState MouseState = EMouseState::Idle;
    /// Coins collected in this level.
    int CoinCollected = 0;
    /// Fever meter shown by the gameplay UI, percent.
    float FeverModePercent = 0.0F;
    /// Level progress shown by the gameplay UI, percent.
    float ProgressPercent = 0.0F;
    /// Item counter shown by the gameplay UI.
    int ItemCount = 0;
    /// Item name shown by the gameplay UI.
    std::string ItemName;
    /// Where the win particles appear, world metres.
    engine::Vec3 WinParticlesPosition{0.0F};
    /// The shaker on the follow camera (none without one).
    engine::Ref<CCameraShaker> CameraShaker;
    /// The active level's shot-selecting camera rig.
    engine::Ref<engine::CameraRig> CamRigCamera;
    /// The last touch-down.
    SMouseData TouchStart;
    /// The last touch-up.
    SMouseData TouchEnd;
    /// Real seconds (since start-up) of the last level start.
    float GameStartTimeSec = 0.0F;
    /// A free stage number.
    int Stage = 0;

    /// The rig's virtual camera (the follow camera), its follow and aim components.
    engine::Ref<engine::VirtualCamera> CamRigVirtualCamera;
    engine::Ref<engine::CameraFollow> CamRigFollow;
    engine::Ref<engine::CameraAim> CamRigAim;
    /// The running horizontal-drag indicator routine, if any.
    engine::RoutineHandle HorizontalDragIndicatorRoutine;
    /// Whether the on-screen joystick's graphics are on: set from `ShowJoystickGraphics` before
    /// the first frame, at each level start and after every state-machine step, and handed to
    /// `Joystick` when there is one.
    bool JoystickGraphicsShown = true;

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("Joystick", &CGameManagerBase::Joystick)
            .Field("ShowJoystickGraphics", &CGameManagerBase::ShowJoystickGraphics)
            .Field("GamePlayTouchAnalyticsLogEnabled",
                   &CGameManagerBase::GamePlayTouchAnalyticsLogEnabled)
            .Field("MainMenuTouchAnalyticsLogEnabled",
                   &CGameManagerBase::MainMenuTouchAnalyticsLogEnabled)
            .Field("GameEndingIntervalSec", &CGameManagerBase::GameEndingIntervalSec)
            .Field("TargetFrameRate", &CGameManagerBase::TargetFrameRate)
            .Field("TargetFrameRateEnable", &CGameManagerBase::TargetFrameRateEnable)
            .Field("OverrideCameraFarNearPlaneDistance",
                   &CGameManagerBase::OverrideCameraFarNearPlaneDistance)
            .Field("NearClipDistanceMeter", &CGameManagerBase::NearClipDistanceMeter)
            .Field("FarClipDistanceMeter", &CGameManagerBase::FarClipDistanceMeter);
    }

    // ---- Overridable operations, in slot order ----
protected:
    /// Finds `Cam` and `UserPersistentData`, starts `GameTimer` and becomes `Instance`.
    void OnCreated() override;

public:
    /// Nothing in the base.
    virtual void OnRestartCompleted() {}

protected:
    /// Shows or hides the joystick graphics per `ShowJoystickGraphics`.
    void OnBeforeFirstFrame() override;

public:
    /// Nothing in the base.
    virtual void AdjustFog() {}
    /// "Completed" when the scene manager says the level can be neither failed nor won;
    /// otherwise "Completed" for `Win`, "Failed" for `Fail`, "" while undetermined.
    virtual std::string GetGameResultText() const;
    /// Forwards to the level processor.
    virtual void ReturnedToMainMenu();
    /// Resets the level's counters and the touch state, puts the state machine in `Wait`,
    /// publishes `GameStarted` and forwards `StartLevel` to the level processor. The hub's
    /// subjects must exist (`CKeyNotFoundError` otherwise, as for every publish).
    virtual void StartGame();
    /// Nothing in the base.
    virtual void AdjustCam() {}
    /// Records `TouchStart` and forwards to the level processor.
    virtual void OnMouseDownStart();
    /// Forwards to the level processor.
    virtual void OnMouseDown();
    /// Records `TouchEnd`, recognises a swipe and forwards to the level processor.
    virtual void OnMouseUp();
    /// A sideways drag by `delta_x` pixels. Nothing in the base.
    virtual void OnTurnRight(float /*delta_x*/) {}
    virtual void OnTurnLeft(float /*delta_x*/) {}
    /// A swipe, its angle in degrees clockwise from screen-up (up 0, right 90, down 180,
    /// left 270). Nothing in the base.
    virtual void OnSwipe(float /*swipe_angle_deg*/) {}
    /// An upward (or mostly sideways) / downward swipe with its angle. Nothing in the base.
    virtual void OnSwipeUp(float /*swipe_ang_deg*/) {}
    virtual void OnSwipeDown(float /*swipe_ang_deg*/) {}
    /// Steps the primary-touch state (down, hold, up).
    virtual void GetInputs();
    /// Per-frame fever step, game-state update and the `Init` step. Nothing in the base.
    virtual void ProcessFeverMode() {}
    virtual void UpdateGameState() {}
    virtual void InitStateHandler() {}
    /// The level processor's waiting step, and the main-menu touch analytics.
    virtual void RunGameWhileWaitingTabToStart();
    /// Publishes `GamePreRunOnce` and forwards to the level processor.
    virtual void PrerunOnce();
    /// One frame of play: input, camera, fever, fog, joystick graphics, the level processor's
    /// `RunLevel` and the gameplay touch analytics.
    virtual void RunGame();
    /// Forwards `LevelEndingStarted` to the level processor.
    virtual void GameEndingStarted();
    /// Forwards `EndLevel` to the level processor.
    virtual void EndGame();
    /// The first tap arrived in the instant launch mode: the run-mode add-ons of the gameplay
    /// UI show and play begins (`Prerun`).
    virtual void NotifyInstantModeTabToStartReceived();
    /// One step of the state machine. A state outside `EGameManagerState` raises
    /// `CNotImplementedError` and changes nothing.
    virtual void GameManagerStateMachine();

protected:
    /// `GameManagerStateMachine` once per frame.
    void OnFrame() override;

public:
    /// Forwards to the level processor.
    virtual void OnRestartEntered();
    /// Stops a running horizontal-drag indicator (hiding it), then forwards to the level
    /// processor.
    virtual void OnLevelSkipped();
    /// False in the base.
    virtual bool GetGameIsReadyToShowInterstitialAd() const { return false; }

    // ---- Level start and end ----
    /// Starts or prepares a level: `StartGame`, then state `Init` with the outcome undetermined;
    /// restarts `GameTimer` and `EndGameTimer` and records `GameStartTimeSec`.
    void StartLevel();
    /// Asks for the end of the level: state `EndRequest`.
    void EndLevelRequest();
    /// `EndGame` at once, then state `Ended`.
    void ImmadiateEndLevel();

    // ---- Rewards ----
    /// A normal flying reward text (gameplay UI `StartPointCollectAnim`), then `CoinCollected`
    /// += `point`, held at the 32-bit limit. A negative `point` is refused with a warning (the
    /// same for the other reward collects).
    virtual void CollectReward(const engine::Vec3& postion, int point,
                               const engine::Vec3& screen_offset, bool play_reward_sound);
    /// An emphasised reward text (`StartPointCollectAnimVeryImportant`), then `CoinCollected`
    /// += `point`.
    void CollectRewardVeryImportant(const engine::Vec3& postion, int point,
                                    const engine::Vec3& screen_offset);
    /// The same, pausing `mid_delay` seconds between the text's jump and its flight.
    void CollectRewardVeryImportant(const engine::Vec3& postion, int point,
                                    const engine::Vec3& screen_offset, float mid_delay);

    // ---- Outcome and counters (the counters are shown by the gameplay UI) ----
    /// The level's outcome; the level processor sets it.
    void SetEndGameState(EEndGameState val) { EndGameState = val; }
    EEndGameState GetEndGameState() const { return EndGameState; }
    /// Sets the outcome and, when an error manager lives, records `fail_reason`'s code with the
    /// real seconds since the level start.
    void SetEndGameStateFailWithReason(EEndGameState val, const CLevelFailReason& fail_reason);
    /// The outcome is decided / a win / a fail; the state machine is in `Run`.
    bool GetIsGameEnded() const { return EndGameState != EEndGameState::YetUndetermined; }
    bool GetIsLevelWin() const { return EndGameState == EEndGameState::Win; }
    bool GetIsLevelFailed() const { return EndGameState == EEndGameState::Fail; }
    bool GetIsGameRunning() const { return GameManagerState == EGameManagerState::Run; }
    bool GetIsInFeverMode() const { return IsInFeverMode; }
    int GetCoinCollected() const { return CoinCollected; }
    void SetCoinCollected(int val) { CoinCollected = val; }
    float GetFeverModePercent() const { return FeverModePercent; }
    void SetFeverModePercent(float val) { FeverModePercent = val; }
    float GetProgressPercent() const { return ProgressPercent; }
    void SetProgressPercent(float val) { ProgressPercent = val; }
    int GetItemCount() const { return ItemCount; }
    void SetItemCount(int val) { ItemCount = val; }
    const std::string& GetItemName() const { return ItemName; }
    void SetItemName(std::string val) { ItemName = std::move(val); }
    const engine::Vec3& GetWinParticlesPosition() const { return WinParticlesPosition; }
    void SetWinParticlesPosition(const engine::Vec3& val) { WinParticlesPosition = val; }
    int GetStage() const { return Stage; }
    void SetStage(int val) { Stage = val; }
    /// The sibling persistent-data component, or nullptr.
    CUserPersistentData* GetUserPersistentData() const;
    /// The on-screen joystick's direction (length 0..1); zero without a runtime.
    engine::Vec2 GetJoystickDirection() const;

    // ---- Camera ----
    /// Takes over the active level's camera rig (nullptr clears it): finds its virtual camera,
    /// follow and aim components among its descendants (inactive ones included, as the level
    /// is not yet active when it hands the rig over), takes `CameraShaker` from the virtual
    /// camera's object, sets the clip planes when `OverrideCameraFarNearPlaneDistance`, and has
    /// the aspect-ratio adjuster (when one lives) fit the virtual camera to the screen.
    void SetCamRigCamera(engine::CameraRig* cam);
    /// The follow camera follows and looks at `transform`'s object (nullptr clears both).
    void SetCameraTarget(engine::Transform* transform);
    /// The follow component's offset, metres; zero without one.
    engine::Vec3 GetCamRigFollowOffset() const;
    /// Sets the follow component's offset (nothing without one).
    void SetCamRigFollowOffset(const engine::Vec3& val);
    /// Moves the follow offset linearly to `to` over `duration_sec` game seconds, one step per
    /// frame. The move ends on `to`, never past it: the frame whose summed frame times come
    /// within half a frame of the duration sets `to` and is the last. A duration of 0 or less
    /// sets `to` at once. Returns the routine's handle.
    engine::RoutineHandle AdjustCamRigFollowOffsetTimed(const engine::Vec3& to, float duration_sec);
    /// The follow camera, its follow and aim components, its shaker and the rig (or nullptr).
    engine::VirtualCamera* GetCamRigVirtualCamera() const;
    engine::CameraFollow* GetCamRigFollow() const;
    engine::CameraAim* GetCamRigAim() const;
    CCameraShaker* GetCameraShaker() const;
    engine::CameraRig* GetCamRigCamera() const;

    /// Shakes, each skipped without a camera shaker: amplitude, frequency, seconds.
    void ShakeCameraStrong();  ///< 10, 15, 0.5
    void ShakeCameraWeak();    ///< 3, 10, 0.5
    void ShakeSmall();         ///< 0.5, 20, 0.05
    /// A shake with the caller's values.
    void CameraShakeCustom(float amp, float freq, float duration);

    // ---- Tutorial indicators (gameplay UI) ----
    /// Shows the horizontal-drag indicator until `duration_sec` game seconds have passed or,
    /// with `exit_first_drag`, the primary touch is found held (checked every 0.5 s).
    void StartHorizontalDragIndicator(float duration_sec, bool exit_first_drag);
    /// Shows the horizontal-swipe indicator until `duration_sec` have passed or, with
    /// `exit_first_drag`, the last completed touch was a swipe (checked every frame).
    void StartHorizontalSwipeIndicator(float duration_sec, bool exit_first_drag);
    /// Shows the tap-and-drag indicator until `duration_sec` have passed or, with
    /// `exit_first_drag`, the primary touch is held (checked every frame).
    void StartTapAndDragIndicator(float duration_sec, bool exit_first_drag);

    // ---- Swipes ----
    /// The angle of a movement (dx, dy) in degrees clockwise from screen-up, in [0, 360).
    static float SwipeAngleDeg(float dx, float dy);

private:
    // False (and a warning) for a negative reward.
    bool AcceptReward(int point) const;
    void ApplyJoystickGraphics();
    /// Touch analytics of this frame: main-menu or gameplay events.
    void LogTouchAnalytics(bool main_menu) const;
    void RecognizeSwipe();
    engine::Routine AdjustCamRigFollowOffsetCr(engine::Vec3 to, float duration_sec);
    engine::Routine HorizontalDragIndicatorCr(float duration_sec, bool exit_first_drag);
    engine::Routine HorizontalSwipeIndicatorCr(float duration_sec, bool exit_first_drag);
    engine::Routine TapAndDragIndicatorCr(float duration_sec, bool exit_first_drag);
};
