#pragma once
/// A navigation agent: moves its object over the navigation mesh, steered by a velocity or
/// along a path to a destination, as one member of the runtime's crowd.
///
/// The agent is in the crowd while it is enabled, its object is active in the hierarchy and it
/// could be placed (see `NavigationSystem`); otherwise commands return false and nothing moves.
/// Leaving the crowd drops its commands; it comes back at its object's position, standing.
/// After each crowd step the agent writes its object's world position and, while moving, turns
/// the object about y toward its motion at `AngularSpeed`. Moving the object by its transform
/// counts as `Warp` to the new position.
///
/// Settings are read every step, so changing `Speed` or `Acceleration` takes effect at once.
/// Commands are immediate: a path set in a hook is followed from this frame's crowd step.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationSystem;

/// Why an agent is or is not in the crowd.
ENGINE_ENUM(NavAgentPlacement, int,
            /// Not enabled on an active object.
            Inactive = 0,
            /// Waiting for a mesh (none built yet, or a rebuild is due this frame).
            WaitingForMesh = 1,
            /// In the crowd, on the mesh.
            OnMesh = 2,
            /// Its position is not near the mesh: kept out until it is moved or warped.
            OffMesh = 3,
            /// The crowd had no free place: taken in once one frees.
            CrowdFull = 4);

class NavAgent : public Component {
    SCENE_COMPONENT(NavAgent)
public:
    /// Top speed along a path, m/s. A velocity request is followed as given, even faster.
    float Speed = 3.5F;
    /// Turning speed toward the direction of motion, degrees per second.
    float AngularSpeed = 120.0F;
    /// Largest change of velocity, m/s per second; use a high value (e.g. 1000) for steering
    /// that reaches the requested velocity at once.
    float Acceleration = 8.0F;
    /// Metres; the mesh keeps walls `NavBuildSettings::agent_radius` away whatever this is.
    float Radius = 0.5F;
    float Height = 2.0F;
    /// Steer around other agents while following a path (never while steered by velocity).
    bool AvoidOthers = true;
    /// Turn the object toward its motion.
    bool UpdateRotation = true;

    static void Bind(auto& b) {
        b.Field("Speed", &NavAgent::Speed)
            .Field("AngularSpeed", &NavAgent::AngularSpeed)
            .Field("Acceleration", &NavAgent::Acceleration)
            .Field("Radius", &NavAgent::Radius)
            .Field("Height", &NavAgent::Height)
            .Field("AvoidOthers", &NavAgent::AvoidOthers)
            .Field("UpdateRotation", &NavAgent::UpdateRotation);
    }

    // ---- Commands (false when the agent is not on the mesh) ----
    /// Steers by `velocity` (m/s, y ignored) from this frame on, until another command; drops
    /// the path. The agent slides along walls and stops at them.
    bool SetVelocity(const Vec3& velocity);
    /// Plans a path to `target` and follows it, complete or partial. False, keeping the current
    /// path, when `target` is not near the mesh.
    bool SetDestination(const Vec3& target);
    /// Computes a path from the agent to `target` without following it. True when a path was
    /// found (see `path.status`); false with status Invalid otherwise.
    bool CalculatePath(const Vec3& target, NavPath& path) const;
    /// Follows `path` (from `CalculatePath` on the current mesh). False, keeping the current
    /// path, for a path that is not Complete or Partial, is of an older mesh, or no longer
    /// passes the agent's polygon.
    bool SetPath(const NavPath& path);
    /// Follows a path to `target` only if it is complete; otherwise returns false and the
    /// current path stays.
    bool TrySetCompletePath(const Vec3& target);
    /// Drops path and velocity request; the agent brakes to a stop.
    void ResetPath();
    /// Moves the object to `position` and places the agent there, standing (commands dropped).
    /// False (and a warning) when the position is off the mesh: the agent is then kept out of
    /// the crowd. While there is no mesh, it is placed when one is built.
    bool Warp(const Vec3& position);

    // ---- State ----
    /// In the crowd, on the mesh.
    bool IsOnMesh() const { return placement_ == NavAgentPlacement::OnMesh; }
    NavAgentPlacement Placement() const { return placement_; }
    /// Current velocity, m/s (zero off the mesh).
    Vec3 Velocity() const;
    /// Status of the path being followed (None while steered by velocity).
    NavPathStatus PathStatus() const { return path_status_; }
    /// True while following a Complete or Partial path.
    bool HasPath() const {
        return path_status_ == NavPathStatus::Complete || path_status_ == NavPathStatus::Partial;
    }
    /// The current path's goal snapped onto the mesh; the object's position without a path.
    Vec3 Destination() const;
    /// Distance along the path still to go, metres; 0 without a path.
    float RemainingDistance() const;

    void DumpState(nlohmann::json& out) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavigationSystem;

    static NavigationSystem* System();
    void ClearCommands();

    NavAgentPlacement placement_ = NavAgentPlacement::Inactive;
    int slot_ = -1;
    // Where the agent last put its object, to notice moves by anyone else.
    Vec3 synced_position_{0.0F};
    // Where placement failed, to retry only once the object moved.
    Vec3 failed_position_{0.0F};
    bool has_velocity_ = false;
    Vec3 velocity_request_{0.0F};
    bool has_destination_ = false;
    Vec3 destination_{0.0F};
    NavPathStatus path_status_ = NavPathStatus::None;
    // Settings as last handed to the crowd.
    NavAgentParams applied_params_;
    bool applied_following_ = false;
};

}  // namespace engine
