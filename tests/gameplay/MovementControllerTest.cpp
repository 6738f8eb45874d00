// The movement controller on a small walkable floor with a wall and a separate island: velocity
// steering, the distance control of destination commands, scattered destinations for targets
// no complete path reaches, and the old destination kept when nothing can be reached.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/AgentMovementController.h"
#include "gameplay/GroupBase.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

/// A 20 x 20 m floor around the origin with a wall across part of it, an island 20 m off its
/// edge, and a group standing at (-5, 0, 0). `centre` is the level's centre.
class MovementLevel {
public:
    // `centre` is pasted into the scene text as a JSON array. The floor spans -10 to 10 in x and
    // z. The wall fills z from -10 to 6 at x = 0, which leaves a gap from z = 6 to 10 as the way
    // round. The island spans z from 32 to 36 and touches no other floor.
    explicit MovementLevel(TestApp& app, const std::string& centre = "[0, 0, 0]") : app_(app) {
        app.RegisterAllComponents();
        app.LoadScene(R"({"objects": [{"name": "Level", "components": [
            {"type": "CProductSpecificLevelProcessor", "fields": {"CenterOfLevel": )" +
                      centre + R"(}}], "children": [
            {"name": "Floor", "components": [{"type": "NavGeometry",
              "fields": {"Size": [20, 0, 20]}}]},
            {"name": "Wall", "position": [0, 1, -2], "components": [{"type": "NavGeometry",
              "fields": {"Kind": "Building", "Size": [1, 2, 16]}}]},
            {"name": "Island", "position": [0, 0, 34], "components": [{"type": "NavGeometry",
              "fields": {"Size": [4, 0, 4]}}]},
            {"name": "Group", "position": [-5, 0, 0], "components": [
              {"type": "NavAgent", "fields": {"Acceleration": 1000}},
              {"type": "CGroupBase", "fields": {"SpeedMeterSec": 4}}]}]}]})");
        // Tests read the agent and its controller as soon as the level is built, so these frames
        // have to run first.
        app.RunFrames(2);
    }
    CGroupBase& Group() const {
        return *app_.World().FindObject("Level/Group")->GetComponent<CGroupBase>();
    }
    CAgentMovementController& Controller() const { return *Group().GetGroupMovementController(); }
    engine::NavAgent& Agent() const { return *Group().GetAgent(); }
    /// A complete path leads from the group to `target`.
    bool Reachable(const engine::Vec3& target) const {
        // Both conditions count: a path may be found that ends short of the target, and only the
        // status tells that apart.
        engine::NavPath path;
        return Agent().CalculatePath(target, path) &&
               path.status == engine::NavPathStatus::Complete;
    }

private:
    // The app is borrowed, so a test declares it before the level and it outlives it.
    TestApp& app_;
};

// The straight line from the group at (-5, 0, 0) meets x = 0 at z = -1, inside the wall, so only a
// detour through the gap gets here.
const engine::Vec3 kBehindTheWall{5, 0, -2};
const engine::Vec3 kOnTheIsland{0, 0, 34};

TEST(MovementControllerTest, TheControllerTakesTheAgentsSpeedAndStartsWhereTheAgentStands) {
    TestApp app;
    MovementLevel level(app);
    const CAgentMovementController& controller = level.Controller();
    // The scene sets the 4 on CGroupBase alone, so finding it in both the controller and the agent
    // shows that it was passed on.
    EXPECT_FLOAT_EQ(controller.SpeedMeterSec, 4.0F);
    EXPECT_FLOAT_EQ(level.Agent().Speed, 4.0F);
    EXPECT_FLOAT_EQ(level.Agent().AngularSpeed, 360.0F);
    // Before the first command the destination is the group's own place, not the origin.
    EXPECT_EQ(controller.GetTargetDestination(), engine::Vec3(-5, 0, 0));
    EXPECT_EQ(controller.GetLastCommandType(), EMoveCommandType::NotSelected);
    EXPECT_EQ(CAgentMovementController::MapVector2toVector3OnXZPlane({2, 3}),
              engine::Vec3(2, 0, 3));
}

TEST(MovementControllerTest, VelocitySteeringIsTheDirectionTimesTheSpeed) {
    TestApp app;
    MovementLevel level(app);
    level.Controller().SetVelocity({0, 0, 1});
    // One frame is enough because the scene gives the agent an acceleration of 1000: a step of
    // 0.02 s allows a change of 20 m/s, well above the 4 expected.
    app.RunFrames(1);
    EXPECT_NEAR(level.Agent().Velocity().z, 4.0F, 1e-3F);
    EXPECT_NEAR(level.Agent().Velocity().x, 0.0F, 1e-3F);
}

struct CommandCase {
    const char* name;
    EMoveCommandType first;
    EMoveCommandType second;
    // Metres left to the current destination within which a command of the same kind may replace
    // it.
    float threshold;
    bool second_taken;
};

class MovementCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MovementCommandTest, ASecondCommandIsTakenOnlyNearTheDestinationOrForAnotherKind) {
    const CommandCase& c = GetParam();
    TestApp app;
    MovementLevel level(app);
    CAgentMovementController& controller = level.Controller();
    // Both targets lie on the group's side of the wall, so a refused second command is never due
    // to a missing path.
    const engine::Vec3 first{-5, 0, 8};
    const engine::Vec3 second{-8, 0, -8};

    // The last command type is still NotSelected here, so the first command counts as another kind
    // and is taken at any threshold.
    controller.SetTargetDestination(first, c.threshold, c.first);
    ASSERT_EQ(controller.GetTargetDestination(), first) << "reachable: the target itself";
    // No frame runs between the two commands, so the group has not moved and the distance is still
    // the full 8 m.
    controller.SetTargetDestination(second, c.threshold, c.second);

    // With 8 m to go, a threshold of 2 refuses the same kind and 8.5 accepts it, while another
    // kind passes even at 2. A refused command leaves the recorded type alone as well as the
    // destination.
    EXPECT_EQ(controller.GetTargetDestination(), c.second_taken ? second : first);
    EXPECT_EQ(controller.GetLastCommandType(), c.second_taken ? c.second : c.first);
}

// The last argument names each case after its `name`, which therefore has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovementCommandTest,
    ::testing::Values(
        // The group stands 8 m from its destination.
        CommandCase{"SameKindStillFar", EMoveCommandType::Randomly, EMoveCommandType::Randomly,
                    2.0F, false},
        CommandCase{"SameKindWithinTheThreshold", EMoveCommandType::AbsorbNeutralAI,
                    EMoveCommandType::AbsorbNeutralAI, 8.5F, true},
        CommandCase{"AnotherKind", EMoveCommandType::Randomly, EMoveCommandType::Escape, 2.0F,
                    true}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(MovementControllerTest, ATargetBehindTheWallIsReachedAroundIt) {
    TestApp app;
    MovementLevel level(app);
    // This call carries no command type, so the recorded one stays NotSelected.
    level.Controller().SetTargetDestinationWithOutDistanceControl(kBehindTheWall);
    EXPECT_EQ(level.Controller().GetTargetDestination(), kBehindTheWall);
    EXPECT_EQ(level.Controller().GetLastCommandType(), EMoveCommandType::NotSelected);
    EXPECT_EQ(level.Agent().PathStatus(), engine::NavPathStatus::Complete);
}

TEST(MovementControllerTest, AnUnreachableTargetIsReplacedByAReachableScatteredOne) {
    TestApp app;
    MovementLevel level(app);
    // Without this precondition a change to the scene that joined the island to the floor would
    // leave nothing to replace.
    ASSERT_FALSE(level.Reachable(kOnTheIsland));
    CAgentMovementController& controller = level.Controller();

    controller.SetTargetDestination(kOnTheIsland, 2.0F, EMoveCommandType::AbsorbGroup);

    const engine::Vec3 chosen = controller.GetTargetDestination();
    // The replacement is scattered, so the test checks what must hold for it, not an exact point:
    // it is another place, on the ground, with a complete path to it.
    EXPECT_NE(chosen, kOnTheIsland);
    EXPECT_FLOAT_EQ(chosen.y, 0.0F);
    EXPECT_TRUE(level.Reachable(chosen));
    EXPECT_EQ(level.Agent().PathStatus(), engine::NavPathStatus::Complete);
    EXPECT_EQ(controller.GetLastCommandType(), EMoveCommandType::AbsorbGroup);
}

// Moving the centre away matters: around the default centre at the origin there is floor the group
// can reach.
TEST(MovementControllerTest, WhenNothingCanBeReachedTheOldDestinationAndPathStay) {
    TestApp app;
    // The level's centre lies far off every mesh, as does the target.
    MovementLevel level(app, "[0, 0, 300]");
    CAgentMovementController& controller = level.Controller();
    controller.SetTargetDestinationWithOutDistanceControl(kBehindTheWall);
    ASSERT_EQ(controller.GetTargetDestination(), kBehindTheWall);
    // The agent's own destination is recorded, to be compared with itself after the failed
    // attempts.
    const engine::Vec3 planned = level.Agent().Destination();

    // A failed attempt only reports false; the checks at the end also cover that it left the
    // current path alone.
    EXPECT_FALSE(controller.TryGeneratePath(kOnTheIsland));
    controller.SetTargetDestination({0, 0, 200}, 2.0F, EMoveCommandType::Escape);

    EXPECT_EQ(controller.GetTargetDestination(), kBehindTheWall);
    // The type is recorded even though no destination was found, so the type and the destination
    // can come from different commands.
    EXPECT_EQ(controller.GetLastCommandType(), EMoveCommandType::Escape);
    EXPECT_EQ(level.Agent().Destination(), planned);
    EXPECT_EQ(level.Agent().PathStatus(), engine::NavPathStatus::Complete);
}

}  // namespace
