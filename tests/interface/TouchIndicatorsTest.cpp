// The pointer-following grab hand and its poses, the particle drag hand's cycle between four
// scene points, and the lap-timed waypoint hand's wrap back to its first segment.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "interface/InputIndicatorController.h"
#include "interface/TouchDragIndicator.h"
#include "interface/TouchGrabIndicator.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace touch_indicators_test {
namespace {

// Plays three hand indicators in scenes written as inline JSON and checks position, pose and cycle
// after set numbers of frames. The fixture zeroes the shared time, registers the components and
// sets the screen size; each test then loads its scene, finds its components by object path and
// steps frames of 1/16 s. Pointer input is scripted for frames still to come, so a script call has
// to stand before the RunFrames that plays it. Where the exact length of a wait does not matter,
// RunUntil has a frame cap, so a stuck cycle fails the test instead of hanging it.
constexpr float kStepSec = 0.0625F;

class TouchIndicatorsTest : public ::testing::Test {
protected:
    TouchIndicatorsTest() {
        CTime::GetInstance().Zeroize();
        app.RegisterAllComponents();
        app.Rt().SetScreenSize({1080.0F, 1920.0F});
    }
    testing_support::TestApp app{
        testing_support::TestAppOptions{.clock = {.fixed_step_sec = kStepSec}}};
};

TEST_F(TouchIndicatorsTest, TheGrabHandFollowsThePointerWhileAPoseIsRequestedAndTapsRunOut) {
    app.LoadScene(R"({"objects": [{"name": "Grab", "components": [{"type": "CTouchGrabIndicator",
        "fields": {"TouchGrabUI": "Grab/UI", "FistImage": "Grab/UI/Fist",
          "HandImage": "Grab/UI/Hand", "FingerImage": "Grab/UI/Finger", "Ring": "Grab/UI/Ring",
          "RingImage": "Grab/UI/Ring"}}], "children": [
      {"name": "UI", "components": [{"type": "UiRect"}], "children": [
        {"name": "Fist", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
        {"name": "Hand", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
        {"name": "Finger", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
        {"name": "Ring", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]}]}]})");
    auto* grab = app.World().FindObject("Grab")->GetComponent<CTouchGrabIndicator>();
    auto* ui = app.World().FindObject("Grab/UI")->GetComponent<engine::UiRect>();
    EXPECT_FALSE(grab->IsShown());
    const std::int64_t f = app.Rt().GetClock().FrameCount() + 1;
    app.Script().Drag(f, f + 20, {100.0F, 100.0F}, {500.0F, 900.0F});
    // A request lasts for one step, so Touch() is repeated before each frame. Ten frames play f to
    // f + 9, which is 9/20 of the drag: x is 100 + 180 = 280.
    for (int i = 0; i < 10; ++i) {
        grab->Touch();
        app.RunFrames(1);
        EXPECT_TRUE(grab->IsShown());
    }
    // It sits under the finger, a physics step behind it.
    EXPECT_NEAR(ui->CanvasPosition().x, 100.0F + 400.0F * 9.0F / 20.0F, 1.0F);
    EXPECT_TRUE(grab->IsDragging);
    EXPECT_TRUE(app.World().FindObject("Grab/UI/Hand")->ActiveSelf());
    app.RunFrames(1);  // no request for a step: hidden
    EXPECT_FALSE(grab->IsShown());
    EXPECT_FALSE(grab->IsDragging);

    // The scripted drag is still under way: three frames on, the finger is at about x = 360.
    // Finding the hand at 300 shows that a tap keeps its own point instead of following the
    // pointer.
    grab->Tap(engine::Vec2(300.0F, 400.0F));
    EXPECT_TRUE(grab->IsTap);
    app.RunFrames(3);
    EXPECT_TRUE(grab->IsShown());  // a tap plays on without requests
    EXPECT_TRUE(app.World().FindObject("Grab/UI/Finger")->ActiveSelf());
    EXPECT_NEAR(ui->CanvasPosition().x, 300.0F, 1e-3F);
    // The tap clears IsTap by itself, within 40 frames or 2.5 s. The ring is off by then, but the
    // hand is expected to be hidden only after one more frame without a request.
    ASSERT_TRUE(app.RunUntil([&] { return !grab->IsTap; }, 40));
    EXPECT_FALSE(app.World().FindObject("Grab/UI/Ring")->ActiveSelf());
    app.RunFrames(1);
    EXPECT_FALSE(grab->IsShown());
    EXPECT_TRUE(app.Logs().Contains("TAP"));
}

TEST_F(TouchIndicatorsTest, TheParticleDragHandRunsACycleOnItsEmittersParticle) {
    app.LoadScene(R"({"objects": [
      {"name": "Hand", "components": [
        {"type": "UiParticleEmitter", "fields": {"Space": "World", "StartSize": 0.5,
          "BurstCount": 1, "Loop": true, "PlayOnEnable": true}},
        {"type": "CTouchDragIndicator", "fields": {"StartPosition": "Start", "TapPosition": "Tap",
          "DragPosition": "Drag", "EndPosition": "End"}}]},
      {"name": "Start", "position": [0, 0, 0]}, {"name": "Tap", "position": [4, 0, 0]},
      {"name": "Drag", "position": [4, 4, 0]}, {"name": "End", "position": [0, 4, 0]}]})");
    auto* hand = app.World().FindObject("Hand")->GetComponent<CTouchDragIndicator>();
    auto* emitter = app.World().FindObject("Hand")->GetComponent<engine::UiParticleEmitter>();
    app.RunFrames(1);
    // The scene sets neither value; the hand writes both into the emitter. Each comes to 4.6 s, so
    // one emitter loop lasts as long as the one particle that carries the cycle.
    EXPECT_FLOAT_EQ(emitter->StartLifetime, 1.0F + 0.5F + 1.0F + 0.5F + 0.6F + 1.0F);
    EXPECT_FLOAT_EQ(emitter->DurationSec, 1.0F + 3.6F);
    EXPECT_FLOAT_EQ(hand->ScaleSize, 0.35F);
    EXPECT_TRUE(hand->IsPlaying);
    EXPECT_TRUE(app.Logs().Contains("Started"));
    app.RunFrames(8);  // half way in
    ASSERT_EQ(emitter->ParticleCount(), 1);
    // Eight frames are 0.5 s, half of the first 1 s stretch: x is half way from Start at 0 to Tap
    // at 4, and the size is half of the StartSize of 0.5.
    EXPECT_NEAR(emitter->ParticleAt(0)->position.x, 2.0F, 1e-4F);
    EXPECT_NEAR(emitter->ParticleAt(0)->size, 0.25F, 1e-4F);
    // It ends by killing its particle; the emitter's next loop brings the next cycle.
    ASSERT_TRUE(app.RunUntil([&] { return !hand->IsPlaying; }, 80));
    EXPECT_TRUE(app.Logs().Contains("Stopped"));
    ASSERT_TRUE(app.RunUntil([&] { return hand->IsPlaying; }, 40));
}

TEST_F(TouchIndicatorsTest, TheLapTimedHandWrapsFromTheLastWaypointToTheFirstSegment) {
    app.LoadScene(R"({"objects": [
      {"name": "Loop", "components": [{"type": "CInputIndicatorController", "fields": {
        "TotalAnimTimeSec": 1.5, "HandIndicator": "Hand", "WayPoints": ["A", "B", "C"]}}]},
      {"name": "Hand"},
      {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [10, 0, 0]},
      {"name": "C", "position": [10, 10, 0]}]})");
    auto* loop = app.World().FindObject("Loop")->GetComponent<CInputIndicatorController>();
    engine::Transform& hand = app.World().FindObject("Hand")->GetTransform();
    app.RunFrames(5);  // 0.25 s of the 0.5 s segment A to B
    // One frame moves the hand 10 × 0.0625 / 0.5 = 1.25, so a tolerance of 0.7 still tells a hand
    // that is a whole frame early or late.
    EXPECT_NEAR(hand.Position().x, 5.0F, 0.7F);
    // The index is already 1 on the way from A to B, so a wait for 1 alone would end at once.
    // Waiting for 2 first makes the second wait prove the wrap.
    ASSERT_TRUE(app.RunUntil([&] { return loop->TargetWayPointIndex == 2; }, 20));
    ASSERT_TRUE(app.RunUntil([&] { return loop->TargetWayPointIndex == 1; }, 20));
    // Back on the segment A to B: the hand jumped from C to A.
    app.RunFrames(1);
    // At 1.25 a frame, x stays below 3 for two frames after the jump. With y at 0 as well, the
    // hand cannot be gliding back from C at (10, 10).
    EXPECT_LT(hand.Position().x, 3.0F);
    EXPECT_NEAR(hand.Position().y, 0.0F, 1e-4F);
}

}  // namespace
}  // namespace touch_indicators_test
