/*
 * Drives an Input by hand from a ScriptedInput, without a Runtime, and checks what can be read on
 * each frame. The order within a frame is fixed: BeginFrame() starts it, Poll() runs the script's
 * actions for that frame number, and then the reads follow. Frames count from 1, so entry i of the
 * collected reads belongs to frame i + 1.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

struct FrameRead {
    bool down, held, up;
};

TEST(InputTest, ScriptedPointerGivesEdgesOnTheirFrames) {
    engine::Input in;
    engine::ScriptedInput script;
    // The drag presses on frame 2 and releases on frame 5. The tap does both on frame 7, so that
    // frame shows both edges but no hold.
    script.Drag(2, 5, {0, 0}, {30, 60}).Tap(7, {5, 5});
    std::vector<FrameRead> reads;
    std::vector<engine::Vec2> positions;
    for (std::int64_t f = 1; f <= 8; ++f) {
        in.BeginFrame();
        script.Poll(in, f);
        reads.push_back({in.PointerWentDown(), in.PointerHeld(), in.PointerWentUp()});
        positions.push_back(in.PointerPosition());
    }
    const bool expected[8][3] = {{false, false, false}, {true, true, false},  {false, true, false},
                                 {false, true, false},  {false, false, true}, {false, false, false},
                                 {true, false, true},   {false, false, false}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(reads[i].down, expected[i][0]);
        EXPECT_EQ(reads[i].held, expected[i][1]);
        EXPECT_EQ(reads[i].up, expected[i][2]);
    }
    EXPECT_EQ(positions[2], engine::Vec2(10, 20));  // a third of the way on frame 3
    EXPECT_EQ(positions[4], engine::Vec2(30, 60));
    EXPECT_EQ(script.LastFrame(), 7);
}

TEST(InputTest, KeysAndJoystick) {
    engine::Input in;
    engine::ScriptedInput script;
    // Added out of order on purpose: actions run by frame.
    script.HoldJoystick(3, 4, {3, 4}).HoldKey(1, 3, engine::Key::LeftShift);
    // Actions on the same frame run in the order they were added. The other way round, C would
    // still be held after frame 2.
    script.At(2, [](engine::Input& i) { i.ReportKeyDown(engine::Key::C); });
    script.At(2, [](engine::Input& i) { i.ReportKeyUp(engine::Key::C); });
    for (std::int64_t f = 1; f <= 4; ++f) {
        in.BeginFrame();
        script.Poll(in, f);
        if (f == 2) {
            EXPECT_TRUE(in.KeyHeld(engine::Key::LeftShift));
            EXPECT_FALSE(in.KeyWentDown(engine::Key::LeftShift));
            EXPECT_TRUE(in.KeyWentDown(engine::Key::C));
            EXPECT_TRUE(in.KeyWentUp(engine::Key::C));
            EXPECT_FALSE(in.KeyHeld(engine::Key::C));
        }
        // The stick's (3, 4) has length 5, which gives (3/5, 4/5).
        if (f == 3) {
            EXPECT_TRUE(in.KeyWentUp(engine::Key::LeftShift));
            // Longer than 1: scaled down to unit length.
            EXPECT_NEAR(in.Joystick().x, 0.6F, 1e-6F);
            EXPECT_NEAR(in.Joystick().y, 0.8F, 1e-6F);
        }
    }
    // The second frame number of HoldJoystick() is the first one without deflection, so frame 4
    // already reads zero.
    EXPECT_EQ(in.Joystick(), engine::Vec2(0, 0));
    EXPECT_FALSE(in.KeyboardAttached());
}

}  // namespace
