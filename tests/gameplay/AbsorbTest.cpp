// Absorbing: neutrals inside the zone (the walk over the live list and its passed-over
// neighbour), members taken from strictly smaller groups, the haptics of each case, pompon
// pickups only for the player taking from a group, the tinted absorb effect, the cadence of the
// checks, and the failure cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupLevelFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "gameplay/AbsorbEffectController.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/LevelType.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace {

using group_test::GroupLevel;
using group_test::GroupSpec;
using group_test::LevelSpec;
using testing_support::TestApp;

// Builds small levels with GroupLevel, calls the absorb checks of CAbsoringController and looks at
// sizes, stack tops, haptics, pickups and the log. CheckAbsorbAnyNeutralAI takes neutrals and
// CheckAbsorbAnyGroupsCheerLeader takes members of other groups; two tests let frames run instead,
// to see the checks that the game makes by itself. Tables drive the cases of sizes and haptics.
// Where sizes are set, this happens before StartPlay, so that play begins with finished stacks.
// The type given here is what makes a group the player's.
const GroupSpec kPlayer{.name = "Player", .type = "CPlayerGroup"};

TEST(AbsorbTest, NeutralsInsideTheZoneJoinTheStackAndLeaveTheList) {
    TestApp app;
    // Measured from the origin, the neutrals are 3.9, about 3.61 (the root of 9 + 4) and 4.6 away.
    GroupLevel level(
        app, {.groups = {kPlayer}, .neutrals = {{3.9F, 0, 0}, {0, 3.0F, 2.0F}, {0, 0, 4.6F}}});
    level.StartPlay();
    CAbsoringController& controller = level.Controller("Player");
    std::vector<const CCheerleaderBase*> absorbed;
    const engine::Connection seen = controller.OnNeutralAIAbsorbed.Connect(
        [&absorbed](CCheerleaderBase& neutral) { absorbed.push_back(&neutral); });

    controller.CheckAbsorbAnyNeutralAI();

    // The second neutral moved up into the first one's position when it left the list: passed
    // over until the next check. Distances are full 3D: (0, 3, 2) is inside; the third stays
    // outside even the largest zone.
    EXPECT_EQ(absorbed, (std::vector<const CCheerleaderBase*>{&level.Neutral(0)}));
    controller.CheckAbsorbAnyNeutralAI();
    EXPECT_EQ(absorbed,
              (std::vector<const CCheerleaderBase*>{&level.Neutral(0), &level.Neutral(1)}));
    // The count includes the group's main cheerleader: one leader and two absorbed neutrals.
    EXPECT_EQ(controller.GetGroupCount(), 3);
    // The latest figure to join is the first that could be taken away again.
    EXPECT_EQ(controller.GetNextAbsorableCheerleader(), &level.Neutral(1));
    EXPECT_EQ(level.Level().NeutralAIs,
              (std::vector<engine::Ref<CCheerleaderBase>>{&level.Neutral(2)}));
    // Every size change grows the zone once.
    EXPECT_NEAR(level.Group("Player").GetAbsorbingZoneRadiusMeter(), 4.5485F, 1e-4F);
}

TEST(AbsorbTest, TwoNeighboursInTheListAreAbsorbedByTwoChecksALittleOverATenthApart) {
    TestApp app;
    GroupLevel level(app, {.groups = {kPlayer}, .neutrals = {{1, 0, 0}, {-1, 0, 0}}});
    std::vector<float> times;
    const engine::Connection seen = level.Controller("Player").OnNeutralAIAbsorbed.Connect(
        [&times](CCheerleaderBase&) { times.push_back(CTime::GetInstance().GetTime()); });

    // Nothing is absorbed before the start of play.
    app.RunFrames(10);
    EXPECT_TRUE(times.empty());

    level.StartPlay();
    // Ends as soon as both neutrals are in, with 50 as the bound; the size is then asserted
    // because the lines after it index the vector.
    app.RunUntil([&times] { return times.size() == 2; }, 50);
    ASSERT_EQ(times.size(), 2U);
    // The first check passes over the second neighbour, so the gap between the two times is the
    // interval between checks. It must be above 0.1 and below 0.1 + 2 * 0.02 = 0.14, which leaves
    // room for the check to wait for the next step.
    EXPECT_GT(times[1] - times[0], 0.1F);
    EXPECT_LT(times[1] - times[0], 0.1F + 2.0F * 0.02F);
}

TEST(AbsorbTest, ChecksStopAtTheEndOfPlay) {
    TestApp app;
    GroupLevel level(app, {.groups = {kPlayer}, .neutrals = {{1, 0, 0}}});
    level.StartPlay();
    // Play ends before any frame has run. The neutral is only 1 m away, so a check that still ran
    // in the frames below would raise the count to 2.
    level.EndPlay();
    app.RunFrames(20);
    EXPECT_EQ(level.Group("Player").GetGroupCount(), 1);
}

// One row of the taking table. The sizes, radii and xs belong together by index, one entry for
// each group, and must be equally long, because the test walks the sizes and reads the other two
// at the same index.
struct TakingCase {
    const char* name;
    std::vector<int> sizes;
    /// Each group's zone radius (initial = maximum, so it stays), in container order.
    std::vector<float> radii;
    /// x of each group; all on the x axis.
    std::vector<float> xs;
    /// Sizes after each round of checks (every group checks once, in container order).
    std::vector<std::vector<int>> rounds;
};

class AbsorbTakingTest : public ::testing::TestWithParam<TakingCase> {};

TEST_P(AbsorbTakingTest, OnlyAStrictlyLargerGroupTakesOneMemberPerCheck) {
    const TakingCase& c = GetParam();
    LevelSpec spec;
    int spares = 0;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        spec.groups.push_back({.name = group_test::Numbered("G", i),
                               .position = {c.xs[i], 0, 0},
                               .initial_radius = c.radii[i],
                               .maximum_radius = c.radii[i]});
        // The leader is part of a group's size but is not a spare, so a size of n needs n - 1
        // spares: {6, 3, 2} needs 5 + 2 + 1 = 8.
        spares += c.sizes[i] - 1;
    }
    spec.spares = spares;
    TestApp app;
    GroupLevel level(app, spec);
    level.SetSizes(c.sizes);
    level.StartPlay();

    for (std::size_t round = 0; round < c.rounds.size(); ++round) {
        SCOPED_TRACE(group_test::Numbered("round ", round + 1));
        // The groups check in turn, and each one sees what the earlier ones left. From {6, 3, 2}
        // the first takes one from each and makes {8, 2, 1}; the second is now larger than the
        // third but gains nothing, as only a leader is left there. In the next round the second
        // group alone has a member to give, which makes {9, 1, 1}.
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            level.Controller(group_test::Numbered("G", i)).CheckAbsorbAnyGroupsCheerLeader();
        }
        EXPECT_EQ(level.Sizes(), c.rounds[round]);
    }
}

// Members only change groups, so the total of a row stays the same: 6 + 5 = 11 in each round down
// to {10, 1}, where the leader remains. The function at the end makes each row's name part of the
// test name, so the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbsorbTakingTest,
    ::testing::Values(
        TakingCase{"EqualSizesLeaveEachOtherAlone", {5, 5}, {4, 4}, {0, 2}, {{5, 5}, {5, 5}}},
        TakingCase{"SixAgainstFiveRunsDownToTheLeader",
                   {6, 5},
                   {4, 4},
                   {0, 2},
                   {{7, 4}, {8, 3}, {9, 2}, {10, 1}, {10, 1}}},
        // The smaller group's zone (1 m) does not reach the larger one; the taker's does.
        TakingCase{"TheTakersZoneCounts", {3, 2}, {4, 1}, {0, 3}, {{4, 1}}},
        TakingCase{"OutsideTheTakersZoneNothingMoves", {3, 2}, {2, 4}, {0, 3}, {{3, 2}}},
        // One member from each smaller group in range per check.
        TakingCase{"EverySmallerGroupInRangeGivesOne",
                   {6, 3, 2},
                   {4, 4, 4},
                   {0, 2, -2},
                   {{8, 2, 1}, {9, 1, 1}}}),
    [](const ::testing::TestParamInfo<TakingCase>& info) { return std::string(info.param.name); });

TEST(AbsorbTest, TheTakerGetsTheMostRecentMemberOnTopOfItsStack) {
    TestApp app;
    GroupLevel level(
        app, {.groups = {{.name = "Big"}, {.name = "Small", .position = {2, 0, 0}}}, .spares = 5});
    // The five spares are used up exactly: 3 for the group of four and 2 for the group of three.
    level.SetSizes({4, 3});
    // Noted before the check, since afterwards this figure belongs to the other stack.
    CCheerleaderBase* last = level.Controller("Small").GetNextAbsorableCheerleader();
    level.StartPlay();
    int changes = 0;
    const engine::Connection counted =
        level.Controller("Small").OnGroupCountChange.Connect([&changes] { ++changes; });

    level.Controller("Big").CheckAbsorbAnyGroupsCheerLeader();

    EXPECT_EQ(level.Controller("Big").GetNextAbsorableCheerleader(), last);
    EXPECT_FALSE(level.Controller("Small").IsCheerLeaderAlreadyAbsorbed(*last));
    // One taken member must signal the smaller group's change once, not once for each step of the
    // hand-over.
    EXPECT_EQ(changes, 1);
}

// One row of the haptics table. The sizes cover groups only, so a row with a neutral has a single
// entry, and the played haptics must match in order as well as in kind.
struct HapticCase {
    const char* name;
    /// The taking group first; "Neutral" as the second name absorbs a neutral instead.
    GroupSpec taker;
    GroupSpec other;
    std::vector<int> sizes;
    std::vector<EHapticTypes> played;
    /// Pompon pickups left on the ground.
    int pickups;
};

class AbsorbHapticTest : public ::testing::TestWithParam<HapticCase> {};

TEST_P(AbsorbHapticTest, HapticsAndPickupsFollowWhoTakesFromWhom) {
    const HapticCase& c = GetParam();
    const bool neutral = c.other.name == "Neutral";
    // Ten spares are more than any row needs; the largest, {4, 3}, uses 3 + 2 = 5.
    LevelSpec spec{.groups = {c.taker}, .spares = 10, .pompon_templates = true};
    if (neutral) {
        spec.neutrals = {{1, 0, 0}};
    } else {
        spec.groups.push_back(c.other);
        // The position is set on the copy in the level's spec, because the row itself is constant.
        // At 2 m from the taker the other group is within reach.
        spec.groups.back().position = {2, 0, 0};
    }
    TestApp app;
    GroupLevel level(app, spec);
    level.SetSizes(c.sizes);
    level.StartPlay();
    // Drops whatever was played during set-up, so that the comparison sees the two checks alone.
    level.Haptics().clear();

    // Both checks run for every row. The one that finds nothing to take adds no haptic, so
    // neutrals and groups can share this body.
    level.Controller(c.taker.name).CheckAbsorbAnyNeutralAI();
    level.Controller(c.taker.name).CheckAbsorbAnyGroupsCheerLeader();

    EXPECT_EQ(level.Haptics(), c.played);
    EXPECT_EQ(level.Pickups().size(), static_cast<std::size_t>(c.pickups));
}

const GroupSpec kAI{.name = "AI"};
// Only the name is read: it makes the test place a neutral at x = 1, and this spec never becomes a
// group.
const GroupSpec kNeutral{.name = "Neutral"};

// Sizes {4, 2} leave the smaller group with just its leader after one check. That adds Success
// when the player took the member and Failure when the player lost it, while {4, 3} leaves a
// member over and plays MediumImpact alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbsorbHapticTest,
    ::testing::Values(
        HapticCase{"PlayerAbsorbsANeutral", kPlayer, kNeutral, {1}, {EHapticTypes::LightImpact}, 0},
        HapticCase{"AIAbsorbsANeutral", kAI, kNeutral, {1}, {}, 0},
        HapticCase{"PlayerTakesFromAI", kPlayer, kAI, {4, 3}, {EHapticTypes::MediumImpact}, 1},
        HapticCase{"PlayerTakesTheLastFromAI",
                   kPlayer,
                   kAI,
                   {4, 2},
                   {EHapticTypes::MediumImpact, EHapticTypes::Success},
                   1},
        HapticCase{"AITakesFromThePlayer", kAI, kPlayer, {4, 3}, {EHapticTypes::MediumImpact}, 0},
        // The player's own size change plays Failure before the taker's MediumImpact.
        HapticCase{"AITakesThePlayersLast",
                   kAI,
                   kPlayer,
                   {4, 2},
                   {EHapticTypes::Failure, EHapticTypes::MediumImpact},
                   0},
        HapticCase{"AITakesFromAI", kAI, {.name = "AI2"}, {4, 3}, {}, 0}),
    [](const ::testing::TestParamInfo<HapticCase>& info) { return std::string(info.param.name); });

TEST(AbsorbTest, ThePickupLiesWhereTheTakenMemberStoodAndComesFromTheLevelsEntry) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI", .position = {2, 0, 0}}, kPlayer},
                           .spares = 5,
                           .pompon_templates = true});
    // Sizes follow the order of the groups above, where the AI comes first: it gets 2 and the
    // player 4.
    level.SetSizes({2, 4});
    CCheerleaderBase* taken = level.Controller("AI").GetNextAbsorableCheerleader();
    // Moved away from its group's place at {2, 0, 0}, so that a pickup dropped at the group and
    // one dropped at the member can be told apart.
    taken->GetTransform().SetPosition({2.5F, 0, 1});
    // The level's entry in the template container: key 1 holds "Pompon1".
    level.Level().LevelItemTypeKeyIndex = 1;
    level.StartPlay();

    level.Controller("Player").CheckAbsorbAnyGroupsCheerLeader();

    const std::vector<engine::SceneObject*> pickups = level.Pickups();
    // Must hold before the first pickup is read by index.
    ASSERT_EQ(pickups.size(), 1U);
    EXPECT_EQ(pickups[0]->GetTransform().Position(), engine::Vec3(2.5F, 0, 1));
    EXPECT_NE(pickups[0]->Name().find("Pompon1"), std::string::npos) << pickups[0]->Name();
}

TEST(AbsorbTest, WithoutThePomponTemplateTheTakingGoesOnAndTheLogSaysWhy) {
    TestApp app;
    GroupLevel level(app, {.groups = {{.name = "AI", .position = {2, 0, 0}}, kPlayer},
                           .spares = 5,
                           .pompon_templates = true});
    level.SetSizes({2, 4});
    // The container has nothing under key 5, so the pickup fails but the taking does not: the AI
    // goes from 2 to 1 and the player from 4 to 5. The log must name both the position and the key
    // that were looked up.
    level.Level().LevelItemTypeKeyIndex = 5;
    level.StartPlay();

    level.Controller("Player").CheckAbsorbAnyGroupsCheerLeader();

    EXPECT_EQ(level.Sizes(), (std::vector<int>{1, 5}));
    EXPECT_TRUE(level.Pickups().empty());
    EXPECT_TRUE(app.Logs().Has(
        engine::LogLevel::Error,
        "CAbsoringController: no pompon pickup dropped: the template container on Manager has "
        "no template at position 1 under key 5"));
}

TEST(AbsorbTest, TheAbsorbEffectIsTintedInTheGroupsColourAndTravelsWithTheFigure) {
    TestApp app;
    GroupLevel level(app, {.groups = {kPlayer}, .neutrals = {{1, 0, 2}}, .absorb_effect = true});
    level.StartPlay();

    level.Controller("Player").CheckAbsorbAnyNeutralAI();

    CCheerleaderBase& neutral = level.Neutral(0);
    engine::SceneObject* effect = nullptr;
    // The effect is looked for among the figure's own children, because being a child is what
    // makes it travel with the figure.
    for (engine::SceneObject* child : neutral.Object().Children()) {
        if (child->GetComponent<CAbsorbEffectController>() != nullptr) {
            effect = child;
        }
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    // The colour is written out here and compared with both the group and the particles, so two
    // equal but wrong colours would not pass.
    const engine::Color blue{0.1F, 0.2F, 0.9F, 1.0F};
    EXPECT_EQ(level.Group("Player").GetIndicatorColor(), blue);
    EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->StartColor, blue);
    EXPECT_EQ(effect->GetTransform().Position(), neutral.GetTransform().Position());
}

TEST(AbsorbTest, HoldingTwiceOrLosingFromAnEmptyStackChangesNothing) {
    TestApp app;
    GroupLevel level(app, {.groups = {kPlayer}, .spares = 1});
    CAbsoringController& controller = level.Controller("Player");
    int changes = 0;
    const engine::Connection counted =
        controller.OnGroupCountChange.Connect([&changes] { ++changes; });

    // The group has only its leader here, so the loss finds an empty stack and must not signal a
    // change.
    controller.OnLostCheerleaderByOtherGroup();
    EXPECT_EQ(changes, 0);
    CCheerleaderBase& spare = level.Figure("Level/Spare0");
    controller.OnAbsorbCheerLeader(spare, false);
    // The figure is already held, so the second call must neither raise the count above 2 nor
    // signal again.
    controller.OnAbsorbCheerLeader(spare, false);
    EXPECT_EQ(controller.GetGroupCount(), 2);
    EXPECT_EQ(changes, 1);
    // The main cheerleader is never on the stack and never given away.
    controller.OnLostCheerleaderByOtherGroup();
    // The first of these two losses takes the spare and brings the changes to 2; this one finds
    // the stack empty, so the count stays 1 and there is no next figure to give.
    controller.OnLostCheerleaderByOtherGroup();
    EXPECT_EQ(controller.GetGroupCount(), 1);
    EXPECT_EQ(controller.GetNextAbsorableCheerleader(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(AbsorbTest, ALevelTypeOutsideTheEnumerationIsAnErrorAndChangesNothing) {
    TestApp app;
    GroupLevel level(app, {.groups = {kPlayer}, .spares = 1});
    CAbsoringController& controller = level.Controller("Player");
    // The cast plants a value that is no member of the enumeration, to reach the case of an
    // unknown level type.
    controller.LevelType = static_cast<ELevelType>(7);
    EXPECT_THROW(controller.OnAbsorbCheerLeader(level.Figure("Level/Spare0"), false),
                 CNotImplementedError);
    // The count is still 1 after the exception, so the spare was not left half absorbed.
    EXPECT_EQ(controller.GetGroupCount(), 1);
}

}  // namespace
