// The level number shown to the player, and the per-scene level counts it is built from.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneManagerTestSupport.h"
#include "support/TempDir.h"

namespace {

using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;

// Pins the arithmetic of the displayed level number and the storage of the counts behind it. The
// number adds the levels of the scenes before the cursor, the zero-based level within the scene
// plus one, and the whole list's total per finished loop. Cursor, loops and counts are set
// directly on the manager first, then a later run reads stored counts back.
TEST_F(SceneManagerTest, LevelIndexCountsScenesBeforeTheCursorLevelsInSceneAndLoops) {
    struct Case {
        const char* what;
        int cursor;
        int loops;
        std::optional<int> level_in_scene;
        int expected;
    };
    // Scenes 1..3 hold 5, 0 (counts as 1) and 2 levels.
    const Case cases[] = {
        {"first scene, no level manager", 1, 0, std::nullopt, 1},
        {"third scene, third level", 3, 0, 2, 9},
        {"second scene, first level", 2, 0, 0, 6},
        {"second loop adds a whole list per loop", 2, 2, std::nullopt, 5 + 1 + 8 * 2},
    };
    SceneRun run({Regular("L1"), Regular("L2"), Regular("L3")});
    run.Create();
    CSceneManagerBase& m = run.Manager();
    // Slot 0 belongs to the start-up scene. Third scene, third level gives 5 + 1 + 2 + 1 = 9.
    m.SceneLevelCounts = {0, 5, 0, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.CurrentSceneInd = c.cursor;
        m.LoopCount = c.loops;
        EXPECT_EQ(m.GetLevelIndexAt(c.level_in_scene), c.expected);
    }
    m.CurrentSceneInd = 3;
    m.LoopCount = 0;
    // No level is passed, so the first is taken: 5 + 1 + 1 = 7.
    EXPECT_EQ(m.GetLevelIndex(), 7);

    // A scene that can no longer be chosen no longer counts.
    m.GetSortedSceneConfigEntry(1)->CurrentShowupCount =
        m.GetSortedSceneConfigEntry(1)->MaxShowupCount;
    EXPECT_EQ(m.GetLevelIndexAt(0), 1 + 1);
}

TEST_F(SceneManagerTest, LevelCountsAreStoredPerSceneAndReadByTheNextRun) {
    testing_support::TempDir data;
    {
        SceneRun run({Regular("L1"), Regular("L2")}, "", data.Path());
        run.Start();
        run.Manager().SetCurrentSceneLevelCount(4);
        EXPECT_EQ(run.FinishAndGoOn(), "L2");
        EXPECT_EQ(run.StoredInt("SceneLevelCounts1"), 4);
        EXPECT_EQ(run.StoredInt("SceneLevelCounts2"), 0);
        run.Manager().SetCurrentSceneLevelCount(3);
        // The cursor is on L2, so L1's 4 levels come first, then level 1 counts as the second: 6.
        EXPECT_EQ(run.Manager().GetLevelIndexAt(1), 4 + 2);

        // A cursor outside the build has no count to set.
        run.Manager().CurrentSceneInd = 7;
        run.Manager().SetCurrentSceneLevelCount(9);
        EXPECT_TRUE(run.app.Logs().Contains("has no level count"));
        // The cursor goes back into range before saving, so the next run resumes at L2 and shows 4
        // + 1 = 5.
        run.Manager().CurrentSceneInd = 2;
        run.Manager().SaveSceneLevelInfo();
    }
    SceneRun run({Regular("L1"), Regular("L2")}, "", data.Path());
    run.Create();
    EXPECT_EQ(run.Manager().SceneLevelCounts, (std::vector<int>{0, 4, 3}));
    EXPECT_EQ(run.Manager().GetLevelIndex(), 5);
}

}  // namespace
