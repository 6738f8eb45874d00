#pragma once
/// Checked reading and writing of whole files in the data and assets folders.
///
/// Every file the game reads or writes there goes through these two functions, so that what
/// sits at a path cannot hang or flood the main thread:
/// - only regular files (or links to them) are opened: a folder, a FIFO, a device or a socket
///   is refused before any open that could block, and the opened file is checked again, so a
///   file swapped for a FIFO in between is refused too;
/// - a read takes at most the caller's byte limit: a larger file is refused before it is read,
///   and one that grows while it is read is refused when it passes the limit.
///
/// Neither function logs: the result carries the reason, and the caller names the file and the
/// object it belongs to. Main thread or any thread; no state is kept.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The outcome of `ReadRegularFile`.
struct FileReadResult {
    enum class Status {
        /// The whole file is in the caller's buffer.
        Read,
        /// Nothing exists at the path (a first run has no files).
        Missing,
        /// Something is there but was not read: not a regular file, too large, or unreadable.
        Refused,
    };
    Status status = Status::Refused;
    /// Why the file was not read, without the path ("is a FIFO (named pipe), not a regular
    /// file"); empty when read.
    std::string reason;

    bool Read() const { return status == Status::Read; }
    bool Missing() const { return status == Status::Missing; }
};

/// Reads the regular file at `path` into `bytes` (replaced; left empty unless read). A file of
/// more than `max_bytes` bytes is refused, with the limit in the reason.
FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes,
                               std::string& bytes);

/// How `WriteFile` writes.
struct FileWriteSettings {
    /// Add to the end of an existing file instead of replacing its contents.
    bool append = false;
    /// Refuse anything but a regular file (or a link to one) at the path, as reads do. Off only
    /// for a path the user gave for output (a device or a pipe is then written as asked).
    bool regular_only = true;
    /// With `append`: refuse the write when the file would pass this many bytes (0: no limit).
    std::size_t max_bytes = 0;
    /// Flush the bytes to the disk before returning (for a file that is renamed into place).
    bool sync = false;
};

/// Writes `bytes` to `path`, created when missing (mode 0644 less the umask); the folder must
/// exist. Every write and the close are checked (a full disk often shows first at the close).
/// False with `reason` set (without the path) when the file cannot be opened or written; an
/// append that fails may leave part of `bytes` at the end of the file.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes,
               const FileWriteSettings& settings, std::string& reason);

}  // namespace engine
