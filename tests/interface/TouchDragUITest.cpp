// The tap-and-drag hand: where the cycle puts the hand at a few times, the hold ring, the
// further drag segments, a stop in mid-cycle and a fresh start after it.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "interface/TouchDragUI.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace touch_drag_ui_test {
namespace {

// 1/16 s frames keep every phase time exact. The screen is the reference canvas, so canvas
// pixels are screen pixels.
constexpr float kStepSec = 0.0625F;

std::string Scene(const std::string& extra_fields) {
    return R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Hand", "components": [{"type": "UiRect"},
        {"type": "CTouchDragUI", "fields": {"TapAndHold": true,
          "GrowTransform": "Canvas/Ring", "FillImage": "Canvas/Fill")" +
           extra_fields + R"(}}]},
      {"name": "Ring", "active": false, "components": [{"type": "UiRect"}]},
      {"name": "Fill", "active": false, "components": [{"type": "UiRect"},
        {"type": "UiImage", "fields": {"FillMethod": "Radial360"}}]}]}]})";
}

class TouchDragUITest : public ::testing::Test {
protected:
    void Load(const std::string& extra_fields = "") {
        CTime::GetInstance().Zeroize();
        app.RegisterAllComponents();
        app.Rt().SetScreenSize({1080.0F, 1920.0F});
        app.LoadScene(Scene(extra_fields));
        hand = app.World().FindObject("Canvas/Hand")->GetComponent<CTouchDragUI>();
        rect = app.World().FindObject("Canvas/Hand")->GetComponent<engine::UiRect>();
        ring = app.World().FindObject("Canvas/Ring");
        fill = app.World().FindObject("Canvas/Fill")->GetComponent<engine::UiImage>();
    }
    engine::Vec2 At() const { return rect->CanvasPosition(); }
    float Scale() const { return rect->GetTransform().LocalScale().x; }

    testing_support::TestApp app{
        testing_support::TestAppOptions{.clock = {.fixed_step_sec = kStepSec}}};
    CTouchDragUI* hand = nullptr;
    engine::UiRect* rect = nullptr;
    engine::SceneObject* ring = nullptr;
    engine::UiImage* fill = nullptr;
};

// Default points in pixels: start (756, -576), touch (540, 768), drag (540, 1152), end (756, -768).
TEST_F(TouchDragUITest, TheCyclePlacesTheHandPhaseByPhase) {
    Load();
    const struct Case {
        int frame;  // frames since the hand was enabled
        engine::Vec2 at;
        float scale;
        bool dragging;
        bool ring_shown;
        float ring;  // fill amount and ring scale while shown
    } cases[] = {
        {0, {756, -576}, 0.0F, false, false, 0},       // enter begins at the start point, unseen
        {8, {648, 96}, 0.5F, false, false, 0},         // half way in, half grown
        {16, {540, 768}, 1.0F, false, false, 0},       // arrived
        {21, {540, 768}, 0.826389F, false, false, 0},  // pressing: 1 - 0.3 InCubic(0.25/0.3)
        {26, {540, 768}, 0.7F, false, true, 0.5F},     // half through the hold
        {30, {540, 768}, 0.7F, false, true, 1.0F},     // hold full
        {39, {540, 960}, 0.7F, true, false, 0},        // half way through the drag
        {47, {540, 1152}, 0.7F, true, false, 0},       // drag point
        {48, {540, 1152}, 0.7F, false, false, 0},      // released, growing back
        {53, {540, 1152}, 1.0F, false, false, 0},
    };
    int frame = 0;
    for (const Case& c : cases) {
        app.RunFrames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_NEAR(At().x, c.at.x, 0.01F);
        EXPECT_NEAR(At().y, c.at.y, 0.01F);
        EXPECT_NEAR(Scale(), c.scale, 1e-5F);
        EXPECT_EQ(hand->IsDragging, c.dragging);
        EXPECT_EQ(ring->ActiveSelf(), c.ring_shown);
        EXPECT_EQ(fill->Object().ActiveSelf(), c.ring_shown);
        if (c.ring_shown) {
            EXPECT_FLOAT_EQ(fill->FillAmount(), c.ring);
            EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, c.ring);
        }
    }
    // It leaves for the end point shrinking, then comes again after the wait.
    ASSERT_TRUE(app.RunUntil([&] { return Scale() == 0.0F; }, 40));
    EXPECT_NEAR(At().x, 756.0F, 0.01F);
    EXPECT_NEAR(At().y, -768.0F, 0.01F);
    ASSERT_TRUE(app.RunUntil([&] { return Scale() > 0.0F; }, 40));
    EXPECT_TRUE(hand->Object().ActiveSelf());
}

TEST_F(TouchDragUITest, FurtherDragSegmentsFollowTheMainDragWithTheSameEasing) {
    Load(R"(, "DragPositions": [[0.2, 0.6], [0.2, 0.2]], "DragDurations": [0.5])");
    app.RunFrames(47);
    EXPECT_NEAR(At().x, 540.0F, 0.01F);  // main drag done
    app.RunFrames(5);                    // 0.25 s into the first further segment
    EXPECT_NEAR(At().x, 378.0F, 0.01F);
    EXPECT_NEAR(At().y, 1152.0F, 0.01F);
    EXPECT_TRUE(hand->IsDragging);
    app.RunFrames(13);  // the second segment takes the main drag's second (no duration listed)
    EXPECT_NEAR(At().x, 216.0F, 0.01F);
    EXPECT_NEAR(At().y, 768.0F, 0.01F);  // half way down to 384
    EXPECT_TRUE(hand->IsDragging);
    app.RunFrames(9);
    EXPECT_NEAR(At().y, 384.0F, 0.01F);
    EXPECT_FALSE(hand->IsDragging);  // released where the last segment ended
    EXPECT_NEAR(hand->CycleDurationSec(), 3.8F + 1.5F, 1e-5F);
}

TEST_F(TouchDragUITest, StopLetsTheCycleFinishThenPlayStartsAFreshOne) {
    Load();
    app.RunFrames(39);  // mid-drag
    hand->Stop();
    EXPECT_TRUE(hand->IsStopping);
    app.RunFrames(20);
    EXPECT_TRUE(hand->Object().ActiveSelf());  // still releasing and leaving
    ASSERT_TRUE(app.RunUntil([&] { return !hand->Object().ActiveSelf(); }, 20));
    EXPECT_EQ(Scale(), 0.0F);
    EXPECT_NEAR(At().y, -768.0F, 0.01F);  // it finished at the end point
    EXPECT_FALSE(hand->IsStopping);
    app.RunFrames(30);
    EXPECT_FALSE(hand->Object().ActiveSelf());

    hand->Play();
    EXPECT_TRUE(hand->Object().ActiveSelf());
    app.RunFrames(8);  // a fresh cycle: half way in from the start point
    EXPECT_NEAR(At().x, 648.0F, 0.01F);
    EXPECT_NEAR(Scale(), 0.5F, 1e-5F);
    app.RunFrames(200);  // and it keeps repeating
    EXPECT_TRUE(hand->Object().ActiveSelf());
}

}  // namespace
}  // namespace touch_drag_ui_test
