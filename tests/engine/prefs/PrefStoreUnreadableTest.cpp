// Stored values that cannot be read: the read reports the key, keeps the row aside and gives
// the default; a later write does not destroy the damaged value.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Runs `sql` on the file through its own connection, as a hand edit of the file would.
void Edit(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The type code and the value of `key` as SQL text (quote()), or "none".
std::string Row(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string row = "none";
    sqlite3_open(file.c_str(), &db);
    if (sqlite3_prepare_v2(db,
                           "SELECT quote(type) || ' ' || quote(value) FROM prefs WHERE key = ?1",
                           -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

class PrefStoreUnreadableTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> Open() { return PrefStore::Open({.file = file_}); }

    testing_support::TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "prefs.db";
};

TEST_F(PrefStoreUnreadableTest, AnUnreadableValueIsReportedKeptAsideAndReadAsTheDefault) {
    struct Case {
        const char* name;
        // The row as SQL literals: type code and value.
        const char* type;
        const char* value;
        // A part of the report.
        const char* why;
    };
    const std::vector<Case> cases = {
        {"text where an int belongs", "1", "'12abc'", "an int is stored as the text '12abc'"},
        {"an int outside 32 bits", "1", "4294967296", "outside the 32-bit range"},
        {"an unknown type code", "7", "5", "the type code 7 is none of"},
        {"a type code that is text", "'int'", "5", "its type code is the text 'int'"},
        {"a float stored as a blob", "2", "x'00ff'", "a float is stored as 2 bytes"},
        {"a string with no value", "3", "NULL", "a string is stored as no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string row = std::string(c.type) + ", " + c.value;
        Open().reset();  // makes the file with its table
        Edit(file_, "INSERT OR REPLACE INTO prefs VALUES ('TotalCoins', " + row + ")");
        const std::string stored = Row(file_, "TotalCoins");
        {
            auto store = Open();
            LogCapture capture;
            int coins = -1;
            EXPECT_EQ(store->ReadInt("TotalCoins", coins), PrefRead::Unreadable);
            EXPECT_EQ(coins, -1);
            EXPECT_EQ(store->GetInt("TotalCoins", 7), 7);
            float f = 0.0F;
            std::string s;
            EXPECT_EQ(store->ReadFloat("TotalCoins", f), PrefRead::Unreadable);
            EXPECT_EQ(store->ReadString("TotalCoins", s), PrefRead::Unreadable);
            // One warning for the key, naming it, the file and what is wrong.
            ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
            const std::string& text = capture.Entries().front().text;
            for (const std::string& part :
                 {std::string("'TotalCoins'"), "'" + file_.string() + "'", std::string(c.why),
                  std::string("'TotalCoins.unreadable'")}) {
                EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
            }
            // A write replaces the value; the copy stays.
            EXPECT_TRUE(store->SetInt("TotalCoins", 40));
            EXPECT_EQ(store->GetInt("TotalCoins"), 40);
        }
        EXPECT_EQ(Row(file_, "TotalCoins.unreadable"), stored);
        std::filesystem::remove(file_);
    }
}

TEST_F(PrefStoreUnreadableTest, EachDamagedValueIsKeptOnceAndAWriteKeepsItToo) {
    Open().reset();
    Edit(file_, "INSERT INTO prefs VALUES ('LoopCount', 1, 'one')");
    auto store = Open();
    {
        LogCapture capture;
        // Read twice and written over: one copy, and the write finds it already kept.
        EXPECT_EQ(store->GetInt("LoopCount", 0), 0);
        EXPECT_EQ(store->GetInt("LoopCount", 0), 0);
        EXPECT_TRUE(store->SetInt("LoopCount", 2));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    }
    EXPECT_EQ(Row(file_, "LoopCount.unreadable"), "1 'one'");
    EXPECT_EQ(Row(file_, "LoopCount.unreadable.2"), "none");

    // Damaged again, differently, and written over without a read: a second copy, reported.
    Edit(file_, "UPDATE prefs SET value = 'two' WHERE key = 'LoopCount'");
    {
        LogCapture capture;
        EXPECT_TRUE(store->SetInt("LoopCount", 3));
        EXPECT_TRUE(capture.Contains("'LoopCount.unreadable.2' before it is replaced"));
    }
    EXPECT_EQ(Row(file_, "LoopCount.unreadable.2"), "1 'two'");
    EXPECT_EQ(Row(file_, "LoopCount.unreadable"), "1 'one'");

    // A well-formed value of another type is no damage: no report, no copy.
    ASSERT_TRUE(store->SetFloat("Volume", 0.5F));
    LogCapture capture;
    int volume = -1;
    EXPECT_EQ(store->ReadInt("Volume", volume), PrefRead::OtherType);
    EXPECT_EQ(store->ReadInt("Missing", volume), PrefRead::Missing);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(store->HasKey(PrefStore::UnreadableKey("Volume")));
}

}  // namespace
}  // namespace engine
