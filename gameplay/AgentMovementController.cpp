#include "gameplay/AgentMovementController.h"

#include "engine/scene/Transform.h"

CAgentMovementController::CAgentMovementController(INavmeshAgent& agent_obj)
    : AgentObj(&agent_obj),
      AgentComponent(agent_obj.GetAgent()),
      SpeedMeterSec(agent_obj.GetSpeedMeterSec()) {}

void CAgentMovementController::SetVelocity(const engine::Vec3& /*movement_dir*/) {}

void CAgentMovementController::SetTargetDestination(const engine::Vec3& /*target_pos*/,
                                                    float /*new_path_find_treshold_distance_meter*/,
                                                    EMoveCommandType /*command_type*/) {}

void CAgentMovementController::SetTargetDestinationWithOutDistanceControl(
    const engine::Vec3& /*target_pos*/) {}

bool CAgentMovementController::TryGeneratePath(const engine::Vec3& /*target_pos*/) {
    return false;
}
