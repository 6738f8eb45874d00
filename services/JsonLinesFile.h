#pragma once
// Appends JSON objects, one per line, to a file under the persistent-data folder. The analytics
// SDK stand-ins record what they would send this way, so that a developer or a test can read it.
//
// The folder is the live runtime's (`engine::Runtime::Current()`), looked up at every append,
// so a recorder outlives the runtimes of several tests. Each append opens, writes and closes
// the file: a line is complete on disk once `Append` returns true, and a crash loses nothing
// already appended. Texts that are not valid UTF-8 are written with replacement characters.

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class CJsonLinesFile {
public:
    /// `relative_path`: the file's path under the persistent-data folder, e.g.
    /// "analytics/social.jsonl". Missing folders are created on the first append.
    explicit CJsonLinesFile(std::filesystem::path relative_path);

    /// Largest file an append may grow: 64 MiB, some 300,000 events, far more than a session
    /// records. A full file takes no more lines (an error names it) and keeps what it holds, so
    /// that a forgotten recorder cannot fill the disk.
    static constexpr std::size_t kMaxFileBytes = 64U * 1024U * 1024U;

    /// Appends `object` as one line. Returns false (and issues a debug error naming the file and
    /// the reason, once until an append succeeds again) when there is no runtime, the path holds
    /// something other than a regular file (a FIFO, a folder), the file is full
    /// (`kMaxFileBytes`) or it cannot be written.
    bool Append(const nlohmann::json& object);

    /// The file under the live runtime's persistent-data folder; empty without a runtime.
    std::filesystem::path CurrentPath() const;

    /// A float as a JSON number that prints in its shortest exact form (0.1F as 0.1).
    static nlohmann::json Number(float value);

private:
    std::filesystem::path relative_path_;
    bool failure_reported_ = false;
};
