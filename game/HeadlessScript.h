#pragma once
// A scripted headless run: what a player does (press play, tap, wait, press a result-screen
// button), step by step, so that a test or a person reproduces a road through the application
// states and reads what happened.
//
//     # comments run to the end of the line; steps are separated by new lines or ';'
//     play                    # the main menu's play control, once the main menu shows
//     wait until result       # until the result screen shows
//     press multiplied        # next level with multiplied coins (rewarded advert)
//     wait 3.5                # game seconds
//
// Steps (names without case):
//   play                  the main menu's play control (`StartPlay`), once the main menu shows
//   tap [X Y]             a tap (pointer down and up in one frame) once the main menu shows, on
//                         the middle of the screen or at X, Y: fractions of the screen's width
//                         and height from its bottom-left corner (`tap 0.5 0.3`). On the middle
//                         a touch surface turns it into the start gesture of the instant launch
//                         mode; on a button it presses that button
//   wait SECONDS          runs the game for SECONDS game seconds (at most 1,000,000, as every
//                         number of seconds here)
//   wait until STATE      runs until the application core is in, or has passed through,
//                         STATE: an application state name (`WaitLevelFinish`), `menu` (the
//                         main menu shows: `MainMenuEntered`) or `result` (`Wait`)
//   press BUTTON [now]    a result-screen button: next, multiplied, restart or skip. It waits
//                         until the result screen shows (`Wait` or one of the rewarded-advert
//                         states after it) unless `now` is given (e.g. a skip during play)
//   timeout SECONDS       game seconds after which the waits of the following steps give up
//                         (default 120)
//   stick DX DY           the finger goes down in the middle of the screen (unless it is down
//                         already) and drags so that the on-screen joystick reads the direction
//                         DX, DY (each -1 to 1; x to the right, y up the screen, which steers
//                         the player's group along the world's x and z). It stays down; runs
//                         one frame
//   release               the finger goes up; runs one frame
//   settings              opens the settings screen, once the main menu shows
//   toggle SWITCH         flips the settings switch sound, vibration or ads as a tap would,
//                         once the main menu shows (the settings screen opens first when it
//                         is hidden)
//   autoplay              the player bot (game/PlayerBot.h) plays the level: from when a level
//                         is in play it steers the player's group toward the nearest absorbable
//                         neutral and away from larger groups, until the level's outcome is
//                         decided
// Every step first waits for an application core to exist. A wait that gives up ends the run
// with an error naming the line. A file may start with a UTF-8 byte-order mark.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/AppBase.h"
#include "framework/GameManagerBase.h"
#include "game/SettingsScriptSteps.h"

namespace engine {
class InputSource;
class Runtime;
}  // namespace engine

namespace game {

class HeadlessScript {
public:
    /// One step of a script.
    struct Step {
        enum class Kind {
            Play,
            Tap,
            WaitSeconds,
            WaitUntil,
            Press,
            Timeout,
            Stick,
            Release,
            Autoplay,
            Settings
        };
        enum class Button { Next, Multiplied, Restart, Skip };
        /// A `wait until` target beside the application states.
        enum class Target { State, Menu, Result };

        Kind kind = Kind::Play;
        /// Game seconds (`wait`, `timeout`), 0 to `kMaxSeconds` (game/CommandLine.h).
        double seconds = 0.0;
        /// Where a `tap` lands: fractions 0..1 of the screen's width and height, from the
        /// bottom-left corner.
        float tap_x = 0.5F;
        float tap_y = 0.5F;
        /// The joystick direction of a `stick`, each part -1 to 1.
        float stick_x = 0.0F;
        float stick_y = 0.0F;
        Target target = Target::State;
        EAppState state = EAppState::Init;
        Button button = Button::Next;
        /// `toggle`: the switch (a `Settings` step with `toggle_switch` set).
        bool toggle_switch = false;
        SettingsSwitch settings_switch = SettingsSwitch::Sound;
        /// `press ... now`: no wait for the result screen.
        bool now = false;
        /// Line in the script text (from 1) and the step as written, for messages.
        int line = 0;
        std::string text;
    };

    /// One application state a core was found in, with its scene.
    struct StatePassed {
        std::string scene;
        /// The core's component instance id: a new id is a new core (a scene load).
        int app_id = 0;
        EAppState state = EAppState::Init;
    };

    /// A level of the game whose outcome was decided during the run.
    struct LevelEnd {
        std::string scene;
        /// The level's scene object.
        std::string level;
        /// Every group of the level (its scene object's name) and its size when the outcome
        /// was decided: the final ranking, largest first (among equal sizes the winner first).
        std::vector<std::pair<std::string, int>> groups;
        EEndGameState outcome = EEndGameState::YetUndetermined;
    };

    /// What a run did.
    struct Result {
        /// False when a wait gave up, a scene failed to load or the game raised an error.
        bool ok = true;
        /// The failure, naming the script line ("" when `ok`).
        std::string error;
        /// Steps run to their end.
        int steps_done = 0;
        /// Frames run by the script.
        std::int64_t frames = 0;
        /// Every state of the application cores in order (a repeated state once), each core
        /// from the state it was created in.
        std::vector<StatePassed> states;
        /// At the end: whether a core exists, its state and scene, the player's balance and the
        /// level's coins (game manager's `CoinCollected`, 0 without one).
        bool has_app = false;
        EAppState final_state = EAppState::Init;
        std::string final_scene;
        int total_coins = 0;
        int level_coins = 0;
        /// The levels that ended, in order.
        std::vector<LevelEnd> level_ends;
    };

    /// Parses `text`. On an error returns nullopt and sets `error` to a message naming the line
    /// ("script line 3: ...").
    static std::optional<HeadlessScript> Parse(std::string_view text, std::string& error);
    /// Reads and parses the file at `path` (messages name the file). nullopt when the file cannot
    /// be read (missing, not a regular file, more than `kMaxFileBytes`) or does not parse.
    static std::optional<HeadlessScript> Load(const std::filesystem::path& path,
                                              std::string& error);

    const std::vector<Step>& Steps() const { return steps_; }

    /// Runs the steps on `runtime` (started, its components registered), frame by frame at the
    /// fixed step. Taps go through an input source of the run's own, set on `runtime` for the
    /// run and the previous one set back afterwards (`previous_input`, may be null). Errors the
    /// game raises during a frame end the run and are reported in the result.
    Result Run(engine::Runtime& runtime, engine::InputSource* previous_input = nullptr) const;

    /// The same run a frame at a time, for a caller that must hand control back between frames
    /// (a browser page draws and reads its events only then). `Run` is a `Player` advanced to
    /// its end.
    ///
    /// While a player exists it owns the runtime's input source and the application-state
    /// listener (`CAppBase::AppStateListener`); `Finish`, or the destructor of a player never
    /// finished, sets both back. The script must outlive the player.
    class Player {
    public:
        Player(const HeadlessScript& script, engine::Runtime& runtime,
               engine::InputSource* previous_input = nullptr);
        ~Player();
        Player(const Player&) = delete;
        Player& operator=(const Player&) = delete;

        /// Does the steps that need no frame, then runs at most one frame at the fixed step.
        /// True when it ran a frame and the script goes on; false once the script has ended
        /// (every step done, a wait gave up or a frame failed): then call `Finish`.
        bool Advance();
        /// Ends the run (at once, when steps are left) and gives what it did.
        Result Finish();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

    /// The end-of-run summary: steps and frames, the states passed, the final state, the coins,
    /// and a line for every level that ended: its ranking (groups with their sizes, largest
    /// first) and the outcome.
    static std::string Summary(const Result& result);

    /// Largest script file read: 1 MiB. Scripts are a few lines; this only stops a wrong file
    /// (a log, a recording) from being taken whole.
    static constexpr std::size_t kMaxFileBytes = 1024U * 1024U;

    /// Default of the `timeout` step, game seconds.
    static constexpr double kDefaultTimeoutSec = 120.0;

private:
    std::vector<Step> steps_;
};

}  // namespace game
