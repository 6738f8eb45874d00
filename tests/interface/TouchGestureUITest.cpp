// The scripted gesture hand: passes and their callbacks, steps that leave out a move, stopping
// on a touch or a long enough swipe, and the trail particles going back to their pool.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "interface/TouchGestureUI.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace touch_gesture_ui_test {
namespace {

constexpr float kStepSec = 0.0625F;

class TouchGestureUITest : public ::testing::Test {
protected:
    /// A gesture with `fields` (JSON members after the references) on a 1080 x 1920 screen.
    TouchGestureUITest() {
        CTime::GetInstance().Zeroize();
        app.RegisterAllComponents();
        app.Rt().SetScreenSize({1080.0F, 1920.0F});
    }
    void Load(const std::string& fields) {
        app.LoadScene(R"({"objects": [{"name": "Canvas", "children": [
          {"name": "Gesture", "components": [{"type": "CTouchGestureUI", "fields": {
            "TouchTransform": "Canvas/Hand", "ParticlesTemplate": "Canvas/Trails/Trail",
            "ParticlesParent": "Canvas/Trails", )" +
                      fields + R"(}}]},
          {"name": "Hand", "components": [{"type": "UiRect"}]},
          {"name": "Trails", "children": [{"name": "Trail", "components": [{"type": "UiRect"},
            {"type": "UiParticleEmitter", "fields": {"EmissionRate": 16, "StartLifetime": 0.25,
              "DurationSec": 100}}]}]}]}]})");
        gesture = app.World().FindObject("Canvas/Gesture")->GetComponent<CTouchGestureUI>();
        hand = app.World().FindObject("Canvas/Hand")->GetComponent<engine::UiRect>();
        gesture->OnTouchGestureMainLoopCompletedCallback = [this] { ++passes; };
        app.RunFrames(1);
    }
    engine::Vec2 At() const { return hand->CanvasPosition(); }

    testing_support::TestApp app{
        testing_support::TestAppOptions{.clock = {.fixed_step_sec = kStepSec}}};
    CTouchGestureUI* gesture = nullptr;
    engine::UiRect* hand = nullptr;
    int passes = 0;
};

TEST_F(TouchGestureUITest, LoopLimitTwoRunsTheStepsTwiceWithTheCallbackAfterEachPass) {
    // Move = 1; two quarter-second steps (5 frames each).
    Load(R"("LoopLimit": 2, "GestureActions": [
      {"ActionType": 1, "Position": [0.25, 0.25], "Duration": 0.25},
      {"ActionType": 1, "Position": [0.75, 0.25], "Duration": 0.25}])");
    // Each step runs 5 frames (its last frame past the end is clamped); Play() makes the first.
    gesture->Play();
    EXPECT_TRUE(hand->Object().ActiveSelf());
    app.RunFrames(4);
    EXPECT_NEAR(At().x, 270.0F, 0.01F);  // the first step starts where it ends
    app.RunFrames(5);
    EXPECT_NEAR(At().x, 810.0F, 0.01F);
    EXPECT_EQ(passes, 0);
    app.RunFrames(1);
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(At().x, 270.0F, 0.01F);  // the second pass starts from the first step's point
    app.RunFrames(9);
    EXPECT_NEAR(At().x, 810.0F, 0.01F);
    EXPECT_EQ(passes, 1);
    app.RunFrames(1);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(gesture->IsPlaying());
    app.RunFrames(20);
    EXPECT_EQ(passes, 2);
}

TEST_F(TouchGestureUITest, AStepWithoutMoveKeepsTheHandWhereThePreviousStepLeftIt) {
    // Move, then Scale (2) alone, then Move | Scale (3) back to size 1.
    Load(R"("GestureActions": [
      {"ActionType": 1, "Position": [0.25, 0.75], "Duration": 0.25},
      {"ActionType": 2, "Position": [0.9, 0.1], "Scale": [2, 2], "Duration": 0.25},
      {"ActionType": 3, "Position": [0.5, 0.5], "Scale": [1, 1], "Duration": 0.25}])");
    gesture->Play();
    app.RunFrames(7);  // in the scale step
    EXPECT_NEAR(At().x, 270.0F, 0.01F);
    EXPECT_NEAR(At().y, 1440.0F, 0.01F);
    app.RunFrames(2);  // the scale step's last frame
    EXPECT_NEAR(At().x, 270.0F, 0.01F);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 2.0F);
    app.RunFrames(6);
    EXPECT_NEAR(At().x, 540.0F, 0.01F);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 1.0F);
    EXPECT_EQ(passes, 1);
}

TEST_F(TouchGestureUITest, TouchesStopTheGestureByTheSettings) {
    // The diagonal of 1080 x 1920 is about 2202.9 px: 0.2 of it is about 440.6 px.
    const struct Case {
        const char* fields;
        float second_press_dx;  // < 0: no second press
        bool stopped;
    } cases[] = {
        {R"("StopOnSwipeLength": 0.2)", 430.0F, false},
        {R"("StopOnSwipeLength": 0.2)", 450.0F, true},
        {R"("StopOnSwipeLength": 0.2)", -1.0F, false},
        {R"("StopOnTouch": true)", -1.0F, true},
        {R"("StopOnSwipeLength": -1)", 2000.0F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + std::to_string(c.second_press_dx));
        passes = 0;
        Load(std::string(c.fields) +
             R"(, "GestureActions": [{"ActionType": 9, "Position": [0.5, 0.5], "Duration": 10}])");
        gesture->Play();
        app.RunFrames(2);
        const std::int64_t f = app.Rt().GetClock().FrameCount() + 1;
        app.Script().Tap(f, {100.0F, 100.0F});
        if (c.second_press_dx >= 0.0F) {
            app.Script().Tap(f + 3, {100.0F + c.second_press_dx, 100.0F});
        }
        app.RunFrames(6);
        EXPECT_EQ(gesture->IsPlaying(), !c.stopped);
        EXPECT_EQ(hand->Object().ActiveSelf(), !c.stopped);
        if (c.stopped) {
            // Stopped at once: the trail went back to its pool, nothing is pending.
            EXPECT_EQ(gesture->CurrentParticle.Get(), nullptr);
            EXPECT_TRUE(gesture->ParticlesPending.empty());
            EXPECT_EQ(gesture->ParticlePool.size(), 3U);
        }
    }
}

TEST_F(TouchGestureUITest, ReleasedTrailsReturnToThePoolOnceTheirParticlesAreGone) {
    // ParticleOn | Move (9), then ParticleOff | Move (17).
    Load(R"("GestureActions": [
      {"ActionType": 9, "Position": [0.2, 0.5], "Duration": 0.25},
      {"ActionType": 17, "Position": [0.8, 0.5], "Duration": 0.25}])");
    EXPECT_EQ(gesture->ParticlePool.size(), 3U);  // the template and two clones
    gesture->Play();
    app.RunFrames(8);
    engine::SceneObject* trail = gesture->CurrentParticle.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(gesture->ParticlePool.size(), 2U);
    auto* emitter = trail->GetComponent<engine::UiParticleEmitter>();
    EXPECT_GT(emitter->ParticleCount(), 0);
    // It follows the hand.
    EXPECT_NEAR(trail->GetComponent<engine::UiRect>()->CanvasPosition().x, At().x, 0.01F);
    app.RunFrames(3);
    EXPECT_EQ(gesture->CurrentParticle.Get(), nullptr);
    EXPECT_EQ(gesture->ParticlesPending.size(), 1U);
    EXPECT_FALSE(emitter->IsEmitting());
    app.RunFrames(8);  // its last particles have faded
    EXPECT_TRUE(gesture->ParticlesPending.empty());
    EXPECT_EQ(gesture->ParticlePool.size(), 3U);
    EXPECT_FALSE(trail->ActiveSelf());
}

}  // namespace
}  // namespace touch_gesture_ui_test
