/*
 * Turns a script's text into a list of steps and plays them against a running game, frame by
 * frame. `Parse` checks the whole text first, so one bad step means no script at all. A `Player`
 * owns a `State`, and each call of `Advance` carries the current step through its phases (wait for
 * a core, wait for the step's condition, act, perhaps run a frame) until one frame has run or the
 * script is over. For that time the application-state listener and the runtime's input source
 * belong to the `State`, and `Finish` or the destructor sets them back. The first failure ends the
 * run, with its reason in the shared `Result`.
 */
#include "game/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/files/CheckedFile.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "game/AppCommand.h"
#include "game/CommandLine.h"
#include "game/PlayerBot.h"
#include "game/StickGesture.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

namespace game {

namespace {

using Step = HeadlessScript::Step;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // `tolower` is undefined for negative values, which a plain `char` can hold for bytes
        // above 127, hence the cast through `unsigned char`.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The result is a view into the caller's characters, so it lives no longer than they do. Text made
// of white space alone comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Runs of white space count as one separator, so no word is empty and blank text gives an empty
// list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// A fraction of the screen, 0 to 1.
bool ParseFraction(const std::string& text, float& out) {
    double v = 0.0;
    // `ParseSeconds` has already refused negative and non-finite numbers, so just the upper bound
    // is left to check. `out` keeps its value on failure.
    if (!ParseSeconds(text, v) || v > 1.0) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// A joystick axis, -1 to 1.
bool ParseAxis(const std::string& text, float& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must take up the whole text: for "0.5x" `end` stops at the x. Empty text needs
    // its own test, because there `end` equals both start and end. NaN would slip through both
    // range comparisons, so `isfinite` has to catch it.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < -1.0 ||
        v > 1.0) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// The bound as error messages show it. Going through an integer gives "1000000", where `to_string`
// of the double would add six decimals.
const std::string kAtMost = std::to_string(static_cast<long long>(kMaxSeconds));

// Looks the name up in the enum's own table without regard to case, so "waitlevelfinish" finds
// `WaitLevelFinish`.
std::optional<EAppState> ParseState(const std::string& name) {
    const std::string lower = Lower(name);
    for (const engine::EnumEntry& e : engine::EnumEntries<EAppState>()) {
        if (Lower(e.name) == lower) {
            return static_cast<EAppState>(e.value);
        }
    }
    return std::nullopt;
}

// Text for the unknown-step message. `ParseStep` does not read it, so a new verb has to be added
// in both places.
const char* kStepList =
    "play, tap [X Y], wait SECONDS, wait until STATE, press next|multiplied|restart|skip [now], "
    "timeout SECONDS, stick DX DY, release, autoplay, settings, toggle sound|vibration|ads";

// Parses one step; on an error sets `error` to the reason (without the line).
bool ParseStep(const std::vector<std::string>& w, Step& step, std::string& error) {
    const std::string verb = Lower(w[0]);
    // The number of words after the verb. `w` must hold at least one word; `Parse` sees to that by
    // skipping blank pieces.
    const std::size_t args = w.size() - 1;
    if (verb == "play") {
        if (args != 0) {
            error = "'play' takes nothing after it";
            return false;
        }
        step.kind = Step::Kind::Play;
        return true;
    }
    if (verb == "tap") {
        step.kind = Step::Kind::Tap;
        // Without coordinates the step keeps the tap position that `Step` starts with.
        if (args == 0) {
            return true;
        }
        if (args != 2 || !ParseFraction(w[1], step.tap_x) || !ParseFraction(w[2], step.tap_y)) {
            error =
                "'tap' takes nothing (the middle of the screen) or X Y: fractions 0 to 1 of "
                "the screen's width and height from the bottom-left";
            return false;
        }
        return true;
    }
    if (verb == "wait") {
        // Caught before the number branch, which would otherwise complain that "until" is not a
        // number instead of asking for the missing state.
        if (args == 1 && Lower(w[1]) == "until") {
            error = "'wait until' needs a state (an application state, menu or result)";
            return false;
        }
        if (args == 1) {
            step.kind = Step::Kind::WaitSeconds;
            if (!ParseSeconds(w[1], step.seconds)) {
                error = "'wait' needs a number of game seconds (0 or more, at most " + kAtMost +
                        ") or 'until STATE', not '" + w[1] + "'";
                return false;
            }
            return true;
        }
        if (args == 2 && Lower(w[1]) == "until") {
            step.kind = Step::Kind::WaitUntil;
            const std::string target = Lower(w[2]);
            // The two short words are tested before the enum's names, so they win over a state
            // that had the same name.
            if (target == "menu") {
                step.target = Step::Target::Menu;
                return true;
            }
            if (target == "result") {
                step.target = Step::Target::Result;
                return true;
            }
            const std::optional<EAppState> state = ParseState(w[2]);
            if (!state) {
                error = "unknown application state '" + w[2] +
                        "' (a state such as WaitLevelFinish, or menu, or result)";
                return false;
            }
            step.target = Step::Target::State;
            step.state = *state;
            return true;
        }
        error = "'wait' needs a number of game seconds or 'until STATE'";
        return false;
    }
    if (verb == "press") {
        // `w[2]` is read just when there are two arguments; the order of the conditions keeps the
        // access in range.
        if (args < 1 || args > 2 || (args == 2 && Lower(w[2]) != "now")) {
            error =
                "'press' needs a button (next, multiplied, restart, skip), optionally "
                "followed by 'now'";
            return false;
        }
        step.kind = Step::Kind::Press;
        // With `now` the step skips its wait for the result screen, see `StartStepWait`.
        step.now = args == 2;
        const std::string button = Lower(w[1]);
        if (button == "next") {
            step.button = Step::Button::Next;
        } else if (button == "multiplied") {
            step.button = Step::Button::Multiplied;
        } else if (button == "restart") {
            step.button = Step::Button::Restart;
        } else if (button == "skip") {
            step.button = Step::Button::Skip;
        } else {
            error = "unknown button '" + w[1] + "' (next, multiplied, restart, skip)";
            return false;
        }
        return true;
    }
    if (verb == "timeout") {
        step.kind = Step::Kind::Timeout;
        // `ParseSeconds` accepts 0, but a limit of 0 gives a wait no frames: it would fail at once
        // unless its condition already held.
        if (args != 1 || !ParseSeconds(w[1], step.seconds) || step.seconds <= 0.0) {
            error = "'timeout' needs a number of game seconds above 0, at most " + kAtMost;
            return false;
        }
        return true;
    }
    if (verb == "stick") {
        step.kind = Step::Kind::Stick;
        if (args != 2 || !ParseAxis(w[1], step.stick_x) || !ParseAxis(w[2], step.stick_y)) {
            error =
                "'stick' needs a joystick direction DX DY, each a number from -1 to 1 (x to the "
                "right, y up the screen)";
            return false;
        }
        return true;
    }
    if (verb == "release" || verb == "autoplay") {
        if (args != 0) {
            error = "'" + verb + "' takes nothing after it";
            return false;
        }
        step.kind = verb == "release" ? Step::Kind::Release : Step::Kind::Autoplay;
        return true;
    }
    // Both verbs share one parser, which gets the whole word list, verb included, and fills the
    // two switch fields that `RunSettingsStep` later takes.
    if (verb == "settings" || verb == "toggle") {
        step.kind = Step::Kind::Settings;
        return ParseSettingsStep(w, step.toggle_switch, step.settings_switch, error);
    }
    error = "unknown step '" + w[0] + "' (steps: " + kStepList + ")";
    return false;
}

// The states in which `press` without `now` may act. This is wider than `wait until result`, which
// looks for `Wait` alone: during a rewarded ad a press goes ahead.
bool IsResultScreenState(EAppState s) {
    switch (s) {
        case EAppState::Wait:
        case EAppState::WaitForRewardedAdShowUp:
        case EAppState::WaitRewardedVideoClose:
        case EAppState::RewardedAdCompleteRewardReceived:
        case EAppState::RewardedAdDeliverRewardedCoins:
        case EAppState::RewardedAdFailed:
        case EAppState::RewardedAdShowUpTimeout:
            return true;
        default:
            return false;
    }
}

// A value without a name in the enum's table is shown as its number, so messages and the summary
// never have a gap there.
std::string StateName(EAppState s) {
    const std::string_view name = engine::EnumName(s);
    return name.empty() ? std::to_string(static_cast<int>(s)) : std::string(name);
}

}  // namespace

// The pieces of a script's run (named: a player's state holds them).
namespace script_run {

// The run of one script: frames and their failures.
class ScriptRun {
public:
    ScriptRun(engine::Runtime& runtime, HeadlessScript::Result& result)
        : runtime_(runtime), result_(result) {}

    // Runs one frame on behalf of `step`, whose line and text go into the message if it fails.
    // False means the script must stop.
    bool Frame(const Step& step) {
        engine::World& world = runtime_.GetWorld();
        // A failed scene load is noticed by this count changing across the frame, so it has to be
        // read before the frame runs.
        const int failed_before = world.FailedLoadCount();
        try {
            runtime_.Frame();
        } catch (const std::exception& e) {
            return Fail("script line " + std::to_string(step.line) + ": '" + step.text +
                        "': the game stopped with an error: " + e.what());
        }
        ++result_.frames;
        // Comes before the load check, so a level decided in the very frame whose scene load
        // failed is still in the result.
        NoteLevelEnd();
        if (world.FailedLoadCount() != failed_before) {
            return Fail("script line " + std::to_string(step.line) + ": '" + step.text +
                        "': scene load failed: " + world.LastLoadError());
        }
        return true;
    }

    // Returns false in every case, so a caller can report and leave in one statement. A second
    // call would replace the first message; callers therefore stop at the first.
    bool Fail(std::string message) {
        result_.ok = false;
        result_.error = std::move(message);
        return false;
    }

private:
    // Records the level in play once its outcome is decided: its groups and their sizes.
    void NoteLevelEnd() {
        const CProductSpecificLevelProcessor* level =
            CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
        // `EndGame` can last for many frames. Comparing the instance id with the last one recorded
        // gives one entry for the level, not one per frame.
        if (level == nullptr || level->LevelState != ELevelState::EndGame ||
            level->InstanceId() == ended_level_id_) {
            return;
        }
        ended_level_id_ = level->InstanceId();
        HeadlessScript::LevelEnd end;
        end.scene = runtime_.GetWorld().CurrentScene().Name();
        end.level = level->Object().Name();
        const auto add = [&end](const CGroupBase* group) {
            if (group != nullptr) {
                end.groups.emplace_back(group->Object().Name(), group->GetGroupCount());
            }
        };
        // With a container every group in its list is recorded, in list order; without one, just
        // the player's group, if there is one.
        if (CGroupContainer* groups = level->GetGroupContainer()) {
            for (const engine::Ref<CGroupBase>& g : groups->GetGroups()) {
                add(g.Get());
            }
        } else {
            add(level->PlayerGroup.Get());
        }
        // The final ranking, largest first. The level decided its winner from the end of its
        // sorted list, so reading that list backwards keeps the winner first among equals.
        std::reverse(end.groups.begin(), end.groups.end());
        // The sort must be stable to keep that order among equals. A list of A 3, B 5, C 5 is
        // reversed to C, B, A and sorts to C 5, B 5, A 3; C, last in the list, ranks first.
        std::stable_sort(end.groups.begin(), end.groups.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // Without a game manager the outcome stays at the default of `LevelEnd`.
        if (const CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
            end.outcome = manager->EndGameState;
        }
        result_.level_ends.push_back(std::move(end));
    }

    engine::Runtime& runtime_;
    HeadlessScript::Result& result_;
    int ended_level_id_ = 0;
};

// Sets the application-state listener for the run's length.
class StateRecorder {
public:
    StateRecorder(engine::Runtime& runtime, std::vector<HeadlessScript::StatePassed>& states)
        : previous_(std::move(CAppBase::AppStateListener)) {
        // The listener holds references to `runtime` and `states`, so this object must be
        // destroyed before either of them. `CAppBase` has a single listener slot; the earlier
        // listener is not called while this one is in place.
        CAppBase::AppStateListener = [&runtime, &states](const CAppBase& app) {
            Record(runtime, states, app);
        };
        // The run starts where the live core stands.
        if (const CAppBase* app = CAppBase::Instance.Get()) {
            Record(runtime, states, *app);
        }
    }
    ~StateRecorder() { CAppBase::AppStateListener = std::move(previous_); }
    StateRecorder(const StateRecorder&) = delete;
    StateRecorder& operator=(const StateRecorder&) = delete;

private:
    static void Record(engine::Runtime& runtime, std::vector<HeadlessScript::StatePassed>& states,
                       const CAppBase& app) {
        // Drops a repeat of the last entry, but just for the same core. A new core in the same
        // state gets its own entry: core 7 in the menu twice gives one entry, core 9 in the menu
        // after it a second.
        if (!states.empty() && states.back().app_id == app.InstanceId() &&
            states.back().state == app.AppState) {
            return;
        }
        states.push_back(
            {runtime.GetWorld().CurrentScene().Name(), app.InstanceId(), app.AppState});
    }

    std::function<void(const CAppBase&)> previous_;
};

}  // namespace script_run

namespace {

// The command runs at once, outside any frame, so `ScriptRun::Frame` cannot catch what it throws;
// `Act` does so for this call.
void PressButton(CAppBase& app, Step::Button button) {
    switch (button) {
        case Step::Button::Next:
            RunAppCommand(app, AppCommand::Next);
            break;
        case Step::Button::Multiplied:
            RunAppCommand(app, AppCommand::Multiplied);
            break;
        case Step::Button::Restart:
            RunAppCommand(app, AppCommand::Restart);
            break;
        case Step::Button::Skip:
            RunAppCommand(app, AppCommand::Skip);
            break;
    }
}

}  // namespace

std::optional<HeadlessScript> HeadlessScript::Parse(std::string_view text, std::string& error) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown step.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    HeadlessScript script;
    int line_number = 0;
    std::size_t pos = 0;
    // The last line needs no newline: a failed `find` is clamped to the text's size, and `pos`
    // then passes it. For "play\nwait 2" (11 characters) `pos` goes 0, 5, 12, and the loop ends.
    while (pos <= text.size()) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++line_number;
        // The comment is cut off before the line is split, so a `;` inside it starts no step.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        std::size_t start = 0;
        while (start <= line.size()) {
            const std::size_t end = std::min(line.find(';', start), line.size());
            // Trimming also removes the carriage return of a Windows line end. All pieces of one
            // line carry that line's number.
            const std::string_view piece = Trim(line.substr(start, end - start));
            // Moved on before the blank test, since `continue` would otherwise look at the same
            // piece again.
            start = end + 1;
            if (piece.empty()) {
                continue;
            }
            Step step;
            step.line = line_number;
            // A copy, because the step outlives the text that `piece` points into.
            step.text = std::string(piece);
            std::string why;
            if (!ParseStep(Words(piece), step, why)) {
                error = "script line " + std::to_string(line_number) + ": " + why;
                return std::nullopt;
            }
            script.steps_.push_back(std::move(step));
        }
    }
    return script;
}

std::optional<HeadlessScript> HeadlessScript::Load(const std::filesystem::path& path,
                                                   std::string& error) {
    std::string text;
    // Reads at most `kMaxFileBytes`; a file that cannot be read this way gives an error with the
    // reader's own reason.
    const engine::FileReadResult read = engine::ReadRegularFile(path, kMaxFileBytes, text);
    if (!read.Read()) {
        error = "cannot read the script file '" + path.string() + "': " + read.reason;
        return std::nullopt;
    }
    std::optional<HeadlessScript> script = Parse(text, error);
    if (!script) {
        error = path.string() + ": " + error;
    }
    return script;
}

namespace script_run {

// A wait of a step: frames run until `done()` (checked before each frame), at most the frames of
// `timeout_sec` game seconds at the fixed step.
struct Wait {
    // May have side effects (`autoplay` moves its bot here), so it is to be called once before
    // each frame and not just to peek.
    std::function<bool()> done;
    // Kept for the message; the limit that counts is `max_frames`.
    double timeout_sec = 0.0;
    std::int64_t max_frames = 0;
    std::int64_t frames = 0;
    // Completes the sentence "gave up waiting for ...".
    std::string what;
    // Run when the wait gives up.
    std::function<void()> on_give_up;
};

}  // namespace script_run

using script_run::ScriptRun;
using script_run::StateRecorder;
using script_run::Wait;

// All that a run holds. Waits capture `this` and references to members, so the object must stay
// where it is: copying is off and `Player` keeps it behind a pointer. The member order matters
// too: `recorder` writes to `result.states` in its constructor, so `result` is declared before it
// and destroyed after it.
struct HeadlessScript::Player::State {
    // Where the current step stands: it waits for an application core, then for what the step
    // itself waits for, then acts (and may run one frame for the action), then it is done.
    enum class Phase { AwaitCore, AwaitStep, Act, ActFrame, StepDone };

    State(const HeadlessScript& script, engine::Runtime& runtime,
          engine::InputSource* previous_input)
        : steps(script.Steps()),
          runtime(runtime),
          previous_input(previous_input),
          recorder(std::make_unique<StateRecorder>(runtime, result.states)),
          run(runtime, result) {
        // From here on the runtime takes its input from the script, until `Release`.
        runtime.SetInputSource(&input);
    }

    ~State() { Release(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The listener and the input source set back; once.
    void Release() {
        // A set `recorder` is the sign that listener and input source are still ours. After
        // `Finish` it is empty, so the destructor changes nothing that was installed since.
        if (recorder) {
            recorder.reset();
            runtime.SetInputSource(previous_input);
        }
    }

    // Valid while `index` is below the number of steps, which `Advance` checks first.
    const Step& Current() const { return steps[index]; }

    void StartWait(std::function<bool()> done, double seconds, std::string what,
                   std::function<void()> on_give_up = {}) {
        // Just sets the wait up; `Advance` tests it and runs its frames. The frame limit is
        // rounded up: 0.05 s at a step of 0.02 s is 2.5, so 3 frames.
        Wait w;
        w.done = std::move(done);
        w.timeout_sec = seconds;
        // Seconds are bounded at parse time (`kMaxSeconds`), so this count fits with room.
        w.max_frames =
            static_cast<std::int64_t>(std::ceil(seconds / runtime.GetClock().FixedStep()));
        w.what = std::move(what);
        w.on_give_up = std::move(on_give_up);
        wait = std::move(w);
    }

    // The wait of the current step's own, if it has one.
    void StartStepWait() {
        // May leave `wait` empty, and then the step acts in the same call of `Advance`.
        const Step& step = Current();
        const auto app_state_is = [](EAppState s) {
            const CAppBase* app = CAppBase::Instance.Get();
            return app != nullptr && app->AppState == s;
        };
        switch (step.kind) {
            case Step::Kind::Play:
            case Step::Kind::Tap:
            case Step::Kind::Settings:
                // A tap, too, is held back until the main menu has been entered, so it cannot be
                // used during a level.
                StartWait([app_state_is] { return app_state_is(EAppState::MainMenuEntered); },
                          timeout_sec, "the main menu");
                break;
            case Step::Kind::WaitSeconds: {
                const engine::Clock& clock = runtime.GetClock();
                // Half a step of slack: the frames land on multiples of the fixed step.
                const double target = clock.GameTime() + step.seconds - 0.5 * clock.FixedStep();
                // The limit is the wait's own length plus the usual timeout, so a long wait does
                // not fail for being long. It counts frames, not game time, and so still ends the
                // wait when game time stands still.
                StartWait([&clock, target] { return clock.GameTime() >= target; },
                          step.seconds + timeout_sec, "game time to pass (is time stopped?)");
                break;
            }
            case Step::Kind::WaitUntil: {
                const EAppState wanted = step.target == Step::Target::Menu
                                             ? EAppState::MainMenuEntered
                                         : step.target == Step::Target::Result ? EAppState::Wait
                                                                               : step.state;
                // Entries before this index were made before the step began and do not count. An
                // index stays good when the vector grows, which an iterator might not.
                const std::size_t mark = result.states.size();
                const std::vector<StatePassed>& states = result.states;
                StartWait(
                    [&states, mark, wanted] {
                        const CAppBase* app = CAppBase::Instance.Get();
                        // A missing core is no failure here: the wait goes on until one is back or
                        // the limit is reached.
                        if (app == nullptr) {
                            return false;
                        }
                        if (app->AppState == wanted) {
                            return true;
                        }
                        // Passed through within a frame by the live core since the step began.
                        for (std::size_t i = mark; i < states.size(); ++i) {
                            // The id must match the live core; a state that an earlier core passed
                            // through does not satisfy the wait.
                            if (states[i].app_id == app->InstanceId() &&
                                states[i].state == wanted) {
                                return true;
                            }
                        }
                        return false;
                    },
                    timeout_sec, "state " + StateName(wanted));
                break;
            }
            case Step::Kind::Press:
                // With `now` nothing more than a live core is needed.
                if (!step.now) {
                    StartWait(
                        [] {
                            const CAppBase* app = CAppBase::Instance.Get();
                            return app != nullptr && IsResultScreenState(app->AppState);
                        },
                        timeout_sec, "the result screen");
                }
                break;
            case Step::Kind::Autoplay:
                // The bot takes over the finger where a `stick` left it down.
                bot.emplace();
                StartWait(
                    [this] {
                        // The whole of `autoplay` happens in this test: before each frame the bot
                        // sets the input for the coming one, hence the count plus 1. `Act` has
                        // nothing left to do.
                        return bot->Step(input, runtime.GetClock().FrameCount() + 1, runtime) ==
                               PlayerBot::Status::LevelEnded;
                    },
                    timeout_sec, "the level's outcome",
                    [this] {
                        // After giving up the bot gets no further `Step`, so the release is
                        // entered here.
                        PlayerBot::Release(input, runtime.GetClock().FrameCount() + 1, runtime);
                    });
                break;
            case Step::Kind::Timeout:
            case Step::Kind::Stick:
            case Step::Kind::Release:
                break;
        }
    }

    // The current step's action. False when it failed; `frame` says whether it needs a frame.
    bool Act(bool& frame) {
        // Called once per step, directly after its waits were met and with no frame in between, so
        // the core they saw can be dereferenced here.
        const Step& step = Current();
        frame = false;
        switch (step.kind) {
            case Step::Kind::Play:
                RunAppCommand(*CAppBase::Instance, AppCommand::Play);
                break;
            case Step::Kind::Tap:
                // Fractions become pixels: 0.5 0.25 on a screen of 1080 x 1920 is (540, 480). The
                // tap is meant for the coming frame, so the step asks for that frame.
                input.Tap(runtime.GetClock().FrameCount() + 1,
                          runtime.ScreenSize() * engine::Vec2(step.tap_x, step.tap_y));
                frame = true;
                break;
            case Step::Kind::Press:
                try {
                    PressButton(*CAppBase::Instance, step.button);
                } catch (const std::exception& e) {
                    return run.Fail("script line " + std::to_string(step.line) + ": '" + step.text +
                                    "': the game stopped with an error: " + e.what());
                }
                break;
            case Step::Kind::Timeout:
                // Holds for the waits of all later steps until another `timeout`; this step's own
                // wait for a core still used the old value.
                timeout_sec = step.seconds;
                break;
            case Step::Kind::Stick: {
                const CGameManagerBase* manager = CGameManagerBase::Instance.Get();
                // The step ends after one frame without letting go, so the direction stays held
                // through the `wait` steps after it, until `release` or `autoplay`.
                StickGesture::Hold(input, runtime.GetClock().FrameCount() + 1, runtime,
                                   manager != nullptr ? manager->Joystick.Get() : nullptr,
                                   engine::Vec2(step.stick_x, step.stick_y));
                frame = true;
                break;
            }
            case Step::Kind::Release:
                StickGesture::Release(input, runtime.GetClock().FrameCount() + 1, runtime);
                frame = true;
                break;
            case Step::Kind::Settings:
                // An empty string means success; anything else is the reason, which ends the
                // script.
                if (const std::string why =
                        RunSettingsStep(step.toggle_switch, step.settings_switch);
                    !why.empty()) {
                    return run.Fail("script line " + std::to_string(step.line) + ": '" + step.text +
                                    "': " + why);
                }
                frame = true;
                break;
            // These steps consist of their wait, which is over by now.
            case Step::Kind::WaitSeconds:
            case Step::Kind::WaitUntil:
            case Step::Kind::Autoplay:
                break;
        }
        return true;
    }

    // Moves on until a frame has run (true) or the script has ended (false).
    bool Advance() {
        // Changing phase costs no frame, so one call can finish several steps: `timeout 30; play`
        // can pass in a single call if the menu is already up.
        while (!ended && index < steps.size()) {
            const Step& step = Current();
            if (wait) {
                // Tested before the limit, so a condition met by the last allowed frame still
                // counts. With a limit of 2 frames it is tested three times.
                if (wait->done()) {
                    wait.reset();
                    continue;
                }
                if (wait->frames >= wait->max_frames) {
                    const CAppBase* app = CAppBase::Instance.Get();
                    std::ostringstream msg;
                    msg << "script line " << step.line << ": '" << step.text
                        << "' gave up waiting for " << wait->what << " after " << wait->timeout_sec
                        << " s (application state: "
                        << (app == nullptr ? std::string("no application core")
                                           : StateName(app->AppState))
                        << ")";
                    if (wait->on_give_up) {
                        // Must run before `wait.reset()`, which destroys the function itself.
                        wait->on_give_up();
                    }
                    wait.reset();
                    run.Fail(msg.str());
                    ended = true;
                    break;
                }
                ++wait->frames;
                return RunFrame(step);
            }
            switch (phase) {
                case Phase::AwaitCore:
                    StartWait([] { return CAppBase::Instance.Get() != nullptr; }, timeout_sec,
                              "an application core");
                    // The phase moves on at once, but the loop looks at `wait` first, so the next
                    // phase is not reached until the core exists. The same holds for the step's
                    // own wait below.
                    phase = Phase::AwaitStep;
                    break;
                case Phase::AwaitStep:
                    StartStepWait();
                    phase = Phase::Act;
                    break;
                case Phase::Act: {
                    bool frame = false;
                    // `Act` has already stored the message through `run.Fail`.
                    if (!Act(frame)) {
                        ended = true;
                        break;
                    }
                    phase = frame ? Phase::ActFrame : Phase::StepDone;
                    break;
                }
                case Phase::ActFrame:
                    phase = Phase::StepDone;
                    return RunFrame(step);
                case Phase::StepDone:
                    // Reached just by steps that ran to their end; the step that failed is not
                    // counted.
                    ++result.steps_done;
                    // The wait that used the bot is gone by now, so nothing refers to it any more.
                    bot.reset();
                    ++index;
                    phase = Phase::AwaitCore;
                    break;
            }
        }
        // Remembered, so that further calls return false without running anything.
        ended = true;
        return false;
    }

    // False also after a frame that ran but whose scene load failed; the script is then over.
    bool RunFrame(const Step& step) {
        if (!run.Frame(step)) {
            ended = true;
            return false;
        }
        return true;
    }

    // Refers to the script's own list, so the script must outlive the player.
    const std::vector<Step>& steps;
    engine::Runtime& runtime;
    // Not owned, just handed back to the runtime in `Release`, so it must still be valid then.
    engine::InputSource* previous_input;
    Result result;
    engine::ScriptedInput input;
    std::unique_ptr<StateRecorder> recorder;
    ScriptRun run;
    std::size_t index = 0;
    Phase phase = Phase::AwaitCore;
    std::optional<Wait> wait;
    std::optional<PlayerBot> bot;
    double timeout_sec = kDefaultTimeoutSec;
    bool ended = false;
};

HeadlessScript::Player::Player(const HeadlessScript& script, engine::Runtime& runtime,
                               engine::InputSource* previous_input)
    : state_(std::make_unique<State>(script, runtime, previous_input)) {}

// Defined here because deleting `State` through the `unique_ptr` needs the complete type.
HeadlessScript::Player::~Player() = default;

bool HeadlessScript::Player::Advance() {
    return state_->Advance();
}

// May be called before the script is through: it ends the run there and leaves `ok` as it is,
// since stopping early is no failure. The result is returned as a copy and outlives the player.
HeadlessScript::Result HeadlessScript::Player::Finish() {
    State& s = *state_;
    s.ended = true;
    s.Release();
    Result& result = s.result;
    // Core, saved data and game manager may each be absent; their fields then keep the defaults of
    // `Result`.
    if (const CAppBase* app = CAppBase::Instance.Get()) {
        result.has_app = true;
        result.final_state = app->AppState;
    }
    result.final_scene = s.runtime.GetWorld().CurrentScene().Name();
    if (const CUserPersistentData* data = CUserPersistentData::Instance.Get()) {
        result.total_coins = data->GetTotalCoins();
    }
    if (const CGameManagerBase* game = CGameManagerBase::Instance.Get()) {
        result.level_coins = game->CoinCollected;
    }
    return result;
}

HeadlessScript::Result HeadlessScript::Run(engine::Runtime& runtime,
                                           engine::InputSource* previous_input) const {
    Player player(*this, runtime, previous_input);
    // The body is empty because each call runs a frame itself.
    while (player.Advance()) {
    }
    return player.Finish();
}

std::string HeadlessScript::Summary(const Result& result) {
    std::ostringstream out;
    out << "script: " << result.steps_done << " steps done in " << result.frames << " frames"
        << (result.ok ? "" : " (stopped)") << "\n";
    out << "states:";
    int app_id = 0;
    for (std::size_t i = 0; i < result.states.size(); ++i) {
        const StatePassed& s = result.states[i];
        // A new core starts a new group with its scene's name: states P and Q of one core in scene
        // S, then P of the next, print as "S: P > Q | S: P". The first entry is tested by index,
        // so it needs no particular id.
        if (i == 0 || s.app_id != app_id) {
            out << (i == 0 ? " " : " | ") << s.scene << ": " << StateName(s.state);
            app_id = s.app_id;
        } else {
            out << " > " << StateName(s.state);
        }
    }
    out << "\n";
    if (result.has_app) {
        out << "final state: " << StateName(result.final_state) << " (scene " << result.final_scene
            << ")\n";
    } else {
        out << "final state: no application core (scene " << result.final_scene << ")\n";
    }
    out << "coins: " << result.total_coins << " in total, " << result.level_coins
        << " in the level\n";
    // One line per recorded level, groups in ranking order, such as "level end: S/L: C 5, B 5, A
    // 3; outcome ...".
    for (const LevelEnd& end : result.level_ends) {
        out << "level end: " << end.scene << "/" << end.level << ":";
        for (std::size_t i = 0; i < end.groups.size(); ++i) {
            out << (i == 0 ? " " : ", ") << end.groups[i].first << " " << end.groups[i].second;
        }
        const std::string_view outcome = engine::EnumName(end.outcome);
        out << "; outcome "
            << (outcome.empty() ? std::to_string(static_cast<int>(end.outcome))
                                : std::string(outcome))
            << "\n";
    }
    return out.str();
}

}  // namespace game
