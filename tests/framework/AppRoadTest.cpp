// Roads through the application states, played with the headless script on a small game whose
// levels end through the stand-in level processor.

#include <gtest/gtest.h>

#include "framework/AppTestSupport.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"

namespace app_test {
namespace {

using Names = std::vector<std::string>;

GameSpec NoAds(GameSpec desc = {}) {
    desc.with_ads = false;
    return desc;
}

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
        desc.app_fields = std::string(R"("AppLaunchMode": "InstantGameplayLoad", "StartMode": ")") +
                          mode + R"(")";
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

TEST(AppRoadTest, RewardedAdvertDeliversTheMultipliedCoinsThenMovesToTheNextScene) {
    GameSpec desc;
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

TEST(AppRoadTest, WinOfFortyCoinsWithTheRewardedAdvertCreditsFortyThenEightyOnArrival) {
    GameSpec desc;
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

TEST(AppRoadTest, MultipliedCoinButtonPressedTwiceRequestsOneAdvert) {
    AppGame game;
    ASSERT_TRUE(game.Play("play; wait until result; press multiplied; press multiplied"));
    EXPECT_EQ(game.LogCount("Showing Rewarded Ad"), 1);
    EXPECT_TRUE(game.Core()->NextLevelWithWithMultipliedCoinClicked);
    // Later presses while the advert runs are ignored as well.
    ASSERT_TRUE(game.Play("wait 1; press multiplied"));
    EXPECT_EQ(game.LogCount("Showing Rewarded Ad"), 1);
}

TEST(AppRoadTest, FailingRewardedAdvertLeavesTheResultScreenWithItsOtherButtons) {
    GameSpec desc;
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

TEST(AppRoadTest, RewardedAdvertThatNeverShowsTimesOutAndRestartStillWorks) {
    GameSpec desc;
    desc.provider_fields = R"("RewardedVideo": {"NeverReportsBack": true})";
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; press multiplied; wait until WaitForRewardedAdShowUp"));
    ASSERT_TRUE(game.Play("wait 2.9"));
    EXPECT_EQ(game.Core()->AppState, EAppState::WaitForRewardedAdShowUp);
    ASSERT_TRUE(game.Play("wait 0.2"));
    EXPECT_EQ(game.Core()->AppState, EAppState::RewardedAdShowUpTimeout);
    // The restart reloads the scene (its level asks for it): a fresh core in the main menu.
    const int core_id = game.Core()->InstanceId();
    const auto r = game.Run("press restart; wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(game.Core()->InstanceId(), core_id);
    EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick restartaftergamelay"), 1);
}

TEST(AppRoadTest, SilentInterstitialIsAbandonedAfterTwoSecondsOnlyWhenNeverDisplayed) {
    struct Case {
        const char* provider;
        bool abandoned;
    };
    for (const Case& c : {Case{R"("Intersitial": {"NeverReportsBack": true})", true},
                          Case{R"("CloseBySelf": false)", false}}) {
        SCOPED_TRACE(c.provider);
        GameSpec desc;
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

TEST(AppRoadTest, SkipButtonShowsFromTheThirdSuccessiveFail) {
    GameSpec desc = NoAds();
    desc.app_fields =
        R"("SkipButtonDisplayPolicy": "ShowAfterSuccessiveFail",
           "SuccessiveFailCountLimitValueToShowSkipButtonDisplay": 3)";
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc);
    std::vector<bool> hidden;
    for (int i = 0; i < 3; ++i) {
        const auto r =
            game.Run(i == 0 ? "play; wait until result" : "press restart; play; wait until result");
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

TEST(AppRoadTest, WonOrUnfailableLevelsResetTheSuccessiveFailCount) {
    GameSpec desc = NoAds();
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

TEST(AppRoadTest, RestartWithoutSceneReloadPlaysTheLevelAgainInBothModes) {
    for (const char* mode : {"LateGameplayLoad", "InstantGameplayLoad"}) {
        SCOPED_TRACE(mode);
        GameSpec desc = NoAds();
        desc.app_fields = std::string(R"("AppLaunchMode": ")") + mode + R"(")";
        desc.scenes = {SceneSpec{.name = "LevelA",
                                 .levels = {LevelSpec{.seconds = 2, .reload_at_restart = false}}}};
        AppGame game(desc);
        const bool instant = std::string(mode) == "InstantGameplayLoad";
        ASSERT_TRUE(game.Play(instant ? "tap; wait 0.5" : "play; wait 0.5"));
        const int core_id = game.Core()->InstanceId();
        const auto r = game.Run("press restart now; wait until result");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(game.Core()->InstanceId(), core_id);
        EXPECT_TRUE(HasRun(StateNames(r),
                           {"RestartEnter", "RestartExit", "StartLevel", "WaitLevelFinish"}));
        EXPECT_EQ(RecordingAnalytics::Count("LogButtonClick restartongamelay"), 1);
        EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
        EXPECT_EQ(CGameManagerBase::Instance->EndGameState, EEndGameState::Win);
    }
}

TEST(AppRoadTest, LateLoadRestartOfALevelThatNeedsAFreshSceneReloadsIt) {
    GameSpec desc = NoAds();
    desc.scenes = {SceneSpec{.name = "LevelA", .levels = {LevelSpec{.outcome = "Fail"}}}};
    AppGame game(desc);
    ASSERT_TRUE(game.Play("play; wait until result"));
    const int core_id = game.Core()->InstanceId();
    const int loads = game.app.World().LoadCount();
    const auto r = game.Run("press restart; wait until menu; play; wait until result");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(game.Core()->InstanceId(), core_id);
    EXPECT_EQ(game.app.World().LoadCount(), loads + 1);
    // The new scene's start is reported as a restart.
    EXPECT_EQ(RecordingAnalytics::Count("OnLevelRestarted"), 1);
}

TEST(AppRoadTest, NextLevelWalksTheScenesLevelsThenTheNextScene) {
    GameSpec desc = NoAds();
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

TEST(AppRoadTest, LoadingMenuWaitsForTheAdvertsInTheFirstSceneOnly) {
    GameSpec desc;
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

TEST(AppRoadTest, LoadingMenuGivesUpAfterItsLongestWait) {
    GameSpec desc;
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

TEST(AppRoadTest, ErrorsOfTheGameStopTheScriptWithTheLine) {
    AppGame game(NoAds());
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
