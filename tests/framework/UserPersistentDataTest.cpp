// The coin balance: first launch, later runs, resets, spending, and the test keys.

#include "framework/UserPersistentData.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "library/Time.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

namespace {

using engine::Key;
using engine::LogLevel;
using testing_support::TestApp;

// Loads a scene whose one object carries the component with these settings, as a level
// scene does, and returns the component.
CUserPersistentData* LoadDataScene(TestApp& app, int initial_coins, bool force_reset = false) {
    // The scene text names the component by its type, so the type has to be registered before the
    // load.
    app.Rt().Registry().Add<CUserPersistentData>();
    // The clock is shared by the whole process. Without this, time left from an earlier test could
    // count towards the five seconds that the reset keys wait for.
    CTime::GetInstance().Zeroize();
    app.LoadScene(R"({"objects": [{"name": "App", "components": [{"type": "CUserPersistentData",
        "fields": {"InitialCoinValue": )" +
                  std::to_string(initial_coins) + R"(, "ForceReset": )" +
                  (force_reset ? "true" : "false") + "}}]}]}");
    // The pointer belongs to the app's world: use it only while `app` lives and the object has not
    // been destroyed.
    return CUserPersistentData::Instance.Get();
}

TEST(UserPersistentDataTest, FirstLaunchWritesTheDefaults) {
    TestApp app;
    CUserPersistentData* data = LoadDataScene(app, 50);
    ASSERT_NE(data, nullptr);
    const engine::PrefStore& prefs = app.Rt().Prefs();
    // Reading with -1 as the fallback tells a key that was never written from one stored as 0,
    // which matters for the two settings below.
    EXPECT_EQ(prefs.GetInt("IsInit", -1), 1);
    EXPECT_EQ(prefs.GetInt("VibrationOff", -1), 0);
    EXPECT_EQ(prefs.GetInt("AdsOff", -1), 0);
    EXPECT_EQ(prefs.GetInt("TotalCoins", -1), 50);
    EXPECT_TRUE(data->GetIsFirstTimeLaunch());
    EXPECT_EQ(data->GetTotalCoins(), 50);
    EXPECT_EQ(data->GetInitialCoinValue(), 50);
}

TEST(UserPersistentDataTest, LaterRunReadsTheStoredBalanceAndLeavesSettingsAlone) {
    TestApp app;
    app.Rt().Prefs().SetInt("IsInit", 1);
    app.Rt().Prefs().SetInt("TotalCoins", 7);
    app.Rt().Prefs().SetInt("VibrationOff", 1);
    CUserPersistentData* data = LoadDataScene(app, 50);
    EXPECT_FALSE(data->GetIsFirstTimeLaunch());
    EXPECT_EQ(data->GetTotalCoins(), 7);
    EXPECT_EQ(app.Rt().Prefs().GetInt("VibrationOff"), 1);
    // Defaults are written on a first launch only, so a setting missing from an initialised store
    // stays missing.
    EXPECT_FALSE(app.Rt().Prefs().HasKey("AdsOff"));
}

TEST(UserPersistentDataTest, AfterResetTheNextRunIsAFirstLaunchWhileThisRunKeepsItsBalance) {
    // Declared outside the runs so that the folder, and the store in it, outlasts each app and
    // carries the values to the next one.
    testing_support::TempDir data_dir;
    {
        TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        CUserPersistentData* data = LoadDataScene(run, 50);
        data->AddCoins(30);
        data->Reset();
        // `Reset` zeroes the stored values but not the balance in memory: 50 + 30 = 80 still shows
        // in this run while the store already reads 0.
        EXPECT_EQ(data->GetTotalCoins(), 80);
        EXPECT_EQ(run.Rt().Prefs().GetInt("TotalCoins", -1), 0);
        EXPECT_EQ(run.Rt().Prefs().GetInt("IsInit", -1), 0);
    }
    {
        TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        CUserPersistentData* data = LoadDataScene(run, 50);
        EXPECT_TRUE(data->GetIsFirstTimeLaunch());
        EXPECT_EQ(data->GetTotalCoins(), 50);
        // Gives the third run something to tell apart: 50 + 5 = 55 proves that the second run
        // marked the store as initialised again, since another first launch would show 50.
        data->AddCoins(5);
    }
    TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
    CUserPersistentData* data = LoadDataScene(run, 50);
    EXPECT_FALSE(data->GetIsFirstTimeLaunch());
    EXPECT_EQ(data->GetTotalCoins(), 55);
}

TEST(UserPersistentDataTest, ForceResetStartsOverOnceAndIsCleared) {
    TestApp app;
    app.Rt().Prefs().SetInt("IsInit", 1);
    app.Rt().Prefs().SetInt("TotalCoins", 999);
    CUserPersistentData* data = LoadDataScene(app, 20, /*force_reset=*/true);
    EXPECT_TRUE(data->GetIsFirstTimeLaunch());
    EXPECT_EQ(data->GetTotalCoins(), 20);
    EXPECT_FALSE(data->ForceReset);
    // The reset clears the mark and the first launch that follows sets it again, all within one
    // load; the old 999 coins give way to the initial 20.
    EXPECT_EQ(app.Rt().Prefs().GetInt("IsInit"), 1);
}

TEST(UserPersistentDataTest, SpendingAndAddingCoins) {
    struct Case {
        int balance;
        int spend;
        bool spent;
        int after;
    };
    // One coin short is refused and changes nothing, the exact balance may be spent down to 0, and
    // spending 0 succeeds.
    for (const Case& c : {Case{4, 5, false, 4}, Case{5, 5, true, 0}, Case{9, 0, true, 9}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " spends " + std::to_string(c.spend));
        TestApp app;
        CUserPersistentData* data = LoadDataScene(app, c.balance);
        EXPECT_EQ(data->SpendCoins(c.spend), c.spent);
        EXPECT_EQ(data->GetTotalCoins(), c.after);
        EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins", -1), c.after);
    }

    // Negative amounts are refused, with a warning: a reward does not take coins away, and a
    // spending does not give them.
    TestApp app;
    CUserPersistentData* data = LoadDataScene(app, 10);
    data->AddCoins(-15);
    EXPECT_FALSE(data->SpendCoins(-15));
    EXPECT_FALSE(data->PromiseCoins(-15));
    data->ReceivePromisedCoins(-15);
    // One warning for each of the four refused calls above.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 4);
    EXPECT_EQ(data->GetTotalCoins(), 10);
    EXPECT_EQ(data->PendingCoins, 0);
    EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins"), 10);
}

TEST(UserPersistentDataTest, TheBalanceStopsAtThe32BitLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    TestApp app;
    app.Rt().Prefs().SetInt("IsInit", 1);
    // Five below the limit, so a plain 32-bit sum with the next amount would overflow; the balance
    // has to stop at the limit instead.
    app.Rt().Prefs().SetInt("TotalCoins", kMax - 5);
    CUserPersistentData* data = LoadDataScene(app, 0);
    data->AddCoins(kMax);
    EXPECT_EQ(data->GetTotalCoins(), kMax);
    EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins"), kMax);
    EXPECT_TRUE(data->PromiseCoins(kMax));
    // A second promise on a full pending amount still reports success, though the amount cannot
    // grow any further.
    EXPECT_TRUE(data->PromiseCoins(kMax));
    EXPECT_EQ(data->PendingCoins, kMax);
    // The pending amount is used up even though the balance is already full and cannot take the
    // coins.
    data->ReceivePromisedCoins(kMax);
    EXPECT_EQ(data->GetTotalCoins(), kMax);
    EXPECT_EQ(data->PendingCoins, 0);
    EXPECT_TRUE(data->SpendCoins(kMax));
    EXPECT_EQ(data->GetTotalCoins(), 0);
}

// Writes a row the store's own writes never make, as a hand edit of the file would.
void DamageRow(TestApp& app, const std::string& key, const std::string& type_and_value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((app.Data().Path() / "prefs.db").c_str(), &db), SQLITE_OK);
    // `type_and_value` fills two columns and brings its own quotes: "1, 'lots'" for TotalCoins
    // ends in VALUES ('TotalCoins', 1, 'lots').
    const std::string sql =
        "INSERT OR REPLACE INTO prefs VALUES ('" + key + "', " + type_and_value + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(UserPersistentDataTest, ADamagedStoredBalanceIsKeptAsideAndTheBalanceStartsAtZero) {
    struct Case {
        const char* name;
        const char* key;
        const char* row;  // type code and value, as SQL
        int balance;
    };
    const std::vector<Case> cases = {
        {"text where the balance belongs", "TotalCoins", "1, 'lots'", 0},
        {"a negative balance", "TotalCoins", "1, -5", 0},
        {"a negative amount on its way", "PendingCoins", "1, -5", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        // Marks the store as initialised, so the load reads the stored balance. On a first launch
        // the initial 50 would replace it and hide the damage.
        app.Rt().Prefs().SetInt("IsInit", 1);
        app.Rt().Prefs().SetInt("TotalCoins", 70);
        // The row has to be damaged before the scene loads, because the component reads the store
        // when it is created.
        DamageRow(app, c.key, c.row);
        CUserPersistentData* data = LoadDataScene(app, 50);
        EXPECT_FALSE(data->GetIsFirstTimeLaunch());
        // Only the damaged key falls back to 0: with a bad PendingCoins the balance of 70 stands
        // and nothing is added to it.
        EXPECT_EQ(data->GetTotalCoins(), c.balance);
        // Reported, naming the key, and kept for whoever looks into the store.
        EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 1);
        EXPECT_TRUE(app.Logs().Contains(std::string("'").append(c.key).append("'")));
        EXPECT_TRUE(app.Rt().Prefs().HasKey(std::string(c.key) + ".unreadable"));
    }
    // An "IsInit" that cannot be read was written by an earlier launch: the balance stands.
    TestApp app;
    app.Rt().Prefs().SetInt("TotalCoins", 70);
    // No readable IsInit is ever written here. Taking the damaged one for a missing key would
    // start a first launch and overwrite the 70 coins with 50.
    DamageRow(app, "IsInit", "1, 'yes'");
    CUserPersistentData* data = LoadDataScene(app, 50);
    EXPECT_FALSE(data->GetIsFirstTimeLaunch());
    EXPECT_EQ(data->GetTotalCoins(), 70);
}

TEST(UserPersistentDataTest, CoinsOnTheirWayAreCreditedOnceWhenTheSceneGoesOrAtTheNextStart) {
    testing_support::TempDir data_dir;
    {
        TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        CUserPersistentData* data = LoadDataScene(run, 50);
        EXPECT_TRUE(data->PromiseCoins(30));
        // Promised coins are in the store with the balance at once.
        EXPECT_EQ(run.Rt().Prefs().GetInt("PendingCoins"), 30);
        EXPECT_EQ(data->GetTotalCoins(), 50);
        // Moves 10 of the 30 promised coins into the balance: 50 becomes 60, and 20 stay pending.
        data->ReceivePromisedCoins(10);
        EXPECT_EQ(data->GetTotalCoins(), 60);
        EXPECT_EQ(data->PendingCoins, 20);
        // The scene goes before the other 20 arrive.
        data->Object().Destroy();
        run.RunFrames(1);
        // Destroying the object credits the remaining 20, so 60 becomes 80 and nothing is left
        // pending for the next start to add again.
        EXPECT_EQ(run.Rt().Prefs().GetInt("TotalCoins"), 80);
        EXPECT_EQ(run.Rt().Prefs().GetInt("PendingCoins", -1), 0);
    }
    {
        // A run killed with coins on their way leaves them promised in the store.
        TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        // No data scene is loaded in this run, so no component is there to credit the amount on
        // the way out.
        run.Rt().Prefs().SetInt("PendingCoins", 15);
    }
    // The first start credits the 15 left over, 80 + 15 = 95. The second must show 95 again, as
    // the pending amount was cleared along with the credit.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        TestApp run(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        CUserPersistentData* data = LoadDataScene(run, 50);
        EXPECT_EQ(data->GetTotalCoins(), 95);
        EXPECT_EQ(run.Rt().Prefs().GetInt("PendingCoins", -1), 0);
    }
}

TEST(UserPersistentDataTest, InstanceReadsAsNoneOnceDestroyed) {
    TestApp app;
    CUserPersistentData* data = LoadDataScene(app, 0);
    EXPECT_EQ(CUserPersistentData::Instance.Get(), data);
    data->Object().Destroy();
    app.RunFrames(1);
    EXPECT_EQ(CUserPersistentData::Instance.Get(), nullptr);
}

// One key held over a span of frames; `from` and `until` go to the script's `HoldKey` as they are.
struct KeyHold {
    Key key;
    std::int64_t from;
    std::int64_t until;
};

// Runs 10 frames of the given key holds, with or without a keyboard; the balance starts at 50.
int CoinsAfterKeys(const std::vector<KeyHold>& holds, bool keyboard) {
    TestApp app;
    CUserPersistentData* data = LoadDataScene(app, 50);
    app.Rt().GetInput().SetKeyboardAttached(keyboard);
    for (const KeyHold& h : holds) {
        app.Script().HoldKey(h.from, h.until, h.key);
    }
    app.RunFrames(10);
    // Whatever the keys did, the stored balance has to match the one in memory.
    EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins", -1), data->GetTotalCoins());
    return data->GetTotalCoins();
}

TEST(UserPersistentDataTest, CoinKeysActOnlyWithAKeyboard) {
    struct Case {
        const char* name;
        std::vector<KeyHold> holds;
        int coins;
    };
    // In the first case C stays down for several frames, yet the result is 50 + 10000 = 10050: the
    // key acts on the press and not on every frame it is held. The modifiers go down a frame
    // before the letter key.
    const std::vector<Case> cases = {
        {"left shift + C adds 10000 once per press",
         {{Key::LeftShift, 2, 9}, {Key::C, 3, 8}},
         10050},
        {"C alone does nothing", {{Key::C, 3, 4}}, 50},
        {"right shift + C does nothing", {{Key::RightShift, 2, 6}, {Key::C, 3, 4}}, 50},
        {"both shifts + R spend everything",
         {{Key::LeftShift, 2, 6}, {Key::RightShift, 2, 6}, {Key::R, 3, 4}},
         0},
        {"left shift + R does nothing", {{Key::LeftShift, 2, 6}, {Key::R, 3, 4}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoinsAfterKeys(c.holds, true), c.coins);
        // The same holds without a keyboard must leave the initial 50 untouched.
        EXPECT_EQ(CoinsAfterKeys(c.holds, false), 50);
    }
}

TEST(UserPersistentDataTest, ResetKeysActAfterFiveSecondsAndAtMostOncePerFiveSeconds) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "no keyboard");
        TestApp app;
        CUserPersistentData* data = LoadDataScene(app, 50);
        app.Rt().GetInput().SetKeyboardAttached(keyboard);
        // Both keys stay down through all 400 frames run below, so only the component's own timing
        // limits how often the reset fires.
        app.Script().HoldKey(1, 400, Key::R).HoldKey(1, 400, Key::T);
        const char* text = "Persistent Data Reset with R & T Key press by user";

        app.RunFrames(250);  // 5.0 s: not yet more than 5 s
        EXPECT_EQ(app.Rt().Prefs().GetInt("IsInit"), 1);
        EXPECT_FALSE(app.Logs().Has(LogLevel::Error, text));

        app.RunFrames(150);  // 8.0 s: one reset, the next one would be due after 10 s
        EXPECT_EQ(app.Rt().Prefs().GetInt("IsInit", -1), keyboard ? 0 : 1);
        EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins", -1), keyboard ? 0 : 50);
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), keyboard ? 1 : 0);
        EXPECT_EQ(app.Logs().Has(LogLevel::Error, text), keyboard);
        // As with a direct `Reset`, only the store is zeroed; this run keeps its 50 coins.
        EXPECT_EQ(data->GetTotalCoins(), 50);
    }
}

TEST(UserPersistentDataTest, DeleteAllKeysCommand) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "no keyboard");
        TestApp app;
        CUserPersistentData* data = LoadDataScene(app, 50);
        // A key the component's first launch does not write, put in to show that the command
        // clears more than the coin data.
        app.Rt().Prefs().SetString("AppVersionKey", "1.0.0");
        app.Rt().GetInput().SetKeyboardAttached(keyboard);
        app.Script()
            .HoldKey(2, 6, Key::LeftCommand)
            .HoldKey(2, 6, Key::LeftShift)
            .HoldKey(3, 4, Key::D);
        app.RunFrames(8);
        EXPECT_EQ(app.Rt().Prefs().HasKey("IsInit"), !keyboard);
        EXPECT_EQ(app.Rt().Prefs().HasKey("AppVersionKey"), !keyboard);
        EXPECT_EQ(app.Logs().Has(LogLevel::Message, "-------- All Keys Deleted-------"), keyboard);
        // Deleting the keys leaves the balance in memory alone, with or without a keyboard.
        EXPECT_EQ(data->GetTotalCoins(), 50);
    }
}

}  // namespace
