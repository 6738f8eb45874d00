#pragma once
/// Plain data of the navigation module: static geometry boxes, sample hits and paths.
///
/// Units: metres, world space, y up. Paths and hits are values: they stay valid as long as the
/// caller keeps them, but the polygon ids inside a path only mean something for the mesh build
/// they came from (`NavPath::mesh_version`).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"

namespace engine {

/// What a piece of static geometry is for the navigation mesh.
ENGINE_ENUM(NavGeometryKind, int,
            /// Walkable ground of its named area (a plane when its height is 0, else a box).
            Ground = 0,
            /// A box building: its footprint is not walkable; its roof is an island of the area
            /// "Roof", not reachable from the ground.
            Building = 1);

/// One box of static geometry in world space, as the mesh builder takes it.
struct NavBox {
    /// Places the box: local-to-world matrix of its object (upright objects: only a turn about
    /// y keeps a building's footprint exact).
    Mat4 local_to_world{1.0F};
    /// Centre and full size in the object's local space; size.y == 0 is a plane.
    Vec3 center{0.0F};
    Vec3 size{1.0F, 0.0F, 1.0F};
    NavGeometryKind kind = NavGeometryKind::Ground;
    /// Area index (see `NavAreaTable`) of ground; buildings' roofs always get "Roof".
    int area = 0;
    /// The scene object the box comes from, for messages ("" for a box made in code).
    std::string source;
};

/// Movement limits of one agent.
struct NavAgentParams {
    /// Metres.
    float radius = 0.5F;
    float height = 2.0F;
    /// Metres per second.
    float max_speed = 3.5F;
    /// Metres per second squared.
    float max_acceleration = 8.0F;
    /// Steer around other agents while following a path.
    bool avoid_others = true;
    bool operator==(const NavAgentParams&) const = default;
};

/// Result of a nearest-point sample.
struct NavHit {
    /// The point on the mesh.
    Vec3 position{0.0F};
    /// Straight-line distance from the sampled point, metres.
    float distance = 0.0F;
    /// Area index of the polygon found.
    int area = -1;
    bool hit = false;
};

/// How far a path goes.
ENGINE_ENUM(NavPathStatus, int,
            /// No path requested (or the agent is steered by velocity).
            None = 0,
            /// Reaches the goal polygon with no partial-result flag.
            Complete = 1,
            /// Ends on the reachable polygon nearest to the goal.
            Partial = 2,
            /// The path could not be computed or no longer fits the mesh.
            Invalid = 3);

/// A computed path: the polygons to cross and the corners of the straight path along them.
struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    /// Corners from the start to the end point, world metres (at least 2 when found).
    std::vector<Vec3> corners;
    /// The requested goal snapped onto the goal polygon.
    Vec3 target{0.0F};
    /// Polygon ids from the start polygon to the last one reached.
    std::vector<std::uint32_t> polygons;
    /// The mesh build the polygon ids belong to.
    std::uint64_t mesh_version = 0;

    /// Length of the corner line in metres (0 with fewer than 2 corners).
    float Length() const {
        float sum = 0.0F;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            sum += glm::length(corners[i] - corners[i - 1]);
        }
        return sum;
    }
    /// The last corner (where an agent following the path stops), or `target` if none.
    Vec3 End() const { return corners.empty() ? target : corners.back(); }
};

}  // namespace engine
