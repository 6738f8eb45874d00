// Navigation agents on the fixture level: velocity steering, routes around buildings, paths
// that fail and keep the old one, leaving and joining the crowd, off-mesh agents and a full
// crowd.

#include <gtest/gtest.h>

#include "engine/nav/NavFixture.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace nav_test {
namespace {

using engine::NavAgent;
using engine::NavAgentPlacement;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vec3;

constexpr float kStep = 1.0F / 50.0F;

float YawDeg(const NavAgent& a) {
    const Vec3 f = a.GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(MakeAndBuildLevel(app.Rt())); }
    engine::NavigationSystem& Nav() { return app.Rt().Navigation(); }
    TestApp app;
};

TEST_F(NavAgentTest, VelocitySteeringIsImmediateKeepsGoingAndStopsAtAWall) {
    // Between the middle building and East (whose west wall is at x = 15), facing +z.
    NavAgent* agent = MakeAgent(app.World(), "Player", {8, 0, 0}, 5.0F, 1000.0F);
    ASSERT_TRUE(agent->IsOnMesh());
    ASSERT_TRUE(agent->SetVelocity(Vec3(1, 0, 0) * agent->Speed));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::None);

    app.RunFrames(1);
    EXPECT_NEAR(agent->Velocity().x, 5.0F, 1e-3F);
    EXPECT_NEAR(PositionOf(*agent).x, 8.0F + 5.0F * kStep, 1e-3F);
    // Turning at 360 degrees per second toward the motion: 7.2 degrees a frame.
    EXPECT_NEAR(YawDeg(*agent), 360.0F * kStep, 0.01F);

    // No new command: the same velocity, frame after frame.
    app.RunFrames(10);
    EXPECT_NEAR(PositionOf(*agent).x, 8.0F + 5.0F * 11.0F * kStep, 1e-3F);
    EXPECT_NEAR(PositionOf(*agent).z, 0.0F, 1e-3F);
    EXPECT_NEAR(glm::length(agent->Velocity()), 5.0F, 1e-3F);
    app.RunFrames(20);
    EXPECT_NEAR(YawDeg(*agent), 90.0F, 0.01F);

    // Up to East's wall (kept an agent radius away), then no farther.
    app.RunFrames(60);
    const Vec3 stopped = PositionOf(*agent);
    EXPECT_GT(stopped.x, 13.8F);
    EXPECT_LT(stopped.x, 15.0F);
    EXPECT_NEAR(stopped.z, 0.0F, 0.05F);
    app.RunFrames(20);
    EXPECT_NEAR(PositionOf(*agent).x, stopped.x, 1e-3F);
    EXPECT_EQ(FootprintAt(PositionOf(*agent)), nullptr);
}

TEST_F(NavAgentTest, DestinationAcrossTheMapRoutesAroundBuildingsAndArrives) {
    NavAgent* agent = MakeAgent(app.World(), "Runner", {-25, 0, -25}, 8.0F, 50.0F);
    const Vec3 goal{25, 0, 25};
    NavPath path;
    ASSERT_TRUE(agent->CalculatePath(goal, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Computing does not start moving.
    EXPECT_FALSE(agent->HasPath());
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(DistanceXZ(agent->Destination(), goal), 0.1F);
    EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.5F);

    bool entered_footprint = false;
    const bool arrived = app.RunUntil(
        [&] {
            entered_footprint = entered_footprint || FootprintAt(PositionOf(*agent)) != nullptr;
            return DistanceXZ(PositionOf(*agent), goal) < 0.3F;
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(entered_footprint);
    EXPECT_LT(agent->RemainingDistance(), 0.3F);
    // About the path's length at 8 m/s, not the straight line's.
    EXPECT_GT(app.Rt().GetClock().GameTime(), glm::length(Vec3(50, 0, 50)) / 8.0);
}

TEST_F(NavAgentTest, PathsThatCannotBeCompletedKeepTheOldOne) {
    NavAgent* agent = MakeAgent(app.World(), "Runner", {-25, 0, -25});
    ASSERT_TRUE(agent->TrySetCompletePath({25, 0, 25}));
    app.RunFrames(5);
    const Vec3 destination = agent->Destination();

    // The roof of the middle building: a partial path at best, so it is not taken.
    NavPath roof;
    agent->CalculatePath({0, 6, 0}, roof);
    EXPECT_NE(roof.status, NavPathStatus::Complete);
    EXPECT_FALSE(agent->TrySetCompletePath({0, 6, 0}));
    EXPECT_FALSE(agent->SetPath(NavPath{}));
    // Off the map: not even a partial path.
    EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent->TrySetCompletePath({100, 0, 100}));

    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(agent->Destination(), destination);
    const Vec3 before = PositionOf(*agent);
    app.RunFrames(5);
    EXPECT_GT(glm::length(PositionOf(*agent) - before), 0.5F);

    // A path from a previous build is refused.
    NavPath old;
    ASSERT_TRUE(agent->CalculatePath({20, 0, 20}, old));
    ASSERT_TRUE(Nav().Build(app.World(), "Fixture"));
    EXPECT_FALSE(agent->SetPath(old));
    // The rebuild re-planned the destination the agent had.
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(DistanceXZ(agent->Destination(), {25, 0, 25}), 0.1F);
}

TEST_F(NavAgentTest, MovingTheObjectDropsThePath) {
    NavAgent* agent = MakeAgent(app.World(), "Runner", {-25, 0, -25});
    ASSERT_TRUE(agent->SetDestination({25, 0, 25}));
    app.RunFrames(5);
    ASSERT_TRUE(agent->HasPath());
    agent->Object().GetTransform().SetPosition({10, 0, -10});
    app.RunFrames(1);
    EXPECT_TRUE(agent->IsOnMesh());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::None);
    // It stands where it was put instead of going on to the old destination.
    app.RunFrames(20);
    EXPECT_LT(DistanceXZ(PositionOf(*agent), {10, 0, -10}), 1e-3F);
}

TEST_F(NavAgentTest, AfterARebuildTheAgentKeepsMovingTowardItsDestination) {
    NavAgent* agent = MakeAgent(app.World(), "Runner", {-25, 0, -25}, 8.0F, 50.0F);
    const Vec3 goal{25, 0, 25};
    ASSERT_TRUE(agent->SetDestination(goal));
    app.RunFrames(10);
    // Static geometry changed: the mesh is rebuilt at the start of the next frame.
    Nav().MarkGeometryChanged();
    app.RunFrames(1);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    const float remaining = agent->RemainingDistance();
    const Vec3 at_rebuild = PositionOf(*agent);
    app.RunFrames(25);  // half a second at 8 m/s
    EXPECT_GT(glm::length(PositionOf(*agent) - at_rebuild), 2.0F);
    EXPECT_LT(agent->RemainingDistance(), remaining - 2.0F);
    EXPECT_TRUE(app.RunUntil([&] { return DistanceXZ(PositionOf(*agent), goal) < 0.3F; }, 1500));
}

TEST_F(NavAgentTest, DisabledAgentsAndInactiveObjectsAreOutOfTheCrowd) {
    NavAgent* disabled = MakeAgent(app.World(), "Disabled", {8, 0, 8});
    NavAgent* hidden = MakeAgent(app.World(), "Hidden", {8, 0, -8});
    ASSERT_TRUE(disabled->SetVelocity({5, 0, 0}));
    ASSERT_TRUE(hidden->SetVelocity({5, 0, 0}));
    EXPECT_EQ(Nav().CrowdCount(), 2);
    // Joining the crowd put them onto the mesh's surface.
    const Vec3 disabled_at = PositionOf(*disabled);
    const Vec3 hidden_at = PositionOf(*hidden);
    EXPECT_LT(DistanceXZ(disabled_at, {8, 0, 8}), 1e-3F);
    EXPECT_NEAR(disabled_at.y, 0.0F, 0.05F);

    disabled->SetEnabled(false);
    hidden->Object().SetActive(false);
    EXPECT_EQ(Nav().CrowdCount(), 0);
    app.RunFrames(10);
    EXPECT_EQ(PositionOf(*disabled), disabled_at);
    EXPECT_EQ(PositionOf(*hidden), hidden_at);
    EXPECT_FALSE(disabled->IsOnMesh());
    EXPECT_EQ(hidden->Placement(), NavAgentPlacement::Inactive);
    EXPECT_FALSE(disabled->SetVelocity({5, 0, 0}));
    EXPECT_FALSE(disabled->SetDestination({20, 0, 20}));

    // Back in at the object's position, standing still.
    disabled->Object().GetTransform().SetPosition({10, 0, 10});
    disabled->SetEnabled(true);
    hidden->Object().SetActive(true);
    EXPECT_EQ(Nav().CrowdCount(), 2);
    EXPECT_TRUE(disabled->IsOnMesh());
    app.RunFrames(5);
    EXPECT_LT(DistanceXZ(PositionOf(*disabled), {10, 0, 10}), 1e-3F);
    EXPECT_LT(DistanceXZ(PositionOf(*hidden), {8, 0, -8}), 1e-3F);
    EXPECT_EQ(glm::length(disabled->Velocity()), 0.0F);
}

TEST_F(NavAgentTest, AgentsOffTheMeshAreReportedAndKeptOut) {
    NavAgent* inside = MakeAgent(app.World(), "InsideTheTower", {0, 0, 0});
    NavAgent* away = MakeAgent(app.World(), "FarAway", {100, 0, 100});
    EXPECT_TRUE(app.Logs().Contains("InsideTheTower"));
    EXPECT_TRUE(app.Logs().Contains("FarAway"));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(inside->Placement(), NavAgentPlacement::OffMesh);
    EXPECT_FALSE(away->IsOnMesh());
    EXPECT_EQ(Nav().CrowdCount(), 0);
    EXPECT_FALSE(away->SetDestination({10, 0, 10}));
    app.RunFrames(5);
    EXPECT_EQ(PositionOf(*away), Vec3(100, 0, 100));
    // Reported once, not every frame.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 2);

    // Warped onto the mesh, or moved there by its transform, an agent joins.
    EXPECT_TRUE(away->Warp({10, 0, 10}));
    EXPECT_TRUE(away->IsOnMesh());
    inside->Object().GetTransform().SetPosition({-10, 0, -10});
    app.RunFrames(1);
    EXPECT_TRUE(inside->IsOnMesh());
    EXPECT_EQ(Nav().CrowdCount(), 2);
    // Warping off the mesh takes it out again.
    EXPECT_FALSE(away->Warp({0, 0, 0}));
    EXPECT_EQ(Nav().CrowdCount(), 1);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(NavAgentTest, AFullCrowdIsAWarningAndTakesAgentsInWhenAPlaceFrees) {
    engine::NavigationSettings settings = Nav().Settings();
    settings.crowd_capacity = 3;
    Nav().SetSettings(settings);
    ASSERT_TRUE(Nav().Build(app.World(), "Fixture"));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(MakeAgent(app.World(), "Agent" + std::to_string(i),
                                   {-20.0F + 2.0F * static_cast<float>(i), 0, -10}));
    }
    EXPECT_EQ(Nav().CrowdCount(), 3);
    EXPECT_EQ(agents[3]->Placement(), NavAgentPlacement::CrowdFull);
    EXPECT_EQ(agents[4]->Placement(), NavAgentPlacement::CrowdFull);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(app.Logs().Contains("Agent3"));
    app.RunFrames(3);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 2);

    agents[0]->SetEnabled(false);
    app.RunFrames(1);
    EXPECT_TRUE(agents[3]->IsOnMesh());
    EXPECT_EQ(agents[4]->Placement(), NavAgentPlacement::CrowdFull);
    EXPECT_TRUE(agents[3]->SetDestination({0, 0, -10}));
    EXPECT_EQ(Nav().CrowdCount(), 3);
}

}  // namespace
}  // namespace nav_test
