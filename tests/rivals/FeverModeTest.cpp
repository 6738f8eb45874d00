// The fever throw: when it starts, what it hits, and a throw whose target is emptied or goes
// while the projectile flies; then the whole road from spilled pompons to absorbable neutrals.

#include <gtest/gtest.h>
#include <algorithm>

#include "FeverTestWorld.h"
#include "library/Time.h"

namespace {

using fever_test::FeverWorld;

class FeverModeTest : public ::testing::Test, public FeverWorld {
protected:
    /// Runs until the first throw starts (the first one waits the shoot rate after creation).
    void ThrowOnce() {
        ASSERT_TRUE(app.RunUntil([&] { return behaviour->ThrowCount == 1; }, 30));
    }
};

TEST_F(FeverModeTest, TenthPomponColoursAtOnceButTheThrowWaitsForFullSize) {
    Give("Big", 6);
    StartPlay();
    for (int i = 0; i < 9; ++i) {
        pompon->IncreaseCollectedPomponCount();
    }
    EXPECT_EQ(PomponMesh().OutlineColor, pompon->InitialColor);
    pompon->IncreaseCollectedPomponCount();
    EXPECT_EQ(PomponMesh().OutlineColor, pompon->FeverColor);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 10);
    // Never past the threshold.
    pompon->IncreaseCollectedPomponCount();
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 10);
    EXPECT_FLOAT_EQ(meter->TargetFeverPercent, 100.0F);

    // Growing 10 a second from nothing to 10: no throw for the first second.
    while (!pompon->IsFeverPomponReady2Throw()) {
        ASSERT_EQ(behaviour->ThrowCount, 0);
        EXPECT_LE(pompon->GetScaleMultiplier(), pompon->MaximumScaleMultiplier);
        app.RunFrames(1);
    }
    EXPECT_NEAR(pompon->GetScaleMultiplier(), 10.0F, 0.21F);
    app.RunFrames(1);
    EXPECT_EQ(behaviour->ThrowCount, 1);
    EXPECT_EQ(behaviour->ClosestGroupForFever.Get(), &Group("Big"));
    // The big pompon starts over and the meter empties.
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 0);
    EXPECT_EQ(pompon->GetScaleMultiplier(), 0.0F);
    EXPECT_EQ(PomponMesh().OutlineColor, pompon->InitialColor);
    EXPECT_EQ(meter->CurrentFeverPercent, 0.0F);
    EXPECT_EQ(meter->TargetFeverPercent, 0.0F);
}

TEST_F(FeverModeTest, FullPomponWithoutAProperTargetInRangeDoesNotThrow) {
    // Big holds 4: not a fever target, however close.
    Give("Big", 3);
    StartPlay();
    FillPompon();
    app.RunFrames(30);
    EXPECT_EQ(behaviour->ThrowCount, 0);
    EXPECT_TRUE(pompon->IsFeverPomponFilled());
    // A proper target, but out of range.
    Give("Big", 1);
    Group("Big").GetTransform().SetPosition({30.0F, 0.0F, 0.0F});
    app.RunFrames(30);
    EXPECT_EQ(behaviour->ThrowCount, 0);
    // In range again.
    Group("Big").GetTransform().SetPosition({0.0F, 0.0F, 8.0F});
    app.RunFrames(2);
    EXPECT_EQ(behaviour->ThrowCount, 1);
}

TEST_F(FeverModeTest, TwoThrowsAreMoreThanTheShootRateApart) {
    Give("Big", 6);
    StartPlay();
    FillPompon();
    ThrowOnce();
    const float first = behaviour->LastShootTime;
    // Full again at once (the first projectile still flies, so Big is still a target).
    FillPompon();
    ASSERT_TRUE(app.RunUntil([&] { return behaviour->ThrowCount == 2; }, 30));
    const float gap = behaviour->LastShootTime - first;
    EXPECT_GT(gap, behaviour->ShootRateSec);
    EXPECT_LT(gap, behaviour->ShootRateSec + 0.021F);
}

TEST_F(FeverModeTest, HitKnocksEveryAbsorbedMemberOffNewestFirst) {
    Give("Big", 6);
    StartPlay();
    const auto members = Controller("Big").AddedCheerleaders;
    FillPompon();
    ThrowOnce();
    ASSERT_EQ(app.World().FindAllWithTag("Untagged").empty(), false);
    // In flight for 0.75 s: nothing lost yet, the projectile flies level towards Big.
    app.RunFrames(30);
    EXPECT_EQ(Group("Big").GetGroupCount(), 7);
    EXPECT_TRUE(behaviour->IsThrowInFlight);
    app.RunFrames(10);
    EXPECT_FALSE(behaviour->IsThrowInFlight);
    EXPECT_EQ(Group("Big").GetGroupCount(), 1);
    EXPECT_EQ(Count(EHapticTypes::HeavyImpact), 1);
    for (const engine::Ref<CCheerleaderBase>& m : members) {
        const auto* neutral = dynamic_cast<const CCheerleaderAINeutral*>(m.Get());
        ASSERT_NE(neutral, nullptr);
        EXPECT_NE(neutral->GetNeutralAIState(), ENeutralAIState::AbsorbedBySomeGroup);
    }
    // Big's forward (+z) at the knock-off speed.
    EXPECT_EQ(behaviour->TargetDestructionDir, engine::Vec3(0.0F, 0.0F, 5.0F));
}

// A throw at a group that is empty, emptied or destroyed lands harmlessly: nobody is knocked
// off, the projectile goes, the hit is still felt.
enum class TargetFate { EmptyFromTheStart, EmptiedInFlight, DestroyedInFlight };

class FeverThrowTargetTest : public ::testing::TestWithParam<TargetFate>, public FeverWorld {};

TEST_P(FeverThrowTargetTest, LandsHarmlessly) {
    const TargetFate fate = GetParam();
    Give("Big", fate == TargetFate::EmptyFromTheStart ? 0 : 6);
    StartPlay();
    behaviour->StartRoutine(behaviour->Shoot(engine::Ref<CGroupBase>(&Group("Big"))));
    ASSERT_TRUE(behaviour->IsThrowInFlight);
    const std::size_t objects_in_flight = app.World().FindAllWithTag("Untagged").size();
    app.RunFrames(10);
    if (fate == TargetFate::EmptiedInFlight) {
        while (Group("Big").GetGroupCount() > 1) {
            Controller("Big").OnLostCheerleaderByOtherGroup();
        }
    } else if (fate == TargetFate::DestroyedInFlight) {
        Group("Big").Object().Destroy();
    }
    ASSERT_TRUE(app.RunUntil([&] { return !behaviour->IsThrowInFlight; }, 40));
    app.RunFrames(1);
    EXPECT_EQ(Count(EHapticTypes::HeavyImpact), 1);
    // The projectile is gone.
    EXPECT_LT(app.World().FindAllWithTag("Untagged").size(), objects_in_flight);
    if (fate != TargetFate::DestroyedInFlight) {
        EXPECT_EQ(Group("Big").GetGroupCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeverThrowTargetTest,
                         ::testing::Values(TargetFate::EmptyFromTheStart,
                                           TargetFate::EmptiedInFlight,
                                           TargetFate::DestroyedInFlight));

TEST_F(FeverModeTest, NoThrowStartsAfterTheEndButOneInFlightLands) {
    Give("Big", 6);
    StartPlay();
    FillPompon();
    ThrowOnce();
    EndPlay();
    FillPompon();
    app.RunFrames(50);
    EXPECT_EQ(behaviour->ThrowCount, 1);
    EXPECT_EQ(Group("Big").GetGroupCount(), 1);
}

// The road: the player takes ten members from a smaller rival, the ten spilled pompons are
// collected, the big pompon is thrown at the rival of 7 in range (but outside the player's zone),
// and its members fall, land and become absorbable neutrals again.
TEST_F(FeverModeTest, TakenMembersSpillPomponsWhoseThrowTurnsARivalsMembersIntoNeutrals) {
    Give("Player", 11);
    Give("Small", 10);
    Give("Big", 6);
    const auto big_members = Controller("Big").AddedCheerleaders;
    StartPlay();
    ASSERT_TRUE(app.RunUntil([&] { return Group("Small").GetGroupCount() == 1; }, 200));
    EXPECT_EQ(Group("Player").GetGroupCount(), 22);
    EXPECT_EQ(Group("Big").GetGroupCount(), 7);
    app.RunFrames(25);  // the pompons hop out and come to rest on the floor
    // One per member taken: the ones that fell onto the player's body are collected already
    // (or on their way, still in play).
    ASSERT_EQ(static_cast<int>(Pickups().size()) + pompon->GetCollectedPomponCount(), 10);

    // Go to each one still lying about (some roll far, some come to rest up high).
    for (engine::SceneObject* lying : Pickups()) {
        if (lying->GetComponent<engine::BoxCollider>()->IsEnabled()) {
            const engine::Vec3 at = lying->GetTransform().Position();
            player->GetTransform().SetPosition({at.x, std::max(0.0F, at.y - 1.0F), at.z});
            app.RunFrames(2);
        }
    }
    player->GetTransform().SetPosition({0.0F, 0.0F, 0.0F});
    app.RunFrames(15);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(Count(EHapticTypes::SoftImpact), 10);
    EXPECT_TRUE(pompon->IsFeverPomponFilled());

    ASSERT_TRUE(app.RunUntil([&] { return behaviour->ThrowCount == 1; }, 100));
    EXPECT_EQ(behaviour->ClosestGroupForFever.Get(), &Group("Big"));
    ASSERT_TRUE(app.RunUntil([&] { return Group("Big").GetGroupCount() == 1; }, 60));
    // Every shot-off member lands and is absorbable again within a few seconds.
    auto* container = Find<CProductSpecificLevelProcessor>("Level")->GetNeutralAIContainer();
    for (const engine::Ref<CCheerleaderBase>& m : big_members) {
        const auto* neutral = dynamic_cast<const CCheerleaderAINeutral*>(m.Get());
        ASSERT_NE(neutral, nullptr);
        ASSERT_TRUE(app.RunUntil(
            [&] {
                const auto& list = container->GetNeutralAIs();
                return std::find(list.begin(), list.end(), m) != list.end();
            },
            300))
            << neutral->Object().Path();
    }
}

}  // namespace
