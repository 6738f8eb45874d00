#pragma once
/// A built navigation mesh and the queries on it: nearest polygon, nearest-point sampling and
/// paths. Built by `NavMeshBuilder`; used by `NavigationSystem` and `NavCrowd`.
///
/// Area masks are bit masks of area indices (`NavAreaTable`); only the low 16 bits can match.
/// Queries reuse one search buffer: main thread only, one query at a time.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// Limits of one mesh's queries.
struct NavMeshQuerySettings {
    /// Search nodes of a path query; longer searches end with a partial path.
    int max_search_nodes = 4096;
    /// Longest polygon corridor of a path.
    int max_path_polygons = 256;
    /// Most corners of a path's straight line.
    int max_path_corners = 256;
};

class NavMesh {
public:
    /// Takes ownership of `mesh` (which owns its data) and makes a query for it.
    NavMesh(dtNavMesh* mesh, std::uint64_t version, const NavMeshQuerySettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// False when the query could not be set up (the mesh is then unusable).
    bool IsValid() const { return query_ != nullptr; }
    /// Number of the build this mesh came from (never 0).
    std::uint64_t Version() const { return version_; }
    /// Number of polygons.
    int PolygonCount() const;
    /// Number of polygons whose area is `area`.
    int PolygonCount(int area) const;

    /// The polygon nearest to `point` within the box `point` +- `half_extents` among areas in
    /// `area_mask`, and the nearest point on it. False when none lies in the box (Detour's
    /// success with a zero polygon counts as none).
    bool Nearest(const Vec3& point, const Vec3& half_extents, std::uint32_t area_mask,
                 std::uint32_t& polygon, Vec3& nearest) const;
    /// Nearest point of the areas in `area_mask` within `max_distance` metres (straight line)
    /// of `point`. False (and `hit.hit` false) when there is none.
    bool SamplePosition(const Vec3& point, float max_distance, std::uint32_t area_mask,
                        NavHit& hit) const;
    /// Path from `from` (on polygon `start`, or the nearest one within `start_extents` when
    /// `start` is 0) to the polygon nearest `to` within `goal_extents`. True when a path was
    /// found; `path.status` then tells Complete (ends on the goal polygon without the
    /// partial-result flag) from Partial. False with status Invalid when either end is off the
    /// mesh or the search fails.
    bool FindPath(const Vec3& from, std::uint32_t start, const Vec3& start_extents, const Vec3& to,
                  const Vec3& goal_extents, std::uint32_t area_mask, NavPath& path) const;
    /// Area index of `polygon`, or -1.
    int AreaOf(std::uint32_t polygon) const;

    /// Detour objects, for the crowd. Valid for the mesh's life.
    dtNavMesh* DetourMesh() const { return mesh_; }
    dtNavMeshQuery* DetourQuery() const { return query_; }
    const NavMeshQuerySettings& Settings() const { return settings_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::uint64_t version_ = 0;
    NavMeshQuerySettings settings_;
};

}  // namespace engine
