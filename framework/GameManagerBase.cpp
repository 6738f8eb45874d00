/*
 * Runs a level from start to end as a state machine stepped once a frame, and passes its phases on
 * to the level processor when there is one. StartLevel resets the counters and enters Init; the
 * following frames lead through Prerun to Run, with a wait for a tap in between when launched
 * straight into gameplay. Run repeats until an end is requested, and turns touches into swipes
 * meanwhile. Camera moves and tutorial indicators are routines that run beside the state machine.
 * Other managers and the UI are looked up at each use, because they may be absent.
 */
#include "framework/GameManagerBase.h"

#include <cmath>
#include <numbers>
#include <string>

#include "camera/CamRatioAdjuster.h"
#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraAim.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TouchJoystick.h"
#include "framework/AppBase.h"
#include "framework/CameraShaker.h"
#include "framework/ErrorManagerBase.h"
#include "framework/FrameworkAnalyticsLevelContext.h"
#include "framework/LevelProcessorBase.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "interface/GameplayUIBase.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/ObserverArgs.h"
#include "library/SOA.h"
#include "library/SaturatingInt.h"
#include "library/Time.h"
#include "services/AnalyticsManager.h"

namespace {

// Null while no runtime is current. The helpers below then report a pointer that is up and at the
// origin, so touch code also works without a runtime.
const engine::Input* CurrentInput() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt == nullptr ? nullptr : &rt->GetInput();
}

bool PointerHeld() {
    const engine::Input* input = CurrentInput();
    return input != nullptr && input->PointerHeld();
}

engine::Vec3 PointerPosition() {
    const engine::Input* input = CurrentInput();
    if (input == nullptr) {
        return engine::Vec3(0.0F);
    }
    const engine::Vec2 p = input->PointerPosition();
    return {p.x, p.y, 0.0F};
}

// Clock for touches and indicators. Level start and failure times use RealTime below; a difference
// must take both of its ends from the same clock.
float GameTime() {
    return CTime::GetInstance().GetTime();
}
float RealTime() {
    return CTime::GetInstance().GetTimeFromStartup();
}

}  // namespace

// ---- Creation and the frame ----

void CGameManagerBase::OnCreated() {
    GameTimer = CTickTock();
    Cam = Object().GetComponentInChildren<engine::Camera>();
    // Sought on this object only, unlike the camera, which may also sit on a child. Either
    // reference can stay empty.
    UserPersistentData = Object().GetComponent<CUserPersistentData>();
    // TargetFrameRate: the main loop paces the window by the display and headless runs by the
    // fixed step; the engine offers no frame-rate request to pass it to.
    Instance = this;
    CFrameworkAnalyticsLevelContext::Install();
}

void CGameManagerBase::OnBeforeFirstFrame() {
    ApplyJoystickGraphics();
}

void CGameManagerBase::OnFrame() {
    GameManagerStateMachine();
}

void CGameManagerBase::ApplyJoystickGraphics() {
    JoystickGraphicsShown = ShowJoystickGraphics;
    if (engine::TouchJoystick* joystick = Joystick.Get()) {
        joystick->SetGraphicsShown(ShowJoystickGraphics);
    }
}

// One case runs per call, so each state takes at least one frame: after StartLevel the first frame
// handles Init, the second Prerun, and the third is the first Run. With the wait for a tap, Prerun
// comes on the frame after the tap is reported.
void CGameManagerBase::GameManagerStateMachine() {
    switch (GameManagerState) {
        case EGameManagerState::Wait:
            break;
        case EGameManagerState::Init: {
            InitStateHandler();
            const CAppBase* app = CAppBase::Instance.Get();
            GameManagerState = app != nullptr && app->GetIsLaunchModeInstantGameplayLoad()
                                   ? EGameManagerState::WaitTabToStartInInstantMode
                                   : EGameManagerState::Prerun;
            break;
        }
        // Nothing in this step ends the wait; NotifyInstantModeTabToStartReceived does, by setting
        // Prerun.
        case EGameManagerState::WaitTabToStartInInstantMode:
            RunGameWhileWaitingTabToStart();
            break;
        case EGameManagerState::Prerun:
            PrerunOnce();
            GameManagerState = EGameManagerState::Run;
            break;
        case EGameManagerState::Run:
            // The state is not written after this call, so an end requested by the level processor
            // during RunLevel is kept and handled on the next frame.
            RunGame();
            break;
        case EGameManagerState::EndRequest:
            // Set before the callback, so that a state the callback chooses, for example through
            // ImmadiateEndLevel, is not overwritten. The timer starts after the callback, which
            // leaves its running time out of the interval.
            GameManagerState = EGameManagerState::Ending;
            GameEndingStarted();
            EndGameTimer.Tick();
            break;
        case EGameManagerState::Ending:
            // Strictly greater: with an interval of 2 seconds, EndGame runs on the first frame
            // that reads more than 2.
            if (EndGameTimer.Tock() > GameEndingIntervalSec) {
                EndGame();
                GameManagerState = EGameManagerState::Ended;
            }
            break;
        case EGameManagerState::Ended:
            break;
        default:
            // Reached only by a value without a case above, so a state added to the enum needs its
            // own case here.
            throw CNotImplementedError("CGameManagerBase: game manager state " +
                                       std::to_string(static_cast<int>(GameManagerState)) +
                                       " has no step");
    }
    ApplyJoystickGraphics();
}

// ---- Level start and end ----

void CGameManagerBase::StartLevel() {
    EndGameTimer = CTickTock();
    // StartGame comes first because it leaves the state at Wait. Init set before it would be lost,
    // and the level would never leave Wait by itself.
    StartGame();
    GameManagerState = EGameManagerState::Init;
    EndGameState = EEndGameState::YetUndetermined;
    GameTimer.Tick();
    // Start of the real-time span that SetEndGameStateFailWithReason measures. It is taken after
    // StartGame, so the set-up done there does not count.
    GameStartTimeSec = RealTime();
}

void CGameManagerBase::StartGame() {
    ApplyJoystickGraphics();
    CoinCollected = 0;
    FeverModePercent = 0.0F;
    ProgressPercent = 0.0F;
    ItemCount = 0;
    // Without a camera the position from the previous level stays.
    if (const engine::Camera* cam = Cam.Get()) {
        WinParticlesPosition = cam->GetTransform().Position();
    }
    MouseState = EMouseState::Idle;
    GameManagerState = EGameManagerState::Wait;
    AdjustCam();
    CSOA::Publish(CGameSubjects::GameStarted, CObserverArgs());
    // Told last, so the level processor finds the counters at zero, the touch state idle and the
    // GameStarted subject already published.
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->StartLevel();
    }
}

void CGameManagerBase::EndLevelRequest() {
    // Only marks the request; the ending work starts when the state machine next runs. The level
    // processor can therefore call this from its own step without being re-entered.
    GameManagerState = EGameManagerState::EndRequest;
}

void CGameManagerBase::ImmadiateEndLevel() {
    // Skips the ending phase: LevelEndingStarted is not called and GameEndingIntervalSec is not
    // waited for. The processor's EndLevel has run by the time this returns.
    EndGame();
    GameManagerState = EGameManagerState::Ended;
}

void CGameManagerBase::NotifyInstantModeTabToStartReceived() {
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->ShowGamePlayRunModeAddOnUIs(true);
    }
    // Set whatever the current state is, so call this only while the manager waits for the tap;
    // during Run it would repeat the prerun step.
    GameManagerState = EGameManagerState::Prerun;
}

void CGameManagerBase::RunGameWhileWaitingTabToStart() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->RunLevelAtTabToStartWait();
    }
    if (MainMenuTouchAnalyticsLogEnabled) {
        LogTouchAnalytics(true);
    }
}

void CGameManagerBase::PrerunOnce() {
    CSOA::Publish(CGameSubjects::GamePreRunOnce, CObserverArgs());
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->PrerunOnce();
    }
}

void CGameManagerBase::RunGame() {
    // Input goes first, so the level processor gets this frame's touch callbacks before its
    // RunLevel.
    GetInputs();
    AdjustCam();
    ProcessFeverMode();
    AdjustFog();
    ApplyJoystickGraphics();
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->RunLevel();
    }
    if (GamePlayTouchAnalyticsLogEnabled) {
        LogTouchAnalytics(false);
    }
}

void CGameManagerBase::GameEndingStarted() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->LevelEndingStarted();
    }
}

void CGameManagerBase::EndGame() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->EndLevel();
    }
}

void CGameManagerBase::ReturnedToMainMenu() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->ReturnedToMainMenu();
    }
}

void CGameManagerBase::OnRestartEntered() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->OnRestartEntered();
    }
}

void CGameManagerBase::OnLevelSkipped() {
    // Stopping the routine midway skips the lines at its end that hide the indicator, so hiding is
    // done here. When the routine is not running, it has already hidden the indicator or never
    // showed it.
    if (GetWorld().Routines().IsRunning(HorizontalDragIndicatorRoutine)) {
        StopRoutine(HorizontalDragIndicatorRoutine);
        if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
            ui->HideHorizontalDragIndicator();
        }
    }
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->OnLevelSkipped();
    }
}

std::string CGameManagerBase::GetGameResultText() const {
    // A level that can be neither won nor failed counts as completed whatever EndGameState says.
    // Without a scene manager the end state alone decides, and an undetermined one gives an empty
    // text.
    if (const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        if (!scenes->GetIsLevelFailableOrWinable()) {
            return "Completed";
        }
    }
    switch (EndGameState) {
        case EEndGameState::Win:
            return "Completed";
        case EEndGameState::Fail:
            return "Failed";
        default:
            return "";
    }
}

void CGameManagerBase::SetEndGameStateFailWithReason(EEndGameState val,
                                                     const CLevelFailReason& fail_reason) {
    // The state stored is the one passed in, not a fixed Fail.
    EndGameState = val;
    if (CErrorManagerBase* errors = CErrorManagerBase::Instance.Get()) {
        // Only the code is taken from the record; the time is measured here. A level started at
        // real second 100 and failed at 130 is recorded with 30.
        errors->AddLevelFailReason(fail_reason.FailReason, RealTime() - GameStartTimeSec);
    }
}

CUserPersistentData* CGameManagerBase::GetUserPersistentData() const {
    return UserPersistentData.Get();
}

engine::Vec2 CGameManagerBase::GetJoystickDirection() const {
    const engine::Input* input = CurrentInput();
    return input == nullptr ? engine::Vec2(0.0F) : input->Joystick();
}

// ---- Rewards ----

void CGameManagerBase::CollectReward(const engine::Vec3& postion, int point,
                                     const engine::Vec3& screen_offset, bool play_reward_sound) {
    // Checked before the UI is involved, so a refused reward neither plays an animation nor
    // changes the total. Without a UI the coins still count.
    if (!AcceptReward(point)) {
        return;
    }
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->StartPointCollectAnim(postion, point, screen_offset, play_reward_sound);
    }
    CoinCollected = CSaturatingInt::Add(CoinCollected, point);
}

void CGameManagerBase::CollectRewardVeryImportant(const engine::Vec3& postion, int point,
                                                  const engine::Vec3& screen_offset) {
    if (!AcceptReward(point)) {
        return;
    }
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->StartPointCollectAnimVeryImportant(postion, point, screen_offset);
    }
    CoinCollected = CSaturatingInt::Add(CoinCollected, point);
}

void CGameManagerBase::CollectRewardVeryImportant(const engine::Vec3& postion, int point,
                                                  const engine::Vec3& screen_offset,
                                                  float mid_delay) {
    if (!AcceptReward(point)) {
        return;
    }
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->StartPointCollectAnimVeryImportant(postion, point, screen_offset, mid_delay);
    }
    CoinCollected = CSaturatingInt::Add(CoinCollected, point);
}

bool CGameManagerBase::AcceptReward(int point) const {
    // Zero is accepted: it plays the animation and leaves the total as it was.
    if (point >= 0) {
        return true;
    }
    engine::Log::Warning("CGameManagerBase on '" + Object().Path() + "': a reward of " +
                         std::to_string(point) + " coins is refused; rewards are not negative");
    return false;
}

// ---- Touch ----

void CGameManagerBase::GetInputs() {
    // Advances the touch by at most one state per call: a press gives OnMouseDownStart and
    // OnMouseDown in the same frame, later held frames give OnMouseDown, and the release gives
    // OnMouseUp. Up then lasts one frame before Idle. Without input all three flags are false, so
    // a touch in progress is ended.
    const engine::Input* input = CurrentInput();
    const bool went_down = input != nullptr && input->PointerWentDown();
    const bool went_up = input != nullptr && input->PointerWentUp();
    const bool held = input != nullptr && input->PointerHeld();
    switch (MouseState) {
        case EMouseState::Idle:
            if (went_down) {
                OnMouseDownStart();
                OnMouseDown();
                MouseState = EMouseState::Down;
            }
            break;
        case EMouseState::Down:
            // A tap pressed and released within one frame reads as released on the next frame;
            // waiting for a release edge would keep the touch down until the next one.
            if (went_up || !held) {
                OnMouseUp();
                MouseState = EMouseState::Up;
            } else {
                OnMouseDown();
            }
            break;
        case EMouseState::Up:
            MouseState = EMouseState::Idle;
            break;
    }
}

void CGameManagerBase::OnMouseDownStart() {
    // Stored before the processor is told, so its handler can already rely on the new start.
    // TouchEnd still belongs to the previous touch until the release.
    TouchStart = SMouseData{GameTime(), PointerPosition()};
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->OnMouseDownStart();
    }
}

void CGameManagerBase::OnMouseDown() {
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->OnMouseDown();
    }
}

void CGameManagerBase::OnMouseUp() {
    TouchEnd = SMouseData{GameTime(), PointerPosition()};
    // Needs TouchEnd from the line above. Swipe handlers run before the processor's OnMouseUp.
    RecognizeSwipe();
    if (CLevelProcessorBase* processor = LevelProcessor.Get()) {
        processor->OnMouseUp();
    }
}

float CGameManagerBase::SwipeAngleDeg(float dx, float dy) {
    // Turns the counterclockwise angle from the right that atan2 gives into a clockwise one from
    // straight up, in the range 0 to below 360. Up (0, 1): 90 - 90 = 0, so 0. Right (1, 0): 0 - 90
    // = -90, so 90. Down (0, -1): -90 - 90 = -180, so 180. Left (-1, 0): 180 - 90 = 90, so 360 -
    // 90 = 270.
    const float b = std::atan2(dy, dx) * 180.0F / std::numbers::pi_v<float> - 90.0F;
    return b <= 0.0F ? -b : 360.0F - b;
}

void CGameManagerBase::RecognizeSwipe() {
    const float duration = TouchEnd.Time - TouchStart.Time;
    // Written as a negation so that a duration that is not a number is rejected too. The lower
    // bound is exclusive, the upper one inclusive.
    if (!(duration > kSwipeMinDurationSec && duration <= kSwipeMaxDurationSec)) {
        return;
    }
    const float dx = TouchEnd.Position.x - TouchStart.Position.x;
    const float dy = TouchEnd.Position.y - TouchStart.Position.y;
    const float a = SwipeAngleDeg(dx, dy);
    // Called for each touch of fitting duration, whatever distance it covered; the minimum
    // distance applies only to the up and down calls below.
    OnSwipe(a);
    // The vertical part is tested first, so a diagonal that rises far enough is an upward swipe
    // even when it moves further sideways.
    if (dy > kSwipeMinDistancePx) {
        OnSwipeUp(a);
    } else if (dy < -kSwipeMinDistancePx) {
        OnSwipeDown(a);
    } else if (std::sqrt(dx * dx + dy * dy) > kSwipeMinDistancePx) {
        // Mostly sideways: counted as upwards, the near-horizontal ones pinned to the side.
        if ((a >= 0.0F && a <= 90.0F) || (a >= 270.0F && a <= 360.0F)) {
            // Up to 15 degrees below the horizontal still counts. With a minimum distance of 50,
            // dx = 100 and dy = -10 give an angle of about 95.7, passed on as 90. The mirrored
            // move to the left gives about 264.3 and is passed on as -90, so handlers must accept
            // a negative angle. Steeper downward ones, between 105 and 255, get OnSwipe only.
            OnSwipeUp(a);
        } else if (a >= 255.0F && a < 270.0F) {
            OnSwipeUp(-90.0F);
        } else if (a > 90.0F && a <= 105.0F) {
            OnSwipeUp(90.0F);
        }
    }
}

void CGameManagerBase::LogTouchAnalytics(bool main_menu) const {
    CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get();
    const engine::Input* input = CurrentInput();
    if (analytics == nullptr || input == nullptr) {
        return;
    }
    const int zone = analytics->GetSceenTouchZone(PointerPosition());
    // Reads the input edges directly instead of MouseState, which GetInputs advances only during
    // Run; this also runs while waiting for the tap. The two edges are tested separately, so a
    // frame that has both logs both.
    if (input->PointerWentDown()) {
        if (main_menu) {
            analytics->LogMainMenuScreenTouchStart(zone);
        } else {
            analytics->LogGamePlayScreenTouchStart(zone);
        }
    }
    if (input->PointerWentUp()) {
        if (main_menu) {
            analytics->LogMainMenuScreenTouchEnd(zone);
        } else {
            analytics->LogGamePlayScreenTouchEnd(zone);
        }
    }
}

// ---- Camera ----

void CGameManagerBase::SetCamRigCamera(engine::CameraRig* cam) {
    CamRigCamera = cam;
    // Cleared before the search, so that no part of the former rig stays in use when the new one
    // is null or lacks that part.
    CamRigVirtualCamera = nullptr;
    CamRigFollow = nullptr;
    CamRigAim = nullptr;
    CameraShaker = nullptr;
    if (cam == nullptr) {
        return;
    }
    const engine::SceneObject& rig = cam->Object();
    engine::VirtualCamera* virtual_camera = rig.GetComponentInChildren<engine::VirtualCamera>(true);
    CamRigVirtualCamera = virtual_camera;
    CamRigFollow = rig.GetComponentInChildren<engine::CameraFollow>(true);
    CamRigAim = rig.GetComponentInChildren<engine::CameraAim>(true);
    if (virtual_camera == nullptr) {
        // Nothing to shake or clip; the adjuster reports the missing camera.
        if (CCamRatioAdjuster* adjuster = CCamRatioAdjuster::Instance.Get()) {
            adjuster->AdjustCamRatio(nullptr);
        }
        return;
    }
    // Looked for on the virtual camera's own object, not on the rig or its children. Without one,
    // the shake calls do nothing.
    CameraShaker = virtual_camera->Object().GetComponent<CCameraShaker>();
    if (OverrideCameraFarNearPlaneDistance) {
        virtual_camera->Lens.FarClipPlane = FarClipDistanceMeter;
        virtual_camera->Lens.NearClipPlane = NearClipDistanceMeter;
    }
    if (CCamRatioAdjuster* adjuster = CCamRatioAdjuster::Instance.Get()) {
        adjuster->AdjustCamRatio(virtual_camera);
    }
}

void CGameManagerBase::SetCameraTarget(engine::Transform* transform) {
    engine::VirtualCamera* virtual_camera = CamRigVirtualCamera.Get();
    if (virtual_camera == nullptr) {
        return;
    }
    engine::SceneObject* target = transform == nullptr ? nullptr : &transform->Owner();
    // A null transform clears both targets, so the camera neither looks at nor follows an object.
    virtual_camera->LookAt = target;
    virtual_camera->Follow = target;
}

engine::Vec3 CGameManagerBase::GetCamRigFollowOffset() const {
    const engine::CameraFollow* follow = CamRigFollow.Get();
    return follow == nullptr ? engine::Vec3(0.0F) : follow->FollowOffset;
}

void CGameManagerBase::SetCamRigFollowOffset(const engine::Vec3& val) {
    if (engine::CameraFollow* follow = CamRigFollow.Get()) {
        follow->FollowOffset = val;
    }
}

engine::RoutineHandle CGameManagerBase::AdjustCamRigFollowOffsetTimed(const engine::Vec3& to,
                                                                      float duration_sec) {
    // The returned handle is the caller's means to stop the move early; this class does not keep
    // it.
    return StartRoutine(AdjustCamRigFollowOffsetCr(to, duration_sec));
}

// The target is taken by value because the routine lives on across frames, when a reference to the
// caller's vector could dangle.
engine::Routine CGameManagerBase::AdjustCamRigFollowOffsetCr(engine::Vec3 to, float duration_sec) {
    if (!(duration_sec > 0.0F)) {
        // No time to spread the move over (and t would be infinite).
        SetCamRigFollowOffset(to);
        co_return;
    }
    // Read once: the move interpolates from this fixed start, so offsets written by others
    // meanwhile are overwritten on the next frame.
    const engine::Vec3 start = GetCamRigFollowOffset();
    float elapsed = 0.0F;
    float t = 0.0F;
    do {
        // With a duration of 0.1 and frames of 0.02, t goes 0.2, 0.4, 0.6, 0.8 and then 1, as 0.1
        // + 0.01 reaches the duration: five steps. A frame time of 0 adds nothing, so the move
        // holds until time runs again.
        const float dt = CTime::GetInstance().GetDeltaTime();
        elapsed += dt;
        // The summed frame times fall a rounding short of the duration on the frame that
        // should end the move: a frame that ends within half a frame of the duration is the
        // last, and the move ends on the target rather than a frame past it.
        t = elapsed + 0.5F * dt >= duration_sec ? 1.0F : elapsed / duration_sec;
        SetCamRigFollowOffset(t >= 1.0F ? to : start + (to - start) * t);
        co_await engine::NextFrame();
    } while (t < 1.0F);
}

engine::VirtualCamera* CGameManagerBase::GetCamRigVirtualCamera() const {
    return CamRigVirtualCamera.Get();
}
engine::CameraFollow* CGameManagerBase::GetCamRigFollow() const {
    return CamRigFollow.Get();
}
engine::CameraAim* CGameManagerBase::GetCamRigAim() const {
    return CamRigAim.Get();
}
CCameraShaker* CGameManagerBase::GetCameraShaker() const {
    return CameraShaker.Get();
}
engine::CameraRig* CGameManagerBase::GetCamRigCamera() const {
    return CamRigCamera.Get();
}

void CGameManagerBase::ShakeCameraStrong() {
    // Amplitude gain, frequency gain and seconds. The shaker fades both gains, so these are peak
    // values reached only at the start.
    CameraShakeCustom(10.0F, 15.0F, 0.5F);
}
void CGameManagerBase::ShakeCameraWeak() {
    CameraShakeCustom(3.0F, 10.0F, 0.5F);
}
void CGameManagerBase::ShakeSmall() {
    CameraShakeCustom(0.5F, 20.0F, 0.05F);
}

void CGameManagerBase::CameraShakeCustom(float amp, float freq, float duration) {
    if (CCameraShaker* shaker = CameraShaker.Get()) {
        shaker->Shake(amp, freq, duration);
    }
}

// ---- Tutorial indicators ----

void CGameManagerBase::StartHorizontalDragIndicator(float duration_sec, bool exit_first_drag) {
    // The handle is kept so that OnLevelSkipped can stop the routine. The other two indicators
    // keep none and run to their own end.
    HorizontalDragIndicatorRoutine =
        StartRoutine(HorizontalDragIndicatorCr(duration_sec, exit_first_drag));
}

void CGameManagerBase::StartHorizontalSwipeIndicator(float duration_sec, bool exit_first_drag) {
    StartRoutine(HorizontalSwipeIndicatorCr(duration_sec, exit_first_drag));
}

void CGameManagerBase::StartTapAndDragIndicator(float duration_sec, bool exit_first_drag) {
    StartRoutine(TapAndDragIndicatorCr(duration_sec, exit_first_drag));
}

engine::Routine CGameManagerBase::HorizontalDragIndicatorCr(float duration_sec,
                                                            bool exit_first_drag) {
    const float start = GameTime();
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->ShowHorizontalDragIndicator();
    }
    while (true) {
        // Checked only every half second: a duration of 1.2 passes at about 0, 0.5 and 1.0 and
        // ends at about 1.5. A duration of 0 or less shows and hides the indicator without
        // waiting.
        if (!(GameTime() - start < duration_sec)) {
            break;
        }
        co_await engine::WaitSeconds(0.5F);
        // The pointer is sampled once per wait, so a touch that begins and ends between two
        // samples does not end the indicator.
        if (exit_first_drag && PointerHeld()) {
            break;
        }
    }
    // Looked up again rather than kept from the start, since the UI may have been destroyed or
    // replaced during the waits.
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->HideHorizontalDragIndicator();
    }
}

engine::Routine CGameManagerBase::HorizontalSwipeIndicatorCr(float duration_sec,
                                                             bool exit_first_drag) {
    const float start = GameTime();
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->ShowHorizontalSwipeIndicator();
    }
    while (true) {
        if (!(GameTime() - start < duration_sec)) {
            break;
        }
        co_await engine::NextFrame();
        // Length of the last finished touch. While a new touch is held, TouchEnd is still the
        // older one, which makes this zero or negative, so a swipe counts only once it is
        // released.
        const float touch = TouchEnd.Time - TouchStart.Time;
        if (exit_first_drag && touch > kSwipeMinDurationSec && touch <= kSwipeMaxDurationSec) {
            break;
        }
    }
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->HideHorizontalSwipeIndicator();
    }
}

engine::Routine CGameManagerBase::TapAndDragIndicatorCr(float duration_sec, bool exit_first_drag) {
    const float start = GameTime();
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->ShowTapAndDragIndicator();
    }
    while (true) {
        if (!(GameTime() - start < duration_sec)) {
            break;
        }
        co_await engine::NextFrame();
        // Sampled every frame, so holding the pointer ends this indicator at once, whether or not
        // it has moved.
        if (exit_first_drag && PointerHeld()) {
            break;
        }
    }
    if (CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        ui->HideTapAndDragIndicator();
    }
}
