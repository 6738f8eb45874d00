// Batches of the preference store: writes that belong together are in the file all or none,
// also when another process holds the lock longer than the store waits.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The value of `key` as another connection reads it: what the file holds committed.
std::int64_t CommittedInt(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

class PrefStoreBatchTest : public ::testing::Test {
protected:
    // A short wait: the only delay these tests have is the store waiting for the other
    // connection's lock.
    std::unique_ptr<PrefStore> Open() {
        return PrefStore::Open({.file = file_, .lock_wait_ms = kLockWaitMs});
    }
    // Another connection (another process, to SQLite) takes the write lock and keeps it.
    void HoldLock() {
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void ReleaseLock() {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    void TearDown() override {
        if (other_ != nullptr) {
            ReleaseLock();
        }
    }

    static constexpr int kLockWaitMs = 20;
    testing_support::TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "prefs.db";
    sqlite3* other_ = nullptr;
};

TEST_F(PrefStoreBatchTest, ALockedStoreKeepsTheOldValuesOfEveryKeyOfTheBatch) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("TotalCoins", 100));
    ASSERT_TRUE(store->SetInt("CurrentSceneInd", 1));
    HoldLock();
    {
        LogCapture capture;
        PrefStore::Batch batch(*store, "the progress at the level end");
        EXPECT_FALSE(store->SetInt("TotalCoins", 140));
        EXPECT_FALSE(store->SetInt("CurrentSceneInd", 2));
        EXPECT_FALSE(batch.Commit());
        // One report for the batch, naming it, its keys and the file.
        ASSERT_EQ(capture.Count(LogLevel::Error), 1);
        const std::string& text = capture.Entries().back().text;
        std::string file = "'";
        file += file_.string();
        file += '\'';
        for (const std::string& part :
             {std::string("the progress at the level end"), std::string("'TotalCoins'"),
              std::string("'CurrentSceneInd'"), file}) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        }
    }
    EXPECT_EQ(store->GetInt("TotalCoins"), 100);
    EXPECT_EQ(store->GetInt("CurrentSceneInd"), 1);

    // Once the lock is free, the next batch writes both.
    ReleaseLock();
    {
        PrefStore::Batch batch(*store, "the progress at the level end");
        EXPECT_TRUE(store->SetInt("TotalCoins", 140));
        EXPECT_TRUE(store->SetInt("CurrentSceneInd", 2));
        EXPECT_TRUE(batch.Commit());
    }
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("TotalCoins"), 140);
    EXPECT_EQ(store->GetInt("CurrentSceneInd"), 2);
}

TEST_F(PrefStoreBatchTest, NestedBatchesCommitWithTheOutermostAndAnAbandonedOneCommitsNothing) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("a", 1));
    {
        PrefStore::Batch outer(*store, "outer");
        {
            PrefStore::Batch inner(*store, "inner");
            EXPECT_TRUE(store->SetInt("a", 2));
            EXPECT_TRUE(inner.Commit());
        }
        // Reads see the batch's writes; another connection does not yet.
        EXPECT_EQ(store->GetInt("a"), 2);
        EXPECT_EQ(CommittedInt(file_, "a"), 1);
        // Destroyed without a commit: rolled back.
    }
    EXPECT_EQ(store->GetInt("a"), 1);

    {
        PrefStore::Batch outer(*store, "outer");
        EXPECT_TRUE(store->SetInt("a", 3));
        {
            PrefStore::Batch abandoned(*store, "inner");
            store->SetInt("b", 3);
        }
        LogCapture capture;
        EXPECT_FALSE(outer.Commit());
        EXPECT_TRUE(capture.Contains("'a', 'b'"));
        EXPECT_FALSE(outer.Commit());  // a second commit does nothing
    }
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
}

}  // namespace
}  // namespace engine
