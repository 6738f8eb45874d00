#pragma once
/// The ordered list of scenes a build contains: build index = position in the list.
/// Read from `scenes.json` in the assets folder:
///
///     { "scenes": [ { "name": "Startup", "file": "scenes/Startup.json" }, ... ] }
///
/// Every "file" must name a file inside the list's folder (see `engine/files/ConfinedPath.h`):
/// an absolute path, a `..` that climbs out or a link that leads out is an error naming the
/// list and the entry.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneListEntry {
    std::string name;
    /// Path of the scene file, relative to the assets folder (the list's folder), in its
    /// lexically normal form ("a/./b/../c.json" is "a/c.json").
    std::string file;
};

class SceneList {
public:
    SceneList() = default;
    explicit SceneList(std::vector<SceneListEntry> entries) : entries_(std::move(entries)) {}

    /// Largest scene list file read: 1 MiB. A list names a few dozen scenes in a few kilobytes;
    /// the bound keeps a wrong file from being taken whole.
    static constexpr std::size_t kMaxFileBytes = 1024U * 1024U;

    /// Reads a scene list file: a regular file of at most `kMaxFileBytes`, JSON nested no deeper
    /// than `kMaxJsonDepth`. On failure returns nullopt and sets `error` to a message naming the
    /// file and the entry at fault.
    static std::optional<SceneList> Read(const std::filesystem::path& file, std::string& error);

    const std::vector<SceneListEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    /// Build index of the scene named `name`, or -1.
    int IndexOf(std::string_view name) const;
    /// The entry at `build_index`, or nullptr.
    const SceneListEntry* At(int build_index) const;

private:
    std::vector<SceneListEntry> entries_;
};

}  // namespace engine
