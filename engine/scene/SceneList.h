#pragma once
/// The ordered list of scenes a build contains: build index = position in the list.
/// Read from `scenes.json` in the assets folder:
///
///     { "scenes": [ { "name": "Startup", "file": "scenes/Startup.json" }, ... ] }

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneListEntry {
    std::string name;
    /// Path of the scene file, relative to the assets folder.
    std::string file;
};

class SceneList {
public:
    SceneList() = default;
    explicit SceneList(std::vector<SceneListEntry> entries) : entries_(std::move(entries)) {}

    /// Reads a scene list file. On failure returns nullopt and sets `error` to a message naming
    /// the file and the entry at fault.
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
