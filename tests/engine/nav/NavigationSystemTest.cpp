// The navigation mesh of a level: areas by name, nearest-point sampling near buildings and
// roofs, paths around buildings, builds before the first frame's hooks, and level geometry that
// gives no walkable mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/nav/NavFixture.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDump.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace nav_test {
namespace {

using engine::NavHit;
using engine::NavigationSystem;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vec3;

// Looks at entries of level Error alone, so a warning with the same text does not count. One match
// is enough; tests that need a single error also check the count.
bool HasErrorContaining(const engine::LogCapture& logs, std::string_view part) {
    for (const engine::LogEntry& e : logs.Entries()) {
        if (e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(NavigationSystemTest, AreasByNameAndUnknownNames) {
    TestApp app;
    NavigationSystem& nav = app.Rt().Navigation();
    // An area's mask is the bit at its index: index 0 gives 1, and the roof's index 1 gives 2.
    EXPECT_EQ(nav.AreaIndex("Walkable"), 0);
    EXPECT_EQ(nav.AreaMask("Walkable"), 1U);
    EXPECT_EQ(nav.AreaMask("Roof"), 2U);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);

    // An unknown name gives values that select nothing, -1 as an index and 0 as a mask. Both
    // lookups log their own warning, hence the count of 2.
    EXPECT_EQ(nav.AreaIndex("Lava"), -1);
    EXPECT_EQ(nav.AreaMask("Lava"), 0U);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(app.Logs().Contains("'Lava'"));

    // A new area keeps its index for the run; the table holds 16 at most.
    const int grass = nav.DefineArea("Grass");
    EXPECT_EQ(grass, 2);
    EXPECT_EQ(nav.DefineArea("Grass"), grass);
    // Fills the table from its present count up to the limit. The start is read once, so the table
    // growing inside the loop does not skip indices.
    for (int i = nav.Areas().Count(); i < engine::NavAreaTable::kMaxAreas; ++i) {
        EXPECT_GE(nav.DefineArea("Extra" + std::to_string(i)), 0);
    }
    // A full table refuses the name with -1 and an error, not with the warning that an unknown
    // name gets.
    EXPECT_EQ(nav.DefineArea("OneTooMany"), -1);
    EXPECT_TRUE(HasErrorContaining(app.Logs(), "OneTooMany"));
}

struct SampleCase {
    const char* what;
    Vec3 point;
    std::uint32_t mask;
    // The expected result of a search within 2 m of the point, limited to the areas in the mask.
    bool found;
};

TEST(NavigationSystemTest, SamplesWalkableGroundOutsideBuildingsOnly) {
    TestApp app;
    ASSERT_TRUE(MakeAndBuildLevel(app.Rt()));
    NavigationSystem& nav = app.Rt().Navigation();
    const std::uint32_t walkable = nav.AreaMask("Walkable");
    // The middle building covers x and z from -5 to 5. From (4, 0, 1) its wall is 1 m away, so
    // ground outside is within the 2 m search; from (2, 0, -2) it is 3 m away, and from the centre
    // 5 m, so both find nothing. The roof lies 6 m above the ground, and x = 40 is 10 m past the
    // map's edge, also too far.
    const SampleCase cases[] = {
        {"on open ground", {8.0F, 0.0F, 8.0F}, walkable, true},
        {"against the wall, outside", {5.2F, 0.0F, 0.0F}, walkable, true},
        {"just inside the footprint", {4.0F, 0.0F, 1.0F}, walkable, true},
        {"deep inside the footprint", {0.0F, 0.0F, 0.0F}, walkable, false},
        {"inside, 2 m from the wall", {2.0F, 0.0F, -2.0F}, walkable, false},
        {"on the roof", {0.0F, 6.0F, 0.0F}, walkable, false},
        {"on the roof's edge", {4.0F, 6.0F, 4.0F}, walkable, false},
        {"on the roof, any area", {0.0F, 6.0F, 0.0F}, NavigationSystem::kAllAreas, true},
        {"far off the map", {40.0F, 0.0F, 0.0F}, walkable, false},
        {"no area at all", {8.0F, 0.0F, 8.0F}, 0U, false},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavHit hit;
        hit.hit = !c.found;  // must be overwritten either way
        EXPECT_EQ(nav.SamplePosition(c.point, 2.0F, c.mask, &hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, 2.0F);
            // The reported distance is the straight line in all three axes, not the distance on
            // the ground plane.
            EXPECT_NEAR(glm::length(hit.position - c.point), hit.distance, 1e-4F);
            // Tells ground cases from roof cases by the height of the point asked for. The one
            // roof case that finds something has its point at y = 6.
            if (c.point.y < 1.0F) {
                // Ground hits are outside every footprint, on the "Walkable" area.
                EXPECT_EQ(FootprintAt(hit.position), nullptr);
                EXPECT_EQ(hit.area, 0);
                EXPECT_NEAR(hit.position.y, 0.0F, 0.3F);
            } else {
                EXPECT_EQ(hit.area, 1);  // the roof island
            }
        }
    }
}

// True when the segment a-b crosses any footprint (checked every 5 cm).
bool CrossesFootprint(const Vec3& a, const Vec3& b) {
    // The division is cut to a whole number, so the spacing can be a little over 5 cm: 0.12 m
    // gives 2 steps of 6 cm. At least one step is kept, since a segment of zero length would
    // otherwise divide zero by zero below.
    const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.05F));
    for (int i = 0; i <= steps; ++i) {
        // Both ends are sampled too. FootprintAt() ignores height and counts a point exactly on a
        // wall as outside, so a path may touch a wall but not enter.
        if (FootprintAt(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)))) {
            return true;
        }
    }
    return false;
}

TEST(NavigationSystemTest, PathsGoAroundBuildingsAndNotOntoRoofs) {
    TestApp app;
    ASSERT_TRUE(MakeAndBuildLevel(app.Rt()));
    NavigationSystem& nav = app.Rt().Navigation();

    // Straight across the map the line runs through the middle building.
    NavPath path;
    ASSERT_TRUE(nav.CalculatePath({-25, 0, -25}, {25, 0, 25}, NavigationSystem::kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // A straight path has two corners, its start and its end; a third one means a bend. The check
    // also guards the front() and back() calls below.
    ASSERT_GE(path.corners.size(), 3U);
    EXPECT_LT(DistanceXZ(path.corners.front(), {-25, 0, -25}), 0.1F);
    EXPECT_LT(DistanceXZ(path.corners.back(), {25, 0, 25}), 0.1F);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i])) << "segment " << i;
    }
    // The straight line is about 70.7 m long, and any detour has to be longer.
    EXPECT_GT(path.Length(), glm::length(Vec3(50, 0, 50)));

    // A roof is an island: the path to it stops on the ground.
    ASSERT_TRUE(nav.CalculatePath({-25, 0, -25}, {0, 6, 0}, NavigationSystem::kAllAreas, path));
    // CalculatePath() returns true for a partial path as well, so a caller that needs to reach the
    // goal has to look at the status.
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_LT(path.End().y, 1.0F);
    // Restricted to "Walkable", the roof is not even a goal.
    EXPECT_FALSE(nav.CalculatePath({-25, 0, -25}, {0, 6, 0}, nav.AreaMask("Walkable"), path));
    // The same path object is passed to call after call; a failed call overwrites the Partial
    // status left by the one before.
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    // Off the map.
    EXPECT_FALSE(nav.CalculatePath({-25, 0, -25}, {90, 0, 0}, NavigationSystem::kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavigationSystemTest, NothingFailsHardWithoutAMesh) {
    TestApp app;
    NavigationSystem& nav = app.Rt().Navigation();
    auto* agent = MakeAgent(app.World(), "Lonely", {1, 0, 1});
    app.RunFrames(3);
    EXPECT_FALSE(nav.HasMesh());
    // Having no mesh at all is a state of its own, apart from OffMesh, which an agent gets when
    // there is a mesh but none at its position.
    EXPECT_EQ(agent->Placement(), engine::NavAgentPlacement::WaitingForMesh);
    NavHit hit;
    EXPECT_FALSE(nav.SamplePosition({1, 0, 1}, 2.0F, NavigationSystem::kAllAreas, &hit));
    NavPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, NavigationSystem::kAllAreas, path));
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
    EXPECT_FALSE(agent->SetVelocity({1, 0, 0}));
    // Warp() returns false because the agent joined no mesh, yet it still moves the object. The
    // position check below and the later join both depend on that.
    EXPECT_FALSE(agent->Warp({8, 0, 8}));
    EXPECT_EQ(PositionOf(*agent), Vec3(8, 0, 8));
    EXPECT_EQ(agent->RemainingDistance(), 0.0F);

    // Once the level's mesh is built the waiting agent joins, where it was warped to.
    MakeLevel(app.World());
    // Nothing calls Build() here: adding the geometry is enough for the next frame to make the
    // mesh and take the agent in.
    app.RunFrames(1);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_TRUE(agent->IsOnMesh());
    EXPECT_LT(DistanceXZ(PositionOf(*agent), {8, 0, 8}), 1e-3F);
}

// Samples the mesh in its first-frame hook, as game components do.
class FirstFrameProbe : public engine::Component {
    SCENE_COMPONENT(FirstFrameProbe)
public:
    // Kept apart from the result, so that a hook that never ran can be told from one that ran and
    // found no ground.
    bool sampled = false;
    bool found = false;

protected:
    void OnBeforeFirstFrame() override {
        engine::NavigationSystem& nav = engine::Runtime::Current()->Navigation();
        sampled = true;
        // The hit is optional; with a null pointer the return value alone gives the answer.
        found =
            nav.SamplePosition(GetTransform().Position(), 2.0F, nav.AreaMask("Walkable"), nullptr);
    }
};

// The tower's centre is at y = 3 and its height is 6, so it stands on the ground. It covers x from
// -5 to 5, between the runner at -8 and the probe at 8, which blocks the straight way from one to
// the other.
constexpr const char* kLevelScene = R"({ "objects": [
    { "name": "Ground", "components": [ { "type": "NavGeometry",
        "fields": { "Kind": "Ground", "Size": [60, 0, 60], "Area": "Walkable" } } ] },
    { "name": "Tower", "position": [0, 3, 0], "components": [ { "type": "NavGeometry",
        "fields": { "Kind": "Building", "Size": [10, 6, 10] } } ] },
    { "name": "Probe", "position": [8, 0, 0], "components": [ { "type": "FirstFrameProbe" } ] },
    { "name": "Runner", "position": [-8, 0, 0], "components": [ { "type": "NavAgent",
        "fields": { "Speed": 6, "AngularSpeed": 360 } } ] }
  ] })";

TEST(NavigationSystemTest, SceneLoadBuildsTheMeshBeforeFirstFrameHooks) {
    TestApp app;
    // The scene text names this component type, so it is registered before the scene is loaded.
    app.Rt().Registry().Add<FirstFrameProbe>();
    ASSERT_TRUE(app.World().LoadSceneFromText(kLevelScene, "level.json", "LevelOne").ok);
    NavigationSystem& nav = app.Rt().Navigation();
    auto* probe = app.World().FindObject("Probe")->GetComponent<FirstFrameProbe>();
    auto* runner = app.World().FindObject("Runner")->GetComponent<engine::NavAgent>();
    // Loading alone does not build the mesh. The first frame does, and it has to do so before it
    // runs the components' first-frame hooks, which the probe's result shows.
    EXPECT_EQ(runner->Placement(), engine::NavAgentPlacement::WaitingForMesh);

    app.RunFrames(1);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_TRUE(probe->sampled);
    EXPECT_TRUE(probe->found);
    ASSERT_TRUE(runner->IsOnMesh());
    EXPECT_EQ(runner->Speed, 6.0F);
    // No frame runs between this call and the dump, so the path is already planned when
    // SetDestination() returns.
    ASSERT_TRUE(runner->SetDestination({8, 0, 0}));

    // The debug dump shows the agent's run-time state.
    const nlohmann::json dump = engine::DumpObject(runner->Object());
    // The agent is the only component the scene gives the runner, hence index 0.
    const nlohmann::json& state = dump["components"][0]["state"];
    EXPECT_EQ(state["onMesh"], true);
    EXPECT_EQ(state["pathStatus"], "Complete");
    EXPECT_EQ(state["placement"], "OnMesh");
    EXPECT_EQ(state["destination"].size(), 3U);
    EXPECT_EQ(state["velocity"].size(), 3U);
    // From x = -8 to 8 is 16 m in a straight line through the tower; the way around it is longer.
    EXPECT_GT(state["remainingDistance"].get<float>(), 16.0F);

    // The next level has no geometry: no mesh, no error, the old agents are gone.
    ASSERT_TRUE(
        app.World()
            .LoadSceneFromText(R"({ "objects": [ { "name": "Menu" } ] })", "menu.json", "Menu")
            .ok);
    // The runner and probe pointers belong to the level just replaced and must not be used from
    // here on.
    app.RunFrames(1);
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_EQ(nav.CrowdCount(), 0);
    // A level without any geometry is a normal case and logs no error, unlike geometry that yields
    // no walkable mesh.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}

struct BadLevel {
    const char* name;
    // A piece of JSON without the enclosing array: one object, or several separated by commas. The
    // test adds the brackets and a walker after it.
    const char* objects;
};

TEST(NavigationSystemTest, GeometryWithoutWalkableMeshIsAnErrorNamingTheLevel) {
    const BadLevel levels[] = {
        // Smaller than the agent: erosion leaves nothing.
        {"TinyLevel", R"({ "name": "Ground", "components": [ { "type": "NavGeometry",
             "fields": { "Size": [0.6, 0, 0.6] } } ] })"},
        {"RoofsOnly", R"({ "name": "Block", "components": [ { "type": "NavGeometry",
             "fields": { "Kind": "Building", "Size": [10, 4, 10] } } ] })"},
        {"CoveredGround", R"({ "name": "Ground", "components": [ { "type": "NavGeometry",
             "fields": { "Size": [8, 0, 8] } } ] },
           { "name": "Block", "position": [0, 2, 0], "components": [ { "type": "NavGeometry",
             "fields": { "Kind": "Building", "Size": [12, 4, 12] } } ] })"},
    };
    // In the last level the block reaches 6 m from the origin in x and z while the ground reaches
    // 4 m, so no ground is left uncovered.
    for (const BadLevel& level : levels) {
        SCOPED_TRACE(level.name);
        // A new app for each level, so the error count starts at zero.
        TestApp app;
        const std::string scene =
            std::string(R"({ "objects": [ )") + level.objects +
            R"(, { "name": "Walker", "components": [ { "type": "NavAgent" } ] } ] })";
        ASSERT_TRUE(app.World().LoadSceneFromText(scene, "bad.json", level.name).ok);
        app.RunFrames(2);
        EXPECT_TRUE(HasErrorContaining(app.Logs(), std::string("'") + level.name + "'"));
        // Two frames ran but one error is logged: a failed build is not reported again on the next
        // frame.
        EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 1);
        EXPECT_FALSE(app.Rt().Navigation().HasMesh());
        auto* walker = app.World().FindObject("Walker")->GetComponent<engine::NavAgent>();
        EXPECT_FALSE(walker->IsOnMesh());
        EXPECT_FALSE(walker->SetDestination({1, 0, 1}));
    }
}

// Selects which local property of the object's transform the test replaces.
enum class Setting { Position, EulerAngles, Scale };

struct FarGeometry {
    const char* what;
    const char* object;  // the object changed: the level's root "Map" or its child "Map/Block"
    Setting setting;
    Vec3 value;
    const char* message;  // part of the expected error
};

// Both pieces of geometry are children of "Map", so a change to the root reaches both, while a
// change to "Map/Block" leaves the ground as it is. For the root cases that name a piece, the
// error names the ground, which is listed first.
constexpr const char* kFarScene = R"({ "objects": [
    { "name": "Map", "children": [
        { "name": "Ground", "components": [ { "type": "NavGeometry",
            "fields": { "Kind": "Ground", "Size": [60, 0, 60] } } ] },
        { "name": "Block", "position": [10, 2, 10], "components": [ { "type": "NavGeometry",
            "fields": { "Kind": "Building", "Size": [4, 4, 4] } } ] } ] },
    { "name": "Walker", "position": [-8, 0, 0], "components": [ { "type": "NavAgent" } ] }
  ] })";

TEST(NavigationSystemTest, GeometryNotFiniteOrBeyondTheBoundsIsRefusedNamingTheLevel) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    const float nan = std::nanf("");
    // The scale cases fail at different limits. Scaled by 1e3, the ground reaches 30000 m from the
    // origin, which is too far. By 100 it reaches 3000 m, which passes, but its span of 6000 m is
    // refused. By 20 it spans 1200 m, which passes too, but at 0.2 m a cell that makes 6000 cells
    // a side, 36 million in all.
    const FarGeometry cases[] = {
        {"a map child at 1e7 m",
         "Map/Block",
         Setting::Position,
         {1e7F, 2, 0},
         "geometry 'Map/Block' reaches ("},
        {"a map child at 1e9 m",
         "Map/Block",
         Setting::Position,
         {0, 2, 1e9F},
         "geometry 'Map/Block' reaches ("},
        {"a map child at 1e20 m",
         "Map/Block",
         Setting::Position,
         {-1e20F, 2, 1e20F},
         "geometry 'Map/Block' reaches ("},
        {"the level root at the largest float",
         "Map",
         Setting::Position,
         {kMax, 0, kMax},
         "geometry 'Map/Ground' reaches ("},
        {"the level root at infinity",
         "Map",
         Setting::Position,
         {kInf, 0, 0},
         "geometry 'Map/Ground': its placement is not finite"},
        {"a position that is not a number",
         "Map/Block",
         Setting::Position,
         {nan, 2, 0},
         "geometry 'Map/Block': its placement is not finite"},
        {"a rotation that is not a number",
         "Map/Block",
         Setting::EulerAngles,
         {0, nan, 0},
         "geometry 'Map/Block': its placement is not finite"},
        {"the level root scaled by 1e38",
         "Map",
         Setting::Scale,
         {1e38F, 1, 1e38F},
         "geometry 'Map/Ground' reaches ("},
        {"the level root scaled by 1e3",
         "Map",
         Setting::Scale,
         {1e3F, 1, 1e3F},
         "geometry 'Map/Ground' reaches ("},
        {"the level root scaled by 100",
         "Map",
         Setting::Scale,
         {100, 1, 100},
         "the geometry spans 6"},
        {"the level root scaled by 20",
         "Map",
         Setting::Scale,
         {20, 1, 20},
         "cells of 0.2 m, more than the limit of"},
    };
    for (const FarGeometry& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        ASSERT_TRUE(app.World().LoadSceneFromText(kFarScene, "far.json", "FarLevel").ok);
        engine::Transform& t = app.World().FindObject(c.object)->GetTransform();
        // The value replaces the local one and is not added to it. This happens before the first
        // frame, so the first build already sees the changed transform.
        switch (c.setting) {
            case Setting::Position:
                t.SetLocalPosition(c.value);
                break;
            case Setting::EulerAngles:
                t.SetLocalEulerAngles(c.value);
                break;
            case Setting::Scale:
                t.SetLocalScale(c.value);
                break;
        }
        app.RunFrames(2);
        EXPECT_TRUE(HasErrorContaining(app.Logs(), "Navigation mesh of level 'FarLevel': "));
        EXPECT_TRUE(HasErrorContaining(app.Logs(), c.message));
        // With a single error in the log, the prefix with the level's name and the case's message
        // must be in the same entry.
        EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 1);
        EXPECT_FALSE(app.Rt().Navigation().HasMesh());
        auto* walker = app.World().FindObject("Walker")->GetComponent<engine::NavAgent>();
        EXPECT_FALSE(walker->IsOnMesh());
    }
}

TEST(NavigationSystemTest, BuildSettingsThatCannotMakeAGridAreRefused) {
    const float nan = std::nanf("");
    // NaN needs its own case, because it compares false with everything: a check for "zero or
    // less" would let it through.
    for (const float cell : {0.0F, -0.2F, nan}) {
        SCOPED_TRACE(cell);
        TestApp app;
        // Starts from the current settings so that the cell size is the one value that differs,
        // and hands them back before the build that has to refuse them.
        engine::NavigationSettings settings = app.Rt().Navigation().Settings();
        settings.build.cell_size = cell;
        app.Rt().Navigation().SetSettings(settings);
        EXPECT_FALSE(MakeAndBuildLevel(app.Rt()));
        EXPECT_TRUE(HasErrorContaining(app.Logs(), "cell_size"));
    }
}

}  // namespace
}  // namespace nav_test
