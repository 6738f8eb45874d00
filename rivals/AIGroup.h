#pragma once
// A computer-driven group. Between the start and the end of play it decides every frame between
// collecting the closest neutral, walking about, chasing a nearby group that is not larger and
// escaping from one that is; its first step fixes its difficulty for the level from the number
// of distinct levels the player has played.
//
// Sits where a `CGroupBase` sits (navigation agent, absorbing controller, pyramid builder on the
// same object, a leader among the descendants). A level's set-up checks that each of its AI
// groups has the agent, the absorbing controller and a `CCheerleaderAIEnemy` leader; a group
// lacking its agent anyway decides but does not move.

#include <array>

#include "engine/core/Math.h"
#include "gameplay/GroupBase.h"
#include "gameplay/MoveCommandType.h"
#include "rivals/AIState.h"

class CAIGroup : public CGroupBase {
    SCENE_COMPONENT(CAIGroup)
public:
    using EAIState = ::EAIState;
    using EAIAgentRandomlyWalkingSubState = ::EAIAgentRandomlyWalkingSubState;

    /// Chance in percent (0-100), at each behaviour selection, of going after the closest
    /// neutral; drawn by the difficulty step.
    float CollectingNeutralCheerleaderPossiblityPercent = 0.0F;
    /// The decision state; starts at `Idle`.
    EAIState AIState = EAIState::Idle;
    /// The random walk's sub-state; starts at `Init`.
    EAIAgentRandomlyWalkingSubState AIAgentMoveSubState = EAIAgentRandomlyWalkingSubState::Init;
    /// Game time at which the current random-walk sub-state began, seconds.
    float SubStateMachineRefTimerSec = 0.0F;
    /// How long the current random walk has lasted, seconds.
    float TotalRandomlyWalkTimeSec = 0.0F;
    /// The random walk's direction (horizontal, length up to 1), or the last escape direction
    /// (unit length).
    engine::Vec3 MoveDirection{0.0F};
    /// How long the current chase of a neutral has lasted, seconds.
    float NeutralAIChasingTimerSec = 0.0F;
    /// Sideways deviation of the escape direction, degrees; drawn whenever a close group is
    /// evaluated.
    float EscapeMovementDirDegree = 0.0F;
    /// [minimum, maximum] of `EscapeMovementDirDegree`, degrees; set by the difficulty step.
    std::array<float, 2> MovementDirDegreeRange{0.0F, 0.0F};
    /// How far ahead each escape destination lies, metres; set by the difficulty step.
    float EscapeMoveDistanceMeter = 0.0F;
    /// Game time at which the current chase of a group began, seconds.
    float LastChasingStartTime = 0.0F;
    /// Game time of the last step in which a chase of a group ran, seconds.
    float LastChasingEndTime = 0.0F;
    /// Longest chase of a group, seconds; set by the difficulty step.
    float MaxChasingGroupTimeSec = 0.0F;
    /// Pause after a chase of a group before the next one, seconds; set by the difficulty step.
    float DelayTimeBetweenTwoChasingEventSec = 0.0F;

    /// The difficulty values for a player who has played `total_unique_level_played` distinct
    /// levels: rows 0-3, 4-7 and 8 or more.
    struct SDifficulty {
        float MaxChasingGroupTimeSec = 0.0F;
        float DelayTimeBetweenTwoChasingEventSec = 0.0F;
        /// [from, to] of the uniform draw of `CollectingNeutralCheerleaderPossiblityPercent`.
        std::array<float, 2> CollectingPercentRange{0.0F, 0.0F};
        std::array<float, 2> MovementDirDegreeRange{0.0F, 0.0F};
        float EscapeMoveDistanceMeter = 0.0F;
    };
    static SDifficulty DifficultyFor(int total_unique_level_played);

protected:
    /// Between the start and the end of play: `FindClosestEntities`, then one step of the
    /// decision state machine. Nothing before the start or after the end.
    void OnFrame() override;

public:
    /// Doubles `AngularSpeedMeterSec`, then gives the agent speed and turning speed as the
    /// base does (with the base defaults the group turns at 720 degrees per second).
    void SetAgentAndAgentSettings() override;

    EAIState GetAIState() const { return AIState; }
    /// Sets the decision state; the next step runs that state (`Death` is entered only here).
    void SetAIState(EAIState state) { AIState = state; }
    /// Passes the three values to the movement controller's `SetTargetDestination`.
    void GiveMoveCommand(const engine::Vec3& target_pos,
                         float new_path_find_treshold_distance_meter,
                         EMoveCommandType command_type);
    /// (v.x, 0, v.y).
    static engine::Vec3 MapVector2toVector3OnXZPlane(const engine::Vec2& v) {
        return CAgentMovementController::MapVector2toVector3OnXZPlane(v);
    }

    /// The difficulty step: reads the scene manager's `TotalUniqueLevelPlayed` (0 without a
    /// scene manager) and sets the five difficulty fields, drawing this group's own percentage.
    void SetAIDiffuculty();
    /// One step of the decision state machine. A state outside `EAIState` raises
    /// `CNotImplementedError` naming the object.
    void StateMachine();

    /// "state" of the debug dump: the base's size, radius and floors, then `AIState`,
    /// `AIAgentMoveSubState` and the difficulty values.
    void DumpState(nlohmann::json& out) const override;

private:
    /// One step of the random-walk sub-state machine; true when the step ended the walk.
    bool RandomlyWalkingStep();
    /// More than `DelayTimeBetweenTwoChasingEventSec` has passed at `now` since the last step
    /// of a group chase.
    bool IsChasingPauseOver(float now) const;
    /// The escape direction: unit vector from `from` to this group, turned about the vertical
    /// axis by `EscapeMovementDirDegree`.
    engine::Vec3 EscapeDirection(const engine::Vec3& from) const;
};
