// The preference store against bad files, locks and a killed writer.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/NativeOnly.h"

namespace engine {
namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are in the file before the caller goes on. Old content is truncated, and an empty string still
// makes the file, which gives a file of zero length.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads through the stream buffer, so white space and zero bytes come back unchanged. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A path as the log messages quote it.
std::string Quoted(const std::filesystem::path& path) {
    return std::string(1, '\'').append(path.string()).append(1, '\'');
}

// Appends to the name itself, where the / operator would start a new path component: "prefs.db"
// with "-wal" becomes "prefs.db-wal". The path is taken by value, so the caller's stays as it was.
std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Runs SQL on the file through a connection of its own.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test records the failure but
    // carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefStoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards the
        // string holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "pompon-prefs-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // With an error code a failed cleanup does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The lock test passes 0 so that it does not sit out the wait.
    std::unique_ptr<PrefStore> Open(int lock_wait_ms = 1000) {
        return PrefStore::Open({.file = file_, .lock_wait_ms = lock_wait_ms});
    }
    // A store file of ours holding `count` keys with longish values (several pages).
    void MakeStore(int count) {
        // The store is destroyed on return, so the caller can edit or overwrite the file without
        // this connection on it. With 300 keys the values alone take 30000 bytes.
        auto store = Open();
        for (int i = 0; i < count; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        }
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

// Each case makes a bad file, keeps a copy of its bytes, and opens the store over it. The old
// bytes must turn up under the new name, and the fresh store must then open as an ordinary one.
TEST_F(PrefStoreRecoveryTest, UnusableFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // The lambdas only run inside the loop below, after the folder has been emptied for their
    // case.
    const std::vector<Case> cases = {
        {"text, with a log companion",
         [&] {
             WriteBytes(file_, "these are no preferences\n");
             WriteBytes(WithSuffix(file_, "-wal"), "nor is this a log");
         }},
        {"random bytes",
         [&] {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random());
             }
             WriteBytes(file_, bytes);
         }},
        {"another program's database", [&] { RunSql(file_, "CREATE TABLE scores (x INTEGER)"); }},
        {"a prefs table of another shape",
         [&] { RunSql(file_, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
        {"a newer schema version",
         [&] {
             // The file is a valid store apart from its version number, so the version alone must
             // cause the move.
             MakeStore(1);
             RunSql(file_, "PRAGMA user_version = 2");
         }},
        {"a damaged page",
         [&] {
             MakeStore(300);
             // Overwrites bytes 4096 to 8191, the second page when pages have 4096 bytes. The
             // first page, with SQLite's file header, stays intact, so the damage lies behind a
             // valid header. The size check makes sure the range exists; the file length does not
             // change.
             std::string bytes = ReadBytes(file_);
             ASSERT_GT(bytes.size(), 3U * 4096U);
             bytes.replace(4096, 4096, std::string(4096, '\xa5'));
             WriteBytes(file_, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files moved aside in the previous case would otherwise take up the numbers this case
        // expects.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Number 1 is taken beforehand, so the store has to go on to 2 and must not overwrite the
        // earlier file.
        const auto earlier = WithSuffix(file_, ".corrupt-1");
        const auto moved = WithSuffix(file_, ".corrupt-2");
        WriteBytes(earlier, "an earlier broken file");
        c.make();
        // Taken before the store opens the path, because afterwards a new file stands there.
        const std::string bytes = ReadBytes(file_);
        const bool has_log = std::filesystem::exists(WithSuffix(file_, "-wal"));
        const std::string log_bytes = has_log ? ReadBytes(WithSuffix(file_, "-wal")) : "";

        {
            LogCapture capture;
            auto store = Open();
            EXPECT_EQ(store->Opening(), PrefStoreOpening::Replaced);
            EXPECT_EQ(store->MovedAsideTo(), moved);
            ASSERT_EQ(capture.Count(LogLevel::Error), 1);
            EXPECT_TRUE(capture.Contains(Quoted(file_)));
            EXPECT_TRUE(capture.Contains(Quoted(moved)));
            // The cases built with MakeStore did hold "key0"; it must not be carried over into the
            // new store.
            EXPECT_FALSE(store->HasKey("key0"));
            EXPECT_TRUE(store->SetInt("coins", 7));
        }
        EXPECT_EQ(ReadBytes(earlier), "an earlier broken file");
        EXPECT_EQ(ReadBytes(moved), bytes);
        if (has_log) {
            EXPECT_EQ(ReadBytes(WithSuffix(moved, "-wal")), log_bytes);
        }

        // The store above is closed by now, so this open reads what it left on disk: no second
        // replacement, and the value is there.
        LogCapture capture;
        auto store = Open();
        EXPECT_EQ(store->Opening(), PrefStoreOpening::Opened);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_EQ(store->GetInt("coins"), 7);
    }
}

// A crash right after the file was made can leave it empty; that is a new store, not damage.
TEST_F(PrefStoreRecoveryTest, EmptyFileIsANewStore) {
    WriteBytes(file_, "");
    LogCapture capture;
    auto store = Open();
    EXPECT_EQ(store->Opening(), PrefStoreOpening::Created);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_TRUE(store->SetInt("coins", 1));
}

// A lock held by another connection is no damage: the file is never moved aside for it, and a
// write that cannot get the lock fails visibly and keeps the old value.
TEST_F(PrefStoreRecoveryTest, LockedFileIsLeftAlone) {
    {
        auto store = Open(0);
        ASSERT_TRUE(store->SetInt("coins", 5));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, without a write of its own. Readers are still
        // let in, which is why the GetInt below can return 5 while the lock is held.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture capture;
        EXPECT_FALSE(store->SetInt("coins", 6));
        EXPECT_TRUE(capture.Contains("'coins'"));
        EXPECT_EQ(store->GetInt("coins"), 5);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(store->SetInt("coins", 6));
    }

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // In write-ahead log mode BEGIN EXCLUSIVE alone still admits readers. The exclusive locking
    // mode, set before this connection first touches the file, keeps them out too, so the store
    // cannot even read and falls back to memory.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture capture;
        auto store = Open(0);
        EXPECT_EQ(store->Opening(), PrefStoreOpening::InMemory);
        EXPECT_TRUE(capture.Contains(Quoted(file_)));
        EXPECT_FALSE(std::filesystem::exists(WithSuffix(file_, ".corrupt-1")));
        EXPECT_TRUE(store->SetInt("coins", 99));  // in memory only
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto store = Open();
    EXPECT_EQ(store->Opening(), PrefStoreOpening::Opened);
    // The 6 written before the lock is still there; the 99 went to the memory store and was lost
    // with it.
    EXPECT_EQ(store->GetInt("coins"), 6);
}

// Reads one int from the pipe; false at the end of the stream.
bool ReadInt(int fd, int& value) {
    // A pipe may deliver fewer bytes than asked for, so the parts are collected until the int is
    // whole, for example 3 bytes and then 1. An interrupted read is retried. On false, `value` may
    // be partly overwritten and must not be used.
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Lets the parent work out the expected value from the key alone: key 2 gives 17. For keys from 0
// up the result is at least 3, so it cannot be mistaken for the default of -1 used in the final
// check.
int ValueOf(int key) {
    return key * 7 + 3;
}

// A child process writes keys 0, 1, 2, ... and reports each one once its write returned; it is
// killed mid-stream. Enough writes to pass SQLite's automatic checkpoint (1000 log pages), so the
// kill may also land in a checkpoint.
TEST_F(PrefStoreRecoveryTest, KilledWriterLosesNoReportedValue) {
    SKIP_WITHOUT_NATIVE_PROCESS("kills a writer process");
    constexpr int kReportsBeforeKill = 2000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No test code or teardown may run here: leave through _exit only.
        close(fds[0]);
        auto store = PrefStore::Open({.file = file_});
        // The bound of 200000 keys is far above the 2000 the parent waits for, so the child should
        // still be busy when the kill comes. The exit codes tell a failed store write (2), a
        // failed report (3) and running out of keys (4) apart.
        for (int key = 0; key < 100 * kReportsBeforeKill; ++key) {
            if (!store->SetInt("key" + std::to_string(key), ValueOf(key))) {
                _exit(2);
            }
            if (write(fds[1], &key, sizeof key) != static_cast<ssize_t>(sizeof key)) {
                _exit(3);
            }
        }
        _exit(4);
    }
    // While the parent held its own copy of the write end, the pipe would never reach its end and
    // the draining loop below would block.
    close(fds[1]);

    int last = -1;
    int key = 0;
    // Keys start at 0, so `last + 1` is the number of reports; the loop stops at `last` 1999, or
    // earlier if the child ends.
    while (last + 1 < kReportsBeforeKill && ReadInt(fds[0], key)) {
        EXPECT_EQ(key, last + 1);
        last = key;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone its write end is closed too, so draining ends, and no other process
    // is using the file when it is reopened.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Keys reported before the kill but not read yet count too.
    while (ReadInt(fds[0], key)) {
        last = key;
    }
    close(fds[0]);
    // Fails if the child left through _exit before the kill; the message then shows which exit
    // code it used.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
    ASSERT_GE(last + 1, kReportsBeforeKill);

    LogCapture capture;
    auto store = PrefStore::Open({.file = file_});
    EXPECT_EQ(store->Opening(), PrefStoreOpening::Opened);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    for (int k = 0; k <= last; ++k) {
        // A key written but not reported before the kill is not checked, since either outcome is
        // allowed. ASSERT stops at the first lost key.
        ASSERT_EQ(store->GetInt("key" + std::to_string(k), -1), ValueOf(k)) << "key " << k;
    }
}

}  // namespace
}  // namespace engine
