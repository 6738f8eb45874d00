// Roads through the application states, played with the headless script on a small game whose
// levels end through the stand-in level processor. The roads every launch mode has are played
// in both (`AppRoadInBothModesTest`); the main menu's own roads per mode (`AppRoadTest`).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "framework/AppTestSupport.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "gameplay/StandInLevelProcessor.h"

namespace app_test {
namespace {

using Names = std::vector<std::string>;

class AppRoadInBothModesTest : public ::testing::TestWithParam<EAppLaunchMode> {
protected:
    /// `desc` in the mode under test.
    GameSpec Mode(GameSpec desc = {}) const {
        desc.launch_mode = GetParam();
        return desc;
    }
    bool Instant() const { return GetParam() == EAppLaunchMode::InstantGameplayLoad; }
};

INSTANTIATE_TEST_SUITE_P(LaunchModes, AppRoadInBothModesTest, BothLaunchModes(), LaunchModeName);

TEST(AppRoadTest, LateLoadWaitsInTheMainMenuUntilThePlayControl) {
    AppGame game(NoAds());
    const auto idle = game.Run("wait until menu; wait 20");
    ASSERT_TRUE(idle.ok) << idle.error;
    EXPECT_EQ(StateNames(idle), (Names{"Init", "MainMenu", "MainMenuEntered"}));
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenuEntered);
    EXPECT_EQ(CGameManagerBase::Instance->GameManagerState, EGameManagerState::Wait);
    // A tap on the touch surface is no play control in this mode.
    ASSERT_TRUE(game.Play("tap; wait 2"));
    EXPECT_EQ(game.Core()->AppState, EAppState::MainMenuEntered);

    const auto played = game.Run("play; wait until result");
    ASSERT_TRUE(played.ok) << played.error;
    EXPECT_EQ(StateNames(played), (Names{"MainMenuEntered", "StartLevel", "WaitLevelFinish",
                                         "SendGameEndAnalytics", "WaitGameEndAnalyticsToBeSend",
                                         "StartPostGameEndProcesses", "ResultDisplay", "Wait"}));
    EXPECT_EQ(game.UI()->Count("ShowWinUIs"), 1);
    EXPECT_EQ(RecordingAnalytics::journal,
              (Names{"LogLevelLoaded", "OnLevelStarted", "OnLevelCompleted", "LogPlayTime win"}));
    // The level lasts 1 s of play from its start, which follows the level's start by a frame.
    EXPECT_GT(RecordingAnalytics::last_play_time_sec, 1.0F);
    EXPECT_LT(RecordingAnalytics::last_play_time_sec, 1.2F);
}

TEST(AppRoadTest, InstantLoadRunsTheLevelBehindTheMenuUntilTheFirstTap) {
    for (const char* mode : {"TabAndReleaseToStart", "FirstTouchToStart"}) {
        SCOPED_TRACE(mode);
        GameSpec desc = NoAds();
        desc.launch_mode = EAppLaunchMode::InstantGameplayLoad;
        desc.app_fields = std::string(R"("StartMode": ")") + mode + R"(")";
        AppGame game(desc);
        ASSERT_TRUE(game.Play("wait until menu; wait 5"));
        EXPECT_EQ(game.Core()->AppState, EAppState::MainMenuEntered);
        EXPECT_EQ(CGameManagerBase::Instance->GameManagerState,
                  EGameManagerState::WaitTabToStartInInstantMode);
        EXPECT_EQ(game.UI()->Count("EnterMainMenuInstantGameplayMode"), 1);

        const auto r = game.Run("tap; wait until result");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(HasRun(StateNames(r), {"MainMenuEntered", "StartLevel", "WaitLevelFinish"}));
        EXPECT_EQ(game.Core()->AppState, EAppState::Wait);
        EXPECT_EQ(game.UI()->Count("ShowWinUIs"), 1);
    }
}

TEST(AppRoadTest, InstantLoadMainMenuHidesTheRunModeAddOnsUntilPlayStarts) {
    GameSpec desc = NoAds();
    desc.launch_mode = EAppLaunchMode::InstantGameplayLoad;
    desc.real_ui = true;
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{}, LevelSpec{}}}};
    AppGame game(desc);
    const auto add_on_shown = [&game] {
        return game.app.World().FindObject("App/Canvas/GamePlay/LevelText")->ActiveInHierarchy();
    };
    ASSERT_TRUE(game.Play("wait until menu; wait 0.5"));
    EXPECT_TRUE(game.app.World().FindObject("App/Canvas/GamePlay")->ActiveSelf());
    EXPECT_FALSE(add_on_shown());
    ASSERT_TRUE(game.Play("tap; wait 0.1"));
    EXPECT_TRUE(add_on_shown());
    // The next level's main menu hides them again until its play starts.
    ASSERT_TRUE(game.Play("wait until result; press next; wait until MainMenu"));
    EXPECT_FALSE(add_on_shown());
    ASSERT_TRUE(game.Play("wait until WaitLevelFinish"));
    EXPECT_TRUE(add_on_shown());
}

TEST_P(AppRoadInBothModesTest, RewardedAdvertDeliversTheMultipliedCoinsThenMovesToTheNextScene) {
    GameSpec desc = Mode();
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = 40}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 40);

    const auto r = game.Run("press multiplied; wait until RewardedAdDeliverRewardedCoins");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(HasRun(StateNames(r),
                       {"Wait", "WaitForRewardedAdShowUp", "WaitRewardedVideoClose",
                        "RewardedAdCompleteRewardReceived", "RewardedAdDeliverRewardedCoins"}));
    // 40 x (3 - 1) more, through the game manager's reward collect.
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 120);

    // The result screen stays 3 s for the coins to arrive, then the next scene begins.
    ASSERT_TRUE(game.Play("wait 2.9"));
    EXPECT_EQ(game.Core()->AppState, EAppState::RewardedAdDeliverRewardedCoins);
    ASSERT_TRUE(game.Play("wait until menu"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
}

TEST_P(AppRoadInBothModesTest,
       WinOfFortyCoinsWithTheRewardedAdvertCreditsFortyThenEightyOnArrival) {
    GameSpec desc = Mode();
    desc.real_ui = true;
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = 40}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    const auto balance = [] { return CUserPersistentData::Instance->GetTotalCoins(); };
    // The level's coins fly to the counter: credited when they arrive.
    ASSERT_TRUE(game.Play("play; wait until SendGameEndAnalytics"));
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 40);
    EXPECT_EQ(balance(), 0);
    ASSERT_TRUE(game.Play("wait 1"));
    EXPECT_EQ(balance(), 40);

    const auto r =
        game.Run("wait until result; press multiplied; wait until RewardedAdDeliverRewardedCoins");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 120);
    EXPECT_EQ(balance(), 40);
    ASSERT_TRUE(game.Play("wait 1"));
    EXPECT_EQ(balance(), 120);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("TotalCoins"), 120);
    // Credited once: the next scene starts from the same balance.
    ASSERT_TRUE(game.Play("wait until menu"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
    EXPECT_EQ(balance(), 120);
}

TEST_P(AppRoadInBothModesTest, MultipliedCoinButtonPressedTwiceRequestsOneAdvert) {
    AppGame game(Mode());
    ASSERT_TRUE(game.Play("play; wait until result; press multiplied; press multiplied"));
    EXPECT_EQ(game.LogCount("Showing Rewarded Ad"), 1);
    EXPECT_TRUE(game.Core()->NextLevelWithWithMultipliedCoinClicked);
    // Later presses while the advert runs are ignored as well.
    ASSERT_TRUE(game.Play("wait 1; press multiplied"));
    EXPECT_EQ(game.LogCount("Showing Rewarded Ad"), 1);
}

TEST_P(AppRoadInBothModesTest, FailingRewardedAdvertLeavesTheResultScreenWithItsOtherButtons) {
    GameSpec desc = Mode();
    desc.provider_fields = R"("RewardedVideo": {"FailToDisplay": true})";
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = 40}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    const auto r = game.Run("play; press multiplied; wait until RewardedAdFailed; wait 10");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game.Core()->AppState, EAppState::RewardedAdFailed);
    EXPECT_EQ(CGameManagerBase::Instance->CoinCollected, 40);
    // The button stays used; next level still works.
    ASSERT_TRUE(game.Play("press multiplied"));
    EXPECT_EQ(game.LogCount("Showing Rewarded Ad"), 1);
    ASSERT_TRUE(game.Play("press next; wait until menu"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
}

TEST_P(AppRoadInBothModesTest, RewardedAdvertThatNeverShowsTimesOutAndRestartStillWorks) {
    GameSpec desc = Mode();
    desc.provider_fields = R"("RewardedVideo": {"NeverReportsBack": true})";
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; press multiplied; wait until WaitForRewardedAdShowUp"));
    ASSERT_TRUE(game.Play("wait 2.9"));
    EXPECT_EQ(game.Core()->AppState, EAppState::WaitForRewardedAdShowUp);
    ASSERT_TRUE(game.Play("wait 0.2"));
    EXPECT_EQ(game.Core()->AppState, EAppState::RewardedAdShowUpTimeout);
    // The restart reloads the scene (its level asks for it): a fresh core plays the level again.
    const int core_id = game.Core()->InstanceId();
    const auto r = game.Run("press restart; wait until WaitLevelFinish");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(game.Core()->InstanceId(), core_id);
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick restartaftergamelay"), 1);
}

TEST_P(AppRoadInBothModesTest, SilentInterstitialIsAbandonedAfterTwoSecondsOnlyWhenNeverDisplayed) {
    struct Case {
        const char* provider;
        bool abandoned;
    };
    for (const Case& c : {Case{R"("Intersitial": {"NeverReportsBack": true})", true},
                          Case{R"("CloseBySelf": false)", false}}) {
        SCOPED_TRACE(c.provider);
        GameSpec desc = Mode();
        desc.provider_fields = c.provider;
        AppGame game(desc);
        ASSERT_TRUE(game.Play("play; wait until WaitLevelFinishAdClose"));
        const double asked = game.app.Rt().GetClock().GameTime();
        const auto r = game.Run("timeout 10; wait until result");
        if (c.abandoned) {
            ASSERT_TRUE(r.ok) << r.error;
            const double waited = game.app.Rt().GetClock().GameTime() - asked;
            EXPECT_GT(waited, 2.0);
            EXPECT_LT(waited, 2.1);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(game.Core()->AppState, EAppState::WaitLevelFinishAdClose);
            EXPECT_TRUE(game.Core()->LevelFinishAdShowed);
        }
    }
}

TEST_P(AppRoadInBothModesTest, SkipButtonShowsFromTheThirdSuccessiveFail) {
    GameSpec desc = NoAds(Mode());
    desc.app_fields =
        R"("SkipButtonDisplayPolicy": "ShowAfterSuccessiveFail",
           "SuccessiveFailCountLimitValueToShowSkipButtonDisplay": 3)";
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc);
    std::vector<bool> hidden;
    for (int i = 0; i < 3; ++i) {
        const auto r =
            game.Run(i == 0 ? "play; wait until result" : "press restart; wait until result");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, i + 1);
        hidden.push_back(game.UI()->SkipButtonHideEnabled);
    }
    EXPECT_EQ(hidden, (std::vector<bool>{true, true, false}));

    // The skip resets the count and moves on (the scene's last level: the scene loads again).
    const auto r = game.Run("press skip; wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    int stored = -1;
    EXPECT_TRUE(game.app.Rt().Prefs().HasKey("LevelFailCount"));
    stored = game.app.Rt().Prefs().GetInt("LevelFailCount");
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick skipaftergamelay"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelSkipped"), 1);
}

TEST_P(AppRoadInBothModesTest, WonOrUnfailableLevelsResetTheSuccessiveFailCount) {
    GameSpec desc = NoAds(Mode());
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}},
                   SceneSpec{.name = "Special",
                             .type = "Special",
                             .human_name = "Party",
                             .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 1);
    // A special level cannot be failed: its fail shows the win screen and resets the count.
    CSceneManagerBase::Instance->SetSpecialSceneLoadRequestParams(true, 2);
    ASSERT_TRUE(game.Play("press next; play; wait until result"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "Special");
    EXPECT_EQ(game.UI()->level_text, "Party");
    EXPECT_EQ(game.UI()->Count("ShowWinUIs"), 1);
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount"), 0);
}

TEST_P(AppRoadInBothModesTest, RestartWithoutSceneReloadPlaysTheLevelAgain) {
    GameSpec desc = NoAds(Mode());
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{.seconds = 2, .reload_at_restart = false}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play(Instant() ? "tap; wait 0.5" : "play; wait 0.5"));
    const int core_id = game.Core()->InstanceId();
    const auto r = game.Run("press restart now; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game.Core()->InstanceId(), core_id);
    EXPECT_TRUE(
        HasRun(StateNames(r), {"RestartEnter", "RestartExit", "StartLevel", "WaitLevelFinish"}));
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick restartongamelay"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
    EXPECT_EQ(CGameManagerBase::Instance->EndGameState, EEndGameState::Win);
}

TEST_P(AppRoadInBothModesTest, RestartOfALevelThatNeedsAFreshSceneReloadsItAndPlaysAtOnce) {
    GameSpec desc = NoAds(Mode());
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    const int core_id = game.Core()->InstanceId();
    const int loads = game.app.World().LoadCount();
    const auto r = game.Run("press restart; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(game.Core()->InstanceId(), core_id);
    EXPECT_EQ(game.app.World().LoadCount(), loads + 1);
    // Straight into play: no main menu in the new scene.
    EXPECT_TRUE(HasRun(StateNames(r), {"Init", "AutoRestart", "StartLevel", "WaitLevelFinish"}));
    EXPECT_FALSE(HasRun(StateNames(r), {"MainMenuEntered"}));
    // The new scene's start is reported as a restart, once.
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelFailed"), 2);
}

TEST_P(AppRoadInBothModesTest, RestartOfASecondLevelThatReloadsTheScenePlaysThatLevelAgain) {
    GameSpec desc = NoAds(Mode());
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{}, LevelSpec{.outcome = "Fail"}, LevelSpec{}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result; press next; play; wait until result"));
    ASSERT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    const auto r = game.Run("press restart; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    // The reloaded scene plays its second level again, not its first one, and without a stop
    // in the main menu.
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelA");
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    EXPECT_EQ(game.UI()->level_text, "LV. 2");
    EXPECT_FALSE(HasRun(StateNames(r), {"MainMenuEntered"}));
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelFailed"), 2);
    // The level after it follows in the same scene; a later start is no restart.
    ASSERT_TRUE(game.Play("press next; play; wait until result"));
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 2);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelStarted"), 3);
}

TEST_P(AppRoadInBothModesTest, CoinsStillFlyingAreCreditedOnceWhateverUnloadsTheScene) {
    struct Case {
        const char* name;
        const char* script;
    };
    // The result screen shows while the level's 40 coins are still on their way.
    for (const Case& c :
         {Case{"next level", "press next; wait until menu"},
          Case{"restart", "press restart; wait until WaitLevelFinish"}, Case{"quitting", ""}}) {
        SCOPED_TRACE(c.name);
        GameSpec desc = NoAds(Mode());
        desc.real_ui = true;
        // Long enough that the level played again after the restart is not over in the checks.
        desc.scenes = {
            SceneSpec{.name = "LevelA", .levels = {LevelSpec{.seconds = 3, .coins = 40}}},
            SceneSpec{.name = "LevelB"}};
        AppGame game(desc);
        ASSERT_TRUE(game.Play("play; wait until result"));
        const engine::PrefStore& prefs = game.app.Rt().Prefs();
        ASSERT_EQ(CUserPersistentData::Instance->GetTotalCoins(), 0);
        ASSERT_EQ(prefs.GetInt("PendingCoins"), 40);
        if (*c.script == '\0') {
            game.app.Rt().Shutdown();
        } else {
            ASSERT_TRUE(game.Play(c.script));
            EXPECT_EQ(CUserPersistentData::Instance->GetTotalCoins(), 40);
            ASSERT_TRUE(game.Play("wait 2"));
            EXPECT_EQ(CUserPersistentData::Instance->GetTotalCoins(), 40);
        }
        EXPECT_EQ(prefs.GetInt("TotalCoins"), 40);
        EXPECT_EQ(prefs.GetInt("PendingCoins", -1), 0);
    }
}

// Another program holds the store's write lock (as a database tool would) while the level ends
// and while the next scene is chosen: every state of the file is the old or the new progress
// with its coins, and what could not be written is written once the lock is free.
TEST_P(AppRoadInBothModesTest, ALockedStoreHoldsTheOldOrTheNewProgressNeverAMix) {
    GameSpec desc = NoAds(Mode());
    desc.real_ui = true;
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = 40}}},
                   SceneSpec{.name = "LevelB", .levels = {LevelSpec{.coins = 40}}},
                   SceneSpec{.name = "LevelC"}};
    AppGame game(desc);
    engine::PrefStore& prefs = game.app.Rt().Prefs();
    prefs.SetLockWaitMs(5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.File().c_str(), &other), SQLITE_OK);
    const auto lock = [&] {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    const auto unlock = [&] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
    struct Stored {
        int completed, cursor, coins, pending;
        bool operator==(const Stored&) const = default;
    };
    const auto stored = [&] {
        return Stored{prefs.GetInt("IsPreviousLevelCompleted"), prefs.GetInt("CurrentSceneInd"),
                      prefs.GetInt("TotalCoins"), prefs.GetInt("PendingCoins")};
    };

    ASSERT_TRUE(game.Play("play; wait 0.5"));
    const Stored before = stored();
    EXPECT_EQ(before, (Stored{0, 1, 0, 0}));
    lock();
    ASSERT_TRUE(game.Play("wait until result; wait 1"));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(game.app.Logs().Contains("the progress at the level end"));
    EXPECT_EQ(CUserPersistentData::Instance->GetTotalCoins(), 40);
    unlock();

    // The next scene's progress is written, and the coins whose writes failed with it.
    ASSERT_TRUE(game.Play("press next; wait until menu"));
    EXPECT_EQ(stored(), (Stored{0, 2, 40, 0}));

    // Locked while the coins fly and the next scene is chosen: the file keeps the finished
    // level, its coins on their way and the old cursor (a start from there goes on to the next
    // scene with those coins), and gets the new progress when the run ends.
    ASSERT_TRUE(game.Play("play; wait until result"));
    EXPECT_EQ(stored(), (Stored{1, 2, 40, 40}));
    lock();
    ASSERT_TRUE(game.Play("wait 1; press next; wait until menu"));
    EXPECT_EQ(stored(), (Stored{1, 2, 40, 40}));
    EXPECT_EQ(CUserPersistentData::Instance->GetTotalCoins(), 80);
    unlock();
    game.app.Rt().Shutdown();
    EXPECT_EQ(stored(), (Stored{0, 3, 80, 0}));
    sqlite3_close(other);
}

TEST_P(AppRoadInBothModesTest, AHugeRewardOnAHugeBalanceStopsAtThe32BitLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameSpec desc = Mode();
    desc.real_ui = true;
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.coins = kMax}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc, [](engine::Runtime& rt) {
        rt.Prefs().SetInt("IsInit", 1);
        rt.Prefs().SetInt("TotalCoins", kMax - 10);
    });
    // The level's coins, then three times them through the rewarded advert.
    ASSERT_TRUE(game.Play("play; wait until result; press multiplied; wait until menu"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
    EXPECT_EQ(CUserPersistentData::Instance->GetTotalCoins(), kMax);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("TotalCoins"), kMax);
}

TEST_P(AppRoadInBothModesTest, FailRestartThenWinResetsTheFailCountSoTheSkipButtonHidesAgain) {
    GameSpec desc = NoAds(Mode());
    desc.app_fields = R"("SkipButtonDisplayPolicy": "ShowAfterSuccessiveFail",
                          "SuccessiveFailCountLimitValueToShowSkipButtonDisplay": 2)";
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{.outcome = "Fail", .reload_at_restart = false}}}};
    AppGame game(desc);
    // The level is played again in place: its processor takes the outcome of the next try.
    const auto play = [&](EEndGameState outcome, bool first) {
        if (!first) {
            auto* level = dynamic_cast<CStandInLevelProcessor*>(
                CGameManagerBase::Instance->LevelProcessor.Get());
            EXPECT_NE(level, nullptr);
            level->LevelOutcome = outcome;
        }
        EXPECT_TRUE(
            game.Play(first ? "play; wait until result" : "press restart; wait until result"));
        return game.UI()->SkipButtonHideEnabled;
    };
    EXPECT_TRUE(play(EEndGameState::Fail, true));
    EXPECT_FALSE(play(EEndGameState::Fail, false));  // the second fail shows the skip button
    play(EEndGameState::Win, false);
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount", -1), 0);
    // Counted from the win on: one fail hides it again.
    EXPECT_TRUE(play(EEndGameState::Fail, false));
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount"), 1);
}

TEST_P(AppRoadInBothModesTest, TheResultScreenSavesTheBalance) {
    AppGame game(Mode());
    // While the level-end advert is waited for, the balance changes without a save of its own.
    ASSERT_TRUE(game.Play("play; wait until WaitLevelFinishAd"));
    CUserPersistentData::Instance->TotalCoins = 77;
    ASSERT_NE(game.app.Rt().Prefs().GetInt("TotalCoins"), 77);
    ASSERT_TRUE(game.Play("wait until result"));
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("TotalCoins"), 77);
}

TEST_P(AppRoadInBothModesTest, RewardedCoinsOfAFailedLevelLeadToTheScenesNextLevelAfresh) {
    GameSpec desc = Mode();
    desc.scenes = {SceneSpec{.name = "LevelA",
                             .levels = {LevelSpec{.outcome = "Fail", .coins = 40}, LevelSpec{}}}};
    AppGame game(desc);
    // The first start by a tap in the instant mode: later levels of the run start at once.
    ASSERT_TRUE(game.Play(Instant() ? "tap; wait until result" : "play; wait until result"));
    ASSERT_TRUE(game.Play("press multiplied; wait until RewardedAdDeliverRewardedCoins"));
    const auto r = game.Run(Instant() ? "wait until StartLevel; wait until result"
                                      : "wait until menu; play; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    // The second level was played for itself: one fail, one win, one result screen each.
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelFailed"), 1);
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelCompleted"), 1);
    EXPECT_EQ(game.UI()->Count("ShowFailUIs"), 1);
    EXPECT_EQ(game.UI()->Count("ShowWinUIs"), 1);
    EXPECT_EQ(game.Core()->SuccessiveLevelFailCount, 0);
    EXPECT_EQ(game.app.Rt().Prefs().GetInt("LevelFailCount", -1), 0);
}

TEST_P(AppRoadInBothModesTest, NextLevelWalksTheScenesLevelsThenTheNextScene) {
    GameSpec desc = NoAds(Mode());
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{}, LevelSpec{}}},
                   SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    EXPECT_EQ(game.UI()->level_text, "LV. 1");
    ASSERT_TRUE(game.Play("press next; play; wait until result"));
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelA");
    EXPECT_EQ(CLevelManagerBase::Instance->LevelInScene, 1);
    EXPECT_EQ(game.UI()->level_text, "LV. 2");
    // Two presses in one frame on the scene's last level: one scene change, no error.
    const auto r = game.Run("press next; press next now; wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
}

TEST_P(AppRoadInBothModesTest, LoadingMenuWaitsForTheAdvertsInTheFirstSceneOnly) {
    GameSpec desc = Mode();
    desc.app_fields = R"("LoadingScreenEnabled": true)";
    desc.scenes = {SceneSpec{.name = "LevelA"}, SceneSpec{.name = "LevelB"}};
    AppGame game(desc);
    const auto r = game.Run("wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(HasRun(StateNames(r),
                       {"LoadingMenuEnter", "LoadingMenuWait", "LoadingMenuComplete", "Init"}));
    const RecordingUI* ui = game.UI();
    EXPECT_EQ(ui->Count("ShowLoadingMenu"), 1);
    EXPECT_EQ(ui->Count("HideLoadingMenu"), 1);
    ASSERT_FALSE(ui->loading_percent.empty());
    EXPECT_EQ(ui->loading_percent.back(), 100.0F);
    EXPECT_LT(ui->loading_percent.front(), 100.0F);

    const auto next = game.Run("play; press next; wait until menu");
    ASSERT_TRUE(next.ok) << next.error;
    EXPECT_EQ(game.app.World().CurrentScene().Name(), "LevelB");
    EXPECT_EQ(game.UI()->Count("ShowLoadingMenu"), 0);
}

TEST_P(AppRoadInBothModesTest, LoadingMenuGivesUpAfterItsLongestWait) {
    GameSpec desc = Mode();
    desc.app_fields = R"("LoadingScreenEnabled": true, "MaxLoadingDurationSec": 1)";
    desc.provider_fields = R"("Banner": {"FillRate": 0})";
    AppGame game(desc);
    const auto r = game.Run("wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(HasRun(StateNames(r), {"LoadingMenuWait", "LoadingMenuTimeout", "Init"}));
    const std::vector<float>& percent = game.UI()->loading_percent;
    ASSERT_GT(percent.size(), 10U);
    EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end()));
    EXPECT_LE(percent.back(), 100.0F);
}

TEST_P(AppRoadInBothModesTest, ErrorsOfTheGameStopTheScriptWithTheLine) {
    AppGame game(NoAds(Mode()));
    ASSERT_TRUE(game.Play("wait until menu"));
    game.Core()->AppState = static_cast<EAppState>(27);
    const auto r = game.Run("wait 1\nwait 1");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("script line 1: 'wait 1': the game stopped with an error"),
              std::string::npos)
        << r.error;
    EXPECT_EQ(r.steps_done, 0);
    EXPECT_EQ(static_cast<int>(game.Core()->AppState), 27);
}

}  // namespace
}  // namespace app_test
