#pragma once
// `--record FILE` and `--replay FILE` for the three run modes of `pompon` (game/main.cpp).
//
// Recording: before the runtime exists, `Prepare` fingerprints the level content and keeps a
// snapshot of the persistent-data folder (what the game reads at its start: the preference
// store, records, the remote configuration; not the analytics logs it only appends to). Once the
// runtime has started, `Attach` notes the seed, the screen size, the first scene and the clock's
// settings and sets an `engine::InputRecorder` on the runtime, which records every frame's time
// step, input and window events; the application commands of a script (`RunAppCommand`) are
// noted between frames. `Finish` adds a digest of the end state (the scene's debug dump, the
// frame count and the game time) and writes the file.
//
// Replaying: `Prepare` reads and checks the file (damaged, truncated, another version, other
// level content: exit status 1 before anything runs), takes the seed and the screen size from
// it (a command line that says otherwise: exit status 2) and restores the data snapshot into a
// fresh temporary data folder (removed when the session goes). `Attach` checks the first scene
// and the clock, and the replay's input source then plays the frames: before each one
// `BeforeFrame` applies what came between frames and gives the recorded step, `AfterFrame`
// notices the last one, compares the end state with the recording's digest and says whether it
// matches, and hands the input back to the live source (the window's events).
//
// Messages go to the standard error as "pompon: ...". One session per process.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ReplayInputSource.h"
#include "game/CommandLine.h"
#include "game/ReplayFile.h"

namespace engine {
class InputSource;
class Runtime;
}  // namespace engine

namespace game {

class ReplaySession {
public:
    ReplaySession() = default;
    /// Removes the replay's temporary data folder.
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    /// Reads `cl.replay_file` (setting `cl`'s seed, size and data folder from it) or readies
    /// `cl.record_file`. 0 when the run can go on; else the exit status (1: the file cannot be
    /// used, 2: the command line contradicts it), the message printed.
    int Prepare(CommandLine& cl);

    /// The screen size a runtime must start with: the recorded one when replaying, else
    /// `live_px`.
    engine::Vec2 ScreenSize(engine::Vec2 live_px) const;
    /// After `runtime.Start()`: starts recording, or checks the start against the recording and
    /// sets the replay's input source. False (printed) when the replay cannot go on.
    bool Attach(engine::Runtime& runtime);
    /// The input source for `runtime` while a replay lasts, else `live` (kept for after it).
    engine::InputSource* InputSourceFor(engine::InputSource* live);

    /// True while recorded frames remain.
    bool Replaying() const { return replay_ != nullptr && !replay_->Finished(); }
    /// Applies what came before the next recorded frame and sets `delta_sec` to its step. False
    /// (printed) when a command failed.
    bool BeforeFrame(engine::Runtime& runtime, double& delta_sec);
    /// After a frame: once the last recorded frame has run, compares the end state and hands
    /// the input back to the live source.
    void AfterFrame(engine::Runtime& runtime);
    /// The end of the run: writes the recording (printed when it fails).
    void Finish(engine::Runtime& runtime);
    /// True once a check or the recording's write failed: the run's status is 1.
    bool Failed() const { return failed_; }

    /// The digest of the end state of `runtime`: its scene's debug dump, frame count and game
    /// time.
    static std::uint64_t EndStateDigest(engine::Runtime& runtime);
    /// The game's state in one line, printed at the end of a recording and of a replay:
    /// frames, the application, level and outcome states, the coins and every group's size.
    static std::string EndStateLine(engine::Runtime& runtime);

private:
    int PrepareReplay(CommandLine& cl);
    bool Fail(const std::string& message);

    std::string record_file_;
    std::string replay_file_;
    ReplayFile file_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::unique_ptr<engine::ReplayInputSource> replay_;
    engine::InputSource* live_input_ = nullptr;
    std::filesystem::path temp_data_;
    bool end_checked_ = false;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace game
