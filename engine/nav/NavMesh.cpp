/*
 * Answers nearest-point and path questions on a Detour mesh, which it owns together with the query
 * object that searches it. An area mask becomes a Detour filter for each search. `SamplePosition`
 * and `FindPath` both build on `Nearest`: the first narrows its box to a sphere, the second uses
 * it to snap the goal, and if needed the start, onto a polygon.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

namespace engine {

// Detour can be built with 64-bit references; such a build must stop here, as ids would be cut
// short.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon ids are kept as 32 bits");

namespace {

dtQueryFilter FilterFor(std::uint32_t area_mask) {
    dtQueryFilter filter;
    // Detour polygons have 16 flag bits. Areas 0 and 2 give the mask 1 + 4 = 5; a mask of 0 lets
    // no polygon through.
    filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xFFFFU));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, std::uint64_t version, const NavMeshQuerySettings& settings)
    : mesh_(mesh), version_(version), settings_(settings) {
    query_ = dtAllocNavMeshQuery();
    // On failure `query_` ends up null, which the searches test for; `PolygonCount` and `AreaOf`
    // need only the mesh.
    if (query_ != nullptr && dtStatusFailed(query_->init(mesh_, settings_.max_search_nodes))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
    }
}

NavMesh::~NavMesh() {
    // The query points at the mesh, so it goes first. Detour's free functions accept null.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::PolygonCount() const {
    return PolygonCount(-1);
}

int NavMesh::PolygonCount(int area) const {
    // The const pointer selects Detour's public `getTile`; the non-const overload is private and
    // would not compile.
    const dtNavMesh* mesh = mesh_;
    int count = 0;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // Slots of the tile array that hold no tile have no header.
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            // Leaves out off-mesh connections. Recast keeps area id 0 for unwalkable ground, so
            // index 2 is stored as id 3.
            if (p.getType() == DT_POLYTYPE_GROUND && (area < 0 || p.getArea() == area + 1)) {
                ++count;
            }
        }
    }
    return count;
}

bool NavMesh::Nearest(const Vec3& point, const Vec3& half_extents, std::uint32_t area_mask,
                      std::uint32_t& polygon, Vec3& nearest) const {
    // Zero is Detour's null reference, so a failed search leaves no usable polygon; `nearest` is
    // then untouched.
    polygon = 0;
    if (query_ == nullptr) {
        return false;
    }
    const dtQueryFilter filter = FilterFor(area_mask);
    dtPolyRef ref = 0;
    float out[3] = {point.x, point.y, point.z};
    const dtStatus status = query_->findNearestPoly(&point.x, &half_extents.x, &filter, &ref, out);
    // Detour reports success with a zero polygon when the box holds none.
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    polygon = ref;
    nearest = Vec3(out[0], out[1], out[2]);
    return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float max_distance, std::uint32_t area_mask,
                             NavHit& hit) const {
    hit = NavHit{};
    // Written as a negation so that NaN is refused too.
    if (!(max_distance > 0.0F)) {
        return false;
    }
    std::uint32_t polygon = 0;
    Vec3 nearest{0.0F};
    if (!Nearest(point, Vec3(max_distance), area_mask, polygon, nearest)) {
        return false;
    }
    // The search box reaches into its corners: keep to the sphere.
    const float distance = glm::length(nearest - point);
    // With `max_distance` 2 a corner of the box is about 3.46 away, so a point at distance 3 can
    // be found and is refused here.
    if (distance > max_distance) {
        return false;
    }
    hit = NavHit{.position = nearest, .distance = distance, .area = AreaOf(polygon), .hit = true};
    return true;
}

bool NavMesh::FindPath(const Vec3& from, std::uint32_t start, const Vec3& start_extents,
                       const Vec3& to, const Vec3& goal_extents, std::uint32_t area_mask,
                       NavPath& path) const {
    path = NavPath{};
    // Holds through each early return; the real status is set only once the corners are in place.
    path.status = NavPathStatus::Invalid;
    path.mesh_version = version_;
    if (query_ == nullptr) {
        return false;
    }
    Vec3 start_pos = from;
    // A caller that knows its polygon passes it, and `from` is then used as it is. Zero asks for a
    // search, which also snaps the start position.
    if (start == 0) {
        if (!Nearest(from, start_extents, area_mask, start, start_pos)) {
            return false;
        }
    }
    std::uint32_t goal = 0;
    Vec3 goal_pos{0.0F};
    if (!Nearest(to, goal_extents, area_mask, goal, goal_pos)) {
        return false;
    }
    const dtQueryFilter filter = FilterFor(area_mask);
    // This size limits the search result: a path cut off by it ends before the goal polygon and so
    // counts as partial below.
    std::vector<dtPolyRef> polys(static_cast<std::size_t>(settings_.max_path_polygons));
    int count = 0;
    const dtStatus status = query_->findPath(start, goal, &start_pos.x, &goal_pos.x, &filter,
                                             polys.data(), &count, settings_.max_path_polygons);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    polys.resize(static_cast<std::size_t>(count));
    // A path is complete only without the partial bit and when it ends on the goal polygon.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys.back() != goal;
    Vec3 end = goal_pos;
    if (partial) {
        bool inside = false;
        // The goal lies beyond the last polygon reached, so the corners lead to that polygon's
        // closest point to it.
        query_->closestPointOnPoly(polys.back(), &goal_pos.x, &end.x, &inside);
    }
    const auto max_corners = static_cast<std::size_t>(settings_.max_path_corners);
    std::vector<float> corners(max_corners * 3U);
    int corner_count = 0;
    if (dtStatusFailed(query_->findStraightPath(&start_pos.x, &end.x, polys.data(), count,
                                                corners.data(), nullptr, nullptr, &corner_count,
                                                settings_.max_path_corners))) {
        return false;
    }
    path.corners.reserve(static_cast<std::size_t>(corner_count));
    for (int i = 0; i < corner_count; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3U];
        path.corners.emplace_back(c[0], c[1], c[2]);
    }
    path.polygons.assign(polys.begin(), polys.end());
    // Still the snapped goal for a partial path, so it can differ from the last corner.
    path.target = goal_pos;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

int NavMesh::AreaOf(std::uint32_t polygon) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(polygon, &tile, &poly))) {
        return -1;
    }
    // Undoes the stored offset: id 1 is index 0.
    return static_cast<int>(poly->getArea()) - 1;
}

}  // namespace engine
