// The game manager's state machine: the phases of a level in both launch modes, what reaches
// the level processor and the hub, the ending phase's length, the outcome and its texts.

#include <gtest/gtest.h>

#include <string>

#include "GameManagerTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/ui/TouchJoystick.h"
#include "framework/ErrorManagerBase.h"
#include "framework/GameEndWithFailAnimationEventListner.h"
#include "framework/GameEndWithSuccessAnimationEventListner.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"

namespace game_manager_test {
namespace {

/// Writes the keys it is published.
class KeyObserver : public IObserver {
public:
    // Keeps a reference to the caller's journal, so published keys and the processor's calls land
    // in one list and their relative order can be checked. The journal has to outlive the
    // observer.
    explicit KeyObserver(Journal& journal) : journal_(journal) {}
    void UpdateObserver(CObserverArgs& obj) override {
        journal_.push_back("publish " + std::to_string(obj.Key));
    }

private:
    Journal& journal_;
};

/// Counts the win animations that finished.
class RecordingApp : public CAppBase {
public:
    int finished = 0;
    // Only counts and does not call the base class, so the test sees the notification without the
    // application's own reaction to it.
    void OnGameEndWithSuccessAnimationFinished() override { ++finished; }
};

TEST_F(GameManagerTest, LateLoadGoesThroughInitAndPrerunToRunOnSuccessiveFrames) {
    KeyObserver observer(journal);
    // The observer is a local of this test while the subscription is made through static calls, so
    // both are withdrawn at the end, before the observer goes out of scope.
    CSOA::Subscribe(CGameSubjects::GameStarted, observer, false);
    CSOA::Subscribe(CGameSubjects::GamePreRunOnce, observer, false);
    // Values as an earlier level might leave them, all different from what a new level starts
    // with, so that each reset in StartLevel shows.
    manager->CoinCollected = 12;
    manager->FeverModePercent = 40.0F;
    manager->ProgressPercent = 50.0F;
    manager->ItemCount = 3;
    manager->MouseState = EMouseState::Down;
    manager->EndGameState = EEndGameState::Fail;

    manager->StartLevel();
    // All of this happens inside StartLevel, before any frame runs; the observers hear of the
    // start before the processor does.
    EXPECT_EQ(journal, (Journal{"publish 1", "StartLevel"}));
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Init);
    EXPECT_EQ(manager->EndGameState, EEndGameState::YetUndetermined);
    EXPECT_EQ(manager->CoinCollected, 0);
    EXPECT_EQ(manager->FeverModePercent, 0.0F);
    EXPECT_EQ(manager->ProgressPercent, 0.0F);
    EXPECT_EQ(manager->ItemCount, 0);
    EXPECT_EQ(manager->MouseState, EMouseState::Idle);
    EXPECT_FALSE(manager->GetIsGameRunning());

    journal.clear();
    // The machine takes one step per frame: the first leaves Init, the second does the prerun work
    // and enters Run, and only the third calls RunLevel.
    app.RunFrames(1);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Prerun);
    EXPECT_TRUE(journal.empty());
    app.RunFrames(1);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Run);
    EXPECT_EQ(journal, (Journal{"publish 4", "PrerunOnce"}));
    journal.clear();
    app.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"RunLevel", "RunLevel", "RunLevel"}));
    EXPECT_TRUE(manager->GetIsGameRunning());
    CSOA::Unsubscribe(CGameSubjects::GameStarted, observer);
    CSOA::Unsubscribe(CGameSubjects::GamePreRunOnce, observer);
}

TEST_F(GameManagerTest, InstantLoadWaitsForTheFirstTap) {
    core->AppLaunchMode = EAppLaunchMode::InstantGameplayLoad;
    manager->StartLevel();
    // The first frame only moves from Init to the waiting state; the other three each call the
    // waiting hook, hence three entries after StartLevel.
    app.RunFrames(4);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::WaitTabToStartInInstantMode);
    EXPECT_EQ(journal, (Journal{"StartLevel", "RunLevelAtTabToStartWait",
                                "RunLevelAtTabToStartWait", "RunLevelAtTabToStartWait"}));
    journal.clear();
    // The tap changes the state at once, without a frame. The next two frames then do the prerun
    // and the first RunLevel.
    manager->NotifyInstantModeTabToStartReceived();
    EXPECT_EQ(journal, (Journal{"ShowRunModeAddOns"}));
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Prerun);
    app.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"ShowRunModeAddOns", "PrerunOnce", "RunLevel"}));
}

TEST_F(GameManagerTest, WithoutAppCoreOrProcessorTheLevelStillRuns) {
    core->Object().Destroy();  // takes the game manager with it: use a lone one
    auto* lone = app.World().CreateObject("Lone")->AddComponent<CGameManagerBase>();
    app.RunFrames(1);
    ASSERT_EQ(CAppBase::Instance.Get(), nullptr);
    lone->StartLevel();
    // Two frames go from Init to Run and the third runs the level with no processor to call.
    app.RunFrames(3);
    EXPECT_EQ(lone->GameManagerState, EGameManagerState::Run);
    lone->EndLevelRequest();
    // One frame enters the ending phase and 26 more pass its 0.5 s, so 30 leave a few to spare.
    app.RunFrames(30);
    EXPECT_EQ(lone->GameManagerState, EGameManagerState::Ended);
}

TEST_F(GameManagerTest, EndingPhaseEndsTheLevelOnTheFirstFrameBeyondItsInterval) {
    StartAndRun();
    manager->EndLevelRequest();
    // The request only sets the state; the processor hears of the ending on the next frame.
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::EndRequest);
    app.RunFrames(1);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Ending);
    EXPECT_EQ(journal, (Journal{"LevelEndingStarted"}));
    // Step frame by frame; the ending time seen on each frame decides.
    int frames = 0;
    // Read before each frame, so after the loop it holds the last ending time at which the level
    // was still allowed to go on.
    float last_tock = 0.0F;
    // The limit of 100 frames makes a phase that never ends fail the checks below instead of
    // hanging the test.
    while (manager->GameManagerState == EGameManagerState::Ending && frames < 100) {
        last_tock = manager->EndGameTimer.Tock();
        app.RunFrames(1);
        ++frames;
        if (manager->GameManagerState == EGameManagerState::Ending) {
            EXPECT_LE(manager->EndGameTimer.Tock(), 0.5F) << frames;
        }
    }
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Ended);
    EXPECT_GT(manager->EndGameTimer.Tock(), 0.5F);
    EXPECT_LE(last_tock, 0.5F);
    EXPECT_EQ(frames, 26);  // 26 steps of 0.02 s: the first time beyond 0.5 s
    EXPECT_EQ(journal, (Journal{"LevelEndingStarted", "EndLevel"}));
    // Ended stays, and nothing more reaches the processor.
    app.RunFrames(5);
    EXPECT_EQ(journal.size(), 2U);

    // A longer interval and the immediate end.
    manager->GameEndingIntervalSec = 1.0F;
    // An ended level can be started again on the same manager, and two frames bring it back to
    // Run.
    manager->StartLevel();
    app.RunFrames(2);
    manager->EndLevelRequest();
    // One frame enters the ending phase and 39 more make about 0.78 s: beyond the earlier 0.5 s
    // but short of the new 1 s, so the phase must still be on.
    app.RunFrames(40);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Ending);
    journal.clear();
    // Ends the level within the call, with no frame in between and without waiting for the rest of
    // the interval.
    manager->ImmadiateEndLevel();
    EXPECT_EQ(journal, (Journal{"EndLevel"}));
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Ended);
}

TEST_F(GameManagerTest, StateOutsideTheEnumerationIsAnError) {
    manager->GameManagerState = static_cast<EGameManagerState>(8);
    // The machine is called directly rather than through a frame, so the exception comes straight
    // to this check. The state is left as it was.
    EXPECT_THROW(manager->GameManagerStateMachine(), CNotImplementedError);
    EXPECT_EQ(static_cast<int>(manager->GameManagerState), 8);
    // A valid state has to be back before frames run again, since each frame steps the machine and
    // would meet the same error.
    manager->GameManagerState = EGameManagerState::Wait;
    app.RunFrames(3);
    EXPECT_EQ(manager->GameManagerState, EGameManagerState::Wait);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameManagerTest, JoystickGraphicsFollowTheSettingAfterEveryStep) {
    manager->ShowJoystickGraphics = false;
    app.RunFrames(1);
    EXPECT_FALSE(manager->JoystickGraphicsShown);
    manager->ShowJoystickGraphics = true;
    app.RunFrames(1);  // state Wait: still applied
    EXPECT_TRUE(manager->JoystickGraphicsShown);
    app.Script().HoldJoystick(NextFrame(), NextFrame() + 2, {0.0F, 2.0F});
    app.RunFrames(1);
    // The scripted stick is held at length 2 but the direction reads as length 1: (0, 2) becomes
    // (0, 1).
    EXPECT_EQ(manager->GetJoystickDirection(), engine::Vec2(0.0F, 1.0F));

    // The scene's joystick component takes the setting too.
    auto* joystick = app.World().CreateObject("Joystick")->AddComponent<engine::TouchJoystick>();
    manager->Joystick = joystick;
    manager->ShowJoystickGraphics = false;
    app.RunFrames(1);
    EXPECT_FALSE(joystick->GraphicsShown());
}

TEST_F(GameManagerTest, ForwardsOfTheApplicationCore) {
    manager->ReturnedToMainMenu();
    manager->OnRestartEntered();
    manager->GameEndingStarted();
    manager->EndGame();
    manager->OnLevelSkipped();
    manager->OnRestartCompleted();
    // Six calls give five entries: GameEndingStarted and EndGame arrive under the processor's own
    // names, and OnRestartCompleted reaches it with nothing.
    EXPECT_EQ(journal, (Journal{"ReturnedToMainMenu", "OnRestartEntered", "LevelEndingStarted",
                                "EndLevel", "OnLevelSkipped"}));
    EXPECT_FALSE(manager->GetGameIsReadyToShowInterstitialAd());
    // Nothing is forwarded once the processor is gone.
    processor->Object().Destroy();
    app.RunFrames(1);
    journal.clear();
    manager->ReturnedToMainMenu();
    manager->EndGame();
    manager->OnLevelSkipped();
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameManagerTest, OutcomeAndResultText) {
    struct Case {
        EEndGameState state;
        bool ended, win, failed;
        const char* text;
    };
    // Ended is true for either result; an undetermined outcome is neither won nor failed and has
    // an empty text.
    for (const Case& c : {Case{EEndGameState::YetUndetermined, false, false, false, ""},
                          Case{EEndGameState::Win, true, true, false, "Completed"},
                          Case{EEndGameState::Fail, true, false, true, "Failed"}}) {
        manager->SetEndGameState(c.state);
        EXPECT_EQ(manager->GetEndGameState(), c.state);
        EXPECT_EQ(manager->GetIsGameEnded(), c.ended);
        EXPECT_EQ(manager->GetIsLevelWin(), c.win);
        EXPECT_EQ(manager->GetIsLevelFailed(), c.failed);
        EXPECT_EQ(manager->GetGameResultText(), c.text);
    }
    // A scene manager whose current scene cannot be failed or won: always "Completed". (With
    // no scene list entry at its cursor, the scene counts as such a scene.)
    auto* scenes = app.World().CreateObject("Scenes")->AddComponent<CSceneManagerBase>();
    ASSERT_EQ(CSceneManagerBase::Instance.Get(), scenes);
    // The checks below depend on this: with a scene that can be won or failed, the text would
    // follow the outcome again.
    ASSERT_FALSE(scenes->GetIsLevelFailableOrWinable());
    manager->SetEndGameState(EEndGameState::Fail);
    EXPECT_EQ(manager->GetGameResultText(), "Completed");
    // Even an undetermined outcome reads "Completed" here, so the kind of scene takes precedence
    // over the state.
    manager->SetEndGameState(EEndGameState::YetUndetermined);
    EXPECT_EQ(manager->GetGameResultText(), "Completed");
}

TEST_F(GameManagerTest, FailReasonIsTimedFromTheLevelStart) {
    // Without an error manager the outcome alone is set.
    manager->SetEndGameStateFailWithReason(EEndGameState::Fail, CLevelFailReason(3, 0.0F));
    EXPECT_EQ(manager->EndGameState, EEndGameState::Fail);

    auto* errors = app.World().CreateObject("Errors")->AddComponent<CErrorManagerBase>();
    // These ten frames pass before the level starts. Timed from the start of the app, the reason
    // would read 0.7 s instead of 0.5 s.
    app.RunFrames(10);
    manager->StartLevel();
    app.RunFrames(25);  // 0.5 s of real time
    // The 99 s passed in must not survive: the manager replaces it with the time since StartLevel
    // and keeps only the code.
    manager->SetEndGameStateFailWithReason(EEndGameState::Fail, CLevelFailReason(4, 99.0F));
    ASSERT_EQ(errors->FailReasons.size(), 1U);
    EXPECT_EQ(errors->FailReasons[0].FailReason, 4);
    EXPECT_NEAR(errors->FailReasons[0].FailTimeSec, 0.5F, 1e-4F);
}

TEST_F(GameManagerTest, CountersRewardsAndCreation) {
    EXPECT_EQ(CGameManagerBase::Instance.Get(), manager);
    manager->CollectReward({1, 2, 3}, 5, {0, 0, 0}, true);
    manager->CollectRewardVeryImportant({1, 2, 3}, 2, {0, 0, 0});
    manager->CollectRewardVeryImportant({1, 2, 3}, 1, {0, 0, 0}, 0.5F);
    // 5 + 2 + 1 coins. No frame has run, so the reward shown after a 0.5 s delay is counted at
    // once as well.
    EXPECT_EQ(manager->GetCoinCollected(), 8);
    EXPECT_EQ(journal, (Journal{"PointCollect 5 sound", "PointCollectVeryImportant 2",
                                "PointCollectVeryImportant 1 after 0.5"}));
    // Without a gameplay UI the coins are still counted.
    ui->Destroy();
    app.RunFrames(1);
    manager->CollectReward({}, 4, {}, false);
    EXPECT_EQ(manager->GetCoinCollected(), 12);

    manager->SetStage(3);
    manager->SetItemName("pompon");
    manager->SetFeverModePercent(25.0F);
    EXPECT_EQ(manager->GetStage(), 3);
    EXPECT_EQ(manager->GetItemName(), "pompon");
    EXPECT_EQ(manager->GetFeverModePercent(), 25.0F);
    // Setting the percentage alone does not switch fever mode on.
    EXPECT_FALSE(manager->GetIsInFeverMode());

    // The camera among the descendants and the persistent data beside it are found on
    // creation; the win particles go where that camera is at each level start.
    engine::SceneObject* root = app.World().CreateObject("Second");
    root->AddComponent<CUserPersistentData>();
    engine::SceneObject* eye = app.World().CreateObject("Eye", root);
    eye->GetTransform().SetPosition({4, 5, 6});
    eye->AddComponent<engine::Camera>();
    // Added last on purpose: the manager looks for the persistent data and the camera when it is
    // created, so both have to exist by then.
    auto* second = root->AddComponent<CGameManagerBase>();
    // The newest game manager takes over the instance while the first one still exists.
    EXPECT_EQ(CGameManagerBase::Instance.Get(), second);
    ASSERT_NE(second->GetUserPersistentData(), nullptr);
    ASSERT_NE(second->Cam.Get(), nullptr);
    EXPECT_EQ(second->Cam->Object().Name(), "Eye");
    second->StartLevel();
    EXPECT_EQ(second->GetWinParticlesPosition(), engine::Vec3(4, 5, 6));
}

TEST_F(GameManagerTest, EndAnimationListenersReachTheApplicationCore) {
    engine::SceneObject* animations = app.World().CreateObject("Result");
    auto* success = animations->AddComponent<CGameEndWithSuccessAnimationEventListner>();
    auto* fail = animations->AddComponent<CGameEndWithFailAnimationEventListner>();
    // Removes only the application component; its object, and the game manager with it, stay.
    core->Destroy();
    app.RunFrames(1);
    success->OnAnimationFinished();  // no application core: nothing happens
    auto* recording = app.World().CreateObject("Core")->AddComponent<RecordingApp>();
    // The listener was created before this application core, so it has to look the core up at the
    // time of the call rather than keep one from its creation.
    success->OnAnimationFinished();
    fail->OnAnimationFinished();
    // Only the success listener counts; if the fail one reported to the same hook, this would be
    // 2.
    EXPECT_EQ(recording->finished, 1);
}

}  // namespace
}  // namespace game_manager_test
