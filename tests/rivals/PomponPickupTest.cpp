// The player's pickup of loose pompons: the flight to the big pompon, the full big pompon that
// leaves pompons where they lie, and a pompon touched as play ends.

#include <gtest/gtest.h>

#include "FeverTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

namespace {

class PomponPickupTest : public ::testing::Test, public fever_test::FeverWorld {
protected:
    void SetUp() override { StartPlay(); }
    /// A pompon dropped onto the player's body, left to fall into it.
    engine::Ref<engine::SceneObject> DropOnPlayer() { return DropPompon({0.0F, 0.5F, 0.0F}); }
    /// Disposed of: destroyed (there is no pool here) or at least deactivated.
    static bool Gone(const engine::Ref<engine::SceneObject>& o) {
        return o.Get() == nullptr || !o.Get()->ActiveInHierarchy();
    }
    static bool Collecting(const engine::Ref<engine::SceneObject>& o) {
        return !o.Get()->GetComponent<engine::BoxCollider>()->IsEnabled();
    }
};

TEST_F(PomponPickupTest, TouchedPomponFliesToTheBigPomponAndCountsOnce) {
    const engine::Ref<engine::SceneObject> dropped = DropOnPlayer();
    ASSERT_TRUE(app.RunUntil([&] { return Collecting(dropped); }, 10));
    EXPECT_TRUE(dropped.Get()->GetComponent<engine::RigidBody>()->IsKinematic);
    EXPECT_EQ(Count(EHapticTypes::SoftImpact), 1);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 0);
    // A quarter of a second on its way, then counted and gone.
    app.RunFrames(12);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 0);
    app.RunFrames(2);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 1);
    EXPECT_TRUE(Gone(dropped));
    EXPECT_FLOAT_EQ(meter->TargetFeverPercent, 10.0F);
    app.RunFrames(20);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 1);
}

TEST_F(PomponPickupTest, FullBigPomponLeavesPomponsWhereTheyLie) {
    FillPompon();
    const engine::Ref<engine::SceneObject> dropped = DropOnPlayer();
    app.RunFrames(30);
    EXPECT_FALSE(Gone(dropped));
    EXPECT_FALSE(Collecting(dropped));
    EXPECT_EQ(Count(EHapticTypes::SoftImpact), 0);
    // Picked up once the big pompon has been thrown and the group touches it anew.
    pompon->Throw();
    player->GetTransform().SetPosition({5.0F, 0.0F, -5.0F});
    app.RunFrames(2);
    player->GetTransform().SetPosition({0.0F, 0.0F, 0.0F});
    app.RunFrames(20);
    EXPECT_TRUE(Gone(dropped));
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 1);
}

TEST_F(PomponPickupTest, PomponTouchedAsPlayEndsCountsOnceAndLaterOnesStayPut) {
    const engine::Ref<engine::SceneObject> first = DropOnPlayer();
    ASSERT_TRUE(app.RunUntil([&] { return Collecting(first); }, 10));
    EndPlay();
    const engine::Ref<engine::SceneObject> late = DropOnPlayer();
    app.RunFrames(30);
    EXPECT_EQ(pompon->GetCollectedPomponCount(), 1);
    EXPECT_TRUE(Gone(first));
    EXPECT_FALSE(Gone(late));
    EXPECT_EQ(Count(EHapticTypes::SoftImpact), 1);
}

}  // namespace
