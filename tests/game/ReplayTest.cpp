// A session of the game recorded in process and played again: with real, uneven frame steps
// (the window's path), a command between frames and a finger on the joystick, the replay ends
// in the same state and the same debug dump.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputRecorder.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/scene/SceneDump.h"
#include "framework/AppBase.h"
#include "framework/GameManagerBase.h"
#include "game/AppCommand.h"
#include "game/ReplayFile.h"
#include "game/ReplaySession.h"
#include "game/StickGesture.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

// Uneven steps of a window, a stall the clock clamps, and one that is no whole microsecond.
const double kWindowSteps[] = {0.016667, 0.021, 0.25, 0.013, 1.0 / 60.0, 0.0171};
constexpr int kPlayFrames = 120;

struct SessionEnd {
    std::uint64_t digest = 0;
    std::string dump;
    std::string line;
};

SessionEnd EndOf(testing_support::TestApp& app) {
    return SessionEnd{game::ReplaySession::EndStateDigest(app.Rt()),
                      engine::DumpScene(app.World().CurrentScene()).dump(),
                      game::ReplaySession::EndStateLine(app.Rt())};
}

// Plays to the main menu, presses play and steers right, then up, then lets go.
SessionEnd RecordSession(game::ReplayFile& file) {
    CSOA::Reset();
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    EXPECT_TRUE(app.Rt().Start().ok);
    engine::InputRecorder recorder;
    app.Rt().SetInputRecorder(&recorder);
    game::AppCommandListener = [&recorder](game::AppCommand c) {
        recorder.Command(static_cast<std::uint8_t>(c));
    };
    int step = 0;
    const auto frame = [&] { app.Rt().Frame(kWindowSteps[step++ % std::size(kWindowSteps)]); };
    for (int i = 0; i < 400 && (CAppBase::Instance.Get() == nullptr ||
                                CAppBase::Instance->AppState != EAppState::MainMenuEntered);
         ++i) {
        frame();
    }
    EXPECT_EQ(CAppBase::Instance->AppState, EAppState::MainMenuEntered);
    game::RunAppCommand(*CAppBase::Instance, game::AppCommand::Play);
    for (int i = 0; i < kPlayFrames; ++i) {
        const std::int64_t next = app.Rt().GetClock().FrameCount() + 1;
        if (i == 10 || i == 60) {
            const CGameManagerBase* manager = CGameManagerBase::Instance.Get();
            game::StickGesture::Hold(app.Script(), next, app.Rt(),
                                     manager != nullptr ? manager->Joystick.Get() : nullptr,
                                     i == 10 ? engine::Vec2(1, 0) : engine::Vec2(0, 1));
        } else if (i == 100) {
            game::StickGesture::Release(app.Script(), next, app.Rt());
        }
        frame();
    }
    game::AppCommandListener = nullptr;
    app.Rt().SetInputRecorder(nullptr);
    file.frames = recorder.Bytes();
    file.frame_count = recorder.FrameCount();
    return EndOf(app);
}

SessionEnd ReplaySession(const game::ReplayFile& file) {
    CSOA::Reset();
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    EXPECT_TRUE(app.Rt().Start().ok);
    engine::ReplayInputSource replay(file.frames, file.frame_count);
    app.Rt().SetInputSource(&replay);
    while (!replay.Finished()) {
        replay.BeforeFrame(app.Rt(), [](std::uint8_t code) {
            game::RunAppCommand(*CAppBase::Instance, *game::AppCommandFromCode(code));
        });
        app.Rt().Frame(replay.NextDelta());
    }
    return EndOf(app);
}

TEST(ReplayTest, ReplayOfUnevenWindowFramesEndsInTheRecordedState) {
    game::ReplayFile recorded;
    const SessionEnd original = RecordSession(recorded);
    // Through the file's bytes, as `--replay` reads them.
    std::string error;
    const std::optional<game::ReplayFile> read = game::ReplayFile::Decode(recorded.Encode(), error);
    ASSERT_TRUE(read.has_value()) << error;
    const SessionEnd replayed = ReplaySession(*read);
    EXPECT_EQ(replayed.line, original.line);
    EXPECT_EQ(replayed.digest, original.digest);
    EXPECT_TRUE(replayed.dump == original.dump) << "the debug dumps differ";
    // The stick moved the player's group: the session was more than idle frames.
    EXPECT_NE(original.line.find("level Playing"), std::string::npos) << original.line;
}

}  // namespace
