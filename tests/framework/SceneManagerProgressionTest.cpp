// Scene progression: the working list, the first start, walking and wrapping the list, show-up
// limits, the random mode, progress kept between runs, and scenes that cannot be loaded.

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneManagerTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;
using scene_test::ListWithSpecial;
using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;
using scene_test::SceneSpec;
using scene_test::Special;

// The authored list [start-up, L1, L2, L3 (special), L4].
std::vector<std::string> WorkingListNames(const CSceneManagerBase& m) {
    std::vector<std::string> names;
    for (int i = 0; i < m.GetSortedSceneConfigEntryCount(); ++i) {
        // An entry may have no name; the placeholder keeps its position visible in the comparison.
        names.push_back(m.GetSortedSceneConfigEntry(i)->SceneName.value_or("<none>"));
    }
    return names;
}

TEST_F(SceneManagerTest, WorkingListPutsSpecialScenesLastAndLeavesExhaustedOnesOut) {
    {
        SceneRun run(ListWithSpecial());
        run.Create();
        CSceneManagerBase& m = run.Manager();
        EXPECT_EQ(WorkingListNames(m),
                  (std::vector<std::string>{"Startup", "L1", "L2", "L4", "L3"}));
        // The start-up scene is counted as regular: Startup, L1, L2 and L4 make four.
        EXPECT_EQ(m.RegularSceneCount, 4);
        // The entry keeps its authored index 3 although sorting moved it to position 4.
        EXPECT_EQ(m.GetSortedSceneConfigEntry(4)->GetSceneInd(), 3);
        EXPECT_EQ(m.SceneLevelCounts.size(), 5U);
    }
    // One showing allowed and one already used in the authored data, so the entry is dropped while
    // the list is built.
    SceneSpec exhausted = Regular("L2");
    exhausted.max_showups = 1;
    exhausted.current_showups = 1;
    // Authored after S1, but a Bonus scene is sorted with the regular ones and so ends up before
    // it.
    SceneSpec bonus = Regular("B1");
    bonus.type = "Bonus";
    SceneRun run({Regular("L1"), exhausted, Special("S1"), bonus});
    run.Create();
    EXPECT_EQ(WorkingListNames(run.Manager()),
              (std::vector<std::string>{"Startup", "L1", "B1", "S1"}));
    EXPECT_EQ(run.Manager().RegularSceneCount, 3);
}

TEST_F(SceneManagerTest, FreshStartLoadsEntryOneAndSavesTheCursor) {
    SceneRun run(ListWithSpecial());
    run.Create();
    CSceneManagerBase& m = run.Manager();
    // The cursor is stored by creation alone, before a frame has run or L1 has been loaded.
    EXPECT_EQ(run.StoredInt("CurrentSceneInd"), 1);
    EXPECT_TRUE(m.Object().SurvivesSceneLoads());
    EXPECT_EQ(m.GetFixedDeltaTimeAtGameStartSec(), 1.0F / 50.0F);
    EXPECT_EQ(m.GetTimeScaleAtGameStartSec(), 1.0F);
    EXPECT_TRUE(m.GetIsSessionStart());

    // Raised by hand so that the false read after the frame can be put down to the scene load.
    CRemoteConfigManagerBase::Instance.Get()->CanPublishRemoteConfigData = true;
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L1");
    EXPECT_EQ(m.GetLastSceneInd(), 1);
    EXPECT_EQ(m.CurrentSceneInd, 1);
    EXPECT_EQ(run.StoredInt("IsPreviousLevelCompleted"), 0);
    EXPECT_FALSE(CRemoteConfigManagerBase::Instance.Get()->CanPublishRemoteConfigData);
    EXPECT_EQ(run.Analytics().launched, 1);
    EXPECT_TRUE(m.GetIsLevelFailableOrWinable());
    EXPECT_EQ(m.GetCurrentLevelName(), "L1");
    // The replayed first level is not a scene advanced to.
    EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 0);
    // The first start does not use up a showing either, which matters for scenes with a low limit.
    EXPECT_EQ(m.GetSortedSceneConfigEntry(1)->CurrentShowupCount, 0);
}

TEST_F(SceneManagerTest, GoingOnWalksTheListWrapsAndCountsLoops) {
    SceneRun run(ListWithSpecial());
    run.Start();
    CSceneManagerBase& m = run.Manager();
    // Start has already reported one launch. Clearing it lets the final check show that walking
    // the list adds none.
    run.Analytics().launched = 0;
    // Switched on so that going on to L2 has something to switch off.
    CPerformanceAnalyzerBase::Instance.Get()->StartPerformanceMeasure = true;

    EXPECT_EQ(run.FinishAndGoOn(), "L2");
    EXPECT_FALSE(CPerformanceAnalyzerBase::Instance.Get()->StartPerformanceMeasure);
    EXPECT_FALSE(m.IsPreviousLevelCompleted);
    EXPECT_EQ(run.StoredInt("IsPreviousLevelCompleted"), 0);
    // L3 is special and sits behind the regular entries, so the walk passes from L2 straight to
    // L4.
    EXPECT_EQ(run.FinishAndGoOn(), "L4");
    EXPECT_EQ(m.LoopCount, 0);
    EXPECT_EQ(run.FinishAndGoOn(), "L1");
    EXPECT_EQ(m.LoopCount, 1);
    // Wrapping returns to position 1, since position 0 is the start-up scene and is not part of
    // the walk.
    EXPECT_EQ(m.CurrentSceneInd, 1);
    EXPECT_EQ(run.FinishAndGoOn(), "L2");

    // Four advances were made: L2, L4, L1 and L2 again. The total therefore counts repeats, and L2
    // alone has two showings.
    EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 4);
    EXPECT_EQ(m.GetTotalLevelPlayedInSession(), 4);
    EXPECT_FALSE(m.GetIsSessionStart());
    EXPECT_EQ(m.GetSortedSceneConfigEntry(2)->CurrentShowupCount, 2);
    EXPECT_EQ(run.StoredInt("scene_name_L2_CurrentShowupCount"), 2);
    EXPECT_EQ(run.StoredInt("LoopCount"), 1);
    EXPECT_EQ(run.StoredInt("CurrentSceneInd"), 2);
    EXPECT_EQ(run.StoredInt("LastSceneInd"), 2);
    EXPECT_EQ(run.StoredInt("LastFoundSceneInd"), 2);
    EXPECT_EQ(run.StoredInt("TotalUniqueLevelPlayed"), 4);
    EXPECT_EQ(run.Analytics().launched, 0);
    // The manager's object is the one that went along with every load.
    EXPECT_EQ(run.app.World().LoadCount(), 6);
}

TEST_F(SceneManagerTest, TheNextRunContinuesWhereThePlayerLeft) {
    // Declared outside the inner scopes so that three runs, one after another, share the same
    // stored data.
    testing_support::TempDir data;
    {
        SceneRun run(ListWithSpecial(), "", data.Path());
        run.Start();
        EXPECT_EQ(run.FinishAndGoOn(), "L2");
        // L2 is being played when the player leaves.
    }
    {
        SceneRun run(ListWithSpecial(), "", data.Path());
        run.Start();
        EXPECT_EQ(run.Playing(), "L2");
        // Resuming the unfinished L2 is not a new showing: both its count and the total stay at 1
        // from the first run.
        EXPECT_EQ(run.Manager().GetSortedSceneConfigEntry(2)->CurrentShowupCount, 1);
        EXPECT_EQ(run.Manager().GetTotalUniqueLevelPlayed(), 1);
        // L2 finished; the player leaves on the result screen.
        run.Manager().SetIsPreviousLevelCompleted(true);
    }
    SceneRun run(ListWithSpecial(), "", data.Path());
    run.Start();
    // The stored completed flag makes this start advance from L2 to L4 instead of replaying L2,
    // and the flag is then cleared.
    EXPECT_EQ(run.Playing(), "L4");
    EXPECT_EQ(run.StoredInt("IsPreviousLevelCompleted"), 0);
    // The session count starts afresh with the run, and advancing at start-up adds one to it.
    EXPECT_EQ(run.Manager().GetTotalLevelPlayedInSession(), 1);
}

TEST_F(SceneManagerTest, ShowupLimitSkipsAnEntryButKeepsItsPosition) {
    testing_support::TempDir data;
    SceneSpec once = Regular("L2");
    once.max_showups = 1;
    const std::vector<SceneSpec> list = {Regular("L1"), once, Regular("L3")};
    {
        SceneRun run(list, "", data.Path());
        run.Start();
        std::vector<std::string> played = {run.Playing()};
        // L2 uses its single showing in the first pass. After the wrap to L1 the walk goes
        // straight to L3, then wraps to L1 again.
        for (int i = 0; i < 5; ++i) {
            played.push_back(run.FinishAndGoOn());
        }
        EXPECT_EQ(played, (std::vector<std::string>{"L1", "L2", "L3", "L1", "L3", "L1"}));
    }
    SceneRun run(list, "", data.Path());
    run.Create();
    CSceneManagerBase& m = run.Manager();
    // L2 was used up by stored progress, not by its authored count, so it stays in the list as not
    // loadable. Dropping it would shift L3 from position 3 to 2 and make a stored cursor point at
    // the wrong scene.
    EXPECT_EQ(WorkingListNames(m), (std::vector<std::string>{"Startup", "L1", "L2", "L3"}));
    EXPECT_EQ(m.RegularSceneCount, 4);
    EXPECT_EQ(m.GetSortedSceneConfigEntry(2)->CurrentShowupCount, 1);
    EXPECT_FALSE(m.GetSortedSceneConfigEntry(2)->GetIsLoadable());
}

TEST_F(SceneManagerTest, StartupSkipsAnUnfinishedSceneThatIsUsedUp) {
    testing_support::TempDir data;
    SceneSpec once = Regular("L2");
    once.max_showups = 1;
    const std::vector<SceneSpec> list = {Regular("L1"), once, Regular("L3")};
    {
        SceneRun run(list, "", data.Path());
        run.Start();
        // The player leaves while L2 is unfinished, but its one showing is already spent.
        EXPECT_EQ(run.FinishAndGoOn(), "L2");
    }
    SceneRun run(list, "", data.Path());
    run.Start();
    CSceneManagerBase& m = run.Manager();
    // An unfinished scene would normally be resumed. L2 is no longer loadable, so the search moves
    // on to L3, and the cursor is stored there as well.
    EXPECT_EQ(run.Playing(), "L3");
    EXPECT_EQ(m.CurrentSceneInd, 3);
    EXPECT_EQ(m.GetLastSceneInd(), 3);
    EXPECT_EQ(m.GetCurrentLevelName(), "L3");
    EXPECT_EQ(run.StoredInt("CurrentSceneInd"), 3);
}

TEST_F(SceneManagerTest, NothingLoadableLeft) {
    // Only one regular level, shown once: the start-up search finds nothing and loads nothing.
    testing_support::TempDir data;
    SceneSpec once = Regular("L1");
    once.max_showups = 1;
    {
        SceneRun run({once}, "", data.Path());
        run.Start();
        EXPECT_EQ(run.Playing(), "L1");
        // The first start did not count as a showing; the first loop does.
        EXPECT_EQ(run.FinishAndGoOn(), "L1");
        // This first loop found L1 still loadable with 0 of 1 showings used; it now stands at 1 of
        // 1.
        EXPECT_FALSE(run.app.Logs().Contains("No more level"));
        // Now the search finds nothing and plays the cursor's scene regardless.
        EXPECT_EQ(run.FinishAndGoOn(), "L1");
        EXPECT_TRUE(
            run.app.Logs().Has(LogLevel::Error, "No more level to to load, just picked next one"));
        // Both returns to L1 count as loops, including the one made without a loadable scene.
        EXPECT_EQ(run.Manager().LoopCount, 2);
    }
    // The new run reads the spent showing from storage. Unlike the walk during play, the start-up
    // search has no fallback scene.
    SceneRun run({once}, "", data.Path());
    run.Start();
    EXPECT_TRUE(
        run.app.Logs().Has(LogLevel::Error, "No more level to to load, just picked next one"));
    EXPECT_EQ(run.Playing(), "Startup");
    // The single load is the start-up scene itself.
    EXPECT_EQ(run.app.World().LoadCount(), 1);
}

TEST_F(SceneManagerTest, RandomModeAfterTheFirstLoopNeverRepeatsTheSceneJustPlayed) {
    SceneRun run({Regular("L1"), Regular("L2"), Regular("L3"), Regular("L4")},
                 R"("IsRandomSceneLoadAfterLevelLoop": true)");
    run.Start();
    std::vector<std::string> played = {run.Playing()};
    // Three steps stay within the first pass, where the random mode does not apply yet.
    for (int i = 0; i < 3; ++i) {
        played.push_back(run.FinishAndGoOn());
    }
    // The first loop is in order.
    EXPECT_EQ(played, (std::vector<std::string>{"L1", "L2", "L3", "L4"}));

    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        // Read before moving on, because Playing changes with the next load.
        const std::string previous = run.Playing();
        const std::string next = run.FinishAndGoOn();
        EXPECT_NE(next, previous) << "after " << i << " random picks";
        // A random pick has to record the found position and the last played position alike.
        EXPECT_EQ(run.Manager().LastFoundSceneInd, run.Manager().GetLastSceneInd());
        seen.insert(next);
    }
    EXPECT_GE(run.Manager().LoopCount, 1);
    // Forty picks give each of the four scenes ample chance to turn up, so a pick that favours a
    // few would show here.
    EXPECT_EQ(seen.size(), 4U);
}

// With a single candidate the rule against repeats gives way, and each return to L1 still counts
// as a loop.
TEST_F(SceneManagerTest, RandomModeRepeatsTheOnlyLoadableScene) {
    SceneRun run({Regular("L1")}, R"("IsRandomSceneLoadAfterLevelLoop": true)");
    run.Start();
    EXPECT_EQ(run.FinishAndGoOn(), "L1");
    EXPECT_EQ(run.FinishAndGoOn(), "L1");
    EXPECT_EQ(run.Manager().LoopCount, 2);
}

TEST_F(SceneManagerTest, StoredCursorIsRepairedWhenItIsOutsideTheBuild) {
    struct Case {
        int stored;
        bool corrupted;
        const char* playing;
    };
    // Position 3 of the working list is L4; position 4 is the special L3, which a start-up
    // passes over for the next loadable scene; 0 is the start-up scene, never played.
    for (const Case& c :
         {Case{2, false, "L2"}, Case{3, false, "L4"}, Case{4, false, "L2"}, Case{5, true, "L1"},
          Case{99, true, "L1"}, Case{-3, true, "L1"}, Case{0, true, "L1"}}) {
        SCOPED_TRACE("stored cursor " + std::to_string(c.stored));
        // SetUp runs once per test, not once per case, so the shared hub state is reset here
        // before another manager is created.
        CSOA::Reset();
        SceneRun run(ListWithSpecial());
        // Written before Start, because the manager reads the stored cursor while it starts.
        run.app.Rt().Prefs().SetInt("CurrentSceneInd", c.stored);
        run.Start();
        // The working list has positions 0 to 4. Position 4 is therefore in range and not
        // reported, although its scene is special, while 5 is the first value past the end.
        EXPECT_EQ(run.app.Logs().Has(LogLevel::Error, "Current Scene Ind maybe corrupted"),
                  c.corrupted);
        EXPECT_EQ(run.Playing(), c.playing);
    }
}

// Stored progress a hand or a broken disk damaged: each value is reported, kept aside and
// replaced, and a start plays again instead of finding nothing to load.
TEST_F(SceneManagerTest, DamagedStoredProgressIsRepairedAndPlayable) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::function<void(engine::PrefStore&)> damage;
        const char* kept;  // a key kept aside
        int warnings;      // one per damaged value
    };
    const std::vector<Case> cases = {
        {"every show-up count at the 32-bit limit",
         [](engine::PrefStore& p) {
             // A count at the largest int also reaches the default limit, so without a repair
             // neither scene would be loadable.
             for (const char* s : {"L1", "L2"}) {
                 p.SetInt(std::string("scene_name_") + s + "_CurrentShowupCount", kMax);
             }
         },
         "scene_name_L1_CurrentShowupCount.unreadable", 2},
        {"a negative loop count", [](engine::PrefStore& p) { p.SetInt("LoopCount", -4); },
         "LoopCount.unreadable", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSOA::Reset();
        testing_support::TempDir data;
        {
            SceneRun run({Regular("L1"), Regular("L2")}, "", data.Path());
            // A valid cursor, so the damaged values are the only ones that can add a warning.
            run.app.Rt().Prefs().SetInt("CurrentSceneInd", 1);
            c.damage(run.app.Rt().Prefs());
            run.Start();
            EXPECT_EQ(run.Playing(), "L1");
            EXPECT_FALSE(run.app.Logs().Contains("No more level"));
            EXPECT_EQ(run.Manager().LoopCount, 0);
            // The damaged value is moved to a key with the suffix .unreadable and does not simply
            // vanish.
            EXPECT_TRUE(run.app.Rt().Prefs().HasKey(c.kept));
            EXPECT_EQ(run.app.Logs().Count(LogLevel::Warning), c.warnings);
            EXPECT_EQ(run.FinishAndGoOn(), "L2");
        }
        // The next start reads the repaired values: nothing to report.
        SceneRun run({Regular("L1"), Regular("L2")}, "", data.Path());
        run.Start();
        // The first run left during L2, so this start resumes it. That shows the repaired progress
        // was stored and went on being used.
        EXPECT_EQ(run.Playing(), "L2");
        EXPECT_EQ(run.app.Logs().Count(LogLevel::Warning), 0);
    }
}

TEST_F(SceneManagerTest, ReloadAndPreviousAndSpecificScenes) {
    SceneRun run(ListWithSpecial());
    run.Start();
    CSceneManagerBase& m = run.Manager();
    EXPECT_EQ(run.FinishAndGoOn(), "L2");

    m.ReloadCurrentScene(true);
    // A load request is carried out by the next frame, so each request here is followed by one.
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L2");
    EXPECT_TRUE(m.GetShouldStartGamePlayImmediate());
    m.ReloadScene(7);
    run.app.RunFrames(1);
    EXPECT_TRUE(m.GetShouldStartGamePlayImmediate());
    // The step to L2 and two reloads make three plays in the session, while the overall total
    // counts only the step.
    EXPECT_EQ(m.GetTotalLevelPlayedInSession(), 3);
    EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 1);

    m.LoadPreviousScene();
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L1");
    EXPECT_EQ(m.CurrentSceneInd, 1);
    // From the first scene, back to the last entry of the working list.
    m.LoadPreviousScene();
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L3");
    // Going back from position 1 skips the start-up scene and lands on position 4, the special L3.
    EXPECT_EQ(m.GetLastSceneInd(), 4);

    m.LoadSpecificScene(2);
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L2");
    EXPECT_EQ(m.CurrentSceneInd, 2);
    // Index 9 is past the five entries: the scene, the cursor and the last position must all stay
    // as they were.
    m.LoadSpecificScene(9);
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "L2");
    EXPECT_EQ(m.CurrentSceneInd, 2);
    EXPECT_EQ(m.GetLastSceneInd(), 2);
}

TEST_F(SceneManagerTest, SceneThatCannotBeLoadedIsReportedOnceAndTheGameGoesOn) {
    SceneSpec missing_file = Regular("L2");
    // The scene belongs to the build but has no file behind it.
    missing_file.file_text.reset();
    SceneSpec broken = Regular("L3");
    // The text is valid JSON, but it names a component type that does not exist, so the load fails
    // while the scene is being built.
    broken.file_text = R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
    SceneSpec not_in_build = Regular("L4");
    not_in_build.in_build = false;
    SceneRun run({Regular("L1"), missing_file, broken, not_in_build, Regular("L5")});
    run.Start();
    EXPECT_EQ(run.Playing(), "L1");

    struct Case {
        const char* entry;
        // A running total over the cases. L4 leaves it at 2 because a scene outside the build is
        // refused before a load is tried.
        int failed_loads;
    };
    for (const Case& c : {Case{"scene list entry 2 ('L2') could not be loaded", 1},
                          Case{"scene list entry 3 ('L3') could not be loaded", 2},
                          Case{"scene list entry 4 ('L4') names no scene of the build", 2}}) {
        SCOPED_TRACE(c.entry);
        // Cleared for each case, so the count below covers this entry's reports alone.
        run.app.Logs().Clear();
        run.FinishAndGoOn();
        // Further frames give a repeated attempt the chance to show up as a second report or
        // another failed load.
        run.app.RunFrames(3);
        EXPECT_EQ(run.Playing(), "L1");
        EXPECT_EQ(run.app.World().FailedLoadCount(), c.failed_loads);
        int reports = 0;
        for (const engine::LogEntry& e : run.app.Logs().Entries()) {
            reports += e.level == LogLevel::Error && e.text.find(c.entry) != std::string::npos;
        }
        EXPECT_EQ(reports, 1);
    }
    // The cursor moved past each failed entry, otherwise the walk would stay stuck at L2.
    EXPECT_EQ(run.FinishAndGoOn(), "L5");
}

TEST_F(SceneManagerTest, ASecondManagerNeitherReplacesTheFirstNorLoads) {
    SceneSpec with_manager = Regular("L1");
    // The scene file brings a manager of its own, so loading L1 puts a second one beside the
    // surviving first.
    with_manager.file_text = R"({"objects": [{"name": "Extra", "components": [
        {"type": "CProductSpecificSceneManager"}]}]})";
    SceneRun run({with_manager, Regular("L2")});
    run.Start();
    CSceneManagerBase* first = CSceneManagerBase::Instance.Get();
    run.app.RunFrames(3);
    EXPECT_EQ(run.Playing(), "L1");
    EXPECT_EQ(CSceneManagerBase::Instance.Get(), first);
    // The second manager stays in the world as an object; it just does not become the instance or
    // report another launch.
    EXPECT_EQ(run.app.World().FindAll<CSceneManagerBase>().size(), 2U);
    EXPECT_EQ(run.Analytics().launched, 1);
    EXPECT_EQ(run.FinishAndGoOn(), "L2");
}

TEST_F(SceneManagerTest, ResolutionScale) {
    {
        SceneRun run({Regular("L1")}, R"("ResolutionScaleIsActive": true, "ResolutionScale": 50)");
        run.Start();
        EXPECT_EQ(run.Manager().ScreenInitialWidth, 1080);
        EXPECT_EQ(run.Manager().GetAppliedScreenWidth(), 540);
        EXPECT_EQ(run.Manager().GetAppliedScreenHeight(), 960);
        run.Manager().SetScreenResolutionPercent(33.3F);
        // Fractions are cut off, not rounded: 1080 * 0.333 = 359.64 gives 359, and 1920 * 0.333 =
        // 639.36 gives 639.
        EXPECT_EQ(run.Manager().GetAppliedScreenWidth(), 359);
        EXPECT_EQ(run.Manager().GetAppliedScreenHeight(), 639);
    }
    SceneRun run({Regular("L1")}, R"("ResolutionScale": 50)");
    run.Start();
    // A scale without the active flag is not applied, so the applied width keeps its 0.
    EXPECT_EQ(run.Manager().GetAppliedScreenWidth(), 0);
}

}  // namespace
