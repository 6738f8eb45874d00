#include "engine/prefs/PrefFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::prefs_detail {
namespace {

// Bumped whenever the table changes; a file of another version is treated as foreign.
constexpr int kSchemaVersion = 1;
// The exact text SQLite keeps in sqlite_master for our table ("IF NOT EXISTS" is dropped there).
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kCreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Companion files SQLite keeps next to the database.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Bad content is moved aside; anything else (locks, permissions, I/O, space) leaves the file be.
FileProblem Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return FileProblem::Unusable;
        default:
            return FileProblem::Inaccessible;
    }
}

struct Query {
    int rc = SQLITE_OK;
    std::vector<std::vector<std::string>> rows;
};

// Runs one statement and collects its rows as text (NULL reads as "").
Query RunQuery(sqlite3* db, const char* sql) {
    Query query;
    sqlite3_stmt* statement = nullptr;
    query.rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (query.rc != SQLITE_OK) {
        return query;
    }
    while ((query.rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = query.rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.emplace_back(text != nullptr ? text : "");
        }
    }
    if (query.rc == SQLITE_DONE) {
        query.rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return query;
}

std::string Reason(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

OpenedFile Fail(sqlite3* db, FileProblem problem, std::string reason) {
    sqlite3_close_v2(db);
    OpenedFile failed;
    failed.problem = problem;
    failed.reason = std::move(reason);
    return failed;
}

OpenedFile FailRc(sqlite3* db, int rc) {
    return Fail(db, Classify(rc), Reason(db, rc));
}

bool CreateSchema(sqlite3* db, std::string& reason) {
    if (sqlite3_exec(db, kCreateSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // A dangling symbolic link still occupies the name.
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

OpenedFile OpenPrefFile(const std::filesystem::path& file, int lock_wait_ms) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return FailRc(db, rc);
    }
    sqlite3_busy_timeout(db, lock_wait_ms);
    // A file that fails the checks is moved aside as it was found: closing must not checkpoint a
    // log into it or delete the log. Switched back on once the file is known to be ours.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite silently opens a file it may not write read-only; every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(db, FileProblem::Inaccessible, "the file is read-only");
    }

    // The first read of the file: a foreign or damaged file shows up here, before anything is
    // written to it.
    Query check = RunQuery(db, "PRAGMA quick_check(1)");
    if (check.rc != SQLITE_OK) {
        return FailRc(db, check.rc);
    }
    if (check.rows.empty() || check.rows[0].empty() || check.rows[0][0] != "ok") {
        const std::string detail =
            check.rows.empty() || check.rows[0].empty() ? "no result" : check.rows[0][0];
        return Fail(db, FileProblem::Unusable, "the integrity check failed: " + detail);
    }

    Query version = RunQuery(db, "PRAGMA user_version");
    Query schema = RunQuery(db, "SELECT type, name, sql FROM sqlite_master");
    if (version.rc != SQLITE_OK || schema.rc != SQLITE_OK) {
        return FailRc(db, version.rc != SQLITE_OK ? version.rc : schema.rc);
    }
    const std::string user_version = version.rows.empty() ? "0" : version.rows[0][0];
    const bool empty = schema.rows.empty() && user_version == "0";
    const bool ours = schema.rows.size() == 1 && schema.rows[0][0] == "table" &&
                      schema.rows[0][1] == "prefs" && schema.rows[0][2] == kTableSql &&
                      user_version == std::to_string(kSchemaVersion);
    if (!empty && !ours) {
        return Fail(db, FileProblem::Unusable,
                    "it holds another schema (" + std::to_string(schema.rows.size()) +
                        " objects, schema version " + user_version + ")");
    }

#ifdef __EMSCRIPTEN__
    // In a browser page the folder lives in memory and the page copies whole changed files to
    // its lasting storage after each write (engine/files/PersistentWrites.h). A write-ahead log
    // keeps growing between checkpoints (150 KB after one level) and is copied whole each time;
    // the rollback journal is gone again at each commit, leaving only the database file to copy.
    constexpr const char* kJournalMode = "delete";
    constexpr const char* kJournalPragma = "PRAGMA journal_mode = DELETE";
#else
    // WAL with synchronous=NORMAL: a commit is an append to the log without a sync, about 30 us,
    // and a killed process loses nothing it committed.
    constexpr const char* kJournalMode = "wal";
    constexpr const char* kJournalPragma = "PRAGMA journal_mode = WAL";
#endif
    Query journal = RunQuery(db, kJournalPragma);
    if (journal.rc != SQLITE_OK) {
        return FailRc(db, journal.rc);
    }
    if (journal.rows.empty() || journal.rows[0][0] != kJournalMode) {
        // The rollback journal still keeps committed values through a killed process, only
        // slower: keep the file.
        Log::Warning("Preference store: the write-ahead log cannot be used for '" + file.string() +
                     "'; writes fall back to the slower rollback journal.");
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return FailRc(db, rc);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    OpenedFile opened;
    if (empty) {
        std::string reason;
        if (!CreateSchema(db, reason)) {
            return Fail(db, FileProblem::Inaccessible, reason);
        }
        opened.created = true;
    }
    opened.db = db;
    return opened;
}

sqlite3* OpenPrefMemory(std::string& reason) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(":memory:", &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = Reason(db, rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!CreateSchema(db, reason)) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& reason) {
    constexpr int kMaxTries = 10000;
    std::filesystem::path target;
    for (int n = 1; n <= kMaxTries && target.empty(); ++n) {
        std::filesystem::path candidate =
            WithSuffix(file, (".corrupt-" + std::to_string(n)).c_str());
        bool free = !Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            free = free && !Exists(WithSuffix(candidate, suffix));
        }
        if (free) {
            target = candidate;
        }
    }
    if (target.empty()) {
        reason = "no free name of the form '" + file.string() + ".corrupt-N' is left";
        return {};
    }

    // Main file first, then its companions. A companion left behind would be replayed into the
    // new database, so on any failure everything already moved goes back.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves = {{file, target}};
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(file, suffix))) {
            moves.emplace_back(WithSuffix(file, suffix), WithSuffix(target, suffix));
        }
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::error_code ec;
        std::filesystem::rename(moves[i].first, moves[i].second, ec);
        if (ec) {
            reason = "cannot rename '" + moves[i].first.string() + "' to '" +
                     moves[i].second.string() + "': " + ec.message();
            while (i-- > 0) {
                std::filesystem::rename(moves[i].second, moves[i].first, ec);
            }
            return {};
        }
    }
    return target;
}

}  // namespace engine::prefs_detail
