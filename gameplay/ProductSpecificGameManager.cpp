/*
 * Moves the follow camera back and raises its target as the player's group grows, and forwards the
 * other game events to the base manager. `PrerunOnce` finds the camera's framing and target and
 * records their starting values. `SetCameraOffset` turns a group size into a distance and a height
 * and starts one routine for each. The routines write through `WriteCameraDistance` and
 * `WriteCameraTargetY`, which also keep the current values that the next zoom starts from.
 * `PrerunOnce` has to run before the first zoom, because the size is mapped from the values it
 * records.
 */
#include "gameplay/ProductSpecificGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Transform.h"
#include "library/Math.h"
#include "library/Time.h"

namespace {

// The zoom's ends: from one member the initial values, from these sizes on the far ones.
constexpr float kZoomMinCount = 1.0F;
constexpr float kDistanceMaxCount = 30.0F;
constexpr float kFarDistanceMeter = 15.0F;
constexpr float kHeightMaxCount = 15.0F;
constexpr float kHighTargetYMeter = 4.0F;
constexpr float kZoomDurationSec = 0.5F;

}  // namespace

void CProductSpecificGameManager::OnCreated() {
    CGameManagerBase::OnCreated();
    // Published for callers such as the player's group, which reaches the zoom through this
    // reference on each size change.
    ProductSpecificGameManagerInstance = this;
    GenericGameObjectContainer = Object().GetComponent<CGenericGameObjectContainer>();
    // Without a name the buildings keep their own material.
    BuildingsInvisMaterial =
        BuildingsInvisMaterialName.empty()
            ? nullptr
            : engine::MaterialLibrary::Shared().Get(BuildingsInvisMaterialName);
}

void CProductSpecificGameManager::PrerunOnce() {
    CGameManagerBase::PrerunOnce();
    engine::VirtualCamera* follow_camera = GetCamRigVirtualCamera();
    engine::CameraFraming* framing =
        follow_camera != nullptr
            ? follow_camera->Object().GetComponentInChildren<engine::CameraFraming>(true)
            : nullptr;
    // Stored even when null, so a framing from an earlier run is not kept and the writes below
    // simply skip the camera.
    FollowCameraFraming = framing;
    if (framing == nullptr) {
        // The zoom then has nothing to move; play goes on at the rig's own framing.
        engine::Log::Warning("CProductSpecificGameManager on " + Object().Path() +
                             ": the follow camera has no framing component; the camera keeps "
                             "its distance");
        CameraTarget = nullptr;
        return;
    }
    engine::SceneObject* target = framing->Target();
    CameraTarget = target;
    InitialCameraDistance = framing->CameraDistance;
    // Current and initial values start out equal, so the first zoom leaves from the rig's own
    // framing without a jump.
    CurrentCameraDistance = InitialCameraDistance;
    InitialCameraTargetY = target != nullptr ? target->GetTransform().Position().y : 0.0F;
    CurrentCameraTargetY = InitialCameraTargetY;
}

void CProductSpecificGameManager::StartGame() {
    CGameManagerBase::StartGame();
}

void CProductSpecificGameManager::RunGame() {
    CGameManagerBase::RunGame();
}

void CProductSpecificGameManager::EndGame() {
    CGameManagerBase::EndGame();
}

void CProductSpecificGameManager::OnMouseDownStart() {
    CGameManagerBase::OnMouseDownStart();
}

void CProductSpecificGameManager::OnMouseDown() {
    CGameManagerBase::OnMouseDown();
}

void CProductSpecificGameManager::OnMouseUp() {
    CGameManagerBase::OnMouseUp();
}

void CProductSpecificGameManager::OnSwipeUp(float swipe_ang_deg) {
    CGameManagerBase::OnSwipeUp(swipe_ang_deg);
}

void CProductSpecificGameManager::OnSwipeDown(float swipe_ang_deg) {
    CGameManagerBase::OnSwipeDown(swipe_ang_deg);
}

void CProductSpecificGameManager::CollectReward(const engine::Vec3& postion, int point,
                                                const engine::Vec3& screen_offset,
                                                bool play_reward_sound) {
    CGameManagerBase::CollectReward(postion, point, screen_offset, play_reward_sound);
}

void CProductSpecificGameManager::SetCameraOffset(int player_group_count) {
    const auto count = static_cast<float>(player_group_count);
    // Distance and height use different upper sizes, so the target reaches its highest point well
    // before the camera is farthest away. Eight members are halfway from 1 to 15 for the height,
    // but only 7/29 of the way from 1 to 30 for the distance.
    const float distance = CMath::Remap(count, kZoomMinCount, kDistanceMaxCount,
                                        InitialCameraDistance, kFarDistanceMeter);
    const float height = CMath::Remap(count, kZoomMinCount, kHeightMaxCount, InitialCameraTargetY,
                                      kHighTargetYMeter);
    // The running zoom must stop before the new one starts, or two routines would write the same
    // value in each frame. Stopping leaves the current value where it was: a zoom from 10 to 12
    // cut off at 11 is followed by one that starts at 11.
    StopRoutine(ChangeCameraOffsetRoutine);
    ChangeCameraOffsetRoutine = StartRoutine(ChangeCameraOffsetCr(distance, kZoomDurationSec));
    StopRoutine(ChangeCameraTargetYPosRoutine);
    ChangeCameraTargetYPosRoutine =
        StartRoutine(ChangeCameraTargetYPosCr(height, kZoomDurationSec));
}

void CProductSpecificGameManager::WriteCameraDistance(float distance) {
    // Updated even when the framing is gone, so the routines keep a consistent starting value.
    CurrentCameraDistance = distance;
    if (engine::CameraFraming* framing = FollowCameraFraming.Get()) {
        framing->CameraDistance = distance;
    }
}

void CProductSpecificGameManager::WriteCameraTargetY(float height) {
    CurrentCameraTargetY = height;
    if (engine::SceneObject* target = CameraTarget.Get()) {
        engine::Transform& transform = target->GetTransform();
        // The whole local position is read back first, so that only y changes and the target keeps
        // its x and z.
        engine::Vec3 local = transform.LocalPosition();
        local.y = height;
        transform.SetLocalPosition(local);
    }
}

engine::Routine CProductSpecificGameManager::ChangeCameraOffsetCr(float to, float duration_sec) {
    const float from = CurrentCameraDistance;
    float elapsed = 0.0F;
    while (elapsed < duration_sec) {
        elapsed += CTime::GetInstance().GetDeltaTime();
        // Time is added before the write, so the first step already moves the camera. The cap
        // stops the last step from overshooting: with frames of 0.2 s and a duration of 0.5 s the
        // fractions are 0.4, 0.8 and 1.
        WriteCameraDistance(std::lerp(from, to, std::min(elapsed / duration_sec, 1.0F)));
        co_await engine::NextFrame();
    }
    // Covers a duration of zero, where the loop, and with it the division, is skipped and the
    // camera goes straight to its goal.
    WriteCameraDistance(to);
}

engine::Routine CProductSpecificGameManager::ChangeCameraTargetYPosCr(float to,
                                                                      float duration_sec) {
    // Read once at the start, so the target moves at an even rate. Reading it again in each step
    // would measure the fraction from a moving point and bend the motion.
    const float from = CurrentCameraTargetY;
    float elapsed = 0.0F;
    while (elapsed < duration_sec) {
        elapsed += CTime::GetInstance().GetDeltaTime();
        WriteCameraTargetY(std::lerp(from, to, std::min(elapsed / duration_sec, 1.0F)));
        co_await engine::NextFrame();
    }
    WriteCameraTargetY(to);
}
