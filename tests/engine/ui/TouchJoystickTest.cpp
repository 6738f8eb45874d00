// The floating joystick: it starts where a press starts, gives a direction within its radius
// with a dead zone, shows its graphics only while held, reports to the input, and leaves
// presses on buttons alone.

#include "engine/ui/TouchJoystick.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "support/TestApp.h"

namespace {

using engine::Vec2;

/// The joystick direction the game reads in its own per-frame hook.
class GameReader : public engine::Component {
public:
    Vec2 seen{-9.0F};

protected:
    void OnFrame() override { seen = engine::Runtime::Current()->GetInput().Joystick(); }
};

class TouchJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UiButton::ClearActions();
        // The game's reader comes first in scene order: the joystick still runs before it.
        reader = app.World().CreateObject("Game")->AddComponent<GameReader>();
        base = app.World().CreateObject("Base")->AddComponent<engine::UiRect>();
        knob = app.World().CreateObject("Knob", &base->Object())->AddComponent<engine::UiRect>();
        engine::SceneObject* o = app.World().CreateObject("Joystick");
        o->SetActive(false);  // settings first, as when loaded from a scene file
        stick = o->AddComponent<engine::TouchJoystick>();
        stick->Radius = 100.0F;
        stick->DeadZone = 0.2F;
        stick->Base = base;
        stick->Knob = knob;
        o->SetActive(true);
    }
    void TearDown() override { engine::UiButton::ClearActions(); }

    /// Down at `from` on `frame`, moved by `drag` on the next frame; runs both frames.
    void PressAndDrag(std::int64_t frame, Vec2 from, Vec2 drag) {
        app.Script().At(frame, [from](engine::Input& in) { in.ReportPointerDown(from); });
        app.Script().At(frame + 1,
                        [from, drag](engine::Input& in) { in.ReportPointerMove(from + drag); });
        app.RunFrames(2);
    }
    void Release(std::int64_t frame) {
        app.Script().At(frame, [](engine::Input& in) { in.ReportPointerUp(Vec2(0.0F)); });
        app.RunFrames(1);
    }

    testing_support::TestApp app;
    GameReader* reader = nullptr;
    engine::UiRect* base = nullptr;
    engine::UiRect* knob = nullptr;
    engine::TouchJoystick* stick = nullptr;
};

TEST_F(TouchJoystickTest, DirectionHasADeadZoneAndIsClampedToTheRadius) {
    // Canvas = window pixels at the reference size.
    const struct {
        Vec2 drag;
        Vec2 want;
        Vec2 knob;  // offset from the press point
    } kCases[] = {
        {{0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F}},
        {{15.0F, 0.0F}, {0.0F, 0.0F}, {15.0F, 0.0F}},          // inside the dead zone (20 px)
        {{0.0F, 60.0F}, {0.0F, 0.5F}, {0.0F, 60.0F}},          // (60 - 20) / (100 - 20)
        {{-60.0F, -80.0F}, {-0.6F, -0.8F}, {-60.0F, -80.0F}},  // exactly the radius
        {{300.0F, 0.0F}, {1.0F, 0.0F}, {100.0F, 0.0F}},        // beyond it: length 1
    };
    std::int64_t frame = 1;
    const Vec2 from(300.0F, 400.0F);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y);
        PressAndDrag(frame, from, c.drag);
        EXPECT_TRUE(stick->IsHeld());
        EXPECT_NEAR(stick->Direction().x, c.want.x, 1e-5F);
        EXPECT_NEAR(stick->Direction().y, c.want.y, 1e-5F);
        // The game reads the same frame's direction in its own hook.
        EXPECT_NEAR(reader->seen.x, c.want.x, 1e-5F);
        EXPECT_NEAR(reader->seen.y, c.want.y, 1e-5F);
        EXPECT_EQ(base->CanvasPosition(), from);
        EXPECT_NEAR(knob->CanvasPosition().x, from.x + c.knob.x, 1e-3F);
        EXPECT_NEAR(knob->CanvasPosition().y, from.y + c.knob.y, 1e-3F);
        Release(frame + 2);
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(reader->seen, Vec2(0.0F));
        frame += 3;
    }
}

TEST_F(TouchJoystickTest, GraphicsShowOnlyWhileHeldAndWhenSwitchedOn) {
    EXPECT_FALSE(base->Object().ActiveSelf());
    PressAndDrag(1, Vec2(500.0F, 500.0F), Vec2(0.0F, 50.0F));
    EXPECT_TRUE(base->Object().ActiveSelf());
    EXPECT_TRUE(knob->Object().ActiveSelf());
    stick->SetGraphicsShown(false);
    EXPECT_FALSE(base->Object().ActiveSelf());
    app.RunFrames(1);
    EXPECT_FALSE(base->Object().ActiveSelf());
    EXPECT_TRUE(stick->IsHeld());  // still steering, only unseen
    stick->SetGraphicsShown(true);
    EXPECT_TRUE(base->Object().ActiveSelf());
    Release(4);
    EXPECT_FALSE(base->Object().ActiveSelf());
}

TEST_F(TouchJoystickTest, AfterReleaseItLeavesTheInputsJoystickAlone) {
    PressAndDrag(1, Vec2(500.0F, 500.0F), Vec2(100.0F, 0.0F));
    Release(3);
    // A bot drives the input's joystick directly; the touch joystick does not overwrite it.
    app.Script().HoldJoystick(4, 6, Vec2(0.0F, 1.0F));
    app.RunFrames(2);
    EXPECT_EQ(reader->seen, Vec2(0.0F, 1.0F));
}

TEST_F(TouchJoystickTest, PressesOnButtonsDoNotStartIt) {
    engine::SceneObject* o = app.World().CreateObject("Pause");
    o->AddComponent<engine::UiRect>()->Size = Vec2(200.0F);  // centred at (540, 960)
    o->AddComponent<engine::UiButton>();
    PressAndDrag(1, Vec2(540.0F, 960.0F), Vec2(100.0F, 0.0F));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2(0.0F));
    EXPECT_FALSE(base->Object().ActiveSelf());
    Release(3);
    PressAndDrag(4, Vec2(100.0F, 100.0F), Vec2(100.0F, 0.0F));
    EXPECT_TRUE(stick->IsHeld());
}

}  // namespace
