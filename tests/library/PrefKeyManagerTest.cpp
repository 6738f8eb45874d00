// Typed preference access: round trips, defaults for missing keys, no application running.

#include "library/PrefKeyManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TestApp.h"

namespace {

TEST(PrefKeyManagerTest, ValuesRoundTripWithTheirTypes) {
    // The running application supplies the preference store, so it must exist before the first
    // call.
    testing_support::TestApp app;
    EXPECT_TRUE(CPrefKeyManager::SetKeyVal("LoopCount", 3));
    EXPECT_TRUE(CPrefKeyManager::SetKeyVal("Volume", 0.25F));
    EXPECT_TRUE(CPrefKeyManager::SetKeyVal("AppVersionKey", "1.0.0"));

    int i = 0;
    float f = 0.0F;
    std::string s;
    EXPECT_TRUE(CPrefKeyManager::GetKeyVal("LoopCount", i));
    EXPECT_TRUE(CPrefKeyManager::GetKeyVal("Volume", f));
    EXPECT_TRUE(CPrefKeyManager::GetKeyVal("AppVersionKey", s));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(f, 0.25F);
    EXPECT_EQ(s, "1.0.0");
    // Reads the runtime's own store, to show that both routes reach the same value.
    EXPECT_EQ(app.Rt().Prefs().GetInt("LoopCount"), 3);

    // A key holding another type exists, but has no value of the asked type.
    i = 9;
    // Returns true because the key exists, yet overwrites the 9 with 0, so true alone does not
    // prove that the stored type matched.
    EXPECT_TRUE(CPrefKeyManager::GetKeyVal("AppVersionKey", i));
    EXPECT_EQ(i, 0);
}

TEST(PrefKeyManagerTest, AbsentKeysGiveFalseAndTheZeroValue) {
    testing_support::TestApp app;
    // Non-default values on purpose: a failed read must overwrite its output and not leave the old
    // contents there.
    int i = 9;
    float f = 9.0F;
    std::string s = "stale";
    EXPECT_FALSE(CPrefKeyManager::GetKeyVal("Missing", i));
    EXPECT_FALSE(CPrefKeyManager::GetKeyVal("Missing", f));
    EXPECT_FALSE(CPrefKeyManager::GetKeyVal("Missing", s));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0F);
    EXPECT_EQ(s, "");
    // Reading an absent key must neither create it nor log an error.
    EXPECT_FALSE(app.Rt().Prefs().HasKey("Missing"));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}

TEST(PrefKeyManagerTest, WithoutARunningApplicationCallsFailSoftly) {
    // Only the log is captured here; with no TestApp there is no runtime to hold preferences.
    engine::LogCapture logs;
    int i = 9;
    std::string s = "stale";
    EXPECT_FALSE(CPrefKeyManager::SetKeyVal("TotalCoins", 5));
    EXPECT_FALSE(CPrefKeyManager::GetKeyVal("TotalCoins", i));
    EXPECT_FALSE(CPrefKeyManager::GetKeyVal("AppVersionKey", s));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s, "");
    // One error for each of the three calls, unlike an absent key in a running application.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(logs.Contains("TotalCoins"));
}

}  // namespace
