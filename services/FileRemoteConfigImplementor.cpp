#include "services/FileRemoteConfigImplementor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "services/RemoteConfigParamBase.h"

namespace {

constexpr const char* kDimensionKeys[3] = {"CustomDimension1", "CustomDimension2",
                                           "CustomDimension3"};

}  // namespace

void CFileRemoteConfigImplementor::StartLoad(RemoteConfigInitCallback callback) {
    StartRoutine(LoadAfterDelayCr(LoadDelaySec, std::move(callback)));
}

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
        if (custom_dimensions_[i].has_value()) {
            *fields[i] = *custom_dimensions_[i];
        }
    }
}

std::string CFileRemoteConfigImplementor::GetImplementorSpecificExperimentName() {
    return experiment_name_;
}

void CFileRemoteConfigImplementor::ReadFile() {
    experiment_name_.clear();
    for (std::optional<std::int32_t>& d : custom_dimensions_) {
        d.reset();
    }

    engine::Runtime* runtime = engine::Runtime::Current();
    const std::filesystem::path path = runtime != nullptr
                                           ? runtime->Folders().PersistentData() / FileName
                                           : std::filesystem::path(FileName);
    const std::string shown = path.string();

    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) {
        status_ = ELoadStatus::NoFile;
        engine::Log::Message("Remote config file " + shown + " not found; no remote values");
        return;
    }
    auto reject = [&](const std::string& why) {
        status_ = ELoadStatus::Rejected;
        engine::Log::Error("Remote config file " + shown + " " + why +
                           "; the default values stay in force");
    };
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (ec || !std::filesystem::is_regular_file(st) || !in) {
            reject("could not be read");
            return;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            reject("could not be read");
            return;
        }
    }

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        reject(std::string("is malformed (") + e.what() + ")");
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

    experiment_name_ = std::move(name);
    for (int i = 0; i < 3; ++i) {
        custom_dimensions_[i] = dims[i];
    }
    status_ = ELoadStatus::Loaded;
}
