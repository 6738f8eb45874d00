#pragma once
// A free cheerleader: runs from waypoint to waypoint until a group absorbs it. One that a
// fever shot knocks off a pyramid flies off, lands on the navigation mesh, runs see-through and
// blinking until 3 s after the shot, and becomes absorbable again; one that falls off the map
// is disposed of, as is one that leaves the navigation mesh and finds no street within 2 m.
//
// The two see-through templates are library material names in scene files
// (`TransparentMainMatNonAbsorbaleProcessRef`, `TransparentMatNonAbsorbaleProcessRef`); a
// template that names none uses a blended copy of the figure's own material of that slot.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AgentMovementController.h"
#include "gameplay/CheerleaderAIBase.h"
#include "gameplay/NavmeshAgent.h"
#include "rivals/NeutralAIState.h"

class CCheerleaderAINeutral : public CCheerleaderAIBase, public INavmeshAgent {
    SCENE_COMPONENT(CCheerleaderAINeutral)
public:
    using ENeutralAIState = ::ENeutralAIState;

    /// Template of the see-through main material (slot 1) while not absorbable.
    std::shared_ptr<engine::Material> TransparentMainMatNonAbsorbaleProcessRef;
    /// Template of the see-through character material (slot 0) while not absorbable.
    std::shared_ptr<engine::Material> TransparentMatNonAbsorbaleProcessRef;
    /// Current state; starts at `Idle`.
    ENeutralAIState NeutralAIState = ENeutralAIState::Idle;
    /// The navigation agent on the same scene object.
    engine::Ref<engine::NavAgent> Agent;
    /// Per-scene setting: agent speed, metres per second.
    float SpeedMeterSec = 5.0F;
    /// Per-scene setting: agent turning speed, degrees per second.
    float AngularSpeedMeterSec = 360.0F;
    /// The waypoint position aimed at, world metres.
    engine::Vec3 TargetPos{0.0F};
    /// Path setting for this neutral; created on creation.
    std::unique_ptr<CAgentMovementController> AgentMovementController;
    /// Index of the waypoint aimed at.
    int CurrentWayPointIndex = 0;
    /// Arrival radius around the destination, metres; redrawn from [1, 2] after each arrival.
    float StopDistanceMeter = 1.0F;
    /// The rigid body on the same scene object.
    engine::Ref<engine::RigidBody> Rigid;
    /// Index of the navigation area "Walkable" (the sampling mask has bit (index mod 32)).
    int NavmeshWalkableAreaMask = 0;
    /// Game time of the release by a fever shot, seconds.
    float ShootedTimeSec = 0.0F;
    /// Seconds spent above 1 m height since the release.
    float TimerForNotDropingFloorSec = 0.0F;
    /// The renderer's slot-1 material as found on creation.
    std::shared_ptr<engine::Material> MainMat;
    /// Per-scene setting: parts of a bandsman figure hidden while it is see-through.
    std::vector<engine::Ref<engine::SceneObject>> NonTransparentExtraObjectsAtBandsman;
    /// This neutral's own copies of the two templates, made on creation.
    std::shared_ptr<engine::Material> TransparentMainMatNonAbsorbaleProcess;
    std::shared_ptr<engine::Material> TransparentMatNonAbsorbaleProcess;
    /// Blink accumulator, seconds.
    float TimeForBlinkSec = 0.0F;

    /// Per-scene settings: library names of the two templates.
    std::string TransparentMainMatNonAbsorbaleProcessRefName;
    std::string TransparentMatNonAbsorbaleProcessRefName;

    static void Bind(auto& b) {
        CCheerleaderAIBase::Bind(b);
        b.Field("TransparentMainMatNonAbsorbaleProcessRef",
                &CCheerleaderAINeutral::TransparentMainMatNonAbsorbaleProcessRefName)
            .Field("TransparentMatNonAbsorbaleProcessRef",
                   &CCheerleaderAINeutral::TransparentMatNonAbsorbaleProcessRefName)
            .Field("SpeedMeterSec", &CCheerleaderAINeutral::SpeedMeterSec)
            .Field("AngularSpeedMeterSec", &CCheerleaderAINeutral::AngularSpeedMeterSec)
            .Field("NonTransparentExtraObjectsAtBandsman",
                   &CCheerleaderAINeutral::NonTransparentExtraObjectsAtBandsman);
    }

protected:
    /// The base's creation step, then agent, movement controller, rigid body, walkable area,
    /// main material and the own see-through copies.
    void OnCreated() override;
    /// One step of the state machine once `IsGameStarted` is set.
    void OnFrame() override;

public:
    /// A group took the neutral: state `AbsorbedBySomeGroup`, navigation agent disabled.
    void OnAbsorbedBySomeGroup(CGroupBase& group) override;
    /// `ForceAfterShoot`, then state `OnShootedAndRelaseFromAbsorbedGroup`.
    void ShootedByOtherGroupOnFeverMode(const engine::Vec3& connected_group_forward) override;

    // ---- INavmeshAgent ----
    /// `Agent`, or nullptr.
    engine::NavAgent* GetAgent() override { return Agent.Get(); }
    /// `SpeedMeterSec`.
    float GetSpeedMeterSec() const override { return SpeedMeterSec; }

    /// Rigid body non-kinematic with velocity (x, |y|, z) of `velocity_dir`.
    void ForceAfterShoot(const engine::Vec3& velocity_dir);
    /// The base's one-time set-up, for a neutral the spawner created during play.
    void AfterSpawnAdjsutInizilation();
    ENeutralAIState GetNeutralAIState() const { return NeutralAIState; }
    void SetENeutralAIState(ENeutralAIState state) { NeutralAIState = state; }
    /// (v.x, 0, v.y).
    static engine::Vec3 MapVector2toVector3OnXZPlane(const engine::Vec2& v) {
        return CAgentMovementController::MapVector2toVector3OnXZPlane(v);
    }

    /// One step of the state machine.
    void StateMachine();
    /// The XZ distance from the agent to its destination is at most `StopDistanceMeter` (then
    /// `StopDistanceMeter` is redrawn).
    bool IsPathReached();
    /// A new random waypoint other than the current one becomes the destination.
    void SetNewWayPointDestination();
    /// Landing on the navigation mesh at `hit` (world metres) after a fall.
    void OnTouchGroundAfterFall(const engine::Vec3& hit);
    /// Flashes the see-through materials between transparent and opaque.
    void BlinkCharColor();
    /// Back to the normal materials and into the container.
    void OnAfterFall2BeAbsorbable();

    /// The state's name, the waypoint index and the target, for the debug dump.
    void DumpState(nlohmann::json& out) const override;

private:
    enum class EFallOutcome { Falling, Landed, Disposed };

    /// One step of the fall after a release: landing on the walkable mesh below once at most
    /// 1 m high, or disposal when there is none or it stays higher than 1 m for over 6 s.
    EFallOutcome FallingStep();
    /// For the wandering steps: true when the agent is on the mesh (or put back onto the
    /// walkable mesh within 2 m); false when it waits for a mesh or a crowd place, or was
    /// disposed of because it left the mesh.
    bool KeepOnMesh();
    /// The walkable point nearest to (x, 0, z) of `position` within 2 m.
    bool SampleWalkableBelow(const engine::Vec3& position, engine::NavHit& hit) const;
    /// Out of the container, and handed back to the object pool for disposal.
    void Dispose();
    /// Activates or deactivates `NonTransparentExtraObjectsAtBandsman`.
    void SetExtraObjectsActive(bool active);
};
