// The application core's rules apart from the roads: the state value error, the placement
// names, the start-up settings, the heartbeat, the successive-fail count and its reset event,
// the level-end interstitial of a second level.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiButton.h"
#include "framework/AppTestSupport.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/ObserverArgs.h"
#include "services/AppReview.h"
#include "services/IAppReview.h"
#include "services/VibrationManager.h"

namespace app_test {
namespace {

// Builds a small game from a GameSpec for each case, drives it with short scripts and then reads
// the core, the preference store and the recorded analytics. Play gives plain success or failure,
// Run a result with the error text. The callback given to AppGame fills the store before the game
// starts, which is how a test stands in for an earlier session. A scene load can replace the core,
// so game.Core() has to be asked again after one. Some checks follow a press or an action with no
// frame in between, and so pin down what happens at once.
TEST(AppBaseTest, AStateOutsideTheEnumerationRaisesAndStaysAsItWas) {
    AppGame game(NoAds());
    ASSERT_TRUE(game.Play("wait until menu"));
    CAppBase& core = *game.Core();
    for (const int bad : {27, -1, 1000}) {
        SCOPED_TRACE(bad);
        core.AppState = static_cast<EAppState>(bad);
        // The step is called directly so that the exception reaches the test; inside a script the
        // same error would stop the script and be reported as text.
        EXPECT_THROW(core.AppStateMachine(), CNotImplementedError);
        EXPECT_EQ(static_cast<int>(core.AppState), bad);
    }
    // The last valid state steps as before.
    core.AppState = EAppState::MainMenuEntered;
    EXPECT_NO_THROW(core.AppStateMachine());
    EXPECT_EQ(core.AppState, EAppState::MainMenuEntered);
}

TEST(AppBaseTest, RewardedPlacementNamesForAnalytics) {
    AppGame game(NoAds());
    const auto dbg = game.Run("wait until menu");
    ASSERT_TRUE(dbg.ok) << "[" << dbg.error << "] " << dbg.steps_done << " " << dbg.frames;
    const CAppBase& core = *game.Core();
    EXPECT_EQ(core.GetRewardVideoAnalyticsPlacementId(40), "CoinMultiplierRewardedVideo");
    EXPECT_EQ(core.GetRewardVideoAnalyticsPlacementId(60), "ItemUpgradeRewardedVideo");
    EXPECT_EQ(core.GetRewardVideoAnalyticsPlacementId(80), "SpecialSceneRewardedVideo");
    // An id without a name of its own is reported as its digits: 61 gives "61" although 60 has a
    // name.
    EXPECT_EQ(core.GetRewardVideoAnalyticsPlacementId(61), "61");
    EXPECT_EQ(core.GetRewardVideoAnalyticsPlacementId(103), "103");
}

TEST(AppBaseTest, SoundAndVibrationComeFromTheStoreOrTheInitialSettings) {
    GameSpec desc = NoAds();
    desc.extra_objects = R"(, {"name": "Haptics", "components": [{"type": "CVibrationManager"}]})";
    {
        // First run: sound off as set, and stored; vibration from "VibrationOff", which the
        // persistent data writes on a first launch (0: on).
        desc.app_fields = R"("InitialSoundFxOnStatus": false, "InitialVibrationOnStatus": false)";
        AppGame game(desc);
        ASSERT_TRUE(game.Play("wait until menu"));
        EXPECT_TRUE(engine::AudioSystem::Get().IsPaused());
        EXPECT_EQ(game.app.Rt().Prefs().GetInt("SoundFx", -1), 0);
        ASSERT_NE(CVibrationManager::Instance.Get(), nullptr);
        EXPECT_FALSE(CVibrationManager::Instance->VibrationOff);
    }
    {
        // Stored values win over the initial settings.
        desc.app_fields = R"("InitialSoundFxOnStatus": false)";
        AppGame game(desc, [](engine::Runtime& rt) {
            rt.Prefs().SetInt("SoundFx", 1);
            // IsInit marks a store that has been set up before. Without it this would count as a
            // first launch, and the start-up would write its own VibrationOff of 0.
            rt.Prefs().SetInt("IsInit", 1);
            rt.Prefs().SetInt("VibrationOff", 1);
        });
        ASSERT_TRUE(game.Play("wait until menu"));
        EXPECT_FALSE(engine::AudioSystem::Get().IsPaused());
        EXPECT_TRUE(CVibrationManager::Instance->VibrationOff);
    }
    {
        // No stored vibration setting: the initial one applies and is stored.
        desc.app_fields = R"("InitialVibrationOnStatus": false)";
        AppGame game(desc, [](engine::Runtime& rt) { rt.Prefs().SetInt("IsInit", 1); });
        ASSERT_TRUE(game.Play("wait until menu"));
        EXPECT_TRUE(CVibrationManager::Instance->VibrationOff);
        // VibrationOff has the opposite sense of the setting: an on-status of false is stored as
        // 1.
        EXPECT_EQ(game.app.Rt().Prefs().GetInt("VibrationOff", -1), 1);
        EXPECT_EQ(game.app.Rt().Prefs().GetInt("SoundFx", -1), 1);
        EXPECT_FALSE(engine::AudioSystem::Get().IsPaused());
    }
    // The audio system outlives the games of this test, so its state is put back for whatever test
    // runs next.
    engine::AudioSystem::Get().Reset();
}

TEST(AppBaseTest, TheInterfacesButtonsReachTheLatestCore) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{}, LevelSpec{}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("wait until menu"));
    EXPECT_TRUE(engine::UiButton::RunAction("StartPlay"));
    EXPECT_EQ(game.Core()->AppState, EAppState::StartLevel);
    ASSERT_TRUE(game.Play("wait until result"));
    EXPECT_TRUE(engine::UiButton::RunAction("OnShowInventoryClicked"));
    EXPECT_EQ(game.UI()->Count("ShowWeaponInventory"), 1);
    EXPECT_TRUE(engine::UiButton::RunAction("OnNextLevelClicked"));
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenu);
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    // After a scene load (the restart's, which plays the level again at once) the new core
    // holds the names.
    const int core_id = game.Core()->InstanceId();
    ASSERT_TRUE(game.Play("press restart now; wait until WaitLevelFinish"));
    // Without a new core the checks below would prove nothing about the names moving on to it.
    ASSERT_NE(game.Core()->InstanceId(), core_id);
    EXPECT_TRUE(engine::UiButton::RunAction("OnRestartClicked"));
    EXPECT_EQ(game.Core()->AppState, EAppState::RestartEnter);
}

TEST(AppBaseTest, HeartbeatIsSentOncePerIntervalWithTheState) {
    GameSpec desc = NoAds();
    desc.app_fields = R"("LogSystemStatusEnabled": true, "SystemStatusLogIntervalSec": 1)";
    AppGame game(desc);
    // 5.4 s after the menu is past the fifth second and, with a short start-up, still before the
    // sixth.
    ASSERT_TRUE(game.Play("wait until menu; wait 5.4"));
    // Real time since start-up passes 1, 2, ... 5 s: one heartbeat each, in the main menu (3).
    EXPECT_EQ(RecordingAnalytics::Count("LogSystemStatus 3"), 5);
}

TEST(AppBaseTest, FailCountGrowsFromTheStoreAndTheResetEventClearsIt) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc, [](engine::Runtime& rt) { rt.Prefs().SetInt("LevelFailCount", 4); });
    ASSERT_TRUE(game.Play("wait until menu"));
    // Not loaded at start-up: refreshed by the first increase only.
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    ASSERT_TRUE(game.Play("play; wait until result"));
    // 4 from the store plus 1. Counting on from the field's own 0 would have given 1 and lost the
    // earlier session's fails.
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 5);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount"), 5);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelFailed"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("LogPlayTime fail"), 1);
    EXPECT_EQ(game.UI()->Count("ShowFailUIs"), 1);

    CSOA::Publish(CGameSubjects::ResetAllNonvolatileData, CObserverArgs());
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    // The reset stores a 0; a removed key would read as -1 here.
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount", -1), 0);
}

TEST(AppBaseTest, SecondLevelsSilentInterstitialIsAbandonedLikeTheFirst) {
    // The first level's interstitial shows and closes; the second one never reports back. Its
    // wait must not take the first one's flags for its own.
    GameSpec desc;
    // Both levels are in one scene, so the same core lives through both adverts and still holds
    // the first one's flags.
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{}, LevelSpec{}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    EXPECT_TRUE(game.Core()->LevelFinishAdShowed);
    auto* provider = game.app.World().FindObject("Ads")->GetComponent<CSimulatedAdsProvider>();
    ASSERT_NE(provider, nullptr);
    provider->Intersitial.NeverReportsBack = true;
    ASSERT_TRUE(game.Play("press next; play; wait until WaitLevelFinishAdClose"));
    const double asked = game.app.Rt().GetClock().GameTime();
    const auto r = game.Run("timeout 5; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    // An advert that was never displayed is given up after 2 s, with 0.1 s left for the frames
    // around it. One taken for displayed has no such limit, so a stale flag could run into the
    // script's 5 s timeout.
    EXPECT_LT(game.app.Rt().GetClock().GameTime() - asked, 2.1);
}

TEST(AppBaseTest, SkipDuringPlayEndsTheLevelAtOnceAndMovesOn) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{.seconds = 10}, LevelSpec{.seconds = 10}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait 1; press skip now"));
    EXPECT_EQ(CGameManagerBase::Instance->GameManagerState, EGameManagerState::Ended);
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick skipongamelay"), 1);
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenu);
    const auto r = game.Run("wait until menu; play; wait 1");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    EXPECT_EQ(CGameManagerBase::Instance->GameManagerState, EGameManagerState::Run);
}

TEST(AppBaseTest, WithoutAdvertsTheMultipliedCoinButtonMovesOnWithoutExtraCoins) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = 40}, LevelSpec{}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result; press multiplied"));
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenu);
    // The multiplied reward would have been 40 x 3 = 120; with no advert to watch, the level's own
    // 40 remain.
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 40);
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
}

/// Counts the review prompts it is asked for.
class RecordingReview : public engine::Component, public IAppReview {
    SCENE_COMPONENT(RecordingReview)
public:
    // Static because the scene loader creates the component and the test holds no pointer to it.
    // The count therefore survives from game to game and has to be cleared for each case.
    static inline int asked_now = 0;
    void AskForReview() override {}
    void AskForReviewNow() override { ++asked_now; }
};

TEST(AppBaseTest, WinAnimationAsksForAReviewAfterMoreThanOneLevelPlayed) {
    struct Case {
        bool enabled;
        int levels_played;
        int asked;
    };
    // The limit lies between 1 and 2 levels played, and with the setting left out even 5 levels
    // bring no prompt.
    for (const Case c : {Case{true, 2, 1}, Case{true, 1, 0}, Case{false, 5, 0}}) {
        SCOPED_TRACE(c.levels_played);
        GameSpec desc = NoAds();
        desc.app_fields = c.enabled ? R"("EnableAppReview": true)" : "";
        desc.extra_objects = R"(, {"name": "Review", "components": [{"type": "RecordingReview"},
            {"type": "CAppReview", "fields": {"AppReviewComponent": "Review"}}]})";
        RecordingReview::asked_now = 0;
        AppGame game(desc, [&](engine::Runtime& rt) {
            // The type has to be registered before the scene that names it is loaded, and this
            // callback runs early enough for that.
            rt.Registry().Add<RecordingReview>();
            rt.Prefs().SetInt("TotalUniqueLevelPlayed", c.levels_played);
        });
        ASSERT_TRUE(game.Play("wait until menu"));
        game.Core()->OnGameEndWithSuccessAnimationFinished();
        EXPECT_EQ(RecordingReview::asked_now, c.asked);
        // Case two expects 0 after case one logged 1, so each new game has to start with an empty
        // record.
        EXPECT_EQ(RecordingAnalytics::Count("LogAppReviewDisplay"), c.asked);
    }
}

TEST(AppBaseTest, KeyboardCommandsActOnlyWithAKeyboard) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{.seconds = 10}, LevelSpec{}, LevelSpec{}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait 1"));
    engine::ScriptedInput& keys = game.app.Script();
    // The clock counts the frames already run, so the next one to run is one further.
    const auto frame = [&] { return game.app.Rt().GetClock().FrameCount() + 1; };
    const auto press = [&](engine::Key key, bool attached) {
        const std::int64_t f = frame();
        keys.At(f, [attached](engine::Input& in) { in.SetKeyboardAttached(attached); });
        // Left Shift goes down a frame before the letter, so it is already held when the letter
        // arrives; the three frames run below cover f to f + 2.
        keys.HoldKey(f, f + 2, engine::Key::LeftShift).HoldKey(f + 1, f + 2, key);
        game.app.RunFrames(3);
    };
    // Without a keyboard, Left Shift + S does nothing.
    press(engine::Key::S, false);
    EXPECT_EQ(game.Core()->AppState, EAppState::WaitLevelFinish);
    // With one it skips the level.
    press(engine::Key::S, true);
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick skipongamelay"), 1);
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    // The frames left in press carry the state on from MainMenu to MainMenuEntered, unlike a
    // script's "press skip now", after which MainMenu is still seen.
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenuEntered);
    // Left Shift + R restarts.
    press(engine::Key::R, true);
    EXPECT_EQ(game.Core()->AppState, EAppState::RestartEnter);

    // N and B pick the next and previous level of the scene, wrapping.
    CAppBase& core = *game.Core();
    const auto change = [&](engine::Key key) {
        const std::int64_t f = frame();
        keys.HoldKey(f, f + 1, key);
        game.app.RunFrames(1);
        // Called straight after the frame that sees the key, while the input still shows it held.
        core.ChangeNextLevel();
        return CLevelManagerBase::Instance->LevelInScene;
    };
    // The scene has levels 0 to 2 and the skip left it at 1: N gives 2, then wraps to 0; B wraps
    // back to 2, then gives 1.
    EXPECT_EQ(change(engine::Key::N), 2);
    EXPECT_EQ(change(engine::Key::N), 0);
    EXPECT_EQ(change(engine::Key::B), 2);
    EXPECT_EQ(change(engine::Key::B), 1);
}

}  // namespace
}  // namespace app_test
