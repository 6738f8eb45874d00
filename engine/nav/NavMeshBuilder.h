#pragma once
/// Builds a navigation mesh from boxes of static geometry (Recast voxelisation, Detour mesh).
///
/// Ground boxes and planes give walkable surface of their area. A building's footprint is
/// marked unwalkable from below the level up to just under its roof (Recast would otherwise walk
/// the floor inside the hollow box), and its roof becomes polygons of the area "Roof": an island
/// no ground polygon connects to. Walkable surface is eroded by the agent radius, so agents of
/// that radius keep clear of walls. One single-tile mesh: at most 65535 vertices (a level of a
/// few hundred metres at the default cell size).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {

/// Voxel and agent sizes of a build.
struct NavBuildSettings {
    /// Horizontal voxel size, metres: smaller is finer and slower.
    float cell_size = 0.2F;
    /// Vertical voxel size, metres.
    float cell_height = 0.1F;
    /// Radius of the agents the mesh is made for: walls are kept this far.
    float agent_radius = 0.5F;
    /// Clearance an agent needs, metres.
    float agent_height = 2.0F;
    /// Highest step an agent climbs, metres.
    float agent_max_climb = 0.4F;
    /// Steepest walkable slope, degrees.
    float agent_max_slope_deg = 45.0F;
    /// Walkable patches smaller than this many square metres are dropped.
    float min_region_area_m2 = 2.0F;
    NavMeshQuerySettings query;
};

class NavMeshBuilder {
public:
    /// Builds the mesh of `boxes` as build number `version`. nullptr when the geometry yields
    /// no walkable ground; `error` then says why (without naming the level).
    static std::unique_ptr<NavMesh> Build(std::span<const NavBox> boxes,
                                          const NavBuildSettings& settings, std::uint64_t version,
                                          std::string& error);
};

}  // namespace engine
