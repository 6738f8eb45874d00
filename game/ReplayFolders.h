#pragma once
// What a session recording keeps of the folders a run reads: a fingerprint of the level
// content (the streaming-assets folder) and a snapshot of the persistent-data folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ReplayFile.h"

namespace game {

/// FNV-1a over every regular file under `folder`, in the order of their relative paths: each
/// path, a zero byte, the file's size and its bytes. nullopt with `error` (naming the file)
/// when a file cannot be read.
std::optional<std::uint64_t> FolderFingerprint(const std::filesystem::path& folder,
                                               std::string& error);

/// The regular files under the persistent-data folder `folder` (none when it does not exist),
/// without the `analytics/` logs the game only appends to. nullopt with `error` when a file
/// cannot be read or they pass `kMaxSnapshotBytes`.
std::optional<std::vector<ReplayFile::DataFile>> SnapshotDataFolder(
    const std::filesystem::path& folder, std::string& error);

/// Writes `files` under `folder` (which exists). False with `error` when a path leaves the
/// folder or a file cannot be written.
bool RestoreDataFolder(const std::filesystem::path& folder,
                       const std::vector<ReplayFile::DataFile>& files, std::string& error);

/// Largest snapshot of a data folder: 64 MiB.
inline constexpr std::size_t kMaxSnapshotBytes = 64U * 1024U * 1024U;

}  // namespace game
