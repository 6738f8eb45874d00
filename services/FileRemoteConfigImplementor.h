#pragma once
// A remote-configuration provider that reads its values from a JSON file in the persistent-data
// folder, after a delay that stands in for the network round trip of a real service.
//
// `StartLoad(callback)` waits `LoadDelaySec` seconds of game time, then reads
// `<persistent-data folder>/<FileName>` and calls the callback (on the main thread, from a
// timed routine of this component; a delay of 0 or less reads on the next frame). Each load
// reads the file afresh. The load stops, and the callback is never called, when this
// component's object is deactivated or destroyed before the delay is over.
//
// File format (every key optional; unknown keys are ignored):
//
//     {
//       "ExperimentName": "big_pompon_b",
//       "CustomDimension1": 2,
//       "CustomDimension2": 0,
//       "CustomDimension3": -1
//     }
//
// - "ExperimentName": a string, the player's experiment group (see
//   `GetImplementorSpecificExperimentName`).
// - "CustomDimension1".."CustomDimension3": whole numbers in the 32-bit signed range; each
//   one present overrides the field of the same name in `LoadRemoteConfigData`.
//
// Outcomes: a missing file means "no remote values" (a plain message in the debug log). A file
// that cannot be read (not a regular file: a FIFO, a folder, a device; larger than
// `kMaxFileBytes`), is not JSON, nests deeper than `engine::kMaxJsonDepth`, has a root that is
// not an object, or has a value of the wrong type or range is rejected as a whole, and so is a
// `FileName` that leads outside the persistent-data folder (absolute, `..`, a link out): an error
// in the debug log names the file and the fault, and no remote values are used, so the parameter
// sets keep their defaults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "services/IRemoteConfigImplementor.h"

class CFileRemoteConfigImplementor : public engine::Component, public IRemoteConfigImplementor {
    SCENE_COMPONENT(CFileRemoteConfigImplementor)
public:
    /// What the last load found.
    enum class ELoadStatus {
        /// No load has finished yet.
        NotLoaded,
        /// There was no file: no remote values.
        NoFile,
        /// The file was unreadable or malformed: no remote values (an error was logged).
        Rejected,
        /// The file was read; its values are used.
        Loaded,
    };

    /// Per-scene setting: game seconds between `StartLoad` and the read.
    float LoadDelaySec = 0.5F;
    /// Per-scene setting: the file's name, relative to the persistent-data folder and inside it.
    std::string FileName = "remote_config.json";

    /// Largest file read: 1 MiB. The file holds a handful of values in well under a kilobyte;
    /// the bound keeps a damaged or wrong file from costing the load its memory and time.
    static constexpr std::size_t kMaxFileBytes = 1024U * 1024U;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("LoadDelaySec", &CFileRemoteConfigImplementor::LoadDelaySec)
            .Field("FileName", &CFileRemoteConfigImplementor::FileName);
    }

    /// Starts a load (see the header comment); several loads may run at once.
    void StartLoad(RemoteConfigInitCallback callback) override;
    /// Overwrites each custom dimension the last loaded file gave; nothing before a load has
    /// finished, or when it found no usable file.
    void LoadRemoteConfigData(CRemoteConfigParamBase& existing_class) override;
    /// The last loaded file's "ExperimentName"; empty when it gave none or no file was used.
    std::string GetImplementorSpecificExperimentName() override;

    /// What the last finished load found.
    ELoadStatus Status() const { return status_; }

private:
    engine::Routine LoadAfterDelayCr(float delay_sec, RemoteConfigInitCallback callback);
    /// Reads the file into the loaded values, replacing those of an earlier load.
    void ReadFile();

    ELoadStatus status_ = ELoadStatus::NotLoaded;
    std::string experiment_name_;
    std::optional<std::int32_t> custom_dimensions_[3];
};
