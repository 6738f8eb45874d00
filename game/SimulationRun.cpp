/*
 * Plays one level headless from start to outcome and carries the resulting record between
 * processes as a line of text. PlaySimulationRun sets up a data folder and a runtime, advances
 * level by level to the requested one, lets the script play it under a probe, and copies the
 * probe's figures into the record. Trouble along the way, reported by a step or thrown as a
 * standard exception, becomes a Failed record that keeps what was filled in so far. FormatRunLine
 * and ParseRunLine are a pair: a key added to one has to be added to the other.
 */
#include "game/SimulationRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/SceneManagerBase.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"
#include "game/SimulationOptions.h"
#include "game/SimulationProbe.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "services/HapticLibraryImplementor.h"
#include "services/RecordingHapticsDevice.h"

namespace game {

namespace {

// A fresh data folder of the run's own, removed when the run ends (a given folder is kept).
class RunFolder {
public:
    // A given path is used as it stands and never marked as owned, so the destructor leaves it on
    // disk. If no temporary folder can be made, the path stays empty, and PlaySimulationRun tests
    // for that before it uses the folder.
    explicit RunFolder(const std::string& given) {
        if (!given.empty()) {
            path_ = given;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pompon-simulate-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real folder
        // name only after this call succeeds.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            owned_ = true;
        }
    }
    ~RunFolder() {
        if (owned_) {
            // The error_code overload reports a failed removal through ec instead of throwing,
            // which matters in a destructor.
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    // A copy would also own the folder, and the first of the two to be destroyed would delete it
    // under the other.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

// Takes the record by value, so the level, seed and any figures already set survive in the failed
// result.
SimulationRunRecord Failed(SimulationRunRecord record, std::string why) {
    record.status = RunStatus::Failed;
    record.failure = std::move(why);
    return record;
}

// Runs `text` (script steps) on `runtime`; false and `error` when it failed.
bool RunSteps(const char* text, engine::Runtime& runtime, std::string& error,
              HeadlessScript::Result* out = nullptr) {
    // The outcome is read from result before it is moved into out, and out is filled for a failed
    // script too, so a caller can still summarize it.
    std::optional<HeadlessScript> script = HeadlessScript::Parse(text, error);
    HeadlessScript::Result result = script->Run(runtime);
    error = result.error;
    const bool ok = result.ok;
    if (out != nullptr) {
        *out = std::move(result);
    }
    return ok;
}

}  // namespace

const char* RunStatusName(RunStatus status) {
    switch (status) {
        case RunStatus::Finished:
            return "finished";
        case RunStatus::Failed:
            return "failed";
        case RunStatus::Crashed:
            return "crashed";
        case RunStatus::TimedOut:
            return "timeout";
    }
    return "?";
}

// The empty check comes first because max_element returns end() for an empty range, which must not
// be dereferenced.
int SimulationRunRecord::LargestRival() const {
    return rival_sizes.empty() ? 0 : *std::max_element(rival_sizes.begin(), rival_sizes.end());
}

SimulationRunRecord PlaySimulationRun(const SimulationOptions& options, std::string* summary) {
    SimulationRunRecord record;
    record.level = options.run_level;
    record.seed = options.run_seed;
    // A requested fault strikes before any folder or runtime exists, so it leaves nothing behind
    // to remove. Neither fault case returns: one aborts the process, the other waits forever.
    switch (options.FaultFor(record.level, record.seed)) {
        case SimulationFault::Crash:
            std::abort();
        case SimulationFault::Hang:
            for (;;) {
                // pause returns once a signal handler has run, so the loop is what keeps the
                // process hanging.
                pause();
            }
        case SimulationFault::None:
            break;
    }
    // Declared before the runtime so that it is destroyed after it: the folder is removed only
    // once the runtime that was given it is gone.
    RunFolder folder(options.data_dir);
    if (folder.Path().empty()) {
        return Failed(record, "cannot make a data folder in the temporary folder");
    }
    CHapticLibraryImplementor::SetDeviceFactory(
        [] { return std::make_unique<CRecordingHapticsDevice>(); });
    engine::RuntimeSettings settings;
    settings.app_folder = "pompon-rally";
    settings.seed = record.seed;
    settings.data_dir = folder.Path();
    if (!options.assets_dir.empty()) {
        settings.assets_dir = options.assets_dir;
    }
    engine::Runtime runtime(settings);
    RegisterAllComponents(runtime.Registry());
    std::string error;
    try {
        const engine::LoadResult start = runtime.Start();
        if (!start.ok) {
            return Failed(record, "cannot start: " + start.error);
        }
        // The progression of a fresh install up to the level: the game's own "next level"
        // from the main menu, level after level, so that the scene, the level in it and the
        // stored progress (the levels played) are what a player there has.
        for (int i = 1; i < record.level; ++i) {
            // Waits for the menu on each pass, because the previous pass may have loaded another
            // scene. For level 3 the loop runs twice, for i = 1 and 2; for level 1 it does not run
            // at all.
            if (!RunSteps("wait until menu", runtime, error)) {
                return Failed(record, error);
            }
            // Looked up again on each pass rather than kept, since NextLevel can replace the scene
            // and the manager with it.
            CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
            if (levels == nullptr) {
                return Failed(record, "no level manager in scene " +
                                          runtime.GetWorld().CurrentScene().Name());
            }
            levels->NextLevel();
            // A new scene is loaded at the end of the frame.
            runtime.Frame();
        }
        if (!RunSteps("wait until menu", runtime, error)) {
            return Failed(record, error);
        }
        CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
        if (levels == nullptr) {
            return Failed(record,
                          "no level manager in scene " + runtime.GetWorld().CurrentScene().Name());
        }
        const int in_scene = levels->GetLevelInScene();
        // An index out of range gives a null object, which gives a null level below, so these
        // cases share one failure message.
        const CLevelObject* level_object =
            in_scene >= 0 && static_cast<std::size_t>(in_scene) < levels->LevelObjects.size()
                ? levels->LevelObjects[static_cast<std::size_t>(in_scene)].Get()
                : nullptr;
        auto* level = level_object != nullptr
                          ? level_object->Object().GetComponent<CProductSpecificLevelProcessor>()
                          : nullptr;
        if (level == nullptr) {
            return Failed(record, "no level processor for level " + std::to_string(in_scene) +
                                      " of scene " + runtime.GetWorld().CurrentScene().Name());
        }
        // Has to be set before the play step below; without the option the level keeps its own
        // time.
        if (options.level_seconds) {
            level->GameTimeSec = static_cast<float>(*options.level_seconds);
        }
        record.scene = runtime.GetWorld().CurrentScene().Name();
        record.level_name = level->Object().Name();
        // Read before play, so the count does not include the level about to be played. Without a
        // scene manager the record keeps its defaults, 0 levels and can_fail true.
        if (const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
            record.levels_played = scenes->GetTotalUniqueLevelPlayed();
            record.can_fail = scenes->GetIsLevelFailableOrWinable();
        }
        SimulationProbe probe;
        // The probe must be watching before the script starts play, or it would miss what happens
        // first.
        probe.Watch(*level, runtime.GetClock());
        HeadlessScript::Result result;
        const bool ok = RunSteps("play; autoplay", runtime, error, &result);
        // Written before the checks below, so a run whose script failed still hands back its
        // summary.
        if (summary != nullptr) {
            *summary = HeadlessScript::Summary(result);
        }
        if (!ok) {
            return Failed(record, error);
        }
        // A script can succeed without any level end being recorded; back() below needs at least
        // one.
        if (result.level_ends.empty()) {
            return Failed(record, "the level ended without an outcome");
        }
        record.outcome = std::string(engine::EnumName(result.level_ends.back().outcome));
        const SimulationProbe::Figures& f = probe.Result();
        record.player_size = f.player_size;
        record.rival_sizes = f.rival_sizes;
        record.fever_throws = f.fever_throws;
        record.first_absorb_sec = f.first_absorb_sec;
    } catch (const std::exception& e) {
        return Failed(record, std::string("the game stopped with an error: ") + e.what());
    }
    return record;
}

// dump() without an indent writes no line breaks and escapes those inside strings, so a failure
// text of several lines still fits on one line.
std::string FormatRunLine(const SimulationRunRecord& r) {
    const nlohmann::json j = {{"level", r.level},
                              {"seed", r.seed},
                              {"status", RunStatusName(r.status)},
                              {"failure", r.failure},
                              {"scene", r.scene},
                              {"level_name", r.level_name},
                              {"levels_played", r.levels_played},
                              {"can_fail", r.can_fail},
                              {"outcome", r.outcome},
                              {"player_size", r.player_size},
                              {"rival_sizes", r.rival_sizes},
                              {"fever_throws", r.fever_throws},
                              {"first_absorb_sec", r.first_absorb_sec}};
    return kRunLinePrefix + j.dump();
}

std::optional<SimulationRunRecord> ParseRunLine(const std::string& line) {
    const std::string prefix = kRunLinePrefix;
    // rfind with position 0 only tries a match at the start, so this is a prefix test that does
    // not search the rest of the line.
    if (line.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and is turned away by the next check.
    const nlohmann::json j = nlohmann::json::parse(line.substr(prefix.size()), nullptr, false);
    if (!j.is_object()) {
        return std::nullopt;
    }
    try {
        SimulationRunRecord r;
        r.level = j.at("level").get<int>();
        r.seed = j.at("seed").get<unsigned long long>();
        const std::string status = j.at("status").get<std::string>();
        // PlaySimulationRun yields only Finished or Failed, so anything but "finished" is read as
        // Failed.
        r.status = status == "finished" ? RunStatus::Finished : RunStatus::Failed;
        r.failure = j.at("failure").get<std::string>();
        r.scene = j.at("scene").get<std::string>();
        r.level_name = j.at("level_name").get<std::string>();
        r.levels_played = j.at("levels_played").get<int>();
        r.can_fail = j.at("can_fail").get<bool>();
        r.outcome = j.at("outcome").get<std::string>();
        r.player_size = j.at("player_size").get<int>();
        r.rival_sizes = j.at("rival_sizes").get<std::vector<int>>();
        r.fever_throws = j.at("fever_throws").get<int>();
        r.first_absorb_sec = j.at("first_absorb_sec").get<double>();
        // Reached only when every key was present with a fitting type; at() and get() throw
        // otherwise, and the whole line is rejected rather than half read.
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace game
