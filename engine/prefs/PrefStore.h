#pragma once
/// The preference store: int, float and string values by key, persisted in one SQLite database
/// file (normally in the persistent-data folder).
///
/// Every write is its own committed transaction (WAL journal, synchronous=NORMAL), so a value that
/// a `Set...` call reported as written survives the process being killed right after; a power
/// cut may lose the last few writes but never leaves an unreadable file. Writes that belong
/// together go in a `PrefStore::Batch`: one transaction, so the file holds all of them or none.
///
/// A stored value that cannot be read at all (an unknown type code, text where a number belongs,
/// an int outside the 32-bit range: a file edited or damaged by hand) is never silently lost: the
/// read that meets it logs a warning naming the key, copies the row unchanged under
/// `UnreadableKey(key)` and gives the reader's default; a write or delete of such a key copies it
/// aside first as well.
///
/// Opening never fails: a file that is not a usable preference database is moved aside and the
/// store starts empty; when no file can be used at all the store keeps its values in memory for
/// the rest of the run (see `PrefStoreOpening`). Each outcome other than a plain open or create is
/// reported through `Log::Error`.
///
/// Main thread only: one store object, one connection, no locking of its own. Another process
/// (a second copy of the game) may use the same file; SQLite serialises the writes.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefStoreSettings {
    /// The database file, e.g. `<data folder>/prefs.db`. Missing parent folders are made.
    std::filesystem::path file;
    /// How long opening, each write and each batch wait for a lock another process holds, in
    /// milliseconds; then the write fails (reported, the old value kept). 0 or less: fail at once.
    /// Our own writes hold the lock for microseconds, so only another program (a second copy of
    /// the game, a database tool) makes anything wait; the wait blocks the main thread.
    int lock_wait_ms = 1000;
};

/// What a typed read found under a key.
enum class PrefRead {
    /// No value under the key.
    Missing,
    /// A value of the asked type; it was read.
    Read,
    /// A well-formed value of another type (the reader's default applies; nothing is reported).
    OtherType,
    /// A value that cannot be read as any type: an unknown type code, a value that does not
    /// match its type code, or an int outside the 32-bit range. A warning naming the key was
    /// logged (once per key and store) and the row was kept under `PrefStore::UnreadableKey`.
    Unreadable,
};

/// How `PrefStore::Open` came by its database.
enum class PrefStoreOpening {
    /// An existing preference database was opened with its values.
    Opened,
    /// There was no file (or an empty one); a new, empty database was made at the path.
    Created,
    /// The file was not a usable preference database (not a database, damaged, or of another
    /// schema). It was moved to `PrefStore::MovedAsideTo()` and a new, empty database was made at
    /// the path. An error was logged naming both paths.
    Replaced,
    /// No database file could be used: the folder or file could not be made, the file could not
    /// be read or written (permissions, locked by another process past the wait), or it could not
    /// be moved aside. The file, if any, was left untouched. The store works in memory; its values
    /// are lost when it is closed. An error was logged.
    InMemory,
};

/// A persisted key-value store. Keys are any byte strings (including empty ones, quotes, NULs).
/// A key holds one value of one type at a time; a `Set...` of another type replaces it.
class PrefStore {
public:
    /// Opens (or creates) the database at `settings.file`. Never returns null; the store is
    /// usable whatever happened (see `Opening()`). Blocks for the file checks: a few
    /// milliseconds for a small file, up to `lock_wait_ms` while another process holds a lock.
    static std::unique_ptr<PrefStore> Open(const PrefStoreSettings& settings);

    /// Closes the database. Every value written before stays in the file.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Reads `key` as an int into `out`; `out` is left as it is unless the result is `Read`.
    PrefRead ReadInt(std::string_view key, int& out) const;
    /// As `ReadInt`, for a float (bit-exact as written).
    PrefRead ReadFloat(std::string_view key, float& out) const;
    /// As `ReadInt`, for a string.
    PrefRead ReadString(std::string_view key, std::string& out) const;

    /// The value of `key` if it holds an int; otherwise (missing, another type, unreadable, read
    /// error) `absent`.
    int GetInt(std::string_view key, int absent = 0) const;
    /// The value of `key` if it holds a float (bit-exact as written); otherwise `absent`.
    float GetFloat(std::string_view key, float absent = 0.0F) const;
    /// The value of `key` if it holds a string; otherwise `absent`.
    std::string GetString(std::string_view key, std::string_view absent = "") const;

    /// Stores `value` under `key`, replacing any value of any type, and commits it. False (and an
    /// error logged) if the write failed; the key then keeps its previous value.
    bool SetInt(std::string_view key, int value);
    /// As `SetInt`. Any float but NaN round-trips exactly (infinities and -0 included); NaN is
    /// refused with an error, since SQLite cannot store it.
    bool SetFloat(std::string_view key, float value);
    /// As `SetInt`. The string may hold any bytes; it is returned byte for byte.
    bool SetString(std::string_view key, std::string_view value);

    /// True if `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` (no-op if missing) and commits. False (and an error logged) on a failed
    /// write.
    bool DeleteKey(std::string_view key);
    /// Removes every key and commits. False (and an error logged) on a failed write.
    bool DeleteAll();

    /// The database file asked for in the settings, also when the store works in memory. Valid
    /// for the store's lifetime.
    const std::filesystem::path& File() const { return file_; }
    /// How the store came by its database.
    PrefStoreOpening Opening() const { return opening_; }
    /// False if the values live in memory only (`PrefStoreOpening::InMemory`).
    bool IsPersistent() const { return opening_ != PrefStoreOpening::InMemory; }
    /// Where an unusable file was moved when the store was opened; empty if nothing was moved.
    /// Valid for the store's lifetime.
    const std::filesystem::path& MovedAsideTo() const { return moved_aside_to_; }
    /// Changes `PrefStoreSettings::lock_wait_ms` for the writes and batches from now on.
    void SetLockWaitMs(int lock_wait_ms);

    /// For a value that reads well but cannot be used (a negative balance, say): logs a warning
    /// naming the key, the file and `why`, and copies the value unchanged under `UnreadableKey`
    /// as an unreadable one is kept, so that the caller can go on with a default without losing
    /// it. False (and said in the warning) when it could not be kept; nothing happens for a
    /// missing key.
    bool KeepAside(std::string_view key, std::string_view why);

    /// Copies of unreadable values kept per key: far more than a damaged file ever needs, few
    /// enough that a key damaged over and over cannot fill the store.
    static constexpr int kMaxUnreadableCopies = 9;
    /// The key under which copy `copy` (1 ... `kMaxUnreadableCopies`) of an unreadable value of
    /// `key` is kept: `key` + ".unreadable", then ".unreadable.2" and so on. A value already kept
    /// is not copied again; when every name holds another value, the new one is reported but not
    /// kept.
    static std::string UnreadableKey(std::string_view key, int copy = 1);

    /// Writes that belong together, made as one transaction: the file holds every one of them
    /// or none, also when the process is killed midway.
    ///
    /// The constructor takes the store's write lock, waiting up to `lock_wait_ms` for another
    /// process holding it. Until `Commit`, every write of the store joins the batch and reads see
    /// its writes. When the lock cannot be had (or a write inside fails), the batch has failed:
    /// its later writes return false at once, without touching the file or waiting again, and
    /// `Commit` rolls back, logs one error naming the batch, its keys and the file, and returns
    /// false; the file keeps its earlier values. A batch made while another is open joins it;
    /// only the outermost one commits. A batch destroyed without `Commit` (an exception left
    /// the scope) is rolled back without a report; a nested one fails the batch it joined.
    class Batch {
    public:
        /// `what` names the batch in the error report ("the progress at the level end").
        Batch(PrefStore& store, std::string_view what);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Ends the batch. The outermost batch commits; true when all its writes are in the
        /// file. A nested batch returns true while the batch it joined has not failed. A second
        /// call returns false and does nothing.
        bool Commit();

    private:
        PrefStore* store_;
        bool done_ = false;
    };

private:
    explicit PrefStore(const PrefStoreSettings& settings);

    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    // How an unreadable value was dealt with, and when that is reported.
    enum class KeptAside { Copied, AlreadyKept, NotKept };
    enum class Report { Always, IfCopied, Never };

    void OpenFile();
    void OpenInMemory();
    bool Prepare();
    void Close();
    // Looks up `key`; for a well-formed row of `type`, `take(statement)` reads column 1.
    template <typename Take>
    PrefRead ReadValue(std::string_view key, ValueType type, Take&& take) const;
    // Why the row of `key` cannot be read at all; empty when it is missing or well-formed.
    std::string UnreadableProblem(std::string_view key) const;
    KeptAside CopyAside(std::string_view key, std::string& aside_key, std::string& reason) const;
    // Copies the value aside and warns: "the value of key K in F " `what` "; it is kept under
    // ..." `tail` ".".
    KeptAside KeepAsideAndReport(std::string_view key, const std::string& what,
                                 std::string_view tail, Report report) const;
    // Keeps an unreadable value of `key` before a write or delete replaces it.
    void KeepAsideBeforeChange(std::string_view key);
    // Writes `key` as `type`; `bind(statement)` binds the value as parameter 3.
    template <typename Bind>
    bool WriteValue(std::string_view key, ValueType type, Bind&& bind);
    // False, without touching the file, while a failed batch is open.
    bool BatchAllowsWrite(std::string_view key);
    bool RunWrite(sqlite3_stmt* statement, std::string_view what);
    void BeginBatch(std::string_view what);
    bool EndBatch(bool commit);

    std::filesystem::path file_;
    int lock_wait_ms_ = 0;
    std::filesystem::path moved_aside_to_;
    PrefStoreOpening opening_ = PrefStoreOpening::InMemory;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    // Keys whose unreadable value was reported by a read (once each).
    mutable std::set<std::string, std::less<>> reported_unreadable_;
    // The open batch: how deep, whether it took the lock, whether it failed and why, what it is
    // and the keys it wrote (for the report).
    int batch_depth_ = 0;
    bool batch_began_ = false;
    bool batch_failed_ = false;
    std::string batch_reason_;
    std::string batch_what_;
    std::vector<std::string> batch_keys_;
};

}  // namespace engine
