#pragma once
/// Builds a navigation mesh from boxes of static geometry (Recast voxelisation, Detour mesh).
///
/// Ground boxes and planes give walkable surface of their area. A building's footprint is
/// marked unwalkable from below the level up to just under its roof (Recast would otherwise walk
/// the floor inside the hollow box), and its roof becomes polygons of the area "Roof": an island
/// no ground polygon connects to. Walkable surface is eroded by the agent radius, so agents of
/// that radius keep clear of walls. One single-tile mesh: at most 65535 vertices (a level of a
/// few hundred metres at the default cell size).
///
/// Before anything is built, the settings and the boxes are checked against the bounds below:
/// a box whose placement is not finite, geometry beyond them, or settings that give no sound
/// grid fail the build with a message, instead of crashing or exhausting the memory inside
/// Recast.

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
    // Bounds of what one build takes. Far above a level of this game (the shipped levels are
    // 60 m across: 0.1 million cells), they keep the voxel grid within Recast's limits and a
    // phone's memory, and float positions fine enough for the cells.

    /// Largest distance of any corner of the geometry from the origin, on each axis, metres:
    /// a float there still resolves a millimetre.
    static constexpr float kMaxCoordinate = 8000.0F;
    /// Largest extent of all the geometry together, on each axis, metres.
    static constexpr float kMaxExtent = 4000.0F;
    /// Most columns of the voxel grid (cells across times cells deep at the cell size): Recast
    /// allocates every column of the grid (some 100 MB at this bound).
    static constexpr double kMaxCells = 4194304.0;
    /// Most cells of the grid from the bottom to the top of the geometry: Recast keeps span
    /// heights in 13 bits.
    static constexpr double kMaxHeightCells = 8191.0;

    /// Builds the mesh of `boxes` as build number `version`. nullptr when the geometry yields
    /// no walkable ground or breaks the bounds above, or the settings are unsound; `error` then
    /// says why (naming the box's source, not the level).
    static std::unique_ptr<NavMesh> Build(std::span<const NavBox> boxes,
                                          const NavBuildSettings& settings, std::uint64_t version,
                                          std::string& error);
};

}  // namespace engine
