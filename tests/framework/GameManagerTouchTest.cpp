// The game manager's primary touch: down, hold and up, quick swipes and their angles, the
// touch analytics of play and of the main-menu wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManagerTestSupport.h"

namespace game_manager_test {
namespace {

constexpr float kFrameSec = 0.02F;

class GameManagerTouchTest : public GameManagerTest {
protected:
    /// Presses at `from_px` on the next frame, moves to `to_px` and releases `frames` frames
    /// later, then runs until the touch is idle again.
    void Swipe(engine::Vec2 from_px, engine::Vec2 to_px, int frames) {
        const std::int64_t f = NextFrame();
        app.Script().Drag(f, f + frames, from_px, to_px);
        app.RunFrames(frames + 2);
    }
};

TEST_F(GameManagerTouchTest, DownHoldAndUpReachTheProcessorInOrder) {
    StartAndRun();
    const std::int64_t f = NextFrame();
    app.Script().Drag(f, f + 15, {100, 200}, {100, 400});
    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"OnMouseDownStart", "OnMouseDown", "RunLevel"}));
    EXPECT_EQ(manager->MouseState, EMouseState::Down);
    app.RunFrames(14);
    EXPECT_EQ(Count("OnMouseDown"), 15);
    EXPECT_EQ(Count("OnMouseUp"), 0);
    app.RunFrames(1);
    EXPECT_EQ(manager->MouseState, EMouseState::Up);
    app.RunFrames(1);
    EXPECT_EQ(manager->MouseState, EMouseState::Idle);
    // 0.3 s is too long for a swipe: the release reaches the processor and nothing else.
    Journal expected{"OnMouseDownStart"};
    expected.insert(expected.end(), 15, "OnMouseDown");
    expected.push_back("OnMouseUp");
    EXPECT_EQ(Without("RunLevel"), expected);

    EXPECT_EQ(manager->TouchStart.Position, engine::Vec3(100, 200, 0));
    EXPECT_EQ(manager->TouchEnd.Position, engine::Vec3(100, 400, 0));
    EXPECT_NEAR(manager->TouchEnd.Time - manager->TouchStart.Time, 15 * kFrameSec, 1e-4F);
    // Touches outside play are not read.
    manager->EndLevelRequest();
    journal.clear();
    Swipe({0, 0}, {0, 100}, 3);
    EXPECT_EQ(Count("OnMouseDownStart"), 0);
}

TEST_F(GameManagerTouchTest, ATapWithinOneFrameIsReleasedOnTheNext) {
    StartAndRun();
    app.Script().Tap(NextFrame(), {300, 300});
    app.RunFrames(1);
    EXPECT_EQ(Without("RunLevel"), (Journal{"OnMouseDownStart", "OnMouseDown"}));
    app.RunFrames(1);
    // A one-frame touch without movement is a swipe to the right, and nothing more.
    EXPECT_EQ(Without("RunLevel"),
              (Journal{"OnMouseDownStart", "OnMouseDown", "OnSwipe", "OnMouseUp"}));
    ASSERT_EQ(manager->angles.size(), 1U);
    EXPECT_FLOAT_EQ(manager->angles[0], 90.0F);
    // The next touch starts afresh.
    app.RunFrames(1);
    journal.clear();
    Swipe({0, 0}, {0, 0}, 20);
    EXPECT_EQ(Count("OnMouseDownStart"), 1);
    EXPECT_EQ(Count("OnMouseUp"), 1);
}

TEST_F(GameManagerTouchTest, SwipeTable) {
    struct Case {
        engine::Vec2 move;
        int frames;
        Journal calls;  // between the press and the processor's release
        std::vector<float> angles;
    };
    const std::vector<Case> cases{
        {{0, 200}, 15, {}, {}},                            // held 0.3 s
        {{0, 120}, 13, {}, {}},                            // 0.26 s
        {{0, 120}, 12, {"OnSwipe", "OnSwipeUp"}, {0, 0}},  // 0.24 s
        {{0, 120}, 5, {"OnSwipe", "OnSwipeUp"}, {0, 0}},
        {{0, -120}, 5, {"OnSwipe", "OnSwipeDown"}, {180, 180}},
        {{-100, -10}, 5, {"OnSwipe", "OnSwipeUp"}, {264.2894F, -90}},
        {{100, -20}, 5, {"OnSwipe", "OnSwipeUp"}, {101.3099F, 90}},
        {{30, 30}, 5, {"OnSwipe"}, {45}},  // 42 px: too short to be sideways
        {{100, 10}, 5, {"OnSwipe", "OnSwipeUp"}, {84.2894F, 84.2894F}},
        {{-100, 30}, 5, {"OnSwipe", "OnSwipeUp"}, {286.6992F, 286.6992F}},
        {{-100, -40}, 5, {"OnSwipe"}, {248.1986F}},
        {{100, -40}, 5, {"OnSwipe"}, {111.8014F}},
        {{-100, 0}, 5, {"OnSwipe", "OnSwipeUp"}, {270, 270}},
        {{100, 0}, 5, {"OnSwipe", "OnSwipeUp"}, {90, 90}},
    };
    StartAndRun();
    for (const Case& c : cases) {
        journal.clear();
        manager->angles.clear();
        Swipe({500, 900}, engine::Vec2(500, 900) + c.move, c.frames);
        Journal expected{"OnMouseDownStart"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.push_back("OnMouseUp");
        Journal seen;
        for (const std::string& e : journal) {
            if (e != "RunLevel" && e != "OnMouseDown") {
                seen.push_back(e);
            }
        }
        const std::string what = "move (" + std::to_string(c.move.x) + ", " +
                                 std::to_string(c.move.y) + ") in " + std::to_string(c.frames);
        EXPECT_EQ(seen, expected) << what;
        ASSERT_EQ(manager->angles.size(), c.angles.size()) << what;
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_NEAR(manager->angles[i], c.angles[i], 1e-3F) << what;
        }
    }
}

TEST(GameManagerSwipeAngleTest, ClockwiseFromScreenUp) {
    struct Case {
        float dx, dy, angle;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 45}, Case{1, 0, 90}, Case{0, -1, 180},
                          Case{-1, 0, 270}, Case{-1, 1, 315}, Case{0, 0, 90}}) {
        EXPECT_NEAR(CGameManagerBase::SwipeAngleDeg(c.dx, c.dy), c.angle, 1e-4F)
            << c.dx << ", " << c.dy;
    }
}

TEST_F(GameManagerTouchTest, TouchAnalyticsOfPlayAndOfTheMainMenuWait) {
    auto* analytics = app.World().CreateObject("Analytics")->AddComponent<RecordingAnalytics>();
    analytics->journal = &journal;
    StartAndRun();
    Swipe({10, 10}, {10, 500}, 15);
    EXPECT_EQ(Without("RunLevel").size(), 19U);
    Journal touches;
    for (const std::string& e : journal) {
        if (e.find("Touch") != std::string::npos) {
            touches.push_back(e);
        }
    }
    EXPECT_EQ(touches, (Journal{"GamePlayTouchStart 7", "GamePlayTouchEnd 7"}));

    manager->GamePlayTouchAnalyticsLogEnabled = false;
    journal.clear();
    Swipe({10, 10}, {10, 500}, 15);
    EXPECT_EQ(Count("GamePlayTouchStart 7"), 0);

    // Behind the main menu the touches are counted as the menu's, and not passed on.
    core->AppLaunchMode = EAppLaunchMode::InstantGameplayLoad;
    manager->StartLevel();
    app.RunFrames(1);
    journal.clear();
    app.Script().Tap(NextFrame(), {20, 20});
    app.RunFrames(2);
    EXPECT_EQ(Without("RunLevelAtTabToStartWait"),
              (Journal{"MainMenuTouchStart 7", "MainMenuTouchEnd 7"}));
    manager->MainMenuTouchAnalyticsLogEnabled = false;
    journal.clear();
    app.Script().Tap(NextFrame(), {20, 20});
    app.RunFrames(2);
    EXPECT_EQ(Without("RunLevelAtTabToStartWait"), Journal{});

    // Without a hub nothing is logged and play goes on.
    analytics->Object().Destroy();
    manager->NotifyInstantModeTabToStartReceived();
    app.RunFrames(3);
    journal.clear();
    Swipe({10, 10}, {10, 500}, 3);
    EXPECT_EQ(Count("OnMouseUp"), 1);
}

}  // namespace
}  // namespace game_manager_test
