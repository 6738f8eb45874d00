/*
 * Walks a folder tree and turns its files into a hash, or into a list of paths and contents that
 * can be written out under another folder. Both readers take their paths from ListFiles, sorted.
 * They stop at the first file that cannot be read and return no partial result, while
 * RestoreDataFolder leaves the files it has already written in place when a later one fails.
 */
#include "game/ReplayFolders.h"

#include <algorithm>
#include <system_error>

#include "engine/files/CheckedFile.h"
#include "engine/files/ConfinedPath.h"
#include "engine/input/ByteStream.h"

namespace game {

namespace {

// The regular files under `folder`, as '/'-separated relative paths in order; `skip` is a
// top-level folder left out.
std::optional<std::vector<std::string>> ListFiles(const std::filesystem::path& folder,
                                                  const std::string& skip, std::string& error) {
    std::vector<std::string> paths;
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        return paths;
    }
    std::filesystem::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        // Holds for the top level only: a folder of that name deeper down is kept. Without the
        // call that disables recursion, the next increment would still descend into the skipped
        // folder.
        if (!skip.empty() && it.depth() == 0 && relative == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) {
            paths.push_back(relative);
        }
    }
    if (ec) {
        error = "cannot list the folder '" + folder.string() + "': " + ec.message();
        return std::nullopt;
    }
    // Directory iteration has no specified order, and the fingerprint depends on the order in
    // which files are hashed.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::optional<std::uint64_t> FolderFingerprint(const std::filesystem::path& folder,
                                               std::string& error) {
    const std::optional<std::vector<std::string>> paths = ListFiles(folder, "", error);
    if (!paths) {
        return std::nullopt;
    }
    std::uint64_t hash = Fnv1a64("");
    for (const std::string& p : *paths) {
        std::string bytes;
        const engine::FileReadResult read =
            engine::ReadRegularFile(folder / p, ReplayFile::kMaxFileBytes, bytes);
        if (!read.Read()) {
            error = "cannot read the content file '" + (folder / p).string() + "': " + read.reason;
            return std::nullopt;
        }
        std::string size;
        engine::ByteWriter(size).U64(bytes.size());
        // Takes one byte more than the path, so that its terminating zero marks where the path
        // ends: "a/b" feeds four bytes. The size hashed next marks where the file's bytes end in
        // the same way.
        hash = Fnv1a64(std::string_view(p.c_str(), p.size() + 1), hash);
        hash = Fnv1a64(size, hash);
        hash = Fnv1a64(bytes, hash);
    }
    return hash;
}

std::optional<std::vector<ReplayFile::DataFile>> SnapshotDataFolder(
    const std::filesystem::path& folder, std::string& error) {
    const std::optional<std::vector<std::string>> paths = ListFiles(folder, "analytics", error);
    if (!paths) {
        return std::nullopt;
    }
    std::vector<ReplayFile::DataFile> files;
    std::size_t total = 0;
    for (const std::string& p : *paths) {
        ReplayFile::DataFile& f = files.emplace_back();
        f.path = p;
        // The limit is what the earlier files have left over: after 40 MiB, the next file may have
        // 24 MiB.
        const engine::FileReadResult read =
            engine::ReadRegularFile(folder / p, kMaxSnapshotBytes - total, f.bytes);
        if (!read.Read()) {
            error = "cannot keep the data file '" + (folder / p).string() +
                    "' in the recording: " + read.reason;
            return std::nullopt;
        }
        total += f.bytes.size();
    }
    return files;
}

bool RestoreDataFolder(const std::filesystem::path& folder,
                       const std::vector<ReplayFile::DataFile>& files, std::string& error) {
    for (const ReplayFile::DataFile& f : files) {
        std::string reason;
        // The path comes from the recording, so it is resolved against the folder before anything
        // is created or written.
        const std::optional<std::filesystem::path> path =
            engine::ConfinePath(folder, f.path, reason);
        std::error_code ec;
        if (path) {
            std::filesystem::create_directories(path->parent_path(), ec);
        }
        if (!path || ec ||
            !engine::WriteFile(*path, f.bytes, engine::FileWriteSettings{}, reason)) {
            // ec is set only if the parent folder could not be made; otherwise the reason comes
            // from ConfinePath or WriteFile.
            error = "cannot restore the data file '" + f.path +
                    "' of the recording: " + (ec ? ec.message() : reason);
            return false;
        }
    }
    return true;
}

}  // namespace game
