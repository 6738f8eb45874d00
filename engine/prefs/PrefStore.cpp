#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefFile.h"

namespace engine {
namespace {

constexpr const char* kReadSql = "SELECT value FROM prefs WHERE key = ?1 AND type = ?2";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kWriteSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// Leaves a kept statement ready for its next use and drops pointers to the caller's strings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Binds bytes as text. An empty view may have a null data pointer, which SQLite would bind as
// NULL rather than as the empty string.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                               text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const PrefStoreSettings& settings) {
    std::unique_ptr<PrefStore> store(new PrefStore(settings));
    store->OpenFile();
    return store;
}

PrefStore::PrefStore(const PrefStoreSettings& settings)
    : file_(settings.file), lock_wait_ms_(settings.lock_wait_ms) {}

PrefStore::~PrefStore() {
    Close();
}

void PrefStore::OpenFile() {
    const std::string name = Quoted(file_.string());
    const char* in_memory = "; values are kept in memory for this run only.";
    if (file_.empty()) {
        Log::Error(std::string("Preference store: no database file was given") + in_memory);
        OpenInMemory();
        return;
    }
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    if (ec) {
        Log::Error("Preference store: cannot make the folder " +
                   Quoted(file_.parent_path().string()) + " (" + ec.message() + ")" + in_memory);
        OpenInMemory();
        return;
    }

    prefs_detail::OpenedFile opened = prefs_detail::OpenPrefFile(file_, lock_wait_ms_);
    if (opened.problem == prefs_detail::FileProblem::Inaccessible) {
        Log::Error("Preference store: cannot use " + name + " (" + opened.reason +
                   "); the file is left as it is" + in_memory);
        OpenInMemory();
        return;
    }
    if (opened.problem == prefs_detail::FileProblem::Unusable) {
        std::string reason;
        moved_aside_to_ = prefs_detail::MoveAside(file_, reason);
        if (moved_aside_to_.empty()) {
            Log::Error("Preference store: " + name + " is not a usable preference database (" +
                       opened.reason + ") and cannot be moved aside (" + reason +
                       "); the file is left as it is" + in_memory);
            OpenInMemory();
            return;
        }
        Log::Error("Preference store: " + name + " is not a usable preference database (" +
                   opened.reason + "); it was moved to " + Quoted(moved_aside_to_.string()) +
                   " and the store starts empty.");
        opened = prefs_detail::OpenPrefFile(file_, lock_wait_ms_);
        if (opened.problem != prefs_detail::FileProblem::None) {
            Log::Error("Preference store: cannot make a new database at " + name + " (" +
                       opened.reason + ")" + in_memory);
            OpenInMemory();
            return;
        }
    }

    db_ = opened.db;
    if (!Prepare()) {
        Log::Error("Preference store: cannot prepare the statements for " + name + " (" +
                   sqlite3_errmsg(db_) + ")" + in_memory);
        Close();
        OpenInMemory();
        return;
    }
    if (!moved_aside_to_.empty()) {
        opening_ = PrefStoreOpening::Replaced;
    } else {
        opening_ = opened.created ? PrefStoreOpening::Created : PrefStoreOpening::Opened;
    }
}

void PrefStore::OpenInMemory() {
    opening_ = PrefStoreOpening::InMemory;
    std::string reason;
    db_ = prefs_detail::OpenPrefMemory(reason);
    if (db_ == nullptr || !Prepare()) {
        // Left without statements: reads give their defaults and writes fail with an error.
        Log::Error("Preference store: not even an in-memory database can be made (" +
                   (db_ != nullptr ? std::string(sqlite3_errmsg(db_)) : reason) +
                   "); no value is kept.");
        Close();
    }
}

bool PrefStore::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare(kReadSql, &read_) && prepare(kHasSql, &has_) && prepare(kWriteSql, &write_) &&
           prepare(kDeleteSql, &delete_) && prepare(kDeleteAllSql, &delete_all_);
}

void PrefStore::Close() {
    for (sqlite3_stmt** statement : {&read_, &has_, &write_, &delete_, &delete_all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

template <typename Read>
bool PrefStore::ReadValue(std::string_view key, ValueType type, Read&& read) const {
    if (read_ == nullptr) {
        return false;
    }
    StatementUse use(read_);
    if (BindText(read_, 1, key) != SQLITE_OK ||
        sqlite3_bind_int(read_, 2, static_cast<int>(type)) != SQLITE_OK) {
        Log::Error("Preference store: cannot look up key " + Quoted(key) + " (" +
                   sqlite3_errmsg(db_) + ").");
        return false;
    }
    const int rc = sqlite3_step(read_);
    if (rc == SQLITE_ROW) {
        return read(read_);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot read key " + Quoted(key) + " from " +
                   Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
    }
    return false;
}

int PrefStore::GetInt(std::string_view key, int absent) const {
    int result = absent;
    ReadValue(key, ValueType::Int, [&](sqlite3_stmt* statement) {
        const std::int64_t value = sqlite3_column_int64(statement, 0);
        if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        result = static_cast<int>(value);
        return true;
    });
    return result;
}

float PrefStore::GetFloat(std::string_view key, float absent) const {
    float result = absent;
    ReadValue(key, ValueType::Float, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, 0) != SQLITE_FLOAT) {
            return false;
        }
        // Exact: the double was widened from a float when it was written.
        result = static_cast<float>(sqlite3_column_double(statement, 0));
        return true;
    });
    return result;
}

std::string PrefStore::GetString(std::string_view key, std::string_view absent) const {
    std::string result(absent);
    ReadValue(key, ValueType::String, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
            return false;
        }
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        result.assign(text != nullptr ? text : "", text != nullptr ? size : 0);
        return true;
    });
    return result;
}

template <typename Bind>
bool PrefStore::WriteValue(std::string_view key, ValueType type, Bind&& bind) {
    if (write_ == nullptr) {
        Log::Error("Preference store: cannot write key " + Quoted(key) + ": no database.");
        return false;
    }
    StatementUse use(write_);
    if (BindText(write_, 1, key) != SQLITE_OK ||
        sqlite3_bind_int(write_, 2, static_cast<int>(type)) != SQLITE_OK ||
        bind(write_) != SQLITE_OK) {
        Log::Error("Preference store: cannot write key " + Quoted(key) + " (" +
                   sqlite3_errmsg(db_) + ").");
        return false;
    }
    return RunWrite(write_, "write key " + Quoted(key));
}

bool PrefStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    // Autocommit: the step is the whole transaction, committed to the log when it returns.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Preference store: cannot " + std::string(what) + " in " +
                   Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
        return false;
    }
    return true;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    return WriteValue(key, ValueType::Int, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_int(statement, 3, value);
    });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Preference store: cannot write key " + Quoted(key) +
                   ": NaN is not a storable value.");
        return false;
    }
    return WriteValue(key, ValueType::Float, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_double(statement, 3, static_cast<double>(value));
    });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return WriteValue(key, ValueType::String,
                      [value](sqlite3_stmt* statement) { return BindText(statement, 3, value); });
}

bool PrefStore::HasKey(std::string_view key) const {
    if (has_ == nullptr) {
        return false;
    }
    StatementUse use(has_);
    if (BindText(has_, 1, key) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot look up key " + Quoted(key) + " in " +
                   Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
    }
    return rc == SQLITE_ROW;
}

bool PrefStore::DeleteKey(std::string_view key) {
    if (delete_ == nullptr) {
        Log::Error("Preference store: cannot delete key " + Quoted(key) + ": no database.");
        return false;
    }
    StatementUse use(delete_);
    if (BindText(delete_, 1, key) != SQLITE_OK) {
        Log::Error("Preference store: cannot delete key " + Quoted(key) + " (" +
                   sqlite3_errmsg(db_) + ").");
        return false;
    }
    return RunWrite(delete_, "delete key " + Quoted(key));
}

bool PrefStore::DeleteAll() {
    if (delete_all_ == nullptr) {
        Log::Error("Preference store: cannot delete all keys: no database.");
        return false;
    }
    StatementUse use(delete_all_);
    return RunWrite(delete_all_, "delete all keys");
}

}  // namespace engine
