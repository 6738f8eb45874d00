/*
 * Turns a small JSON file into an experiment name, three optional integers and a load status. A
 * timed routine waits, lets ReadFile replace the results of the previous load, and then calls back
 * whatever the outcome, so the callback means "finished", not "succeeded". The other two public
 * methods only hand out what the last read left behind, so they are of use after the callback.
 */
#include "services/FileRemoteConfigImplementor.h"

#include <filesystem>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/JsonText.h"
#include "services/RemoteConfigParamBase.h"

namespace {

// Entry i belongs to custom_dimensions_[i] and to fields[i] in LoadRemoteConfigData; the three
// orders must stay the same.
constexpr const char* kDimensionKeys[3] = {"CustomDimension1", "CustomDimension2",
                                           "CustomDimension3"};

}  // namespace

void CFileRemoteConfigImplementor::StartLoad(RemoteConfigInitCallback callback) {
    // The delay is fixed here for this load, while FileName is looked up only when the wait is
    // over.
    StartRoutine(LoadAfterDelayCr(LoadDelaySec, std::move(callback)));
}

// Both parameters are taken by value because the routine outlives the StartLoad call that made
// them.
engine::Routine CFileRemoteConfigImplementor::LoadAfterDelayCr(float delay_sec,
                                                               RemoteConfigInitCallback callback) {
    co_await engine::WaitSeconds(delay_sec);
    ReadFile();
    if (callback) {
        callback();
    }
}

void CFileRemoteConfigImplementor::LoadRemoteConfigData(CRemoteConfigParamBase& existing_class) {
    std::int32_t* fields[3] = {&existing_class.CustomDimension1, &existing_class.CustomDimension2,
                               &existing_class.CustomDimension3};
    for (int i = 0; i < 3; ++i) {
        // Presence decides, not the number: a 0 from the file overrides the field, an absent key
        // leaves it as it was.
        if (custom_dimensions_[i].has_value()) {
            *fields[i] = *custom_dimensions_[i];
        }
    }
}

std::string CFileRemoteConfigImplementor::GetImplementorSpecificExperimentName() {
    return experiment_name_;
}

void CFileRemoteConfigImplementor::ReadFile() {
    // Cleared before the first possible return, so a failed reload cannot leave an earlier load's
    // values in use.
    experiment_name_.clear();
    for (std::optional<std::int32_t>& d : custom_dimensions_) {
        d.reset();
    }

    engine::Runtime* runtime = engine::Runtime::Current();
    const std::filesystem::path folder =
        runtime != nullptr ? runtime->Folders().PersistentData() : std::filesystem::path();
    // Captured by reference below: errors show the bare setting until the path is resolved, and
    // the full path afterwards.
    std::string shown = FileName;
    auto reject = [&](const std::string& why) {
        status_ = ELoadStatus::Rejected;
        engine::Log::Error("Remote config file " + shown + " " + why +
                           "; the default values stay in force");
    };
    // The name is a setting: it must not reach outside the data folder.
    std::string reason;
    const std::optional<std::filesystem::path> path = engine::ConfinePath(folder, FileName, reason);
    if (!path) {
        reject("(setting \"FileName\" of '" + Object().Path() + "') is refused: " + reason);
        return;
    }
    shown = path->string();

    std::string text;
    const engine::FileReadResult read = engine::ReadRegularFile(*path, kMaxFileBytes, text);
    // Tested before the general failure, since a missing file is a normal outcome and not an
    // error.
    if (read.Missing()) {
        status_ = ELoadStatus::NoFile;
        engine::Log::Message("Remote config file " + shown + " not found; no remote values");
        return;
    }
    if (!read.Read()) {
        reject("could not be read (it " + read.reason + ")");
        return;
    }
    nlohmann::json doc;
    if (!engine::ParseJson(text, doc, reason)) {
        reject("is malformed (it " + reason + ")");
        return;
    }
    if (!doc.is_object()) {
        reject("is malformed (the root must be an object)");
        return;
    }

    // Checked as a whole before anything is kept, so a bad file never half-applies.
    std::string name;
    if (const auto it = doc.find("ExperimentName"); it != doc.end()) {
        if (!it->is_string()) {
            reject("is malformed (\"ExperimentName\" must be a string)");
            return;
        }
        name = it->get<std::string>();
    }
    std::optional<std::int32_t> dims[3];
    for (int i = 0; i < 3; ++i) {
        const auto it = doc.find(kDimensionKeys[i]);
        if (it == doc.end()) {
            continue;
        }
        // Non-negative JSON integers parse as unsigned and are compared as such: read as signed,
        // 18446744073709551615 would turn into -1 and pass. So 2147483647 is accepted, 2147483648
        // is not, -1 takes the signed branch, and 2.0 fails both because it is a float.
        const bool in_range =
            (it->is_number_unsigned() &&
             it->get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
            (it->is_number_integer() && !it->is_number_unsigned() &&
             it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
             it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!in_range) {
            reject(std::string("is malformed (\"") + kDimensionKeys[i] +
                   "\" must be a whole number in the 32-bit range)");
            return;
        }
        dims[i] = static_cast<std::int32_t>(it->get<std::int64_t>());
    }

    // No return lies between here and the end, so name, dimensions and status change together.
    experiment_name_ = std::move(name);
    for (int i = 0; i < 3; ++i) {
        custom_dimensions_[i] = dims[i];
    }
    status_ = ELoadStatus::Loaded;
}
