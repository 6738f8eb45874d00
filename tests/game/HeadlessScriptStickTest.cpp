// The script's `stick DX DY` and `release` on the game's own level: the finger goes down mid-screen
// and drags so that the on-screen joystick reads the direction, stays down, and goes up.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/UiCanvasFit.h"
#include "framework/GameManagerBase.h"
#include "game/HeadlessScript.h"
#include "game/StickGesture.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

using game::HeadlessScript;

class HeadlessScriptStickTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app_.RegisterAllComponents();
        app_.Rt().SetScreenSize({540.0F, 960.0F});
        ASSERT_TRUE(app_.Rt().Start().ok);
        ASSERT_TRUE(Run("play; wait until WaitLevelFinish; wait 0.1").ok);
        ASSERT_NE(CGameManagerBase::Instance.Get(), nullptr);
        joystick_ = CGameManagerBase::Instance->Joystick.Get();
        ASSERT_NE(joystick_, nullptr);
        ASSERT_TRUE(joystick_->Object().ActiveInHierarchy());
    }
    void TearDown() override {
        app_.Rt().Shutdown();
        CSOA::Reset();
    }

    HeadlessScript::Result Run(const std::string& text) {
        std::string error;
        const auto script = HeadlessScript::Parse(text, error);
        EXPECT_TRUE(script.has_value()) << error;
        return script ? script->Run(app_.Rt(), &app_.Script()) : HeadlessScript::Result{};
    }

    testing_support::TestApp app_{testing_support::TestAppOptions{.temp_assets = false}};
    engine::TouchJoystick* joystick_ = nullptr;
};

TEST_F(HeadlessScriptStickTest, TheJoystickReadsTheDirectionWhileTheFingerStaysDown) {
    const struct {
        float x, y;
    } cases[] = {{1.0F, 0.0F}, {0.6F, -0.8F}, {-0.3F, 0.1F}, {0.0F, -1.0F}, {0.0F, 0.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        ASSERT_TRUE(Run("stick " + std::to_string(c.x) + " " + std::to_string(c.y)).ok);
        EXPECT_TRUE(joystick_->IsHeld());
        EXPECT_NEAR(joystick_->Direction().x, c.x, 1e-3F);
        EXPECT_NEAR(joystick_->Direction().y, c.y, 1e-3F);
        // Held: it still reads so frames later, and the input carries it to the game.
        ASSERT_TRUE(Run("wait 0.5").ok);
        EXPECT_NEAR(joystick_->Direction().x, c.x, 1e-3F);
        EXPECT_NEAR(joystick_->Direction().y, c.y, 1e-3F);
        EXPECT_NEAR(app_.Rt().GetInput().Joystick().x, c.x, 1e-3F);
    }
    // The press started mid-screen once; later sticks only moved the finger.
    const engine::Vec2 middle =
        engine::UiCanvasFit::WindowToCanvas({540.0F, 960.0F}, {270.0F, 480.0F});
    EXPECT_NEAR(joystick_->Origin().x, middle.x, 1e-3F);
    EXPECT_NEAR(joystick_->Origin().y, middle.y, 1e-3F);

    ASSERT_TRUE(Run("release").ok);
    EXPECT_FALSE(joystick_->IsHeld());
    EXPECT_EQ(joystick_->Direction(), engine::Vec2(0.0F));
    EXPECT_FALSE(app_.Rt().GetInput().PointerHeld());
    // A release with the finger up does nothing.
    EXPECT_TRUE(Run("release").ok);
}

TEST(StickGestureTest, ADirectionWithoutAFiniteLengthIsNoDrag) {
    const engine::Vec2 screen(540.0F, 960.0F);
    const engine::Vec2 origin(270.0F, 480.0F);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const engine::Vec2 d : {engine::Vec2(nan, 0.0F), engine::Vec2(0.0F, inf),
                                 engine::Vec2(-inf, inf), engine::Vec2(0.0F)}) {
        EXPECT_EQ(game::StickGesture::DragPoint(screen, origin, nullptr, d), origin);
    }
    // Longer than 1: the drag of full deflection (150 canvas pixels without a joystick).
    const engine::Vec2 far = game::StickGesture::DragPoint(screen, origin, nullptr, {3.0F, 0.0F});
    const engine::Vec2 one = game::StickGesture::DragPoint(screen, origin, nullptr, {1.0F, 0.0F});
    EXPECT_EQ(far, one);
    EXPECT_NEAR(engine::UiCanvasFit::WindowToCanvas(screen, one).x -
                    engine::UiCanvasFit::WindowToCanvas(screen, origin).x,
                150.0F, 1e-2F);
}

}  // namespace
