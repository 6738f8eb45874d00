// Groups: the zone radius and thresholds over size changes, the player's fever range and
// collider, the off-screen margin, the closest-group and fever-target searches, the ranking by
// size, the closest-entity cadence, the dump, and the set-up error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GroupLevelFixture.h"
#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "library/FrameworkErrors.h"
#include "support/TestApp.h"

namespace {

using group_test::GroupLevel;
using group_test::GroupSpec;
using group_test::LevelSpec;
using testing_support::TestApp;

// One row of expected values: `changes` is the running total of size changes since set-up, and the
// other three are the metres expected at that point.
struct RadiusRow {
    int changes;
    float radius;
    float near_threshold;
    float safe_threshold;
};

TEST(GroupTest, TheZoneGrowsFromItsCurrentRadiusOncePerSizeChangeAndNeverShrinks) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "Player", .type = "CPlayerGroup"}}, .spares = 3});
    CGroupBase& group = level.Group("Player");
    // Each change leaves about 0.158 of the gap to the fixed point: 0.5625 at set-up, 0.0888 after
    // one change, 0.0140 after two. The threshold offsets drop to 2 and 6 at the first change, so
    // the near threshold falls from 7 to 6.4737 although the radius has grown.
    const RadiusRow rows[] = {
        {0, 4.0F, 7.0F, 11.0F},  // set-up offsets are 3 and 7
        {1, 4.4737F, 6.4737F, 10.4737F},
        {2, 4.5485F, 6.5485F, 10.5485F},
        {60, 4.5625F, 6.5625F, 10.5625F},  // the fixed point 73/16
    };
    // Carried across the rows, because `changes` is a total: the rows add 0, 1, 1 and 58 calls to
    // the same group.
    int done = 0;
    for (const RadiusRow& row : rows) {
        SCOPED_TRACE(row.changes);
        for (; done < row.changes; ++done) {
            // Calling the handler directly changes no membership, so the radius here follows the
            // number of calls and not the group's size.
            group.OnChangeGroupCount();
        }
        EXPECT_NEAR(group.GetAbsorbingZoneRadiusMeter(), row.radius, 1e-4F);
        EXPECT_NEAR(group.BeClose2OtherGroupTreshHoldDistanceMeter, row.near_threshold, 1e-4F);
        EXPECT_NEAR(group.BeSafe2OtherGroupTreshHoldDistanceMeter, row.safe_threshold, 1e-4F);
    }

    // A loss is a size change like a gain: the radius stays at its fixed point.
    level.Give("Player", 3);
    level.Controller("Player").OnLostCheerleaderByOtherGroup();
    EXPECT_NEAR(group.GetAbsorbingZoneRadiusMeter(), 4.5625F, 1e-4F);
}

TEST(GroupTest, ThePlayersFeverRangeAndColliderFollowEverySizeChange) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "Player", .type = "CPlayerGroup"}}, .spares = 1});
    auto& player = dynamic_cast<CPlayerGroup&>(level.Group("Player"));
    engine::BoxCollider* collider = player.Collider.Get();
    ASSERT_NE(collider, nullptr);
    // Odd starting values show which parts are rewritten: the 9 must be replaced by the pyramid's
    // centre, while 1 and 0.25 must survive.
    collider->Center = {9, 1, 0.25F};

    level.Give("Player", 1);

    EXPECT_NEAR(player.FeverModeShootRangeMeter, player.GetAbsorbingZoneRadiusMeter() + 6.0F,
                1e-5F);
    // The first element is the basement's centre along x, the second its size along x. The y and z
    // sizes are expected to be 2 and 0.5 whatever the pyramid looks like.
    const auto base = player.GetPraymidBuilder()->GetColliderCenterAndSizeOfPyramidBasement();
    EXPECT_EQ(collider->Center, engine::Vec3(base[0], 1, 0.25F));
    EXPECT_EQ(collider->Size, engine::Vec3(base[1], 2, 0.5F));
}

// The leader counts as a member, so a group that has only its leader left has size 1 and is the
// one reported as "zero". Five members is the smallest size that makes a fever target.
TEST(GroupTest, SizeThresholdsForEmptyAndForFeverTargets) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI"}}, .spares = 4});
    const CGroupBase& group = level.Group("AI");
    const bool empty[] = {true, false, false, false, false};
    const bool fever[] = {false, false, false, false, true};
    for (int size = 1; size <= 5; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(group.GetGroupCount(), size);
        EXPECT_EQ(group.IsGroupCountZero(), empty[size - 1]);
        EXPECT_EQ(group.IsProperTargetForFever(), fever[size - 1]);
        // The four spares bring the leader's group to five, so the last pass has none left to
        // give.
        if (size < 5) {
            level.Give("AI", 1);
        }
    }
}

/// 1024 x 2048 pixels over an orthographic view 1024 x 2048 metres wide, looking along +z from
/// the origin: world (x, y) lands on pixel (x + 512, y + 1024) exactly.
void PixelExactCamera(TestApp& app) {
    app.Rt().SetScreenSize({1024.0F, 2048.0F});
    engine::SceneObject* camera_object = app.World().CreateObject("Main Camera");
    auto* camera = camera_object->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    // The orthographic size is half the view's height, so 1024 gives 2048 metres; the 1:2 screen
    // then makes the view 1024 metres wide, one metre per pixel.
    camera->OrthographicSize = 1024.0F;
}

TEST(GroupTest, WithinTheMarginOfAnyEdgeTheGroupIsOffScreen) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI"}}});
    CGroupBase& group = level.Group("AI");
    // Has to come before the camera is created: without a main camera a group counts as on screen.
    EXPECT_FALSE(group.IsOffScreen()) << "no main camera";
    PixelExactCamera(app);

    struct Row {
        float px;
        float py;
        bool off;
    };
    // The margin is 200 pixels on all four sides and its inner edge belongs to it: 200 is off and
    // 201 on, and at the far sides 1024 - 200 = 824 and 2048 - 200 = 1848 are off.
    const Row rows[] = {
        {512, 1024, false}, {200, 1024, true}, {201, 1024, false}, {823, 1024, false},
        {824, 1024, true},  {512, 200, true},  {512, 201, false},  {512, 1847, false},
        {512, 1848, true},  {-50, 1024, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.px << ", " << row.py);
        // Inverts the camera's mapping, so pixel 200 becomes x = -312. A z of 10 keeps the group
        // in front of the camera.
        group.GetTransform().SetPosition({row.px - 512.0F, row.py - 1024.0F, 10});
        EXPECT_EQ(group.IsOffScreen(), row.off);
        EXPECT_EQ(group.IsVisible(), !row.off);
    }
    // This point projects to the middle of the screen, so only its depth can put it off screen.
    group.GetTransform().SetPosition({0, 0, -10});
    EXPECT_TRUE(group.IsOffScreen()) << "behind the camera";
}

TEST(GroupTest, ClosestGroupTiesKeepTheEarlierAndNoneWithoutAnother) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "A", .position = {3, 0, 0}},
                                      {.name = "B", .position = {0, 0, 3}},
                                      {.name = "C", .position = {0, 0, 4}},
                                      {.name = "P", .type = "CPlayerGroup"}}});
    level.StartPlay();
    CGroupContainer& container = *level.Level().GetGroupContainer();
    // A and B are both 3 m from P, so the one listed first wins.
    EXPECT_EQ(container.FindClosestGroup(level.Group("P")), &level.Group("A"));
    // Now 3.5 m away, straight up. A distance that ignored height would read 0 and still choose A.
    level.Group("A").GetTransform().SetPosition({0, 3.5F, 0});  // full 3D distance
    EXPECT_EQ(container.FindClosestGroup(level.Group("P")), &level.Group("B"));

    container.SetClosestGroups();
    // B is 1 m from C, while P is 4 m away and A farther still.
    EXPECT_EQ(level.Group("C").GetClosestGroup(), &level.Group("B"));

    // The searching group is the container's sole entry and must not be returned as its own
    // closest.
    CGroupContainer alone({&level.Group("P")});
    EXPECT_EQ(alone.FindClosestGroup(level.Group("P")), nullptr);
    CGroupContainer empty({});
    EXPECT_EQ(empty.FindClosestGroup(level.Group("P")), nullptr);
    container.RemoveGroupFromContainer(level.Group("B"));
    EXPECT_EQ(container.GetGroups().size(), 3U);
}

TEST(GroupTest, TheFeverTargetIsTheClosestGroupOfFiveOrMoreOnScreen) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "Four", .position = {0, 0, 11}},
                                      {.name = "Far", .position = {0, 0, 400}},
                                      {.name = "Hidden", .position = {-320, 0, 12}},
                                      {.name = "P", .type = "CPlayerGroup"}},
                           .spares = 12});
    PixelExactCamera(app);
    // Sizes follow the spec order and use 3 + 4 + 4 + 0 = 11 spares, which leaves the twelfth for
    // "Four" to grow later.
    level.SetSizes({4, 5, 5, 1});
    level.StartPlay();
    auto& player = dynamic_cast<CPlayerGroup&>(level.Group("P"));
    // From here "Four" is 1 m away, "Hidden" about 320 m and "Far" 390 m. "Hidden" lands on pixel
    // 512 - 320 = 192, inside the 200 pixel margin.
    player.GetTransform().SetPosition({0, 0, 10});

    // "Four" is closest but too small; "Hidden", closer than "Far", lies in the left margin.
    app.RunFrames(1);
    EXPECT_EQ(player.GetClosestFeverTargetGroup(), &level.Group("Far"));
    // "Far" is exactly 390 m away, and a distance equal to the range is not within it. The range
    // is set by hand here, which holds because the player's own size does not change afterwards.
    player.FeverModeShootRangeMeter = 390.0F;
    EXPECT_FALSE(player.IsClosestGroupInFeverModeShootRange());
    player.FeverModeShootRangeMeter = 390.5F;
    EXPECT_TRUE(player.IsClosestGroupInFeverModeShootRange());

    // The fifth member makes "Four" eligible, and at 1 m it displaces "Far" on the next frame.
    level.Give("Four", 1);
    app.RunFrames(1);
    EXPECT_EQ(player.GetClosestFeverTargetGroup(), &level.Group("Four"));

    // The search runs only while playing.
    level.EndPlay();
    level.Group("Four").GetTransform().SetPosition({0, 0, 100});
    app.RunFrames(1);
    EXPECT_EQ(player.GetClosestFeverTargetGroup(), &level.Group("Four"));
}

// One sorting case; `name` becomes the suffix of the generated test's name, so it must be unique
// and a valid identifier part.
struct SortCase {
    const char* name;
    std::vector<int> sizes;
    /// Indices of the groups (spec order) after the sort.
    std::vector<int> order;
};

class GroupSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(GroupSortTest, TheSelectionSortPutsTheLargestLastAndSettlesTiesByItsSwaps) {
    const SortCase& c = GetParam();
    LevelSpec spec;
    int spares = 0;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        spec.groups.push_back({.name = group_test::Numbered("G", i)});
        // Each group already has its leader, so it needs one spare fewer than its size: {4, 1, 3,
        // 2} takes 3 + 0 + 2 + 1 = 6.
        spares += c.sizes[i] - 1;
    }
    spec.spares = spares;
    TestApp app;
    GroupLevel level(app, spec);
    level.SetSizes(c.sizes);
    level.StartPlay();
    CGroupContainer& container = *level.Level().GetGroupContainer();

    // The result is a reference to the container's own list, so asking for the sorted groups also
    // changes the order that later users of `Groups` see.
    std::vector<engine::Ref<CGroupBase>>& sorted = container.GetSortedGroupsBasedGroupCount();

    EXPECT_EQ(&sorted, &container.Groups) << "sorted in place";
    std::vector<int> order;
    for (const engine::Ref<CGroupBase>& g : sorted) {
        // Drops the leading "G" to get the spec index back from the name.
        order.push_back(std::stoi(g->Object().Name().substr(1)));
    }
    EXPECT_EQ(order, c.order);
}

// "Ascending" in steps: G1 swaps with G0, giving sizes 1, 4, 3, 2; then G3 swaps with G0, giving
// 1, 2, 3, 4 and the order 1, 3, 2, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupSortTest,
    ::testing::Values(SortCase{"AllEqualStayInPlace", {3, 3, 3}, {0, 1, 2}},
                      // The player last in the list loses a tie for the largest.
                      SortCase{"ATieForTheLargestKeepsTheListsOrder", {5, 5}, {0, 1}},
                      SortCase{"Ascending", {4, 1, 3, 2}, {1, 3, 2, 0}},
                      // Swapping the smallest to the front carries G0 past G1 of its size.
                      SortCase{"ASwapReordersEqualSizes", {3, 3, 1}, {2, 1, 0}},
                      SortCase{"OneGroup", {2}, {0}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(GroupTest, ClosestEntitiesAreSearchedAtMostOncePerCheckInterval) {
    TestApp app;
    // A plain group: an AI group would search on its own every frame as well.
    GroupLevel level(app, {.groups = {{.name = "AI", .type = "CGroupBase"},
                                      {.name = "Near", .position = {5, 0, 0}},
                                      {.name = "Nearer", .position = {9, 0, 0}}}});
    level.StartPlay();
    CGroupBase& group = level.Group("AI");
    group.ClosestEntityCheckDeltaTimeSec = 0.05F;
    // Three frames of 0.02 s make 0.06 s, more than the interval, so the first search is due.
    app.RunFrames(3);

    group.FindClosestEntities();
    EXPECT_EQ(group.GetClosestGroup(), &level.Group("Near"));
    EXPECT_EQ(group.GetClosestNeutralAI(), nullptr);
    level.Group("Nearer").GetTransform().SetPosition({1, 0, 0});
    // Comes in the same frame as the last search, so it must leave the stored result alone
    // although "Nearer" is now only 1 m away.
    group.FindClosestEntities();
    app.RunFrames(2);  // 0.04 s: not more than the interval
    group.FindClosestEntities();
    EXPECT_EQ(group.GetClosestGroup(), &level.Group("Near"));
    // The third frame since the search brings the elapsed time to 0.06 s, past the 0.05 s
    // interval.
    app.RunFrames(1);
    group.FindClosestEntities();
    EXPECT_EQ(group.GetClosestGroup(), &level.Group("Nearer"));

    // Near below the near threshold (radius + 3 before any size change), gone above the safe
    // one (radius + 7).
    struct Row {
        float x;
        bool near;
        bool safe;
    };
    // With a radius of 4 the thresholds are 7 and 11, and both comparisons are strict. Between
    // them neither check holds, so a caller that switches on one and off on the other does not
    // flicker.
    const Row rows[] = {
        {6.9F, true, false}, {7.0F, false, false}, {11.0F, false, false}, {11.1F, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        // Both checks measure the current distance to the stored closest group without searching
        // again. A new search would pick "Near" at 5 m and make every row count as near.
        level.Group("Nearer").GetTransform().SetPosition({row.x, 0, 0});
        EXPECT_EQ(group.IsClosestGroupPassBehaviourActivatedThreshHoldValue(), row.near);
        EXPECT_EQ(group.IsClosestGroupEnterSafeZoneForBehaviourDisable(), row.safe);
    }
    // With no closest group stored, nothing is near and the group counts as safe.
    group.SetClosestGroup(nullptr);
    EXPECT_FALSE(group.IsClosestGroupPassBehaviourActivatedThreshHoldValue());
    EXPECT_TRUE(group.IsClosestGroupEnterSafeZoneForBehaviourDisable());
}

TEST(GroupTest, TheDumpShowsSizeRadiusAndTheMembersOfEachFloor) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI"}}, .spares = 2});
    level.Give("AI", 2);
    const CGroupBase& group = level.Group("AI");
    nlohmann::json state;
    group.DumpState(state);

    // The expected floors are read from the builder, so the test ties the dump to the pyramid
    // without fixing how three members are stacked.
    nlohmann::json floors = nlohmann::json::array();
    for (const SFloor& floor : group.GetPraymidBuilder()->GetFloors()) {
        floors.push_back(floor.GetCheerLeaderCountOnFloor());
    }
    EXPECT_EQ(state["size"], 3);
    // Two members joined one at a time, which is two size changes and so the radius of the second
    // step, 4.5485.
    EXPECT_NEAR(state["radius"].get<float>(), 4.5485F, 1e-4F);
    EXPECT_EQ(state["floors"], floors);
}

TEST(GroupTest, TheLeaderGivesTheGroupItsColours) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI", .material = "Red"}}});
    const CGroupBase& group = level.Group("AI");
    // The group's main cheerleader is the leader placed under it in the scene, and both the
    // material and the indicator take that figure's red.
    EXPECT_EQ(group.GetMainCheerleader(), &level.Figure("Level/AI/Leader"));
    ASSERT_NE(group.GetGroupMaterial(), nullptr);
    EXPECT_EQ(group.GetGroupMaterial()->GetColor(), engine::Color(0.9F, 0.1F, 0.1F, 1));
    EXPECT_EQ(group.GetIndicatorColor(), engine::Color(0.9F, 0.1F, 0.1F, 1));
}

TEST(GroupTest, AGroupOrAbsorbingControllerWithoutALevelProcessorIsASetUpErrorNamingTheObject) {
    // The loop variable is a `std::string` so that `+` can splice the type into the scene text and
    // the expected message.
    for (const std::string type : {"CPlayerGroup", "CAbsoringController"}) {
        SCOPED_TRACE(type);
        // Built inside the loop, so each type loads into a fresh runtime and the previous one is
        // gone first.
        TestApp app;
        app.RegisterAllComponents();
        try {
            app.World().LoadSceneFromText(
                R"({"objects": [{"name": "Stray", "components": [{"type": ")" + type + R"("}]}]})",
                "stray.json");
            // Reached only when the load raises nothing; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const CSetupError& e) {
            EXPECT_NE(std::string(e.what()).find(type + " on Stray: no level processor"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
