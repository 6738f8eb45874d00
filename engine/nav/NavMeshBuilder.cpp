/*
 * Turns a list of boxes into one Detour mesh in a single run, stopping with a message in `error`
 * at the first stage that fails. Settings and boxes are checked first. The boxes then become one
 * triangle soup whose bounds size the voxel grid, and the grid is worked down to spans, regions,
 * contours and polygons, each stage reading an earlier one. Area indices travel along as Recast
 * ids and end as one flag bit per area. Building footprints are blanked before erosion, which then
 * gives them a margin too. Recast's intermediate objects sit in owning pointers, so an early
 * return releases them.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/nav/NavAreaTable.h"

namespace engine {

namespace {

// Recast reports through its context; keep the last error for the caller's message.
class BuildContext final : public rcContext {
public:
    // rcContext passes messages to doLog only while logging is on; without it `last_error` would
    // stay empty.
    BuildContext() : rcContext(true) {}
    std::string last_error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Warnings and progress lines are dropped, and a later error replaces an earlier one.
        if (category == RC_LOG_ERROR && msg != nullptr && len > 0) {
            last_error.assign(msg, static_cast<std::size_t>(len));
        }
    }
};

// Recast objects must go back through Recast's own free functions, not `delete`. This deleter and
// the four below let unique_ptr do that on each early return of Build.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast area ids: area index i is id i + 1 (0 is Recast's unwalkable id).
unsigned char AreaId(int area_index) {
    // Index 0 becomes id 1 and index 15 becomes id 16, well below RC_WALKABLE_AREA (63), so an id
    // is not mistaken for Recast's own walkable mark. Build undoes the shift when it makes the
    // polygon flags.
    return static_cast<unsigned char>(area_index + 1);
}

// The triangle soup of every box, with the area each walkable triangle gets.
struct Soup {
    std::vector<float> verts;
    // Three vertex indices per triangle; `tri_area` has one entry per triangle in the same order.
    std::vector<int> tris;
    std::vector<unsigned char> tri_area;  // area id of the triangle when walkable
    // The bounds start inside out, so the first vertex sets both of them.
    Vec3 bmin{1e30F};
    Vec3 bmax{-1e30F};

    int AddVertex(const Vec3& v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
        // After the third vertex `verts` holds 9 floats, so the index returned is 9 / 3 - 1 = 2.
        return static_cast<int>(verts.size() / 3U) - 1;
    }
    // A quad a-b-c-d facing `outward` (Recast takes (b - a) x (c - a) as the normal).
    void AddQuad(const std::array<Vec3, 4>& q, const Vec3& outward, unsigned char area) {
        std::array<Vec3, 4> v = q;
        // Swapping the second and fourth corners turns a-b-c-d into a-d-c-b: the same quad with
        // the opposite normal. Recast takes a triangle as walkable by how far its normal points
        // up, so a roof wound the wrong way would count as a ceiling. The test runs on world
        // corners and so also covers mirrored matrices.
        if (glm::dot(glm::cross(v[1] - v[0], v[2] - v[0]), outward) < 0.0F) {
            std::swap(v[1], v[3]);
        }
        const int i0 = AddVertex(v[0]);
        const int i1 = AddVertex(v[1]);
        const int i2 = AddVertex(v[2]);
        const int i3 = AddVertex(v[3]);
        // Both triangles share the diagonal a-c and keep the winding.
        tris.insert(tris.end(), {i0, i1, i2, i0, i2, i3});
        tri_area.insert(tri_area.end(), {area, area});
    }
};

// World corners of a box: index bit 0 = +x, bit 1 = +y, bit 2 = +z.
std::array<Vec3, 8> Corners(const NavBox& box) {
    std::array<Vec3, 8> c{};
    const Vec3 half = box.size * 0.5F;
    for (int i = 0; i < 8; ++i) {
        // Corner 6 (binary 110) is -x, +y, +z. AddBox and the footprint ring in Build rely on this
        // numbering.
        const Vec3 local =
            box.center + Vec3((i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                              (i & 4) != 0 ? half.z : -half.z);
        c[static_cast<std::size_t>(i)] = Vec3(box.local_to_world * Vec4(local, 1.0F));
    }
    return c;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

std::string Count(double v) {
    char buf[400];  // %.0f of the largest double has 309 digits
    std::snprintf(buf, sizeof(buf), "%.0f", v);
    return buf;
}

std::string PointText(const Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%g, %g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buf;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Mat4& m) {
    for (int c = 0; c < 4; ++c) {
        if (!IsFinite(Vec3(m[c])) || !std::isfinite(m[c][3])) {
            return false;
        }
    }
    return true;
}

std::string NameOf(const NavBox& box, std::size_t index) {
    return box.source.empty() ? "box " + std::to_string(index) : "geometry '" + box.source + "'";
}

// Why the settings give no sound grid, or "".
std::string CheckSettings(const NavBuildSettings& s) {
    const std::pair<const char*, float> positive[] = {{"cell_size", s.cell_size},
                                                      {"cell_height", s.cell_height},
                                                      {"agent_height", s.agent_height}};
    for (const auto& [name, value] : positive) {
        if (!(std::isfinite(value) && value > 0.0F)) {
            return std::string("build settings: ") + name + " is " + Number(value) +
                   ", not a positive number of metres";
        }
    }
    const std::pair<const char*, float> at_least_zero[] = {
        {"agent_radius", s.agent_radius},
        {"agent_max_climb", s.agent_max_climb},
        {"min_region_area_m2", s.min_region_area_m2}};
    for (const auto& [name, value] : at_least_zero) {
        if (!(std::isfinite(value) && value >= 0.0F)) {
            return std::string("build settings: ") + name + " is " + Number(value) +
                   ", not a number of metres from 0 up";
        }
    }
    // NaN fails both comparisons, so the negated test refuses it as well.
    if (!(s.agent_max_slope_deg >= 0.0F && s.agent_max_slope_deg <= 90.0F)) {
        return "build settings: agent_max_slope_deg is " + Number(s.agent_max_slope_deg) +
               ", not an angle of 0 to 90 degrees";
    }
    // The counts of cells that the agent's sizes come to must fit Recast's integers.
    const double cs = s.cell_size;
    const double ch = s.cell_height;
    // These mirror the conversions in Build, the 12 m edge length included; the defaults give
    // about 20, 4, 2.5, 60 and 50. Dividing as doubles turns a tiny cell size into a large number
    // that can be compared, where a cast to int would be out of range.
    const double cells[] = {s.agent_height / ch, s.agent_max_climb / ch, s.agent_radius / cs,
                            12.0 / cs, s.min_region_area_m2 / (cs * cs)};
    for (const double n : cells) {
        if (n > NavMeshBuilder::kMaxCells) {
            return "build settings: cell_size " + Number(cs) + " and cell_height " + Number(ch) +
                   " are too small for the agent's sizes";
        }
    }
    return {};
}

// Why a box cannot be built (not finite, or beyond the coordinate bound), or "".
std::string CheckBoxes(std::span<const NavBox> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NavBox& box = boxes[i];
        if (!IsFinite(box.local_to_world) || !IsFinite(box.center) || !IsFinite(box.size)) {
            return NameOf(box, i) +
                   ": its placement is not finite (NaN or infinity in its position, rotation, "
                   "scale or box)";
        }
        for (const Vec3& c : Corners(box)) {
            const float limit = NavMeshBuilder::kMaxCoordinate;
            // Finite inputs can still overflow when multiplied, so the world corners are tested.
            // The negated form also refuses a NaN corner.
            if (!(std::fabs(c.x) <= limit && std::fabs(c.y) <= limit && std::fabs(c.z) <= limit)) {
                return NameOf(box, i) + " reaches " + PointText(c) + ", more than " +
                       Number(limit) + " m from the origin";
            }
        }
    }
    return {};
}

// The outward side of a face is the direction from the box's world centre to the face's centre,
// and AddQuad fixes the winding from it. The corners listed for a face therefore only have to run
// round its edge, in either sense.
void AddBox(Soup& soup, const NavBox& box, unsigned char area) {
    const std::array<Vec3, 8> c = Corners(box);
    const Vec3 mid = Vec3(box.local_to_world * Vec4(box.center, 1.0F));
    auto face = [&](int a, int b, int d, int e) {
        const std::array<Vec3, 4> q{c[static_cast<std::size_t>(a)], c[static_cast<std::size_t>(b)],
                                    c[static_cast<std::size_t>(d)], c[static_cast<std::size_t>(e)]};
        const Vec3 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25F;
        soup.AddQuad(q, centre - mid, area);
    };
    // In a flat box the top and bottom faces lie on the centre, so centre - mid would be zero and
    // could not decide a side. One quad with a given direction replaces the six faces.
    if (box.size.y <= 1e-6F) {
        // A plane faces up.
        const std::array<Vec3, 4> q{c[2], c[3], c[7], c[6]};
        soup.AddQuad(q, Vec3(0, 1, 0), area);
        return;
    }
    // Neighbouring corners in each list differ in one index bit. A crossed order such as 2, 3, 6,
    // 7 would make the two triangles overlap and leave part of the face uncovered.
    face(2, 3, 7, 6);  // top
    face(0, 1, 5, 4);  // bottom
    face(0, 2, 6, 4);  // -x
    face(1, 3, 7, 5);  // +x
    face(0, 1, 3, 2);  // -z
    face(4, 5, 7, 6);  // +z
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(std::span<const NavBox> boxes,
                                               const NavBuildSettings& s, std::uint64_t version,
                                               std::string& error) {
    error.clear();
    if (boxes.empty()) {
        error = "no static geometry";
        return nullptr;
    }
    error = CheckSettings(s);
    if (error.empty()) {
        error = CheckBoxes(boxes);
    }
    if (!error.empty()) {
        return nullptr;
    }
    // Area index 1 is the roof, so its id is 2; the polygon count near the end tells roofs from
    // ground by this id.
    const unsigned char roof = AreaId(1);
    static_assert(NavAreaTable::kMaxAreas <= 16, "area flags must fit Detour's 16 bits");
    Soup soup;
    // Points into `boxes`, which has to stay alive and unmoved for the whole call.
    std::vector<const NavBox*> buildings;
    int grounds = 0;
    for (const NavBox& box : boxes) {
        if (box.kind == NavGeometryKind::Building) {
            AddBox(soup, box, roof);
            buildings.push_back(&box);
        } else {
            // An index outside the table is pulled to the nearest end, so -1 becomes 0: each id
            // must map to one of the 16 flag bits.
            AddBox(soup, box, AreaId(std::clamp(box.area, 0, NavAreaTable::kMaxAreas - 1)));
            ++grounds;
        }
    }
    if (grounds == 0) {
        error = "no ground geometry (only buildings)";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_max_slope_deg;
    // Rounding goes against the agent: clearance and radius up, climb down, so it does not admit a
    // gap too tight or a step too high. The defaults give 2.0 / 0.1 = 20 cells, 0.4 / 0.1 = 4, and
    // 0.5 / 0.2 = 2.5, which becomes 3 cells or 0.6 m from the walls.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0F / cfg.cs);
    cfg.maxSimplificationError = 1.3F;
    // The setting is in square metres but Recast counts cells: 2 square metres at 0.2 m cells are
    // about 50. The merge size below is a plain cell count, so its area changes with the cell
    // size; 400 cells are 16 square metres at 0.2 m.
    cfg.minRegionArea = static_cast<int>(s.min_region_area_m2 / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    // Six is the most vertices Detour allows in a polygon; with more, dtCreateNavMeshData refuses
    // the mesh.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0F;
    cfg.detailSampleMaxError = cfg.ch;
    // A margin around the geometry keeps its edges inside the grid; headroom above the roofs.
    const Vec3 margin(cfg.cs * 2.0F, 0.0F, cfg.cs * 2.0F);
    // The lowest surface sits just above a cell boundary, so that the mesh of flat ground lies
    // on it rather than up to a cell height above it.
    const Vec3 bmin = soup.bmin - margin - Vec3(0.0F, cfg.ch * 1.99F, 0.0F);
    // At 0.1 m cells the grid starts 0.199 m under the lowest surface, whose span top rounds up to
    // cell 2, one millimetre above it. At the top the grid gains the agent height plus two cells,
    // 2.2 m at the defaults.
    const Vec3 bmax = soup.bmax + margin + Vec3(0.0F, s.agent_height + cfg.ch * 2.0F, 0.0F);
    const Vec3 extent = soup.bmax - soup.bmin;
    // CheckBoxes does not imply this: corners at -8000 and 8000 both pass there but lie 16000 m
    // apart.
    if (extent.x > kMaxExtent || extent.y > kMaxExtent || extent.z > kMaxExtent) {
        error = "the geometry spans " + Number(extent.x) + " x " + Number(extent.y) + " x " +
                Number(extent.z) + " m, more than " + Number(kMaxExtent) + " m on an axis";
        return nullptr;
    }
    // Counted before Recast sizes its grid, in doubles that cannot overflow.
    const double columns = std::ceil(static_cast<double>(bmax.x - bmin.x) / cfg.cs) *
                           std::ceil(static_cast<double>(bmax.z - bmin.z) / cfg.cs);
    // A 60 m square at 0.2 m cells, with 0.4 m of margin on each side, needs about 304 x 304
    // columns. The limit equals 2048 x 2048, about 409 m square at that cell size, so a wide level
    // meets it well before kMaxExtent.
    if (columns > kMaxCells) {
        error = "the geometry needs " + Count(columns) + " cells of " + Number(cfg.cs) +
                " m, more than the limit of " + Count(kMaxCells);
        return nullptr;
    }
    // Includes the headroom added above; at 0.1 m cells the limit is about 819 m.
    const double rows = std::ceil(static_cast<double>(bmax.y - bmin.y) / cfg.ch);
    if (rows > kMaxHeightCells) {
        error = "the geometry is " + Count(rows) + " cells of " + Number(cfg.ch) +
                " m high, more than the limit of " + Count(kMaxHeightCells);
        return nullptr;
    }
    // The copy reads y and z from behind `&bmin.x`, so Vec3 has to stay three packed floats.
    std::memcpy(cfg.bmin, &bmin.x, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, &bmax.x, sizeof(cfg.bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    auto fail = [&](const char* step) {
        error = std::string("build step failed: ") + step +
                (ctx.last_error.empty() ? "" : " (" + ctx.last_error + ")");
        return nullptr;
    };

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return fail("heightfield");
    }
    const int ntris = static_cast<int>(soup.tris.size() / 3U);
    const int nverts = static_cast<int>(soup.verts.size() / 3U);
    // Starts at 0, the unwalkable id. Recast marks the triangles within the slope limit, and the
    // loop below swaps that mark for the box's own area id. Triangles left at 0 are still
    // rasterised, as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nverts,
                            soup.tris.data(), ntris, areas.data());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == RC_WALKABLE_AREA) {
            areas[i] = soup.tri_area[i];
        }
    }
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), areas.data(),
                              ntris, *solid, cfg.walkableClimb)) {
        return fail("rasterise");
    }
    // The order counts. The first filter can make spans walkable, such as a low kerb an agent
    // steps over; the next two take away ledges and places without headroom. Run last, the first
    // could bring back spans already refused.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail("compact heightfield");
    }
    // Later stages read only the compact form, so freeing the solid grid here lowers the memory
    // peak.
    solid.reset();
    // Footprints: everything under a roof is unwalkable, so erosion keeps agents off the walls.
    for (const NavBox* b : buildings) {
        const std::array<Vec3, 8> c = Corners(*b);
        float top = c[0].y;
        for (const Vec3& v : c) {
            top = std::max(top, v.y);
        }
        // The four bottom corners in order round the box. Only their x and z shape the polygon;
        // the height range is passed separately.
        const std::array<std::size_t, 4> ring{0, 1, 5, 4};
        float poly[12];
        for (std::size_t i = 0; i < 4; ++i) {
            poly[i * 3 + 0] = c[ring[i]].x;
            poly[i * 3 + 1] = c[ring[i]].y;
            poly[i * 3 + 2] = c[ring[i]].z;
        }
        // A roof at 5 m with 0.1 m cells clears spans up to 4.8 m and keeps the roof's own. The
        // range starts below the grid, not at the box's underside, so ground beneath a raised
        // building is blocked as well.
        rcMarkConvexPolyArea(&ctx, poly, 4, cfg.bmin[1] - 1.0F, top - cfg.ch * 2.0F, RC_NULL_AREA,
                             *chf);
    }
    // Clears cells too close to an unwalkable cell or an edge, roofs included. Footprints marked
    // after this step would get no margin of their own.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return fail("erode");
    }
    // Regions are grown from the distance field, so it has to exist first. The border size is 0
    // because a single tile has no neighbours to join.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions");
    }
    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return fail("contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        return fail("polygon mesh");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    // Adds height samples where the surface leaves the polygon by more than one cell height. The
    // heights come from `chf`, which has to live until here.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        return fail("detail mesh");
    }
    int ground_polys = 0;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Regions grow only from walkable spans, so the id is at least 1 and the shift is defined.
        // Index 3 has id 4 and gets flag 1 << 3 = 8, the bit NavigationSystem::AreaMask makes from
        // the same index.
        const unsigned char a = pmesh->areas[i];
        // Detour filters on flags: each area's flag is its own bit.
        pmesh->flags[i] = static_cast<unsigned short>(1U << static_cast<unsigned>(a - 1));
        if (a != roof) {
            ++ground_polys;
        }
    }
    // A mesh of roofs alone gives ground agents nowhere to stand, so it counts as a failed build.
    if (ground_polys == 0) {
        error = pmesh->npolys == 0 ? "no walkable area is left once walls and agent radius are "
                                     "taken away"
                                   : "only roofs are walkable";
        return nullptr;
    }
    // Detour's vertex indices are 16 bits wide. Testing here lets the message give the count.
    if (pmesh->nverts >= 0xFFFF) {
        error = "too many vertices for one mesh (" + std::to_string(pmesh->nverts) + ")";
        return nullptr;
    }

    // Zeroed, so optional parts that are not set, such as off-mesh connections, are absent.
    // Polygon vertices are in cells and need bmin, cs and ch to become metres; the agent sizes are
    // passed in metres, not in the cell counts of `cfg`.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_max_climb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return fail("Detour mesh data");
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr) {
        dtFree(data);
        return fail("Detour mesh");
    }
    // Once init succeeds, DT_TILE_FREE_DATA makes the mesh free `data`. On failure it still
    // belongs to this function, so both are released here.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("Detour mesh");
    }
    // The NavMesh owns the Detour mesh from here on, so the failure below only has to drop `out`.
    auto out = std::make_unique<NavMesh>(mesh, version, s.query);
    if (!out->IsValid()) {
        return fail("Detour query");
    }
    return out;
}

}  // namespace engine
