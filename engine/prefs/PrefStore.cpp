/*
 * Keeps typed preference values in one SQLite table and falls back to an in-memory database when
 * the file cannot be used. Opening prepares five statements once, and later calls reuse them, so
 * each use must end with a reset before the next one begins. Reads go through `ReadValue`, which
 * checks the row before handing its value over. Single-key writes first ask whether the open batch
 * still accepts them, then copy an unreadable old row aside, then run in `RunWrite`. The `batch_`
 * fields carry the state of one transaction from `BeginBatch` to the matching outermost
 * `EndBatch`.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Quoted.h"
#include "engine/files/PersistentWrites.h"
#include "engine/prefs/PrefFile.h"

namespace engine {
namespace {

// The column order is relied on elsewhere: `RowProblem` and the readers take the type code from
// column 0 and the value from column 1.
constexpr const char* kReadSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
// Replaces type and value in one statement, so a key that changes from int to string never has the
// new value under the old type code.
constexpr const char* kWriteSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// Leaves a kept statement ready for its next use and drops pointers to the caller's strings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // Runs on every way out of a using scope. Resetting ends a SELECT that stopped on its first
    // row, which would otherwise keep its read transaction open; clearing matters because text is
    // bound without a copy.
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
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the bytes must stay alive
    // and unchanged until the statement has been stepped and reset or rebound. The explicit length
    // lets keys and values contain NUL bytes.
    return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                               text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The value in column `column` for a report: its kind and, for short values, the value itself
// (bytes outside printable ASCII as \xNN), so that the log keeps what the file held.
std::string DescribeValue(sqlite3_stmt* statement, int column) {
    constexpr std::size_t kShownBytes = 40;
    // Integers, floats and NULL are described completely here; only text and binary data go on to
    // the byte-by-byte part below.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return "the number " + std::to_string(sqlite3_column_double(statement, column));
        case SQLITE_NULL:
            return "no value (NULL)";
        default:
            break;
    }
    const bool text = sqlite3_column_type(statement, column) == SQLITE_TEXT;
    // The blob pointer is fetched before the byte count, so the count belongs to the bytes as
    // returned. The loop does not touch the pointer when the size is 0.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    std::string shown;
    for (std::size_t i = 0; i < size && i < kShownBytes; ++i) {
        const unsigned char c = bytes[i];
        // The backslash is escaped too, so that a `\x` in the log always starts an escape: the
        // three bytes a, backslash, b are shown as `a\x5cb`, and a newline as `\x0a`.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            static const char* const kHex = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xf];
        }
    }
    std::string described = text ? "the text '" + shown + "'"
                                 : std::to_string(size) + " bytes of binary data '" + shown + "'";
    // A 50-byte text shows its first 40 bytes followed by "(50 bytes, the first 40 shown)"; one of
    // exactly 40 bytes gets no such note.
    if (size > kShownBytes) {
        described += " (" + std::to_string(size) + " bytes, the first " +
                     std::to_string(kShownBytes) + " shown)";
    }
    return described;
}

// Why the row under the read statement (type in column 0, value in column 1) cannot be read as
// any type; empty when it is well-formed.
std::string RowProblem(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return "its type code is " + DescribeValue(statement, 0) + ", not a type";
    }
    const std::int64_t code = sqlite3_column_int64(statement, 0);
    const int stored = sqlite3_column_type(statement, 1);
    switch (code) {
        case 1: {
            if (stored != SQLITE_INTEGER) {
                return "an int is stored as " + DescribeValue(statement, 1);
            }
            // Read as 64 bits so that the range test sees the real number: 3000000000 is reported
            // here, while a 32-bit read would already have cut it down.
            const std::int64_t value = sqlite3_column_int64(statement, 1);
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return "the int " + std::to_string(value) + " is outside the 32-bit range";
            }
            return {};
        }
        case 2:
            return stored == SQLITE_FLOAT ? std::string()
                                          : "a float is stored as " + DescribeValue(statement, 1);
        case 3:
            return stored == SQLITE_TEXT ? std::string()
                                         : "a string is stored as " + DescribeValue(statement, 1);
        // An unknown code is described together with its value, since the code gives no hint of
        // how that value was meant to be read.
        default:
            return "the type code " + std::to_string(code) + " is none of 1 (int), 2 (float) and " +
                   "3 (string); the value is " + DescribeValue(statement, 1);
    }
}

// A statement prepared for one use and finalised with the object.
class OneOffStatement {
public:
    OneOffStatement(sqlite3* db, const char* sql) {
        if (db != nullptr) {
            sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
        }
    }
    ~OneOffStatement() { sqlite3_finalize(statement_); }
    OneOffStatement(const OneOffStatement&) = delete;
    OneOffStatement& operator=(const OneOffStatement&) = delete;
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const PrefStoreSettings& settings) {
    // The constructor is private, so `std::make_unique` cannot reach it. It only copies the
    // settings; `OpenFile` does all the work that can go wrong.
    std::unique_ptr<PrefStore> store(new PrefStore(settings));
    store->OpenFile();
    return store;
}

PrefStore::PrefStore(const PrefStoreSettings& settings)
    : file_(settings.file), lock_wait_ms_(settings.lock_wait_ms) {}

PrefStore::~PrefStore() {
    Close();
}

// Tries the file first and ends in `OpenInMemory` on each failure. Only a file judged unusable is
// moved; an inaccessible one stays where it is, because its contents may be perfectly good.
void PrefStore::OpenFile() {
    const std::string name = Quoted(file_.string());
    const char* in_memory = "; values are kept in memory for this run only.";
    if (file_.empty()) {
        Log::Error(std::string("Preference store: no database file was given") + in_memory);
        OpenInMemory();
        return;
    }
    std::error_code ec;
    // A bare name such as `prefs.db` has no parent folder to make. A folder that already exists is
    // no error, so `ec` stays clear for it.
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
        // An empty path means the move failed, with the cause in `reason`. After a successful move
        // the path stays set even if a later step falls back to memory, so `MovedAsideTo()` still
        // tells where the old file went.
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
        // The path is free after the move, so this second attempt is expected to make a new
        // database. Any problem now, of either kind, leads to memory rather than to another move.
        opened = prefs_detail::OpenPrefFile(file_, lock_wait_ms_);
        if (opened.problem != prefs_detail::FileProblem::None) {
            Log::Error("Preference store: cannot make a new database at " + name + " (" +
                       opened.reason + ")" + in_memory);
            OpenInMemory();
            return;
        }
    }

    // Stored before `Prepare`, which works on `db_`, and so that the error text can be read from
    // the connection and `Close` can release it.
    db_ = opened.db;
    if (!Prepare()) {
        Log::Error("Preference store: cannot prepare the statements for " + name + " (" +
                   sqlite3_errmsg(db_) + ")" + in_memory);
        // The file's connection and any statements already prepared must go first, since
        // `OpenInMemory` overwrites `db_` and prepares into the same pointers.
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
    // Two failures meet here: with a null `db_` the cause is in `reason`, otherwise preparing
    // failed and the connection holds the message. The closing `Close` resets all handles to null,
    // which is what the other methods test.
    if (db_ == nullptr || !Prepare()) {
        // Left without statements: reads give their defaults and writes fail with an error.
        Log::Error("Preference store: not even an in-memory database can be made (" +
                   (db_ != nullptr ? std::string(sqlite3_errmsg(db_)) : reason) +
                   "); no value is kept.");
        Close();
    }
}

// Stops at the first failure and leaves the remaining pointers null; the caller then has to call
// `Close`. The persistent flag tells SQLite that these statements will be kept for a long time and
// reused.
bool PrefStore::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare(kReadSql, &read_) && prepare(kHasSql, &has_) && prepare(kWriteSql, &write_) &&
           prepare(kDeleteSql, &delete_) && prepare(kDeleteAllSql, &delete_all_);
}

// Finalises the statements before closing their connection. Null handles are accepted by both
// SQLite calls, so this also works after a partial `Prepare` or when called twice.
void PrefStore::Close() {
    for (sqlite3_stmt** statement : {&read_, &has_, &write_, &delete_, &delete_all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

template <typename Take>
PrefRead PrefStore::ReadValue(std::string_view key, ValueType type, Take&& take) const {
    if (read_ == nullptr) {
        return PrefRead::Missing;
    }
    std::string problem;
    {
        // Lives in its own block so that the read statement is reset before the damaged row is
        // copied below. `problem` is declared outside because its text must outlast the row it
        // describes.
        StatementUse use(read_);
        if (BindText(read_, 1, key) != SQLITE_OK) {
            Log::Error("Preference store: cannot look up key " + Quoted(key) + " (" +
                       sqlite3_errmsg(db_) + ").");
            return PrefRead::Missing;
        }
        const int rc = sqlite3_step(read_);
        if (rc != SQLITE_ROW) {
            // SQLITE_DONE is the ordinary answer for a missing key and is not logged; other codes
            // are real errors.
            if (rc != SQLITE_DONE) {
                Log::Error("Preference store: cannot read key " + Quoted(key) + " from " +
                           Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
            }
            return PrefRead::Missing;
        }
        problem = RowProblem(read_);
        if (problem.empty()) {
            if (sqlite3_column_int64(read_, 0) != static_cast<int>(type)) {
                return PrefRead::OtherType;
            }
            take(read_);
            return PrefRead::Read;
        }
    }
    // Reported once per key, but kept aside every time: the copy is what must not be lost.
    const bool first = reported_unreadable_.emplace(key).second;
    // Repeating the copy is cheap when it already exists, and needed when it does not: a copy made
    // inside a batch disappears if that batch is rolled back.
    KeepAsideAndReport(key, "cannot be read (" + problem + ")",
                       ", and the reader's default is used",
                       first ? Report::Always : Report::Never);
    return PrefRead::Unreadable;
}

std::string PrefStore::UnreadableProblem(std::string_view key) const {
    if (read_ == nullptr) {
        return {};
    }
    StatementUse use(read_);
    // A failed lookup counts as no problem here, so the caller simply goes on to its write, which
    // reports its own errors.
    if (BindText(read_, 1, key) != SQLITE_OK || sqlite3_step(read_) != SQLITE_ROW) {
        return {};
    }
    return RowProblem(read_);
}

std::string PrefStore::UnreadableKey(std::string_view key, int copy) {
    std::string aside(key);
    aside += ".unreadable";
    if (copy > 1) {
        aside += '.';
        aside += std::to_string(copy);
    }
    return aside;
}

// Tries the names in order until one already holds an identical row or is free. For key `hp` with
// another value under `hp.unreadable`, the insert is ignored and changes 0 rows, so the next round
// uses `hp.unreadable.2`. On `Copied` and `AlreadyKept`, `aside_key` is the name that holds the
// value.
PrefStore::KeptAside PrefStore::CopyAside(std::string_view key, std::string& aside_key,
                                          std::string& reason) const {
    // The row is copied as it is, type code and value, so that nothing of it is lost.
    OneOffStatement copy(db_,
                         "INSERT OR IGNORE INTO prefs (key, type, value) "
                         "SELECT ?2, type, value FROM prefs WHERE key = ?1");
    // `IS` treats two NULLs as equal, where `=` would yield NULL and a row with a NULL value would
    // never match its own copy.
    OneOffStatement same(db_,
                         "SELECT 1 FROM prefs a, prefs b WHERE a.key = ?1 AND b.key = ?2 "
                         "AND a.type IS b.type AND a.value IS b.value");
    if (copy.Get() == nullptr || same.Get() == nullptr) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : "no database";
        return KeptAside::NotKept;
    }
    for (int n = 1; n <= kMaxUnreadableCopies; ++n) {
        aside_key = UnreadableKey(key, n);
        for (sqlite3_stmt* statement : {same.Get(), copy.Get()}) {
            // SQLite refuses to bind to a stepped statement until it is reset. Rebinding each
            // round is also required because `aside_key` has just been reassigned and its bytes
            // are bound without a copy.
            sqlite3_reset(statement);
            BindText(statement, 1, key);
            BindText(statement, 2, aside_key);
        }
        // Looked for before copying, so that meeting the same damaged value again does not use up
        // another name.
        if (sqlite3_step(same.Get()) == SQLITE_ROW) {
            return KeptAside::AlreadyKept;
        }
        if (sqlite3_step(copy.Get()) != SQLITE_DONE) {
            reason = sqlite3_errmsg(db_);
            return KeptAside::NotKept;
        }
        // An insert ignored because the name is taken also ends in SQLITE_DONE; only the change
        // count tells it from a real copy.
        if (sqlite3_changes(db_) > 0) {
            return KeptAside::Copied;
        }
    }
    reason = "the keys " + Quoted(UnreadableKey(key, 1)) + " to " +
             Quoted(UnreadableKey(key, kMaxUnreadableCopies)) +
             " already keep other unreadable values";
    return KeptAside::NotKept;
}

PrefStore::KeptAside PrefStore::KeepAsideAndReport(std::string_view key, const std::string& what,
                                                   std::string_view tail, Report report) const {
    std::string aside_key;
    std::string reason;
    // The copy is made whatever `report` says, which governs the log alone. Inside a batch it
    // belongs to the batch's transaction, like the write that follows it.
    const KeptAside kept = CopyAside(key, aside_key, reason);
    // `IfCopied` is silent only when the value was kept earlier, so a copy that failed is logged
    // as well.
    if (report == Report::Always ||
        (report == Report::IfCopied && kept != KeptAside::AlreadyKept)) {
        Log::Warning("Preference store: the value of key " + Quoted(key) + " in " +
                     Quoted(file_.string()) + " " + what + "; " +
                     (kept == KeptAside::NotKept ? "it could not be kept aside (" + reason + ")"
                                                 : "it is kept under " + Quoted(aside_key)) +
                     std::string(tail) + ".");
    }
    return kept;
}

void PrefStore::KeepAsideBeforeChange(std::string_view key) {
    const std::string problem = UnreadableProblem(key);
    // Missing and well-formed rows give an empty problem, so ordinary overwrites cost one extra
    // lookup and no copy.
    if (!problem.empty()) {
        KeepAsideAndReport(key, "cannot be read (" + problem + ")", " before it is replaced",
                           Report::IfCopied);
    }
}

bool PrefStore::KeepAside(std::string_view key, std::string_view why) {
    // Checked first because with no row to copy, every insert in `CopyAside` would change nothing
    // and the result would look as if all names were taken.
    if (!HasKey(key)) {
        return false;
    }
    return KeepAsideAndReport(key, "cannot be used (" + std::string(why) + ")", "",
                              Report::Always) != KeptAside::NotKept;
}

PrefRead PrefStore::ReadInt(std::string_view key, int& out) const {
    return ReadValue(key, ValueType::Int, [&](sqlite3_stmt* statement) {
        // In range: `RowProblem` checked it.
        out = static_cast<int>(sqlite3_column_int64(statement, 1));
    });
}

PrefRead PrefStore::ReadFloat(std::string_view key, float& out) const {
    return ReadValue(key, ValueType::Float, [&](sqlite3_stmt* statement) {
        // Exact: the double was widened from a float when it was written.
        out = static_cast<float>(sqlite3_column_double(statement, 1));
    });
}

PrefRead PrefStore::ReadString(std::string_view key, std::string& out) const {
    return ReadValue(key, ValueType::String, [&](sqlite3_stmt* statement) {
        // Taken as raw bytes with their count, so embedded NULs survive; a null pointer is read as
        // an empty string.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        const int size = sqlite3_column_bytes(statement, 1);
        out.assign(text != nullptr ? text : "", text != nullptr ? size : 0);
    });
}

int PrefStore::GetInt(std::string_view key, int absent) const {
    int result = absent;
    // The result can be ignored: `result` already holds `absent`, and `ReadInt` changes it only
    // when it returns `Read`. The float and string versions work the same way.
    ReadInt(key, result);
    return result;
}

float PrefStore::GetFloat(std::string_view key, float absent) const {
    float result = absent;
    ReadFloat(key, result);
    return result;
}

std::string PrefStore::GetString(std::string_view key, std::string_view absent) const {
    std::string result(absent);
    ReadString(key, result);
    return result;
}

template <typename Bind>
bool PrefStore::WriteValue(std::string_view key, ValueType type, Bind&& bind) {
    if (write_ == nullptr) {
        Log::Error("Preference store: cannot write key " + Quoted(key) + ": no database.");
        return false;
    }
    // Comes before anything that touches the database, so a failed batch neither copies rows aside
    // nor writes.
    if (!BatchAllowsWrite(key)) {
        return false;
    }
    // Has to precede the write, which replaces the row. It uses the read statement and one-off
    // statements, so `write_` is still free for the binding below.
    KeepAsideBeforeChange(key);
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

bool PrefStore::BatchAllowsWrite(std::string_view key) {
    // Outside a batch nothing is recorded. Inside one the key is noted even when the write is
    // refused, so the final report also names the keys that came after the failure.
    if (batch_depth_ == 0) {
        return true;
    }
    batch_keys_.emplace_back(key);
    return !batch_failed_;
}

// Steps a statement that is already bound; the caller resets it afterwards. `what` completes the
// phrase "cannot ..." in the report.
bool PrefStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    // Outside a batch the step is the whole transaction, committed to the log when it returns.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        if (batch_depth_ > 0) {
            // Reported once, by the batch's commit: none of its writes is kept.
            batch_failed_ = true;
            // The message is copied now because later calls on the connection overwrite it, and
            // the report is not written until the outermost `EndBatch`.
            batch_reason_ = "cannot " + std::string(what) + ": " + sqlite3_errmsg(db_);
            return false;
        }
        Log::Error("Preference store: cannot " + std::string(what) + " in " +
                   Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
        return false;
    }
    // Writes inside a batch are not committed yet; `EndBatch` makes this call once for all of
    // them.
    if (batch_depth_ == 0) {
        NotePersistentWrite();
    }
    return true;
}

void PrefStore::BeginBatch(std::string_view what) {
    // Only the step from depth 0 to 1 starts a transaction and clears the old state. A nested
    // batch just raises the depth, keeping the outer batch's name, keys and failure.
    if (batch_depth_++ > 0) {
        return;
    }
    batch_what_ = what;
    batch_keys_.clear();
    batch_reason_.clear();
    batch_failed_ = false;
    batch_began_ = false;
    if (db_ == nullptr) {
        // The depth stays raised although nothing was begun, so the matching `EndBatch` still
        // balances it. With `batch_began_` false it sends neither COMMIT nor ROLLBACK.
        batch_failed_ = true;
        batch_reason_ = "no database";
        return;
    }
    // IMMEDIATE takes the write lock now (waiting as a write does), so that no write inside the
    // batch can meet a lock halfway.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        batch_failed_ = true;
        batch_reason_ = sqlite3_errmsg(db_);
        return;
    }
    batch_began_ = true;
}

bool PrefStore::EndBatch(bool commit) {
    // With two batches open, the inner one lowers the depth from 2 to 1 and returns here; the
    // outer one reaches 0 and ends the transaction.
    if (--batch_depth_ > 0) {
        // An earlier failure keeps its own reason, since that is the one worth reporting.
        if (!commit && !batch_failed_) {
            // Part of the writes was abandoned: the rest must not be committed without it.
            batch_failed_ = true;
            batch_reason_ = "a part of it was abandoned";
        }
        return !batch_failed_;
    }
    // A COMMIT that fails can leave the transaction open, so it is turned into a batch failure and
    // the ROLLBACK below closes it. Its message is saved first, because the ROLLBACK would replace
    // it.
    if (batch_began_ && commit && !batch_failed_ &&
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        batch_failed_ = true;
        batch_reason_ = std::string("cannot commit: ") + sqlite3_errmsg(db_);
    }
    if (batch_began_ && (!commit || batch_failed_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    const bool committed = batch_began_;
    batch_began_ = false;
    if (!commit) {
        return false;
    }
    if (batch_failed_) {
        constexpr std::size_t kNamedKeys = 8;
        std::string keys;
        for (std::size_t i = 0; i < batch_keys_.size() && i < kNamedKeys; ++i) {
            keys += (i == 0 ? "" : ", ") + Quoted(batch_keys_[i]);
        }
        // Ten recorded writes give eight names and "and 2 more". A key written twice is recorded,
        // and counted, twice.
        if (batch_keys_.size() > kNamedKeys) {
            keys += " and " + std::to_string(batch_keys_.size() - kNamedKeys) + " more";
        }
        Log::Error("Preference store: the writes of " + batch_what_ + " (" +
                   (keys.empty() ? std::string("no keys") : "keys " + keys) +
                   ") were not made in " + Quoted(file_.string()) + " (" + batch_reason_ +
                   "); the file keeps its earlier values.");
        return false;
    }
    if (committed) {
        NotePersistentWrite();
    }
    return true;
}

// Keeps a plain pointer, so the store must outlive the batch. Failing to start does not throw; it
// shows in the results of the writes and of `Commit`.
PrefStore::Batch::Batch(PrefStore& store, std::string_view what) : store_(&store) {
    store_->BeginBatch(what);
}

PrefStore::Batch::~Batch() {
    if (!done_) {
        store_->EndBatch(false);
    }
}

bool PrefStore::Batch::Commit() {
    if (done_) {
        return false;
    }
    // Set before the call so that the destructor cannot end the same batch again: each
    // `BeginBatch` must be matched by exactly one `EndBatch`, or the depth would go wrong.
    done_ = true;
    return store_->EndBatch(true);
}

bool PrefStore::SetInt(std::string_view key, int value) {
    return WriteValue(key, ValueType::Int, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_int(statement, 3, value);
    });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    // Stopped before `WriteValue` because SQLite turns a bound NaN into NULL, and `RowProblem`
    // would then call the row unreadable.
    if (std::isnan(value)) {
        Log::Error("Preference store: cannot write key " + Quoted(key) +
                   ": NaN is not a storable value.");
        return false;
    }
    return WriteValue(key, ValueType::Float, [value](sqlite3_stmt* statement) {
        // Every float value fits a double exactly, so narrowing it again in `ReadFloat` gives back
        // the same value.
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
    // Looks only for a row, not at its contents, so a key with an unreadable value counts as
    // present. An error is logged and answered like a missing key.
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot look up key " + Quoted(key) + " in " +
                   Quoted(file_.string()) + " (" + sqlite3_errmsg(db_) + ").");
    }
    return rc == SQLITE_ROW;
}

void PrefStore::SetLockWaitMs(int lock_wait_ms) {
    lock_wait_ms_ = lock_wait_ms;
    // Without a connection there is nothing to configure; otherwise the new timeout replaces the
    // one the connection had.
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_, lock_wait_ms);
    }
}

bool PrefStore::DeleteKey(std::string_view key) {
    if (delete_ == nullptr) {
        Log::Error("Preference store: cannot delete key " + Quoted(key) + ": no database.");
        return false;
    }
    if (!BatchAllowsWrite(key)) {
        return false;
    }
    KeepAsideBeforeChange(key);
    StatementUse use(delete_);
    if (BindText(delete_, 1, key) != SQLITE_OK) {
        Log::Error("Preference store: cannot delete key " + Quoted(key) + " (" +
                   sqlite3_errmsg(db_) + ").");
        return false;
    }
    // Deleting a missing key also ends in SQLITE_DONE, so it returns true.
    return RunWrite(delete_, "delete key " + Quoted(key));
}

bool PrefStore::DeleteAll() {
    if (delete_all_ == nullptr) {
        Log::Error("Preference store: cannot delete all keys: no database.");
        return false;
    }
    // The text in parentheses is no real key; it stands in the batch's key list so that a failure
    // report shows that a full delete was part of it.
    if (!BatchAllowsWrite("(all keys)")) {
        return false;
    }
    StatementUse use(delete_all_);
    return RunWrite(delete_all_, "delete all keys");
}

}  // namespace engine
