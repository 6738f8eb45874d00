// Scene list entries: when the sequence may choose them, their stored show-up count, and what
// a copy from a file takes over.

#include "framework/SceneConfigEntry.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace {

TEST(SceneConfigEntryTest, LoadableWhenShownLessThanAllowedAndNotSpecial) {
    struct Case {
        ESceneType type;
        int current;
        int max;
        bool loadable;
    };
    // The largest int acts as "no limit" and is also the default maximum checked below.
    const int big = std::numeric_limits<int>::max();
    // The count must be strictly below the maximum: 1 of 2 may load, 2 of 2 may not, and a maximum
    // of 0 rules the scene out from the start. A special scene is refused even at 0 shown.
    for (const Case& c :
         {Case{ESceneType::Regular, 0, big, true}, Case{ESceneType::Bonus, 1, 2, true},
          Case{ESceneType::Regular, 2, 2, false}, Case{ESceneType::Bonus, 0, 0, false},
          Case{ESceneType::Special, 0, big, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.current) +
                     "/" + std::to_string(c.max));
        CSceneConfigEntry e;
        e.SceneType = c.type;
        e.CurrentShowupCount = c.current;
        e.MaxShowupCount = c.max;
        EXPECT_EQ(e.GetIsLoadable(), c.loadable);
    }
    CSceneConfigEntry e;
    EXPECT_EQ(e.MaxShowupCount, big);
    // -1 marks an entry that has not been given a scene index.
    EXPECT_EQ(e.GetSceneInd(), -1);
    EXPECT_TRUE(e.GetIsRegularScene());
    e.SceneType = ESceneType::Bonus;
    EXPECT_TRUE(e.GetIsBonusScene());
    EXPECT_FALSE(e.GetIsRegularScene());
}

TEST(SceneConfigEntryTest, ShowupCountIsStoredUnderTheSceneName) {
    testing_support::TestApp app;
    CSceneConfigEntry e;
    e.SceneName = "Level 1";
    EXPECT_EQ(e.GetShowupCountKey(), "scene_name_Level 1_CurrentShowupCount");
    // A leftover value that `Load` must overwrite: with nothing stored under the key the count
    // becomes 0 and does not stay 9.
    e.CurrentShowupCount = 9;
    e.Load();
    EXPECT_EQ(e.CurrentShowupCount, 0);

    e.CurrentShowupCount = 3;
    e.Save();
    EXPECT_EQ(app.Rt().Prefs().GetInt("scene_name_Level 1_CurrentShowupCount"), 3);
    // A separate entry shares nothing with the first but the name, so its 3 can only come from the
    // stored preferences.
    CSceneConfigEntry again;
    again.SceneName = "Level 1";
    again.Load();
    EXPECT_EQ(again.CurrentShowupCount, 3);

    CSceneConfigEntry unnamed;
    EXPECT_EQ(unnamed.GetShowupCountKey(), "scene_name__CurrentShowupCount");
}

TEST(SceneConfigEntryTest, CopyFromTakesNameLimitsCountAndTypeButNotTheTitle) {
    CSceneConfigEntry loaded;
    loaded.SceneName = "B";
    loaded.SceneType = ESceneType::Special;
    loaded.MaxShowupCount = 4;
    loaded.CurrentShowupCount = 2;
    loaded.HumanReadableName = "From file";
    loaded.SetSceneInd(7);

    // Every field differs from the loaded entry, so each check tells a copied value from a kept
    // one. The index stays 1, not 7.
    CSceneConfigEntry e;
    e.SceneName = "A";
    e.HumanReadableName = "Authored";
    e.SetSceneInd(1);
    e.CopyFrom(loaded);
    EXPECT_EQ(e.SceneName, "B");
    EXPECT_EQ(e.SceneType, ESceneType::Special);
    EXPECT_EQ(e.MaxShowupCount, 4);
    EXPECT_EQ(e.CurrentShowupCount, 2);
    EXPECT_EQ(e.HumanReadableName, "Authored");
    EXPECT_EQ(e.GetSceneInd(), 1);
}

}  // namespace
