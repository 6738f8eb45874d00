/*
 * Steers a navigation agent either by direct velocity or by looking for a reachable point near a
 * wanted destination. Both destination commands end in one search, which tries candidates until
 * the agent accepts a complete path and then records that point. The recorded point is what the
 * distance test of a later command measures against.
 */
#include "gameplay/AgentMovementController.h"

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

namespace {

// Attempts around the target: the first (i = 0) is the target itself.
constexpr int kTargetAttempts = 10;
// Attempts around the level's centre, j = 1 to 9.
constexpr int kCentreAttempts = 9;
constexpr float kCentreMinRadiusMeter = 4.0F;
constexpr float kCentreMaxRadiusMeter = 6.0F;

// `centre` + (cx × r × step, 0, cy × r × step), with (cx, cy) drawn in the unit disc first and r
// in [min_radius, max_radius] second.
engine::Vec3 ScatteredCandidate(engine::Random& random, const engine::Vec3& centre, int step,
                                float min_radius, float max_radius) {
    // Drawn in its own statement before the radius, which fixes the order in which the generator
    // is used.
    const engine::Vec2 disc = random.InsideUnitCircle();
    const float radius = random.Range(min_radius, max_radius);
    // The step widens the scatter: radius 2 at step 3 gives a scale of 6 m, and step 0 gives
    // `centre` itself.
    const float scale = radius * static_cast<float>(step);
    return centre + engine::Vec3(disc.x * scale, 0.0F, disc.y * scale);
}

}  // namespace

CAgentMovementController::CAgentMovementController(INavmeshAgent& agent_obj)
    : AgentObj(&agent_obj),
      AgentComponent(agent_obj.GetAgent()),
      SpeedMeterSec(agent_obj.GetSpeedMeterSec()) {
    // Without an agent the destination stays at the world origin.
    if (const engine::NavAgent* agent = AgentComponent.Get()) {
        TargetDestination = agent->GetTransform().Position();
    }
}

void CAgentMovementController::SetVelocity(const engine::Vec3& movement_dir) {
    if (engine::NavAgent* agent = AgentComponent.Get()) {
        agent->SetVelocity(movement_dir * SpeedMeterSec);
    }
}

void CAgentMovementController::SetTargetDestination(const engine::Vec3& target_pos,
                                                    float new_path_find_treshold_distance_meter,
                                                    EMoveCommandType command_type) {
    const engine::NavAgent* agent = AgentComponent.Get();
    if (agent == nullptr) {
        return;
    }
    // Measured to the destination already recorded, not to `target_pos`. With threshold 3, an
    // agent 4 m away keeps its path under the same command (16 >= 9), while one 2 m away is sent
    // on (4 < 9).
    const engine::Vec3 offset = agent->GetTransform().Position() - TargetDestination;
    const float threshold = new_path_find_treshold_distance_meter;
    // Still far from the current destination with the same kind of command: keep the path, so
    // that a chase does not re-plan every frame.
    if (glm::dot(offset, offset) >= threshold * threshold && command_type == LastCommandType) {
        return;
    }
    // Stored before the search, so it changes even when no candidate is reachable.
    LastCommandType = command_type;
    SendNear(target_pos, 1.0F, 5.0F);
}

void CAgentMovementController::SetTargetDestinationWithOutDistanceControl(
    const engine::Vec3& target_pos) {
    // The smaller maximum keeps the scatter tighter: at most 9 × 2 = 18 m on the last attempt,
    // against 45 m in `SetTargetDestination`.
    SendNear(target_pos, 1.0F, 2.0F);
}

bool CAgentMovementController::TryGeneratePath(const engine::Vec3& target_pos) {
    engine::NavAgent* agent = AgentComponent.Get();
    return agent != nullptr && agent->TrySetCompletePath(target_pos);
}

bool CAgentMovementController::SendNear(const engine::Vec3& target_pos, float min_radius,
                                        float max_radius) {
    engine::Random& random = engine::Runtime::Current()->GetRandom();
    for (int i = 0; i < kTargetAttempts; ++i) {
        const engine::Vec3 candidate =
            ScatteredCandidate(random, target_pos, i, min_radius, max_radius);
        // Success has already put the agent on the path, so the search must stop here and record
        // this very candidate.
        if (TryGeneratePath(candidate)) {
            TargetDestination = candidate;
            return true;
        }
    }
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    // Without a level processor the fallback scatters around the world origin.
    const engine::Vec3 centre = level == nullptr ? engine::Vec3(0.0F) : level->GetCenterOfLevel();
    // Starts at 1 because step 0 would give the bare centre; the last step reaches up to 9 × 6 =
    // 54 m.
    for (int j = 1; j <= kCentreAttempts; ++j) {
        const engine::Vec3 candidate =
            ScatteredCandidate(random, centre, j, kCentreMinRadiusMeter, kCentreMaxRadiusMeter);
        if (TryGeneratePath(candidate)) {
            TargetDestination = candidate;
            return true;
        }
    }
    return false;
}
