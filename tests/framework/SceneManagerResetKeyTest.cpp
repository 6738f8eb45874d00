// The progress-reset test key: Left Shift + Backspace, only with a keyboard attached.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneManagerTestSupport.h"
#include "engine/input/Input.h"
#include "library/GameSubjects.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"

namespace {

using engine::Input;
using engine::Key;
using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;
using scene_test::SceneSpec;

// Drives the reset shortcut through scripted keyboard input and watches its effect in the manager,
// in storage and on the hub. A run first plays past one loop so that a reset has something to
// undo. The recorder then subscribes to the reset subject, and the keys are scheduled from the
// next frame on. One test holds both keys with a keyboard attached and expects fresh progress; the
// other takes away one condition at a time and expects nothing to change.
class KeyRecorder : public IObserver {
public:
    std::vector<int> keys;
    void UpdateObserver(CObserverArgs& obj) override { keys.push_back(obj.Key); }
};

// Plays L1, L2, L3 and wraps to L1, so that every progress value is off its fresh value.
void PlayALoop(SceneRun& run) {
    run.Start();
    // The steps go to L2, to L3 and back to L1, which completes one loop.
    for (int i = 0; i < 3; ++i) {
        run.FinishAndGoOn();
    }
    ASSERT_EQ(run.Manager().LoopCount, 1);
}

TEST_F(SceneManagerTest, ResetKeyPutsTheProgressBackToAFreshInstallAndTellsTheHub) {
    SceneRun run({Regular("L1"), Regular("L2"), Regular("L3")});
    PlayALoop(run);
    CSceneManagerBase& m = run.Manager();
    m.SceneLevelCounts[1] = 3;
    KeyRecorder recorder;
    CSOA::Subscribe(CGameSubjects::ResetAllNonvolatileData, recorder, false);

    // The script starts with the next frame to run. Shift goes down one frame before Backspace, so
    // it is already held at the press, and four frames cover the whole sequence.
    const std::int64_t frame = run.app.Rt().GetClock().FrameCount() + 1;
    run.app.Script()
        .At(frame, [](Input& in) { in.SetKeyboardAttached(true); })
        .HoldKey(frame, frame + 3, Key::LeftShift)
        .HoldKey(frame + 1, frame + 2, Key::Backspace);
    run.app.RunFrames(4);

    // Exactly one notification may arrive for the one key press.
    EXPECT_EQ(recorder.keys, (std::vector<int>{CGameSubjects::ResetAllNonvolatileData}));
    EXPECT_EQ(m.GetTotalUniqueLevelPlayed(), 0);
    EXPECT_EQ(m.GetLastSceneInd(), 1);
    EXPECT_EQ(m.CurrentSceneInd, 1);
    EXPECT_EQ(m.LoopCount, 0);
    EXPECT_EQ(m.LastFoundSceneInd, 1);
    for (int i = 0; i < m.GetSortedSceneConfigEntryCount(); ++i) {
        EXPECT_EQ(m.GetSortedSceneConfigEntry(i)->CurrentShowupCount, 0) << i;
    }
    for (const char* key :
         {"TotalUniqueLevelPlayed", "LoopCount", "scene_name_L2_CurrentShowupCount"}) {
        EXPECT_EQ(run.StoredInt(key), 0) << key;
    }
    // Positions go back to 1, not 0, because 0 is the start-up scene.
    for (const char* key : {"LastSceneInd", "CurrentSceneInd", "LastFoundSceneInd"}) {
        EXPECT_EQ(run.StoredInt(key), 1) << key;
    }
    // Level counts belong to the scenes, not to the player's progress.
    EXPECT_EQ(m.SceneLevelCounts[1], 3);
    // Nothing is loaded: the level being played goes on.
    EXPECT_EQ(run.Playing(), "L1");
    EXPECT_EQ(run.FinishAndGoOn(), "L2");
}

TEST_F(SceneManagerTest, ResetKeyDoesNothingWithoutKeyboardOrWithoutShift) {
    struct Case {
        const char* what;
        bool keyboard;
        bool shift;
    };
    for (const Case& c : {Case{"no keyboard", false, true}, Case{"no shift", true, false}}) {
        SCOPED_TRACE(c.what);
        SceneRun run({Regular("L1"), Regular("L2"), Regular("L3")});
        PlayALoop(run);
        KeyRecorder recorder;
        CSOA::Subscribe(CGameSubjects::ResetAllNonvolatileData, recorder, false);
        const std::int64_t frame = run.app.Rt().GetClock().FrameCount() + 1;
        // The callback runs inside RunFrames below, during the same loop pass, so the reference to
        // c is still valid.
        run.app.Script().At(frame, [&c](Input& in) { in.SetKeyboardAttached(c.keyboard); });
        if (c.shift) {
            run.app.Script().HoldKey(frame, frame + 3, Key::LeftShift);
        }
        run.app.Script().HoldKey(frame + 1, frame + 2, Key::Backspace);
        run.app.RunFrames(4);
        EXPECT_TRUE(recorder.keys.empty());
        // The one loop from PlayALoop must survive both in memory and in storage.
        EXPECT_EQ(run.Manager().LoopCount, 1);
        EXPECT_EQ(run.StoredInt("LoopCount"), 1);
    }
}

}  // namespace
