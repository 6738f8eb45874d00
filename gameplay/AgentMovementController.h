#pragma once
// Drives one navigation agent, by velocity (the player's group) or by destination (AI groups
// and neutral cheerleaders). A destination that no complete path reaches is replaced by
// scattered candidates around it, then around the level's centre; when none is reachable the
// agent keeps its old path.

#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gameplay/MoveCommandType.h"
#include "gameplay/NavmeshAgent.h"

class CAgentMovementController {
public:
    /// Takes `agent_obj`'s agent and speed now; the destination starts at the agent's position.
    explicit CAgentMovementController(INavmeshAgent& agent_obj);

    /// The agent source (a group or a neutral).
    engine::Ref<INavmeshAgent> AgentObj;
    /// `AgentObj.GetAgent()` at construction.
    engine::Ref<engine::NavAgent> AgentComponent;
    /// `AgentObj.GetSpeedMeterSec()` at construction, metres per second.
    float SpeedMeterSec = 0.0F;
    /// The destination last set, world metres.
    engine::Vec3 TargetDestination{0.0F};
    /// The kind of the last destination command.
    EMoveCommandType LastCommandType = EMoveCommandType::NotSelected;

    /// Sets the agent's velocity to `movement_dir` × `SpeedMeterSec` (no destination).
    void SetVelocity(const engine::Vec3& movement_dir);
    /// Sends the agent near `target_pos`, unless it is still at least
    /// `new_path_find_treshold_distance_meter` from its current destination and `command_type`
    /// equals `LastCommandType`.
    void SetTargetDestination(const engine::Vec3& target_pos,
                              float new_path_find_treshold_distance_meter,
                              EMoveCommandType command_type);
    /// Sends the agent near `target_pos` at once; `LastCommandType` is left alone.
    void SetTargetDestinationWithOutDistanceControl(const engine::Vec3& target_pos);
    /// True, and the agent follows the path, when a complete path to `target_pos` exists;
    /// otherwise the agent's path is unchanged.
    bool TryGeneratePath(const engine::Vec3& target_pos);
    /// (x, 0, y) of `vector`.
    static engine::Vec3 MapVector2toVector3OnXZPlane(const engine::Vec2& vector) {
        return {vector.x, 0.0F, vector.y};
    }

    const engine::Vec3& GetTargetDestination() const { return TargetDestination; }
    EMoveCommandType GetLastCommandType() const { return LastCommandType; }

private:
    /// Ten candidates scattered ever farther around `target_pos` (radii drawn from
    /// [`min_radius`, `max_radius`]), then nine around the level's centre; the first one a
    /// complete path reaches becomes `TargetDestination`. False, nothing changed, when none does.
    bool SendNear(const engine::Vec3& target_pos, float min_radius, float max_radius);
};
