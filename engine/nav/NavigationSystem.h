#pragma once
/// The navigation service of a run: the level's navigation mesh, the crowd of agents on it,
/// area names, nearest-point sampling and path queries. The runtime owns one
/// (`Runtime::Navigation()`).
///
/// Mesh builds: `NavGeometry` components report when they appear or go (a scene load, an
/// object made or destroyed); the runtime then calls `PrepareFrame` at the start of the next
/// frame, before any `OnBeforeFirstFrame` hook, and the mesh is rebuilt from every active
/// `NavGeometry` of the world. First-frame hooks can therefore sample and plan on the new
/// level's mesh. Geometry that yields no walkable mesh is a `Log::Error` naming the level; the
/// level then has no mesh, and queries and agents fail softly. `Build` rebuilds on demand.
///
/// Agents: `NavAgent` components join the crowd when enabled on an active object, at their
/// object's position (snapped onto the mesh), and leave it when disabled, deactivated or
/// destroyed. One placed off the mesh, or one that finds the crowd full, is reported with a
/// `Log::Warning` and kept out; a full crowd takes it in once a place frees. `Step` moves the
/// crowd (frame phase 5) and writes each agent's object position and rotation.
///
/// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreaTable.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavAgent;
class NavCrowd;
class NavMesh;
class World;

struct NavigationSettings {
    /// Voxel and agent sizes of mesh builds.
    NavBuildSettings build;
    /// Crowd places: agents beyond this wait out of the crowd (with a warning).
    int crowd_capacity = 1000;
    /// Largest agent radius the crowd handles, metres (larger radii are clamped).
    float max_agent_radius = 1.0F;
    /// Search box (half size, metres) that snaps an agent's position onto the mesh when it
    /// joins the crowd or warps. Farther away counts as off the mesh.
    Vec3 placement_half_extents{1.0F, 2.0F, 1.0F};
    /// Search box (half size, metres) that snaps a path's goal onto the mesh.
    Vec3 goal_half_extents{2.0F, 4.0F, 2.0F};
};

class NavigationSystem {
public:
    /// Every area.
    static constexpr std::uint32_t kAllAreas = 0xFFFFFFFFU;

    explicit NavigationSystem(const NavigationSettings& settings = {});
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    const NavigationSettings& Settings() const { return settings_; }
    /// Replaces the settings; they apply from the next build.
    void SetSettings(const NavigationSettings& settings) { settings_ = settings; }

    // ---- Areas ----
    /// Index of the named area ("Walkable" is 0), or -1 and a warning for an unknown name.
    int AreaIndex(std::string_view name);
    /// Bit mask with the named area's bit, or 0 and a warning for an unknown name.
    std::uint32_t AreaMask(std::string_view name);
    /// Index of `name`, defining the area when new (-1 and an error when the table is full).
    int DefineArea(std::string_view name);
    const NavAreaTable& Areas() const { return areas_; }

    // ---- Mesh ----
    /// Rebuilds the mesh from every active `NavGeometry` in `world` now; `level` names the
    /// level in messages. True when a walkable mesh was built. Agents are placed again on the
    /// new mesh and re-plan their destinations.
    bool Build(const World& world, std::string_view level);
    /// Rebuilds the mesh from explicit boxes (tools, benchmarks).
    bool Build(std::span<const NavBox> boxes, std::string_view level);
    /// True while a walkable mesh exists.
    bool HasMesh() const { return mesh_ != nullptr; }
    /// The mesh, or nullptr. Valid until the next build.
    const NavMesh* Mesh() const { return mesh_.get(); }
    /// Asks for a rebuild at the start of the next frame (static geometry changed).
    void MarkGeometryChanged() { geometry_changed_ = true; }
    bool IsGeometryChanged() const { return geometry_changed_; }

    // ---- Frame (called by the runtime) ----
    /// Start of a frame: rebuilds the mesh from `world` when its geometry changed.
    void PrepareFrame(const World& world);
    /// Moves the crowd by `dt` game seconds and writes agents' positions and rotations.
    void Step(float dt);

    // ---- Queries ----
    /// Nearest mesh point of the areas in `area_mask` within `max_distance` metres of `point`.
    /// False (and `hit->hit` false) when none lies that close or there is no mesh.
    bool SamplePosition(const Vec3& point, float max_distance, std::uint32_t area_mask,
                        NavHit* hit) const;
    /// Path from `from` to `to` over the areas in `area_mask`: true when one was found,
    /// `path.status` telling complete from partial; false (status Invalid) when an end is off
    /// the mesh or there is no mesh.
    bool CalculatePath(const Vec3& from, const Vec3& to, std::uint32_t area_mask,
                       NavPath& path) const;

    // ---- Crowd ----
    /// Agents in the crowd now.
    int CrowdCount() const;
    int CrowdCapacity() const { return settings_.crowd_capacity; }

private:
    friend class NavAgent;

    // Agent plumbing (from NavAgent's hooks and commands).
    void Attach(NavAgent& agent);
    void Detach(NavAgent& agent);
    bool Place(NavAgent& agent, const Vec3& position);
    void Unplace(NavAgent& agent);
    bool PathFor(const NavAgent& agent, const Vec3& target, NavPath& path) const;
    bool Follow(NavAgent& agent, const NavPath& path);
    void SyncParams(NavAgent& agent);
    void WriteBack(NavAgent& agent, float dt);
    void RetryWaiting();

    NavigationSettings settings_;
    NavAreaTable areas_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;  // enabled on active objects, in attach order
    std::string level_;
    std::uint64_t builds_ = 0;
    bool geometry_changed_ = false;
};

}  // namespace engine
