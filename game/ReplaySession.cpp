/*
 * Carries one run through recording or replaying, and stays idle when neither is asked for.
 * Prepare comes first and settles the command line, Attach then ties the session to the runtime,
 * and the frame calls follow. A recording fills file_ step by step in Prepare, Attach and Finish,
 * which writes it; a replay loads file_ whole, plays it on a temporary copy of the recorded data
 * folder and compares the end state. Errors go through Fail, which prints them and marks the
 * session as failed.
 */
#include "game/ReplaySession.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/DataFolders.h"
#include "engine/input/ByteStream.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneObject.h"
#include "framework/AppBase.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "game/AppCommand.h"
#include "game/ReplayFolders.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

namespace game {

namespace {

std::filesystem::path AssetsFolder(const CommandLine& cl) {
    return cl.assets_dir.empty() ? engine::RuntimeSettings{}.assets_dir
                                 : std::filesystem::path(cl.assets_dir);
}

// Serves messages only: 83.5 gives "83.50 s". The end check compares the unrounded values.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

}  // namespace

// temp_data_ is set only after mkdtemp has made the folder, so the user's own data folder is not
// touched here. The error code keeps a failed removal from throwing out of the destructor.
ReplaySession::~ReplaySession() {
    if (!temp_data_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_data_, ec);
    }
}

bool ReplaySession::Fail(const std::string& message) {
    std::fprintf(stderr, "pompon: %s\n", message.c_str());
    failed_ = true;
    return false;
}

// Gives 0 to go on, 1 when the recording cannot be made or replayed, and 2 when an option
// contradicts the recording. A replay takes precedence if both files are named.
int ReplaySession::Prepare(CommandLine& cl) {
    if (!cl.replay_file.empty()) {
        return PrepareReplay(cl);
    }
    if (cl.record_file.empty()) {
        return 0;
    }
    record_file_ = cl.record_file;
    std::string error;
    const std::optional<std::uint64_t> fingerprint = FolderFingerprint(AssetsFolder(cl), error);
    const std::filesystem::path data =
        cl.data_dir.empty() ? engine::DataFolders::DefaultPersistentDataPath(kAppFolder)
                            : std::filesystem::path(cl.data_dir);
    std::optional<std::vector<ReplayFile::DataFile>> snapshot;
    // Skipped after a failed fingerprint, so that error still holds the first reason when it is
    // reported below.
    if (fingerprint) {
        snapshot = SnapshotDataFolder(data, error);
    }
    // The file is made now, so that a folder that cannot take it is said before the session.
    std::string reason;
    // The snapshot is already taken, so a recording placed inside the data folder does not contain
    // its own new file.
    if (snapshot && !engine::WriteFile(record_file_, "",
                                       engine::FileWriteSettings{.regular_only = false}, reason)) {
        error = "cannot write the recording '" + record_file_ + "': " + reason;
        snapshot.reset();
    }
    if (!snapshot) {
        Fail("--record: " + error);
        return 1;
    }
    file_.seed = cl.seed;
    file_.content_fingerprint = *fingerprint;
    file_.data = std::move(*snapshot);
    return 0;
}

int ReplaySession::PrepareReplay(CommandLine& cl) {
    replay_file_ = cl.replay_file;
    std::string error;
    std::optional<ReplayFile> f = ReplayFile::Read(replay_file_, error);
    std::optional<std::uint64_t> fingerprint;
    if (f) {
        fingerprint = FolderFingerprint(AssetsFolder(cl), error);
    }
    // The same input would play out differently on other level content, so a mismatch ends the
    // replay here. Resetting f makes the test below report it.
    if (f && fingerprint && *fingerprint != f->content_fingerprint) {
        error = "the replay file '" + replay_file_ +
                "' was recorded against other level content (content fingerprint " +
                FingerprintText(f->content_fingerprint) + "; the assets in '" +
                AssetsFolder(cl).string() + "' give " + FingerprintText(*fingerprint) +
                "): replay it with the assets it was recorded with";
        f.reset();
    }
    if (!f || !fingerprint) {
        Fail(error);
        return 1;
    }
    file_ = std::move(*f);
    const PixelSize size{static_cast<int>(std::lround(file_.screen_width)),
                         static_cast<int>(std::lround(file_.screen_height))};
    std::string clash;
    // Only options actually given can clash; seed_given tells a typed seed from the default one.
    // The first clash found is the one reported.
    if (cl.seed_given && cl.seed != file_.seed) {
        clash =
            "seed " + std::to_string(file_.seed) + ", not " + std::to_string(cl.seed) + " (--seed)";
    } else if (!cl.scene.empty() && cl.scene != file_.start_scene) {
        clash = "the first scene " + file_.start_scene + ", not " + cl.scene + " (--scene)";
    } else if (cl.size && (cl.size->width != size.width || cl.size->height != size.height)) {
        clash = "a screen of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                " pixels, not " + std::to_string(cl.size->width) + "x" +
                std::to_string(cl.size->height) + " (--size)";
    }
    if (!clash.empty()) {
        Fail("the replay file '" + replay_file_ + "' was recorded with " + clash +
             ": a replay takes it from the file; leave the option out");
        return 2;
    }
    cl.seed = file_.seed;
    // The run starts where the recording started (`--scene`, or the scene list's first).
    cl.scene = file_.start_scene;
    // A size outside 1 to kMaxSide leaves cl.size as it was; ScreenSize still hands out the
    // recorded values.
    if (size.width >= 1 && size.height >= 1 && size.width <= CommandLine::kMaxSide &&
        size.height <= CommandLine::kMaxSide) {
        cl.size = size;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pompon-replay-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so it needs a writable string, and pattern
    // holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a temporary data folder for the replay in '" +
             std::filesystem::temp_directory_path().string() + "'");
        return 1;
    }
    // Set before the restore, so that the destructor also clears the folder when the restore fails
    // halfway.
    temp_data_ = pattern;
    if (!RestoreDataFolder(temp_data_, file_.data, error)) {
        Fail("the replay file '" + replay_file_ + "': " + error);
        return 1;
    }
    // From here the command line names the copy, so a run that takes its data folder from it
    // starts with the recorded data and leaves the user's own alone.
    cl.data_dir = temp_data_.string();
    std::printf("replay: %s: %lld frames, seed %llu, %dx%d pixels, starting in scene %s\n",
                replay_file_.c_str(), static_cast<long long>(file_.frame_count),
                static_cast<unsigned long long>(file_.seed), size.width, size.height,
                file_.start_scene.c_str());
    return 0;
}

engine::Vec2 ReplaySession::ScreenSize(engine::Vec2 live_px) const {
    return replay_file_.empty() ? live_px : engine::Vec2(file_.screen_width, file_.screen_height);
}

bool ReplaySession::Attach(engine::Runtime& runtime) {
    const engine::ClockSettings& clock = runtime.Settings().clock;
    const std::string scene = runtime.GetWorld().CurrentScene().Name();
    if (!record_file_.empty()) {
        file_.screen_width = runtime.ScreenSize().x;
        file_.screen_height = runtime.ScreenSize().y;
        file_.start_scene = scene;
        file_.fixed_step_sec = clock.fixed_step_sec;
        file_.max_frame_delta_sec = clock.max_frame_delta_sec;
        file_.max_physics_steps = static_cast<std::uint32_t>(clock.max_physics_steps_per_frame);
        recorder_ = std::make_unique<engine::InputRecorder>();
        runtime.SetInputRecorder(recorder_.get());
        // The listener keeps a bare pointer, so recorder_ has to live as long as the listener is
        // set; Finish clears it.
        engine::InputRecorder* recorder = recorder_.get();
        AppCommandListener = [recorder](AppCommand c) {
            // The command is stored as its number in one byte and looked up again in BeforeFrame,
            // so the values of AppCommand are part of the recording format.
            recorder->Command(static_cast<std::uint8_t>(c));
        };
        return true;
    }
    if (replay_file_.empty()) {
        return true;
    }
    if (scene != file_.start_scene) {
        return Fail("the replay file '" + replay_file_ + "' starts in scene '" + file_.start_scene +
                    "', this run in '" + scene + "'");
    }
    // The floats are compared exactly because the file stores them unrounded, and even a slightly
    // different step would let the simulation drift from the recorded one.
    if (clock.fixed_step_sec != file_.fixed_step_sec ||
        clock.max_frame_delta_sec != file_.max_frame_delta_sec ||
        static_cast<std::uint32_t>(clock.max_physics_steps_per_frame) != file_.max_physics_steps) {
        return Fail("the replay file '" + replay_file_ +
                    "' was recorded with other clock settings (fixed step, longest frame, "
                    "physics steps per frame)");
    }
    replay_ = std::make_unique<engine::ReplayInputSource>(file_.frames, file_.frame_count);
    runtime.SetInputSource(replay_.get());
    return true;
}

// The live source is kept even while a replay runs, because AfterFrame gives control back to it.
engine::InputSource* ReplaySession::InputSourceFor(engine::InputSource* live) {
    live_input_ = live;
    return Replaying() ? replay_.get() : live;
}

// Requires a replay set up by Attach, as replay_ is used without a test. The recorded commands run
// before the frame, and then the recorded delta replaces the live one. On failure delta_sec stays
// as it was.
bool ReplaySession::BeforeFrame(engine::Runtime& runtime, double& delta_sec) {
    try {
        replay_->BeforeFrame(runtime, [](std::uint8_t code) {
            CAppBase* app = CAppBase::Instance.Get();
            const std::optional<AppCommand> command = AppCommandFromCode(code);
            if (app != nullptr && command) {
                RunAppCommand(*app, *command);
            }
        });
    } catch (const std::exception& e) {
        // Played counts the frames already done, hence the one added: after 41 frames the message
        // names frame 42.
        return Fail("replay frame " + std::to_string(replay_->Played() + 1) +
                    ": the game stopped with an error: " + e.what());
    }
    delta_sec = replay_->NextDelta();
    return true;
}

void ReplaySession::AfterFrame(engine::Runtime& runtime) {
    if (replay_ == nullptr || !replay_->Finished() || end_checked_) {
        return;
    }
    end_checked_ = true;
    // The live input takes over here, so the game can be played on from the recorded end.
    runtime.SetInputSource(live_input_);
    const double game_time = runtime.GetClock().GameTime();
    std::printf("%s", EndStateLine(runtime).c_str());
    // The time is compared exactly, so a difference too small for the two decimals in the message
    // still fails.
    if (EndStateDigest(runtime) != file_.end_digest || game_time != file_.end_game_time) {
        Fail("replay: the end state after " + std::to_string(replay_->Played()) +
             " frames differs from the recording's (" + Seconds(game_time) + " of game time, " +
             Seconds(file_.end_game_time) + " recorded): the game no longer plays as it did");
        return;
    }
    std::printf(
        "replay: %lld frames played, %s of game time; the end state matches the "
        "recording\n",
        static_cast<long long>(replay_->Played()), Seconds(game_time).c_str());
    // Pushes the verdict out at once, since stdout may be buffered and the game may go on running.
    std::fflush(stdout);
}

void ReplaySession::Finish(engine::Runtime& runtime) {
    if (recorder_ == nullptr || finished_) {
        return;
    }
    finished_ = true;
    runtime.SetInputRecorder(nullptr);
    AppCommandListener = nullptr;
    file_.frame_count = recorder_->FrameCount();
    file_.frames = recorder_->Bytes();
    file_.end_game_time = runtime.GetClock().GameTime();
    file_.end_digest = EndStateDigest(runtime);
    std::string error;
    if (!file_.Write(record_file_, error)) {
        Fail(error);
        return;
    }
    std::printf("%s", EndStateLine(runtime).c_str());
    std::error_code ec;
    std::printf("recorded: %s (%lld frames, %llu bytes)\n", record_file_.c_str(),
                static_cast<long long>(file_.frame_count),
                static_cast<unsigned long long>(std::filesystem::file_size(record_file_, ec)));
}

// Builds a line for people to read; the verdict rests on EndStateDigest. Parts whose object does
// not exist are left out, so the line is shorter in a scene without a level.
std::string ReplaySession::EndStateLine(engine::Runtime& runtime) {
    std::string line = "end state: frame " + std::to_string(runtime.GetClock().FrameCount()) +
                       ", scene " + runtime.GetWorld().CurrentScene().Name();
    if (const CAppBase* app = CAppBase::Instance.Get()) {
        line += ", application " + std::string(engine::EnumName(app->AppState));
    }
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    if (level != nullptr) {
        line += ", level " + std::string(engine::EnumName(level->LevelState));
    }
    if (const CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
        line += ", outcome " + std::string(engine::EnumName(manager->EndGameState)) + "; coins " +
                std::to_string(manager->CoinCollected) + " in the level";
    }
    if (const CUserPersistentData* data = CUserPersistentData::Instance.Get()) {
        line += ", " + std::to_string(data->GetTotalCoins()) + " in total";
    }
    if (level != nullptr) {
        if (CGroupContainer* groups = level->GetGroupContainer()) {
            line += "; groups";
            for (const engine::Ref<CGroupBase>& g : groups->GetGroups()) {
                if (const CGroupBase* group = g.Get()) {
                    line +=
                        " " + group->Object().Name() + " " + std::to_string(group->GetGroupCount());
                }
            }
        }
    }
    return line + "\n";
}

// Frame count and game time are hashed first, as 16 bytes, and that hash starts the one over the
// scene dump, as if both were one text. Whatever changes the dump's text changes the digest, so
// recordings made before such a change no longer match.
std::uint64_t ReplaySession::EndStateDigest(engine::Runtime& runtime) {
    std::string numbers;
    engine::ByteWriter w(numbers);
    w.U64(static_cast<std::uint64_t>(runtime.GetClock().FrameCount()));
    w.Double(runtime.GetClock().GameTime());
    return Fnv1a64(engine::DumpScene(runtime.GetWorld().CurrentScene()).dump(), Fnv1a64(numbers));
}

}  // namespace game
