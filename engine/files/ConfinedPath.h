#pragma once
/// Keeping file names that come from data inside their folder.
///
/// A scene list, a scene's settings or a remote-config file may name files; such a name is
/// joined to the folder it belongs to (the assets folder, the persistent-data folder, a
/// sub-folder of either) only through `ConfinePath`, which refuses every name that could reach
/// outside it: an empty name, an absolute path, a `..` that climbs above the folder (after
/// `a/../` pairs cancel out), and a path that leaves the folder through a symbolic link
/// (a link inside the folder to another place inside it is fine).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// `folder` joined with `name` (made lexically normal: "a/./b/../c" is "a/c"), or nullopt with
/// `reason` set when the result would not be a file inside `folder`. `reason` quotes the name
/// and the folder ("the file name '../x' climbs out of the folder 'assets'"); the caller adds
/// the file and the object the name came from. The folder need not exist.
std::optional<std::filesystem::path> ConfinePath(const std::filesystem::path& folder,
                                                 std::string_view name, std::string& reason);

}  // namespace engine
