// The game manager's tutorial indicators: shown at the start, hidden when their time is up or
// at the first drag, tap or swipe, and the horizontal-drag one stopped by a skip.

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"

namespace game_manager_test {
namespace {

class GameManagerIndicatorTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        CTime::GetInstance().Zeroize();
        StartAndRun();
    }
    /// Frames run until `entry` appears in the journal (at most `limit`), or -1.
    int FramesUntil(const std::string& entry, int limit = 200) {
        for (int n = 0; n <= limit; ++n) {
            if (Count(entry) > 0) {
                return n;
            }
            app.RunFrames(1);
        }
        return -1;
    }
    Journal Indicators() const {
        Journal out;
        for (const std::string& e : journal) {
            if (e.find("Show") == 0 || e.find("Hide") == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
};

TEST_F(GameManagerIndicatorTest, EachIndicatorLastsItsDuration) {
    manager->StartHorizontalDragIndicator(1.9F, false);
    EXPECT_EQ(Indicators(), Journal{"ShowHorizontalDrag"});
    // Checked every 0.5 s: hidden at the first check after 1.9 s, at 2 s.
    EXPECT_EQ(FramesUntil("HideHorizontalDrag"), 100);

    journal.clear();
    manager->StartTapAndDragIndicator(0.49F, false);
    EXPECT_EQ(FramesUntil("HideTapAndDrag"), 25);
    journal.clear();
    manager->StartHorizontalSwipeIndicator(0.49F, false);
    EXPECT_EQ(FramesUntil("HideHorizontalSwipe"), 25);
    EXPECT_EQ(Indicators(), (Journal{"ShowHorizontalSwipe", "HideHorizontalSwipe"}));
}

TEST_F(GameManagerIndicatorTest, TheFirstGestureEndsTheIndicatorWhenAsked) {
    // Horizontal drag: a held touch is noticed at the next half-second check.
    manager->StartHorizontalDragIndicator(10.0F, true);
    app.Script().Drag(NextFrame() + 9, NextFrame() + 40, {0, 0}, {300, 0});
    EXPECT_EQ(FramesUntil("HideHorizontalDrag"), 25);
    app.RunFrames(40);

    // Tap and drag: the next frame the touch is held.
    journal.clear();
    manager->StartTapAndDragIndicator(10.0F, true);
    app.Script().Drag(NextFrame() + 4, NextFrame() + 40, {0, 0}, {300, 0});
    EXPECT_EQ(FramesUntil("HideTapAndDrag"), 5);
    app.RunFrames(40);

    // Horizontal swipe: a long drag does not count, a quick one does.
    journal.clear();
    manager->StartHorizontalSwipeIndicator(10.0F, true);
    app.Script().Drag(NextFrame() + 2, NextFrame() + 22, {0, 0}, {300, 0});
    app.Script().Drag(NextFrame() + 30, NextFrame() + 35, {0, 0}, {300, 0});
    EXPECT_EQ(FramesUntil("HideHorizontalSwipe"), 36);
}

TEST_F(GameManagerIndicatorTest, SkipStopsTheHorizontalDragIndicator) {
    manager->StartHorizontalDragIndicator(10.0F, false);
    app.RunFrames(30);
    journal.clear();
    manager->OnLevelSkipped();
    EXPECT_EQ(Without("RunLevel"), (Journal{"HideHorizontalDrag", "OnLevelSkipped"}));
    app.RunFrames(600);
    EXPECT_EQ(Count("HideHorizontalDrag"), 1);
    // Nothing to stop any more: only the processor hears of a second skip.
    journal.clear();
    manager->OnLevelSkipped();
    EXPECT_EQ(journal, Journal{"OnLevelSkipped"});
}

TEST_F(GameManagerIndicatorTest, IndicatorsRunWithoutAGameplayUI) {
    ui->Destroy();
    app.RunFrames(1);
    manager->StartHorizontalDragIndicator(0.5F, true);
    manager->StartHorizontalSwipeIndicator(0.1F, true);
    manager->StartTapAndDragIndicator(0.1F, true);
    app.RunFrames(60);
    manager->OnLevelSkipped();
    EXPECT_EQ(Count("OnLevelSkipped"), 1);
}

}  // namespace
}  // namespace game_manager_test
