#pragma once
// Private to engine/prefs: opening, checking and moving aside the preference database file.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::prefs_detail {

// What stands between a file and its use as a preference database.
enum class FileProblem {
    None,
    // The content is bad: not a database, damaged, or another schema. Move it aside.
    Unusable,
    // The file could not be reached: permissions, a lock held too long, I/O, no space. The content
    // may well be fine, so it must be left alone.
    Inaccessible,
};

struct OpenedFile {
    // Open connection, owned by the caller; set only when `problem` is None.
    sqlite3* db = nullptr;
    // True if the database had no schema yet and it was created now.
    bool created = false;
    FileProblem problem = FileProblem::None;
    // Why the file cannot be used, for the log.
    std::string reason;
};

// Opens `file` (creating it if missing), checks its integrity and schema, sets the journal
// pragmas and creates the schema if the database is new. Waits up to `lock_wait_ms` for locks,
// then and on every later statement of the connection.
OpenedFile OpenPrefFile(const std::filesystem::path& file, int lock_wait_ms);

// Opens a private in-memory database with the schema. Null (and `reason` set) on failure.
sqlite3* OpenPrefMemory(std::string& reason);

// Renames `file` and its -wal/-shm/-journal companions to the first `<file>.corrupt-N` whose names
// are all free, so no existing file is overwritten. Either everything moves or nothing does.
// Returns the new path of the main file, or an empty path with `reason` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& reason);

}  // namespace engine::prefs_detail
