/*
 * Checks how a CClamp turns a float into the number of the level whose range holds it, and how a
 * chosen level then stays in force for its own hold time. The fixture supplies three adjoining
 * levels, and the tests move time on with RunFrames before they call Update again. A value that
 * fits no level leaves the clamp without a current entry, which lets the next value select at
 * once.
 */
#include "library/Clamp.h"

#include <gtest/gtest.h>

#include "library/Time.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;

class ClampTest : public ::testing::Test {
protected:
    // A step of 1/16 s is exact in binary, so 16 frames add up to exactly 1 s and 8 frames to
    // exactly 0.5 s. The tests rely on this to check the last frame of a hold and the first frame
    // after it.
    ClampTest() : app_({.clock = {.fixed_step_sec = 1.0F / 16.0F}}) {
        CTime::GetInstance().Zeroize();
        clamp_.AddLevel(0, 0, 10, 1.0F);
        clamp_.AddLevel(1, 10, 20, 1.0F);
        clamp_.AddLevel(2, 20, 30, 0.5F);
    }
    testing_support::TestApp app_;
    CClamp clamp_;
};

TEST_F(ClampTest, UpperEndsBelongToTheNextLevel) {
    struct Case {
        float val;
        int level;
    };
    const Case cases[] = {{0, 0}, {9.99F, 0}, {10, 1}, {19.5F, 1}, {20, 2}, {29.9F, 2}};
    for (const Case& c : cases) {
        // A new clamp for each case has no current entry, so the hold time of an earlier value
        // cannot delay the selection.
        CClamp fresh;
        fresh.Entries = clamp_.Entries;
        fresh.Update(c.val);
        EXPECT_EQ(fresh.GetNormalizedValue(), c.level) << c.val;
    }
}

TEST_F(ClampTest, ALevelHoldsForItsPeriod) {
    clamp_.Update(5);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 0);
    app_.RunFrames(15);  // 0.9375 s
    clamp_.Update(15);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 0);
    EXPECT_EQ(clamp_.GetastValue(), 15);
    app_.RunFrames(1);  // exactly 1 s
    // The end of the hold is inclusive: 15 frames (0.9375 s) still kept level 0, while the 16th
    // frees the clamp to move straight to level 2.
    clamp_.Update(25);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 2);
    // Level 2 holds for 0.5 s from its selection.
    app_.RunFrames(7);
    clamp_.Update(5);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 2);
    app_.RunFrames(1);
    clamp_.Update(5);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 0);
    // A value still inside the current level after its period restarts the period.
    app_.RunFrames(16);
    clamp_.Update(6);
    app_.RunFrames(8);
    // Only 8 frames (0.5 s) have passed since the 6 restarted level 0's period of 1 s. Counted
    // from the selection of level 0 it would be 24 frames (1.5 s), and 15 would select level 1.
    clamp_.Update(15);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 0);
}

TEST_F(ClampTest, AValueOutsideEveryLevelLogsAndClearsTheCurrentEntry) {
    clamp_.Update(12);
    ASSERT_EQ(clamp_.GetNormalizedValue(), 1);
    app_.RunFrames(16);
    clamp_.Update(99);
    EXPECT_TRUE(app_.Logs().Has(LogLevel::Error, "Clamp Entry Not Found"));
    EXPECT_EQ(clamp_.CurrClampEntry, -1);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 1);  // left as it was
    EXPECT_EQ(clamp_.GetastValue(), 99);
    // With no current entry the next value selects at once.
    clamp_.Update(3);
    EXPECT_EQ(clamp_.GetNormalizedValue(), 0);

    CClamp empty;
    empty.Update(1);
    // One error comes from the 99 above and one from the clamp that has no levels.
    EXPECT_EQ(app_.Logs().Count(LogLevel::Error), 2);
    EXPECT_EQ(empty.GetNormalizedValue(), 0);
}

TEST_F(ClampTest, AddingLevelsKeepsTheCurrentEntry) {
    clamp_.Update(25);
    for (int i = 0; i < 100; ++i) {  // grows the list past any reserved room
        clamp_.AddLevel(10 + i, 100.0F + static_cast<float>(i), 101.0F + static_cast<float>(i),
                        1.0F);
    }
    // Two frames are 0.125 s, well inside level 2's 0.5 s hold.
    app_.RunFrames(2);
    clamp_.Update(5);  // still holding level 2
    EXPECT_EQ(clamp_.GetNormalizedValue(), 2);
}

}  // namespace
