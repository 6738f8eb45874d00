#pragma once
// The game's game manager: adds the camera zoom that follows the size of the player's group.
// The game steers with the on-screen joystick, so taps and swipes only run the base.
//
// `BuildingsInvisMaterial` is a library material name in scene files, resolved on creation.

#include <memory>
#include <string>

#include "engine/camera/CameraFraming.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/GenericGameObjectContainer.h"

class CProductSpecificGameManager : public CGameManagerBase {
    SCENE_COMPONENT(CProductSpecificGameManager)
public:
    /// The game manager in play, set on creation; none once it is destroyed.
    static inline engine::Ref<CProductSpecificGameManager> ProductSpecificGameManagerInstance;

    /// The see-through material buildings switch to.
    std::shared_ptr<engine::Material> BuildingsInvisMaterial;
    /// The follow target of the level's follow camera (its framing component's target).
    engine::Ref<engine::SceneObject> CameraTarget;
    /// The follow camera's distance to its target at the start of play / now, metres.
    float InitialCameraDistance = 0.0F;
    float CurrentCameraDistance = 0.0F;
    /// The camera target's height at the start of play / now, metres.
    float InitialCameraTargetY = 0.0F;
    float CurrentCameraTargetY = 0.0F;
    /// The framing component of the level's follow camera (distance and follow target).
    engine::Ref<engine::CameraFraming> FollowCameraFraming;
    /// The template container on this scene object.
    engine::Ref<CGenericGameObjectContainer> GenericGameObjectContainer;

    /// Per-scene setting: library name of `BuildingsInvisMaterial`.
    std::string BuildingsInvisMaterialName;
    /// The running zoom routines (one of each kind at most).
    engine::RoutineHandle ChangeCameraOffsetRoutine;
    engine::RoutineHandle ChangeCameraTargetYPosRoutine;

    static void Bind(auto& b) {
        CGameManagerBase::Bind(b);
        b.Field("BuildingsInvisMaterial", &CProductSpecificGameManager::BuildingsInvisMaterialName);
    }

protected:
    /// The base, then publishes the instance and takes the template container.
    void OnCreated() override;

public:
    /// The base, then reads the follow camera's framing component, target and distances.
    void PrerunOnce() override;
    /// Only the base.
    void StartGame() override;
    void RunGame() override;
    void EndGame() override;
    void OnMouseDownStart() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnSwipeUp(float swipe_ang_deg) override;
    void OnSwipeDown(float swipe_ang_deg) override;
    /// The base's flying reward and coin count.
    void CollectReward(const engine::Vec3& postion, int point, const engine::Vec3& screen_offset,
                       bool play_reward_sound) override;

    /// Zooms the camera (distance and target height) to the player group's size; called by the
    /// player's group after every size change.
    void SetCameraOffset(int player_group_count);
    /// Moves `CurrentCameraDistance` and the framing distance to `to` (metres) over
    /// `duration_sec` game seconds.
    engine::Routine ChangeCameraOffsetCr(float to, float duration_sec);
    /// Moves `CurrentCameraTargetY` and the target's local height to `to` (metres) over
    /// `duration_sec` game seconds.
    engine::Routine ChangeCameraTargetYPosCr(float to, float duration_sec);

    CGenericGameObjectContainer* GetGenericGameObjectContainer() const {
        return GenericGameObjectContainer.Get();
    }

private:
    /// `CurrentCameraDistance` and the framing component's distance.
    void WriteCameraDistance(float distance);
    /// `CurrentCameraTargetY` and the target's local height (its local x and z kept).
    void WriteCameraTargetY(float height);
};
