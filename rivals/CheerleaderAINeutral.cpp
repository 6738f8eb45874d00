/*
 * Runs one neutral figure from waypoint to waypoint until a group absorbs it, and brings it back
 * into play if it is shot out of that group. Outside calls only set the state and the physics;
 * `StateMachine` does the rest on the following frames. A released figure is detached, falls under
 * physics, lands on the navigation mesh, blinks see-through for a while and then starts again from
 * `Idle`. Navigation and physics take turns: the agent is off while the figure is carried or
 * falling. A figure that cannot be put on the mesh is disposed of, and the step then ends without
 * touching its state.
 */
#include "rivals/CheerleaderAINeutral.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/random/Random.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupBase.h"
#include "gameplay/Map.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/FrameworkErrors.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "rivals/NeutralAIContainer.h"

namespace {

// Below this height a released neutral looks for the mesh under it, metres.
constexpr float kLandingHeightMeter = 1.0F;
// How far below and around it the mesh may lie, metres.
constexpr float kLandingSearchMeter = 2.0F;
// A released neutral that stays higher than `kLandingHeightMeter` longer than this is lost.
constexpr float kMaxSecondsAboveGround = 6.0F;
// See-through after a shot, counted from the release.
constexpr float kSeeThroughSec = 3.0F;
// The blink: the alpha flips between 0 and 1 when it sits at either end for this long.
constexpr float kBlinkSec = 0.1F;
// The two ends are bands, not exact values, so the alpha need not equal 0 or 1 for the blink timer
// to run.
constexpr float kBlinkLowAlpha = 0.1F;
constexpr float kBlinkHighAlpha = 0.9F;

engine::Random& Draws() {
    return engine::Runtime::Current()->GetRandom();
}

// Drawn again after each arrival, so figures heading for the same waypoint turn away at different
// distances.
float DrawStopDistance() {
    return Draws().Range(1.0F, 2.0F);
}

CNeutralAIContainer* LevelContainer() {
    CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    return level != nullptr ? level->GetNeutralAIContainer() : nullptr;
}

// A material for a see-through slot: the named template's own copy, or, when the template
// names none, a copy of the slot's normal material drawn blended.
std::shared_ptr<engine::Material> SeeThroughCopy(const std::shared_ptr<engine::Material>& ref,
                                                 const std::shared_ptr<engine::Material>& normal) {
    // A copy is needed because the blink writes the alpha into the material; on a shared one, all
    // figures using it would blink together. Without a template and a normal material the result
    // is null, which the users of the copy must accept.
    const std::shared_ptr<engine::Material>& source = ref != nullptr ? ref : normal;
    if (source == nullptr) {
        return nullptr;
    }
    std::shared_ptr<engine::Material> copy = source->Copy();
    copy->SetTransparent(true);
    return copy;
}

void SetAlpha(engine::Material* material, float alpha) {
    if (material != nullptr) {
        engine::Color c = material->GetColor();
        c.w = alpha;
        material->SetColor(c);
    }
}

std::shared_ptr<engine::Material> LibraryMaterial(const std::string& name) {
    return name.empty() ? nullptr : engine::MaterialLibrary::Shared().Get(name);
}

}  // namespace

void CCheerleaderAINeutral::OnCreated() {
    CCheerleaderAIBase::OnCreated();

    engine::NavAgent* agent = Object().GetComponent<engine::NavAgent>();
    Agent = agent;
    if (agent != nullptr) {
        agent->Speed = SpeedMeterSec;
        agent->AngularSpeed = AngularSpeedMeterSec;
    } else {
        engine::Log::Error(Describe() + ": a neutral cheerleader needs a NavAgent");
    }
    AgentMovementController = std::make_unique<CAgentMovementController>(*this);
    Rigid = Object().GetComponent<engine::RigidBody>();
    NavmeshWalkableAreaMask = engine::Runtime::Current()->Navigation().AreaIndex("Walkable");

    engine::FigureRenderer* renderer = CharacterMeshRenderer.Get();
    // Slot 1 is remembered here because landing replaces it with the see-through copy, and
    // `OnAfterFall2BeAbsorbable` needs the original to put back.
    MainMat = renderer != nullptr ? renderer->GetMaterial(1) : nullptr;
    TransparentMainMatNonAbsorbaleProcessRef =
        LibraryMaterial(TransparentMainMatNonAbsorbaleProcessRefName);
    TransparentMatNonAbsorbaleProcessRef =
        LibraryMaterial(TransparentMatNonAbsorbaleProcessRefName);
    TransparentMainMatNonAbsorbaleProcess =
        SeeThroughCopy(TransparentMainMatNonAbsorbaleProcessRef, MainMat);
    TransparentMatNonAbsorbaleProcess =
        SeeThroughCopy(TransparentMatNonAbsorbaleProcessRef, CharacterMat);
}

void CCheerleaderAINeutral::OnFrame() {
    if (IsGameStarted) {
        StateMachine();
    }
}

void CCheerleaderAINeutral::OnAbsorbedBySomeGroup(CGroupBase& /*group*/) {
    NeutralAIState = ENeutralAIState::AbsorbedBySomeGroup;
    if (engine::NavAgent* agent = Agent.Get()) {
        // An enabled agent would go on steering the figure while the pyramid carries it.
        agent->SetEnabled(false);
    }
}

void CCheerleaderAINeutral::ShootedByOtherGroupOnFeverMode(
    const engine::Vec3& connected_group_forward) {
    // Only launches the body and marks the release. Detaching from the group is left to the next
    // step of `StateMachine`.
    ForceAfterShoot(connected_group_forward);
    NeutralAIState = ENeutralAIState::OnShootedAndRelaseFromAbsorbedGroup;
}

void CCheerleaderAINeutral::ForceAfterShoot(const engine::Vec3& velocity_dir) {
    if (engine::RigidBody* rigid = Rigid.Get()) {
        rigid->IsKinematic = false;
        // The vertical part loses its sign, so a shot never starts downwards: (0.6, -3, 0.8)
        // becomes (0.6, 3, 0.8). The vector is used as the velocity itself, so its length is the
        // speed.
        rigid->SetVelocity({velocity_dir.x, std::abs(velocity_dir.y), velocity_dir.z});
    }
}

void CCheerleaderAINeutral::AfterSpawnAdjsutInizilation() {
    AdjustInitilazionSettings();
}

void CCheerleaderAINeutral::StateMachine() {
    ENeutralAIState next = NeutralAIState;
    switch (NeutralAIState) {
        case ENeutralAIState::Idle:
            CurrentWayPointIndex = Draws().Range(0, CMap::GetInstance().GetWayPointCount());
            StopDistanceMeter = DrawStopDistance();
            if (AnimatorController != nullptr) {
                AnimatorController->PlayRunAnim();
            }
            next = ENeutralAIState::OnReachWayPoint;
            break;
        case ENeutralAIState::Moving:
            // A false result may mean that the figure was just disposed of, so the step leaves at
            // once and does not write the state.
            if (!KeepOnMesh()) {
                return;
            }
            next = IsPathReached() ? ENeutralAIState::OnReachWayPoint : ENeutralAIState::Moving;
            break;
        case ENeutralAIState::OnReachWayPoint:
            if (!KeepOnMesh()) {
                return;
            }
            SetNewWayPointDestination();
            next = ENeutralAIState::Moving;
            break;
        case ENeutralAIState::AbsorbedBySomeGroup:
            // Keeps the pyramid's orientation whatever the figure did before.
            GetTransform().SetLocalRotation(engine::IdentityQuat());
            break;
        case ENeutralAIState::OnShootedAndRelaseFromAbsorbedGroup:
            // Still a child, the figure would be carried along with the pyramid instead of falling
            // by itself.
            Object().SetParent(nullptr, true);
            ChangeMaterial(CharacterMat, DrumMat);
            ShootedTimeSec = CTime::GetInstance().GetTime();
            // A figure can be absorbed and shot again, so the time left over from an earlier fall
            // must not count towards this one.
            TimerForNotDropingFloorSec = 0.0F;
            next = ENeutralAIState::OnFallingAfterShoot;
            break;
        case ENeutralAIState::OnFallingAfterShoot:
            switch (FallingStep()) {
                case EFallOutcome::Falling:
                    break;
                case EFallOutcome::Landed:
                    next = ENeutralAIState::AfterFallWaitForRun;
                    break;
                case EFallOutcome::Disposed:
                    return;
            }
            break;
        case ENeutralAIState::AfterFallWaitForRun:
            if (!KeepOnMesh()) {
                return;
            }
            // The see-through time counts from the release, not from the landing.
            if (CTime::GetInstance().GetTime() - ShootedTimeSec > kSeeThroughSec) {
                OnAfterFall2BeAbsorbable();
                next = ENeutralAIState::Idle;
            }
            if (IsPathReached()) {
                SetNewWayPointDestination();
            }
            BlinkCharColor();
            break;
        default:
            throw CNotImplementedError(Describe() + ": no step for the neutral state " +
                                       std::to_string(static_cast<int>(NeutralAIState)));
    }
    NeutralAIState = next;
}

// More than a query: each arrival draws a new stop distance, so a second call in the same step may
// answer differently. Without an agent nothing is ever reached.
bool CCheerleaderAINeutral::IsPathReached() {
    const engine::NavAgent* agent = Agent.Get();
    if (agent == nullptr) {
        return false;
    }
    const engine::Vec3 position = agent->GetTransform().Position();
    const engine::Vec3 destination = agent->Destination();
    // Height is left out, since the figure and its destination may differ in y although it stands
    // right at the goal.
    const float distance =
        glm::length(engine::Vec2(destination.x - position.x, destination.z - position.z));
    // A partial path ends short of a goal the mesh does not reach: its end is as near as the
    // neutral can get, so arriving there counts, or it would run on the spot for good.
    const bool at_partial_end = agent->PathStatus() == engine::NavPathStatus::Partial &&
                                agent->RemainingDistance() <= StopDistanceMeter;
    if (distance <= StopDistanceMeter || at_partial_end) {
        StopDistanceMeter = DrawStopDistance();
        return true;
    }
    return false;
}

void CCheerleaderAINeutral::SetNewWayPointDestination() {
    TargetPos = CMap::GetInstance().GetRandomWayPoint(CurrentWayPointIndex);
    if (AgentMovementController != nullptr) {
        AgentMovementController->SetTargetDestinationWithOutDistanceControl(TargetPos);
    }
}

CCheerleaderAINeutral::EFallOutcome CCheerleaderAINeutral::FallingStep() {
    const engine::Vec3 position = GetTransform().Position();
    // Only the height counts, not the direction of movement: a figure released at or below 1 metre
    // is landed on the first falling step, even while it is still rising. There is no second try,
    // as a failed search disposes of it.
    if (position.y <= kLandingHeightMeter) {
        engine::NavHit hit;
        if (SampleWalkableBelow(position, hit)) {
            OnTouchGroundAfterFall(hit.position);
            return EFallOutcome::Landed;
        }
        // Fell off the map.
        Dispose();
        return EFallOutcome::Disposed;
    }
    // Only steps above the landing height get here, so a figure that comes down in time is never
    // judged by this timer.
    TimerForNotDropingFloorSec += CTime::GetInstance().GetDeltaTime();
    if (TimerForNotDropingFloorSec > kMaxSecondsAboveGround) {
        // Caught on a roof or still flying: it never comes down onto the streets.
        Dispose();
        return EFallOutcome::Disposed;
    }
    return EFallOutcome::Falling;
}

void CCheerleaderAINeutral::OnTouchGroundAfterFall(const engine::Vec3& hit) {
    if (engine::RigidBody* rigid = Rigid.Get()) {
        // Physics has to let go before the figure is placed, or it would go on moving it. The
        // agent is enabled only once the figure stands on the mesh point, and the new destination
        // is given after that.
        rigid->IsKinematic = true;
    }
    GetTransform().SetPositionAndRotation(hit, engine::IdentityQuat());
    if (engine::NavAgent* agent = Agent.Get()) {
        agent->SetEnabled(true);
    }
    SetNewWayPointDestination();
    PlayAnimAfterFallFromTower();
    if (engine::FigureRenderer* renderer = CharacterMeshRenderer.Get()) {
        renderer->SetMaterial(0, TransparentMatNonAbsorbaleProcess);
        renderer->SetMaterial(1, TransparentMainMatNonAbsorbaleProcess);
    }
    // The extra objects are hidden only together with a drum; `OnAfterFall2BeAbsorbable` uses the
    // same condition, so what is hidden here is shown again there.
    if (engine::SceneObject* drum = Drum.Get()) {
        SetExtraObjectsActive(false);
        drum->SetActive(false);
    }
}

void CCheerleaderAINeutral::BlinkCharColor() {
    engine::Material* character = TransparentMatNonAbsorbaleProcess.get();
    if (character == nullptr) {
        return;
    }
    float alpha = character->GetColor().w;
    // With frames of 0.03 s the timer reads 0.03, 0.06, 0.09 and 0.12, so the alpha flips on the
    // fourth. An alpha between the two bands leaves the timer standing and is kept as it is.
    if (alpha <= kBlinkLowAlpha || alpha >= kBlinkHighAlpha) {
        TimeForBlinkSec += CTime::GetInstance().GetDeltaTime();
    }
    if (TimeForBlinkSec > kBlinkSec) {
        TimeForBlinkSec = 0.0F;
        alpha = alpha > kBlinkLowAlpha ? 0.0F : 1.0F;
    }
    SetAlpha(character, alpha);
    // The second material copies the first one's alpha and has no timer of its own, so both parts
    // of the figure flip together.
    SetAlpha(TransparentMainMatNonAbsorbaleProcess.get(), alpha);
}

// Undoes the changes of `OnTouchGroundAfterFall` and hands the figure back to the level's
// container. Without a container it still gets its normal look.
void CCheerleaderAINeutral::OnAfterFall2BeAbsorbable() {
    SetAlpha(TransparentMatNonAbsorbaleProcess.get(), 1.0F);
    SetAlpha(TransparentMainMatNonAbsorbaleProcess.get(), 1.0F);
    if (engine::FigureRenderer* renderer = CharacterMeshRenderer.Get()) {
        renderer->SetMaterial(0, CharacterMat);
        renderer->SetMaterial(1, MainMat);
    }
    if (CNeutralAIContainer* container = LevelContainer()) {
        container->AddNewNeutralAI(*this);
    }
    if (engine::SceneObject* drum = Drum.Get()) {
        SetExtraObjectsActive(true);
        drum->SetActive(true);
    }
}

// False means that the caller must end its step, whether the figure is gone or merely waiting.
// Without an agent the answer is true, so the states still run but the figure goes nowhere.
bool CCheerleaderAINeutral::KeepOnMesh() {
    engine::NavAgent* agent = Agent.Get();
    if (agent == nullptr) {
        return true;
    }
    switch (agent->Placement()) {
        case engine::NavAgentPlacement::OnMesh:
            return true;
        case engine::NavAgentPlacement::OffMesh: {
            // Pushed off the mesh: back onto the nearest street, or disposed of when none is
            // near (it left the map). Never left choosing waypoint after waypoint on the spot.
            engine::NavHit hit;
            // The warp is tried only with a point found by the search, and a refused warp leads to
            // disposal just as an empty search does.
            if (SampleWalkableBelow(GetTransform().Position(), hit) && agent->Warp(hit.position)) {
                return true;
            }
            Dispose();
            return false;
        }
        default:
            // Waiting for the mesh or for a place in the crowd: stand still meanwhile.
            return false;
    }
}

bool CCheerleaderAINeutral::SampleWalkableBelow(const engine::Vec3& position,
                                                engine::NavHit& hit) const {
    // Turns the area index into a one-bit mask: index 0 gives 1, index 3 gives 8. The remainder
    // keeps the shift below 32, as a larger one is undefined; -1 ends up as bit 31.
    const std::uint32_t mask = 1U << (static_cast<std::uint32_t>(NavmeshWalkableAreaMask) % 32U);
    // The search starts at height 0 below the figure, whatever its own height. A figure on a roof
    // at 8 metres is therefore matched with the street, not with the roof.
    return engine::Runtime::Current()->Navigation().SamplePosition(
        engine::Vec3(position.x, 0.0F, position.z), kLandingSearchMeter, mask, &hit);
}

void CCheerleaderAINeutral::Dispose() {
    if (CNeutralAIContainer* container = LevelContainer()) {
        // Taken out of the container first, so that the container does not keep a figure that is
        // being destroyed or handed to the pool.
        container->RemoveNeutralAIFromContainer(*this);
    }
    CGameUtil::Destroy(&Object(), CObjectPoolingSystem::Instance.Get());
}

void CCheerleaderAINeutral::SetExtraObjectsActive(bool active) {
    for (const engine::Ref<engine::SceneObject>& extra : NonTransparentExtraObjectsAtBandsman) {
        // An object that no longer exists is skipped, so the list may hold references that have
        // gone stale.
        if (engine::SceneObject* o = extra.Get()) {
            o->SetActive(active);
        }
    }
}

void CCheerleaderAINeutral::DumpState(nlohmann::json& out) const {
    // Assigns a whole new object, so anything already written to `out` is replaced, not extended.
    out = {{"NeutralAIState", std::string(engine::EnumName(NeutralAIState))},
           {"CurrentWayPointIndex", CurrentWayPointIndex},
           {"TargetPos", {TargetPos.x, TargetPos.y, TargetPos.z}}};
}
