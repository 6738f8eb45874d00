// Special levels: a requested special scene is played in place of the next one, leaves the
// sequence where it was, and a request that names no entry is refused.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneManagerTestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using scene_test::ListWithSpecial;
using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;
using scene_test::SceneSpec;
using scene_test::Special;

TEST_F(SceneManagerTest, SpecialRequestPlaysTheSpecialSceneAndResumesTheSequence) {
    SceneRun run(ListWithSpecial());
    run.Start();
    CSceneManagerBase& m = run.Manager();
    EXPECT_EQ(run.FinishAndGoOn(), "L2");

    // Asked for while L2 is waiting in its main menu: the special level comes in between.
    m.SetSpecialSceneLoadRequestParams(true, 3);
    bool enabled = false;
    int index = 0;
    m.GetSpecialLevelLoadRequestParams(enabled, index);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(index, 3);

    m.LoadNextScene();
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L3");
    EXPECT_TRUE(m.GetIsCurrentSceneSpecialLevel());
    EXPECT_FALSE(m.GetIsLevelFailableOrWinable());
    EXPECT_EQ(m.GetCurrentSceneHumanReadableName(), "Party");
    EXPECT_EQ(m.GetLastSceneInd(), 4);
    EXPECT_EQ(m.CurrentSceneInd, 2);
    EXPECT_EQ(m.LastFoundSceneInd, 2);
    EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 1);
    EXPECT_EQ(m.GetTotalLevelPlayedInSession(), 1);
    EXPECT_EQ(m.GetSortedSceneConfigEntry(4)->CurrentShowupCount, 1);
    EXPECT_EQ(run.StoredInt("IsPreviousSceneSpecialScene"), 1);
    EXPECT_EQ(run.StoredInt("LastSceneInd"), 4);
    EXPECT_EQ(run.Analytics().special_starts, (std::vector<std::string>{"L3"}));
    m.GetSpecialLevelLoadRequestParams(enabled, index);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(index, -1);

    // The sequence goes on with the scene the special level interrupted.
    EXPECT_EQ(run.FinishAndGoOn(), "L2");
    EXPECT_EQ(m.CurrentSceneInd, 2);
    EXPECT_FALSE(m.IsPreviousSceneSpecialScene);
    EXPECT_EQ(run.FinishAndGoOn(), "L4");
}

TEST_F(SceneManagerTest, SpecialRequestForAnIndexNoEntryCarriesIsRefusedAndChangesNothing) {
    SceneSpec exhausted = Regular("L5");
    exhausted.max_showups = 0;
    std::vector<SceneSpec> list = ListWithSpecial();
    list.push_back(exhausted);
    SceneRun run(list);
    run.Start();
    CSceneManagerBase& m = run.Manager();
    m.SetIsPreviousLevelCompleted(true);

    // 9: past the authored list; 5: authored, but left out of the working list.
    for (int index : {9, 5}) {
        SCOPED_TRACE(index);
        m.SetSpecialSceneLoadRequestParams(true, index);
        EXPECT_THROW(m.LoadNextScene(), CKeyNotFoundError);
        run.app.RunFrames(1);
        EXPECT_EQ(run.Playing(), "L1");
        EXPECT_TRUE(m.LoadSpecialScene);
        EXPECT_EQ(m.SpecialSceneIndex, index);
        EXPECT_TRUE(m.IsPreviousLevelCompleted);
        EXPECT_EQ(run.StoredInt("IsPreviousLevelCompleted"), 1);
        EXPECT_EQ(m.CurrentSceneInd, 1);
        EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 0);
    }
    EXPECT_TRUE(run.Analytics().special_starts.empty());

    m.SetSpecialSceneLoadRequestParams(false, -1);
    EXPECT_EQ(run.FinishAndGoOn(), "L2");
}

}  // namespace
