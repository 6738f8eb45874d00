// The waypoint tutorial hand: hidden until the game starts, half a second per segment with four
// waypoints, closing half a second after the first press; and on the game's first level, shown
// after the level starts until the player's first touch and not afterwards.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/HeadlessScript.h"
#include "interface/GameplayUIBase.h"
#include "interface/TouchDragUI.h"
#include "interface/TutorialIndicator.h"
#include "library/SOA.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace tutorial_indicator_test {
namespace {

constexpr float kStepSec = 0.0625F;

class TutorialIndicatorTest : public ::testing::Test {
protected:
    TutorialIndicatorTest() {
        CTime::GetInstance().Zeroize();
        app.RegisterAllComponents();
        app.Rt().SetScreenSize({1080.0F, 1920.0F});
        // Four waypoints on a square of 100 px around the canvas origin.
        app.LoadScene(R"({"objects": [{"name": "Tutorial", "components": [
            {"type": "UiRect", "fields": {"AnchorLowerLeft": [0, 0], "AnchorUpperRight": [0, 0]}},
            {"type": "CTutorialIndicator"}], "children": [
          {"name": "Infinity", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
          {"name": "Hand", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
          {"name": "WayPoints", "children": [
            {"name": "A", "position": [0, 0, 0], "components": [{"type": "UiRect"}]},
            {"name": "B", "position": [100, 0, 0], "components": [{"type": "UiRect"}]},
            {"name": "C", "position": [100, 100, 0], "components": [{"type": "UiRect"}]},
            {"name": "D", "position": [0, 100, 0], "components": [{"type": "UiRect"}]}]}]}]})");
        tutorial = app.World().FindObject("Tutorial")->GetComponent<CTutorialIndicator>();
        hand = app.World().FindObject("Tutorial/Hand");
        infinity = app.World().FindObject("Tutorial/Infinity");
    }
    engine::Vec2 At() const { return hand->GetComponent<engine::UiRect>()->CanvasPosition(); }

    testing_support::TestApp app{
        testing_support::TestAppOptions{.clock = {.fixed_step_sec = kStepSec}}};
    CTutorialIndicator* tutorial = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* infinity = nullptr;
};

TEST_F(TutorialIndicatorTest, FourWaypointsTakeHalfASecondEachAndAPressClosesHalfASecondLater) {
    EXPECT_FLOAT_EQ(tutorial->WayPoint2WayPointTravelTimeSec, 0.5F);
    app.RunFrames(5);
    EXPECT_FALSE(hand->ActiveSelf());  // waits for the game to start
    EXPECT_FALSE(infinity->ActiveSelf());
    // No level processor here: the scene's error says so, and the start comes by hand.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 1);
    tutorial->OnGameStart();
    // 8 frames of 1/16 s per segment: A at frame 1, half way to B at 5, B at 9, C at 17, D at
    // 25, back at A at 33.
    const struct Case {
        int frame;
        engine::Vec2 at;
    } cases[] = {{1, {0, 0}},      {5, {50, 0}},   {9, {100, 0}}, {13, {100, 50}},
                 {17, {100, 100}}, {25, {0, 100}}, {29, {0, 50}}, {33, {0, 0}}};
    int frame = 0;
    for (const Case& c : cases) {
        app.RunFrames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_TRUE(hand->ActiveSelf());
        EXPECT_TRUE(infinity->ActiveSelf());
        EXPECT_NEAR(At().x, c.at.x, 1e-3F);
        EXPECT_NEAR(At().y, c.at.y, 1e-3F);
    }
    app.Script().Tap(app.Rt().GetClock().FrameCount() + 1, {500.0F, 500.0F});
    app.RunFrames(7);  // 0.4375 s after the press: still looping
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(tutorial->IsCloseCrStarted);
    app.RunFrames(2);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(infinity->ActiveSelf());
    EXPECT_FALSE(tutorial->IsEnabled());
    // Later presses change nothing.
    app.Script().Tap(app.Rt().GetClock().FrameCount() + 1, {500.0F, 500.0F});
    app.RunFrames(20);
    EXPECT_FALSE(hand->ActiveSelf());
}

/// The game's own first level, played by the headless script.
class TutorialIndicatorRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app.RegisterAllComponents();
        ASSERT_TRUE(app.Rt().Start().ok);
    }
    void TearDown() override {
        app.Rt().Shutdown();
        CSOA::Reset();
    }
    void Run(const std::string& text) {
        std::string error;
        const auto script = game::HeadlessScript::Parse(text, error);
        ASSERT_TRUE(script.has_value()) << error;
        ASSERT_TRUE(script->Run(app.Rt(), &app.Script()).ok) << text;
    }
    bool HandShown() const {
        const engine::SceneObject* h = app.World().FindObject("Level1/TutorialHand/Hand");
        return h != nullptr && h->ActiveInHierarchy();
    }

    mutable testing_support::TestApp app{testing_support::TestAppOptions{.temp_assets = false}};
};

TEST_F(TutorialIndicatorRoadTest, TheFirstLevelShowsTheHandFromTheStartUntilTheFirstTouch) {
    Run("wait 0.5");  // the first level is loaded and shows its main menu
    ASSERT_NE(app.World().FindObject("Level1/TutorialHand"), nullptr);
    EXPECT_FALSE(HandShown());
    Run("play; wait 0.2");
    EXPECT_TRUE(HandShown());
    Run("wait 3");
    EXPECT_TRUE(HandShown());    // it waits for the player however long
    Run("stick 1 0; wait 0.3");  // the finger goes down and steers
    EXPECT_TRUE(HandShown());
    Run("wait 0.3");
    EXPECT_FALSE(HandShown());
    Run("release; wait 1; stick 0 1; wait 1; release; wait 1");
    EXPECT_FALSE(HandShown());

    // The level's tap-and-drag hand, when the game manager's tutorial shows it, presses, holds
    // and drags with its trail.
    CGameplayUIBase::Instance->ShowTapAndDragIndicator();
    Run("wait 1.6");
    engine::SceneObject* drag_hand =
        app.World().FindObject("App/Canvas/GamePlayPanel/TapAndDragIndicator");
    ASSERT_NE(drag_hand, nullptr);
    EXPECT_TRUE(drag_hand->Find("Ring")->ActiveSelf());
    Run("wait 0.5");
    EXPECT_TRUE(drag_hand->GetComponent<CTouchDragUI>()->IsDragging);
    ASSERT_NE(drag_hand->GetComponent<CTouchDragUI>()->DragParticleSystem.Get(), nullptr);
    EXPECT_GT(drag_hand->GetComponent<CTouchDragUI>()->DragParticleSystem->ParticleCount(), 0);
}

}  // namespace
}  // namespace tutorial_indicator_test
