#pragma once
/// The preference store: int, float and string values by key, persisted in one SQLite database
/// file (normally in the persistent-data folder).
///
/// Every write is its own committed transaction (WAL journal, synchronous=NORMAL), so a value that
/// a `Set...` call reported as written survives the process being killed right after; a power
/// cut may lose the last few writes but never leaves an unreadable file.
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
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefStoreSettings {
    /// The database file, e.g. `<data folder>/prefs.db`. Missing parent folders are made.
    std::filesystem::path file;
    /// How long opening and each write wait for a lock another process holds, in milliseconds.
    /// 0 or less: fail at once. Our own writes hold a lock for microseconds.
    int lock_wait_ms = 1000;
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

    /// The value of `key` if it holds an int; otherwise (missing, another type, read error)
    /// `absent`.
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

private:
    explicit PrefStore(const PrefStoreSettings& settings);

    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    void OpenFile();
    void OpenInMemory();
    bool Prepare();
    void Close();
    // Looks up `key` holding `type`; on a row, returns what `read(statement)` returns.
    template <typename Read>
    bool ReadValue(std::string_view key, ValueType type, Read&& read) const;
    // Writes `key` as `type`; `bind(statement)` binds the value as parameter 3.
    template <typename Bind>
    bool WriteValue(std::string_view key, ValueType type, Bind&& bind);
    bool RunWrite(sqlite3_stmt* statement, std::string_view what);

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
};

}  // namespace engine
