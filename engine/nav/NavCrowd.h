#pragma once
/// The crowd: Detour's agent simulation on one mesh, with a fixed number of slots.
///
/// Slots are small integers handed out by `Add` and valid until `Remove` or the crowd's end.
/// Velocity requests are followed as given (not clamped to the agent's speed); the agent's
/// acceleration limits how fast its velocity changes, so a high acceleration makes steering
/// immediate. A crowd gives no arrival event: agents slow down and stop at their path's end.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

class dtCrowd;

namespace engine {

class NavMesh;

/// What a crowd slot is doing.
enum class NavCrowdTarget { None, Velocity, Path, Failed, Planning };

class NavCrowd {
public:
    /// A crowd of `capacity` slots on `mesh` (which must outlive it); agents' radii are
    /// clamped to `max_agent_radius`.
    NavCrowd(NavMesh& mesh, int capacity, float max_agent_radius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// False when Detour could not set up the crowd.
    bool IsValid() const { return crowd_ != nullptr; }
    int Capacity() const { return capacity_; }
    /// Slots in use.
    int Count() const { return count_; }

    /// Adds an agent at `position` (a point on the mesh). The slot, or -1 when the crowd is full
    /// or Detour finds no polygon there (`off_mesh` then true).
    int Add(const Vec3& position, const NavAgentParams& params, bool& off_mesh);
    void Remove(int slot);
    void SetParams(int slot, const NavAgentParams& params, bool following_path);

    /// Steers by velocity (m/s) until another command.
    void RequestVelocity(int slot, const Vec3& velocity);
    /// Makes the agent follow `path` (found from the agent's polygon). False when the path does
    /// not pass the agent's current polygon.
    bool FollowPath(int slot, const NavPath& path);
    /// Drops the current command; the agent brakes to a stop.
    void Stop(int slot);

    /// Advances every agent by `dt` seconds.
    void Step(float dt);

    Vec3 Position(int slot) const;
    Vec3 Velocity(int slot) const;
    /// The polygon the agent stands on (0 when it lost the mesh).
    std::uint32_t Polygon(int slot) const;
    bool IsOnMesh(int slot) const;
    NavCrowdTarget Target(int slot) const;
    /// Distance along the path still to go, metres (0 without a path).
    float RemainingDistance(int slot) const;

private:
    NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    float max_agent_radius_ = 1.0F;
};

}  // namespace engine
