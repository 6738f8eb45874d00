// A session's input recorded frame by frame and played back: every read of the input, the
// clock's steps and the window's size come out as they went in, in their order; damaged frame
// bytes are refused before anything plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ReplayInputSource.h"
#include "support/TempDir.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

// Everything a frame's components could read of the input phase.
struct Reads {
    bool down, held, up, claimed;
    Vec2 pos, down_pos, joystick;
    bool a_down, a_held, a_up, b_down, b_held, b_up, keyboard;
    Vec2 screen;
    float delta;
    double real_time;
    // Compares exactly, with no tolerance, so a replayed value has to equal the recorded one
    // without rounding. A field added to the struct has to go into both ties and into Read(), or a
    // difference in it passes unnoticed.
    bool operator==(const Reads& o) const {
        return std::tie(down, held, up, claimed, pos, down_pos, joystick, a_down, a_held, a_up,
                        b_down, b_held, b_up, keyboard, screen, delta, real_time) ==
               std::tie(o.down, o.held, o.up, o.claimed, o.pos, o.down_pos, o.joystick, o.a_down,
                        o.a_held, o.a_up, o.b_down, o.b_held, o.b_up, o.keyboard, o.screen, o.delta,
                        o.real_time);
    }
};

Reads Read(engine::Runtime& rt) {
    const Input& in = rt.GetInput();
    // The values fill Reads by position, so this list must keep the order of the struct's fields;
    // two bools swapped here would still compile.
    return Reads{in.RawPointerWentDown(), in.RawPointerHeld(),
                 in.RawPointerWentUp(),   in.PointerClaimed(),
                 in.PointerPosition(),    in.PointerDownPosition(),
                 in.Joystick(),           in.KeyWentDown(Key::A),
                 in.KeyHeld(Key::A),      in.KeyWentUp(Key::A),
                 in.KeyWentDown(Key::B),  in.KeyHeld(Key::B),
                 in.KeyWentUp(Key::B),    in.KeyboardAttached(),
                 rt.ScreenSize(),         rt.GetClock().UnscaledDeltaTime(),
                 rt.GetClock().RealTime()};
}

// Real frame steps of a window: whole microseconds, a stall the clock clamps, the fixed step
// (-1), steps that are no whole microseconds.
const double kSteps[] = {0.02,
                         engine::InputFrameWriter::ToWholeMicroseconds(0.0166667),
                         engine::InputFrameWriter::ToWholeMicroseconds(0.0171234),
                         0.25,
                         1.0 / 3.0,
                         0.0,
                         -1.0,
                         0.016666666};
// Frame f takes step f % 8: frame 1 starts at entry 1, frame 8 takes entry 0, and frames 9 to 14
// go through entries 1 to 6 again. With fewer than 8 frames a step would go unused. The script's
// last action is on frame 12, so two more frames run after it.
constexpr int kFrames = 14;

// Recording and replay each get their own runtime with the same settings, so the replay can't pick
// up clock or input state left by the recording.
std::unique_ptr<engine::Runtime> MakeRuntime(const testing_support::TempDir& dir) {
    return std::make_unique<engine::Runtime>(
        engine::RuntimeSettings{.assets_dir = dir.Path(), .data_dir = dir.Path()});
}

TEST(InputRecorderTest, ReplayGivesEveryFrameTheReadsOfTheRecording) {
    testing_support::TempDir dir;
    std::vector<Reads> recorded;
    std::string bytes;
    std::int64_t frames = 0;
    {
        auto rt = MakeRuntime(dir);
        engine::InputRecorder recorder;
        // Attached before the first Frame() call, so that the recorder's frame count comes out as
        // kFrames.
        rt->SetInputRecorder(&recorder);
        engine::ScriptedInput script;
        // The spans overlap: on frame 4 the drag, key A and the joystick are all active, so one
        // frame carries several kinds of input.
        script.Drag(2, 6, {10.5F, 20.5F}, {40.25F, 80.75F})
            .HoldKey(3, 5, Key::A)
            .HoldJoystick(4, 7, {0.6F, 0.8F})
            .Tap(8, {1.0F / 3.0F, 7.1F});
        script.At(5, [](Input& in) { in.SetKeyboardAttached(true); });
        // A window resized between two moves of the input phase.
        script.At(7, [&rt](Input& in) {
            in.ReportPointerDown({5, 5});
            rt->SetScreenSize({300, 500});
            in.ReportPointerMove({6, 6});
        });
        // Down, up and down again in one frame; a key pressed and let go in one frame.
        script.At(9, [](Input& in) {
            // The order of these reports matters. The last pointer report is a press and the last
            // key report a release, so grouping or merging them by kind would leave a different
            // state at the end of the frame.
            in.ReportPointerUp({7, 7});
            in.ReportPointerDown({8, 8});
            in.ReportPointerUp({9, 9});
            in.ReportPointerDown({10, 10});
            in.ReportKeyDown(Key::B);
            in.ReportKeyUp(Key::B);
        });
        script.At(12, [](Input& in) { in.ReportPointerUp({-0.0F, 3}); });
        rt->SetInputSource(&script);
        for (int f = 1; f <= kFrames; ++f) {
            // Runs after ten whole frames and before the eleventh, outside any input phase, so on
            // replay these changes have to come from BeforeFrame() and not from the frame itself.
            if (f == 11) {
                // Between frames: the window loses focus, the application runs a command.
                rt->SetFocused(false);
                rt->SetScreenSize({320, 480});
                recorder.Command(7);
            }
            rt->Frame(kSteps[f % std::size(kSteps)]);
            recorded.push_back(Read(*rt));
        }
        // Taken while the recorder is still in scope. The bytes and the frame count are all that
        // the replay below gets from the recording.
        bytes = recorder.Bytes();
        frames = recorder.FrameCount();
    }
    ASSERT_EQ(frames, kFrames);
    std::string error;
    ASSERT_TRUE(engine::ReplayInputSource::Check(bytes, frames, error)) << error;

    auto rt = MakeRuntime(dir);
    engine::ReplayInputSource replay(bytes, frames);
    rt->SetInputSource(&replay);
    std::vector<Reads> replayed;
    std::vector<std::uint8_t> commands;
    while (!replay.Finished()) {
        // For each frame, what happened between frames is applied first, then the recorded step
        // drives Frame(). Calling Frame() first would apply the resize and the command one frame
        // late.
        replay.BeforeFrame(*rt, [&commands](std::uint8_t c) { commands.push_back(c); });
        // Played() is still 10 while the eleventh frame is being prepared, so the new size has to
        // be visible here, before that frame runs.
        if (replay.Played() == 10) {
            EXPECT_EQ(rt->ScreenSize(), Vec2(320, 480)) << "applied before frame 11";
        }
        rt->Frame(replay.NextDelta());
        replayed.push_back(Read(*rt));
    }
    // Has to stop the test on a mismatch, because the loop below indexes both vectors by the
    // recorded size.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
    }
    // The command comes back once, with its number, through the callback.
    EXPECT_EQ(commands, std::vector<std::uint8_t>{7});
}

TEST(InputRecorderTest, DamagedFramesAreRefused) {
    // Two frames: a time step and a pointer press, then an idle frame.
    engine::InputFrameWriter writer;
    std::string good;
    writer.Write(engine::InputFrame{.delta_sec = 0.02F,
                                    .events = {{.kind = engine::InputEvent::Kind::PointerDown,
                                                .value = {4, 4}}}},
                 good);
    writer.Write(engine::InputFrame{.delta_sec = 0.02F}, good);
    std::string error;
    // The undamaged bytes have to pass first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(engine::ReplayInputSource::Check(good, 2, error)) << error;

    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t frames;
        const char* message;
    };
    // Each message is a part of the expected error. The strings with zero bytes are built with an
    // explicit length, because a plain C string would end at the first zero. The numbers in the
    // messages are the damaged bytes in decimal: 0x1F is 31 and 0xC8 is 200.
    const Case cases[] = {
        {"cut in the middle", good.substr(0, 3), 2, "frame 1: the bytes end too early"},
        {"a frame missing", good, 3, "frame 3: the bytes end too early"},
        {"bytes after the last frame", good + '\0', 2, "1 bytes follow the last of the 2"},
        {"an unknown operation", std::string("\x1F\x00", 2), 1, "unknown operation 31"},
        {"a key that is none", std::string("\x04\xC8\x00", 3), 1, "key number 200 is no key"},
        {"a yes/no byte of 2", std::string("\x09\x02\x00", 3), 1, "a yes/no byte holds 2"},
        {"a raw form of a key", std::string("\x84\x01\x00", 3), 1, "has no raw form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the text of an earlier case can't satisfy the search below.
        error.clear();
        EXPECT_FALSE(engine::ReplayInputSource::Check(c.bytes, c.frames, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
