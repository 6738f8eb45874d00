#pragma once
// Appends JSON objects, one per line, to a file under the persistent-data folder. The analytics
// SDK stand-ins record what they would send this way, so that a developer or a test can read it.
//
// The folder is the live runtime's (`engine::Runtime::Current()`), looked up at every append,
// so a recorder outlives the runtimes of several tests. Each append opens, writes and closes
// the file: a line is complete on disk once `Append` returns true, and a crash loses nothing
// already appended. Texts that are not valid UTF-8 are written with replacement characters.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class CJsonLinesFile {
public:
    /// `relative_path`: the file's path under the persistent-data folder, e.g.
    /// "analytics/social.jsonl". Missing folders are created on the first append.
    explicit CJsonLinesFile(std::filesystem::path relative_path);

    /// Appends `object` as one line. Returns false (and issues a debug error naming the file,
    /// once until an append succeeds again) when there is no runtime or the file cannot be
    /// written.
    bool Append(const nlohmann::json& object);

    /// The file under the live runtime's persistent-data folder; empty without a runtime.
    std::filesystem::path CurrentPath() const;

    /// A float as a JSON number that prints in its shortest exact form (0.1F as 0.1).
    static nlohmann::json Number(float value);

private:
    std::filesystem::path relative_path_;
    bool failure_reported_ = false;
};
