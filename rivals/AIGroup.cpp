/*
 * Turns the group's surroundings into one decision per frame. `OnFrame` first refreshes the
 * closest entities, then runs one step of the state machine, which reads them, picks the next
 * state and sends destinations through `GiveMoveCommand`. The random walk is a second, nested
 * state machine with its own sub-state and timers, advanced only while the outer state is
 * `WalkingRandomly`. Timers mix two methods: some compare stored `CTime` readings, others add up
 * frame times. The difficulty fields must be set by the `Idle` step before the other states use
 * them.
 */
#include "rivals/AIGroup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/SceneManagerBase.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "rivals/CheerleaderAINeutral.h"

namespace {

// A chase of a neutral gives up after this long, seconds.
constexpr float kMaxNeutralChaseSec = 4.0F;
// Walking and escaping destinations are renewed within this distance of the current one.
constexpr float kWalkAndEscapeThresholdMeter = 2.0F;
// The random walk: each push aims this far ahead (drawn every step), lasts this long, and the
// decision wait before the next one lasts this long; 30 % of decisions turn.
constexpr float kPushMinMeter = 4.0F;
constexpr float kPushMaxMeter = 10.0F;
constexpr float kPushSec = 2.0F;
constexpr float kDecisionWaitSec = 0.15F;
constexpr float kChangeDirectionChance = 0.3F;
// A walk ends once it has lasted longer than this while pushing, or while waiting.
constexpr float kWalkEndWhilePushingSec = 3.5F;
constexpr float kWalkEndWhileWaitingSec = 5.0F;

// Needs a current runtime. `CTime` falls back to 0 without one, but this has no such fallback, so
// it must not be called before the runtime exists.
engine::Random& AIDraws() {
    return engine::Runtime::Current()->GetRandom();
}

// The result is not normalised: a point inside the unit circle can have any length up to 1, and
// that length scales how far ahead a push aims.
engine::Vec3 RandomDirection() {
    return CAgentMovementController::MapVector2toVector3OnXZPlane(AIDraws().InsideUnitCircle());
}

nlohmann::json Pair(const std::array<float, 2>& v) {
    return nlohmann::json::array({v[0], v[1]});
}

}  // namespace

CAIGroup::SDifficulty CAIGroup::DifficultyFor(int total_unique_level_played) {
    // From row to row the group chases longer, pauses less, collects more often and flees along a
    // straighter line, but to nearer destinations. The bounds are inclusive: 3 is still the first
    // row and 7 the second.
    if (total_unique_level_played <= 3) {
        return {.MaxChasingGroupTimeSec = 1.5F,
                .DelayTimeBetweenTwoChasingEventSec = 4.0F,
                .CollectingPercentRange = {15.0F, 35.0F},
                .MovementDirDegreeRange = {-20.0F, 20.0F},
                .EscapeMoveDistanceMeter = 10.0F};
    }
    if (total_unique_level_played <= 7) {
        return {.MaxChasingGroupTimeSec = 2.0F,
                .DelayTimeBetweenTwoChasingEventSec = 3.0F,
                .CollectingPercentRange = {35.0F, 60.0F},
                .MovementDirDegreeRange = {-10.0F, 10.0F},
                .EscapeMoveDistanceMeter = 6.0F};
    }
    return {.MaxChasingGroupTimeSec = 3.5F,
            .DelayTimeBetweenTwoChasingEventSec = 2.0F,
            .CollectingPercentRange = {60.0F, 85.0F},
            .MovementDirDegreeRange = {-3.0F, 3.0F},
            .EscapeMoveDistanceMeter = 3.0F};
}

void CAIGroup::OnFrame() {
    if (!IsGameStarted || IsGameEnded) {
        return;
    }
    FindClosestEntities();
    StateMachine();
}

void CAIGroup::SetAgentAndAgentSettings() {
    // The field itself is doubled, and before the base call because the base hands it to the
    // agent. Each further call would double it again: 360 becomes 720, then 1440.
    AngularSpeedMeterSec *= 2.0F;
    CGroupBase::SetAgentAndAgentSettings();
}

void CAIGroup::GiveMoveCommand(const engine::Vec3& target_pos,
                               float new_path_find_treshold_distance_meter,
                               EMoveCommandType command_type) {
    if (CAgentMovementController* controller = GetGroupMovementController()) {
        controller->SetTargetDestination(target_pos, new_path_find_treshold_distance_meter,
                                         command_type);
    }
}

void CAIGroup::SetAIDiffuculty() {
    const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get();
    const SDifficulty d =
        DifficultyFor(scenes != nullptr ? scenes->GetTotalUniqueLevelPlayed() : 0);
    MaxChasingGroupTimeSec = d.MaxChasingGroupTimeSec;
    DelayTimeBetweenTwoChasingEventSec = d.DelayTimeBetweenTwoChasingEventSec;
    CollectingNeutralCheerleaderPossiblityPercent =
        AIDraws().Range(d.CollectingPercentRange[0], d.CollectingPercentRange[1]);
    MovementDirDegreeRange = d.MovementDirDegreeRange;
    EscapeMoveDistanceMeter = d.EscapeMoveDistanceMeter;
}

bool CAIGroup::IsChasingPauseOver(float now) const {
    // `LastChasingEndTime` starts at 0, so the first chase also waits for the pause. With a delay
    // of 4 s none begins until the clock has passed 4; after a chase whose last step ran at 21.5,
    // the next one must wait until after 25.5.
    return now - LastChasingEndTime > DelayTimeBetweenTwoChasingEventSec;
}

engine::Vec3 CAIGroup::EscapeDirection(const engine::Vec3& from) const {
    engine::Vec3 away = GetTransform().Position() - from;
    const float length = glm::length(away);
    // Written as a negated test so that a length that is not a number also takes the fallback
    // instead of reaching `normalize`.
    if (!(length > 1e-4F)) {
        // Standing on the rival: any way out will do; the last one keeps the group steady.
        away = glm::length(MoveDirection) > 1e-4F ? MoveDirection : engine::Vec3(0.0F, 0.0F, 1.0F);
    }
    // With `away` = (0, 0, 5) and 20 degrees the result is about (0.34, 0, 0.94). The normalising
    // comes last because the fallback `MoveDirection` may come from the random walk and be shorter
    // than 1.
    const engine::Quat turn =
        glm::angleAxis(glm::radians(EscapeMovementDirDegree), engine::Vec3(0.0F, 1.0F, 0.0F));
    return glm::normalize(turn * away);
}

void CAIGroup::StateMachine() {
    CTime& clock = CTime::GetInstance();
    // The time and the closest group are read once, so all tests of a step agree on them. Within a
    // case, later assignments to `next` override earlier ones, so the order of the tests sets
    // their priority.
    const float now = clock.GetTime();
    const CGroupBase* closest = GetClosestGroup();
    EAIState next = AIState;
    switch (AIState) {
        case EAIState::Idle:
            // Runs on every pass through `Idle`, so putting a group back into that state draws a
            // new collecting percentage.
            SetAIDiffuculty();
            next = EAIState::BehaviourSelection;
            break;
        case EAIState::BehaviourSelection:
            next = EAIState::WalkingRandomly;
            // The percentage is scaled to 0-1: at 25, draws below 0.25 go after a neutral. The
            // draw comes before the neutral test and is used up even when there is no neutral.
            if (AIDraws().Value01() < CollectingNeutralCheerleaderPossiblityPercent * 0.01F &&
                GetClosestNeutralAI() != nullptr) {
                NeutralAIChasingTimerSec = 0.0F;
                next = EAIState::Moving2AbsorbNeutralCheerleader;
            }
            // Tested last, so a rival in range takes precedence over the neutral just chosen. An
            // empty group is no reason to change over.
            if (IsClosestGroupPassBehaviourActivatedThreshHoldValue() && IsChasingPauseOver(now) &&
                !closest->IsGroupCountZero()) {
                next = EAIState::BehaviourSelectionOnClosestGroupBeClose;
            }
            break;
        case EAIState::WalkingRandomly:
            // Added before the sub-step, because the sub-step's `Init` and exit set it back to 0
            // and its limits are checked against the updated total.
            TotalRandomlyWalkTimeSec += clock.GetDeltaTime();
            next = RandomlyWalkingStep() ? EAIState::BehaviourSelection : EAIState::WalkingRandomly;
            // A rival coming near interrupts the walk at once (no pause applies here).
            if (IsClosestGroupPassBehaviourActivatedThreshHoldValue()) {
                // Without this the next walk would resume in the middle of the interrupted one,
                // with its old direction and timers.
                AIAgentMoveSubState = EAIAgentRandomlyWalkingSubState::Init;
                next = EAIState::BehaviourSelectionOnClosestGroupBeClose;
            }
            break;
        case EAIState::BehaviourSelectionOnClosestGroupBeClose:
            OnClosestGroupBeClose();
            if (closest == nullptr) {
                next = EAIState::BehaviourSelection;
                break;
            }
            // Drawn once per evaluation and not in `Escaping`, so one flight keeps one deviation
            // instead of swerving every frame.
            EscapeMovementDirDegree =
                AIDraws().Range(MovementDirDegreeRange[0], MovementDirDegreeRange[1]);
            // Equal counts chase: only a strictly larger rival is fled from.
            if (closest->GetGroupCount() > GetGroupCount()) {
                next = EAIState::Escaping;
            } else if (!closest->IsGroupCountZero() && IsChasingPauseOver(now)) {
                LastChasingStartTime = now;
                next = EAIState::Moving2AbsorbOtherGroup;
            } else {
                next = EAIState::BehaviourSelection;
            }
            break;
        case EAIState::Moving2AbsorbNeutralCheerleader:
            // The timer covers the whole chase. The closest neutral may change from one step to
            // the next, but that does not restart the 4 seconds.
            NeutralAIChasingTimerSec += clock.GetDeltaTime();
            if (const CCheerleaderAINeutral* neutral = GetClosestNeutralAI()) {
                GiveMoveCommand(neutral->GetTransform().Position(), CurrentAbsorbingZoneRadiusMeter,
                                EMoveCommandType::AbsorbNeutralAI);
            } else {
                next = EAIState::BehaviourSelection;
            }
            if (NeutralAIChasingTimerSec > kMaxNeutralChaseSec) {
                next = EAIState::BehaviourSelection;
            }
            break;
        case EAIState::Moving2AbsorbOtherGroup:
            if (closest != nullptr) {
                GiveMoveCommand(closest->GetTransform().Position(), CurrentAbsorbingZoneRadiusMeter,
                                EMoveCommandType::AbsorbGroup);
                // An equal count lets the chase go on; the group reconsiders only when the rival
                // has grown larger or has become empty.
                if (closest->GetGroupCount() > GetGroupCount() || closest->IsGroupCountZero()) {
                    next = EAIState::BehaviourSelectionOnClosestGroupBeClose;
                }
            } else {
                next = EAIState::BehaviourSelection;
            }
            // Comes after the size test and overrides its result. With a limit of 1.5 s, a chase
            // begun at 20.0 ends at the first step later than 21.5.
            if (IsClosestGroupEnterSafeZoneForBehaviourDisable() ||
                now - LastChasingStartTime > MaxChasingGroupTimeSec) {
                OnClosestGroupBeSafeDistance();
                next = EAIState::BehaviourSelection;
            }
            // Every step of a chase moves its end, so the pause counts from the chase's end.
            LastChasingEndTime = now;
            break;
        case EAIState::Escaping:
            if (closest != nullptr) {
                // Worked out anew from both current positions at every step, so the destination
                // keeps moving ahead of the group while the rival follows.
                MoveDirection = EscapeDirection(closest->GetTransform().Position());
                GiveMoveCommand(GetTransform().Position() + MoveDirection * EscapeMoveDistanceMeter,
                                kWalkAndEscapeThresholdMeter, EMoveCommandType::Escape);
                // Strictly smaller, so equal counts do not end a flight. A group of 10 fleeing
                // from 12 keeps going at 11 against 11 and reconsiders at 12 against 11.
                if (closest->GetGroupCount() < GetGroupCount()) {
                    next = EAIState::BehaviourSelectionOnClosestGroupBeClose;
                }
            } else {
                next = EAIState::BehaviourSelection;
            }
            if (IsClosestGroupEnterSafeZoneForBehaviourDisable()) {
                OnClosestGroupBeSafeDistance();
                next = EAIState::BehaviourSelection;
            }
            break;
        case EAIState::Death:
            // `next` stays `Death`, so this repeats every frame until `SetAIState` chooses another
            // state. Nothing in this state machine enables the agent again.
            if (engine::NavAgent* agent = GetAgent()) {
                agent->SetEnabled(false);
            }
            break;
        default:
            throw CNotImplementedError("CAIGroup on " + Object().Path() +
                                       ": no step for the AI state " +
                                       std::to_string(static_cast<int>(AIState)));
    }
    // The only place where the step stores its decision. A `SetAIState` made from within one of
    // the calls above would be overwritten here.
    AIState = next;
}

// A walk goes from `Init` to a decision, then alternates between pushes and decisions. Each call
// runs one sub-state, and the change takes effect on the next call.
bool CAIGroup::RandomlyWalkingStep() {
    using ESub = EAIAgentRandomlyWalkingSubState;
    const float now = CTime::GetInstance().GetTime();
    ESub next = AIAgentMoveSubState;
    bool ended = false;
    switch (AIAgentMoveSubState) {
        case ESub::Init:
            SubStateMachineRefTimerSec = now;
            TotalRandomlyWalkTimeSec = 0.0F;
            MoveDirection = RandomDirection();
            next = ESub::WaitForDecision;
            break;
        case ESub::Moving: {
            // Multiplied by a direction that may be shorter than 1: a draw of 8 with a direction
            // of length 0.5 aims 4 metres ahead.
            const float distance = AIDraws().Range(kPushMinMeter, kPushMaxMeter);
            GiveMoveCommand(GetTransform().Position() + MoveDirection * distance,
                            kWalkAndEscapeThresholdMeter, EMoveCommandType::Randomly);
            if (now - SubStateMachineRefTimerSec > kPushSec) {
                next = ESub::WaitForDecision;
            }
            // Checked after the push limit so that the end of the walk wins when both have passed.
            // A first push of 2 s leaves time for part of a second one, which this limit cuts
            // short.
            if (TotalRandomlyWalkTimeSec > kWalkEndWhilePushingSec) {
                next = ESub::ExitingRandomlyWalkingState;
            }
            break;
        }
        case ESub::ChangeDirection:
            MoveDirection = RandomDirection();
            // Restarted so that the push in the new direction gets its full time.
            SubStateMachineRefTimerSec = now;
            next = ESub::Moving;
            break;
        case ESub::WaitForDecision:
            // The group keeps following its last path while it waits.
            if (now - SubStateMachineRefTimerSec > kDecisionWaitSec) {
                next = AIDraws().Value01() < kChangeDirectionChance ? ESub::ChangeDirection
                                                                    : ESub::Moving;
                SubStateMachineRefTimerSec = now;
            }
            if (TotalRandomlyWalkTimeSec > kWalkEndWhileWaitingSec) {
                next = ESub::ExitingRandomlyWalkingState;
            }
            break;
        // Leaving takes a step of its own: this is the one place that reports the end, and it
        // leaves `Init` behind for the next walk.
        case ESub::ExitingRandomlyWalkingState:
            TotalRandomlyWalkTimeSec = 0.0F;
            ended = true;
            next = ESub::Init;
            break;
        default:
            throw CNotImplementedError("CAIGroup on " + Object().Path() +
                                       ": no step for the random-walk sub-state " +
                                       std::to_string(static_cast<int>(AIAgentMoveSubState)));
    }
    AIAgentMoveSubState = next;
    return ended;
}

void CAIGroup::DumpState(nlohmann::json& out) const {
    CGroupBase::DumpState(out);
    out["AIState"] = std::string(engine::EnumName(AIState));
    out["AIAgentMoveSubState"] = std::string(engine::EnumName(AIAgentMoveSubState));
    out["CollectingNeutralCheerleaderPossiblityPercent"] =
        CollectingNeutralCheerleaderPossiblityPercent;
    out["MaxChasingGroupTimeSec"] = MaxChasingGroupTimeSec;
    out["DelayTimeBetweenTwoChasingEventSec"] = DelayTimeBetweenTwoChasingEventSec;
    out["MovementDirDegreeRange"] = Pair(MovementDirDegreeRange);
    out["EscapeMoveDistanceMeter"] = EscapeMoveDistanceMeter;
}
