// The analytics name tables are wire values: every text as the services receive it.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/AnalyticsCommonButtonNames.h"
#include "services/AnalyticsEventCommonParamName.h"
#include "services/AnalyticsEventNames.h"
#include "services/AnalyticsScreenNames.h"
#include "services/GenericAnalyticsEventName.h"

namespace {

using Table = std::vector<std::pair<const std::string&, const char*>>;

// Compares each constant with its literal text. The table's pairs hold references to the
// constants, so these must be std::string objects that outlive the table, as static members do.
// The three tests only differ in the tables they pass in. A text changed in a header has to be
// changed here too, which makes a change to a value sent to the services a deliberate one.
void ExpectTexts(const Table& table) {
    for (const auto& [value, text] : table) {
        // EXPECT_EQ compares the characters, since one side is a std::string, and lets the loop go
        // on after a mismatch, so one run reports every differing text. The message shows both
        // texts but not the constant's name.
        EXPECT_EQ(value, text);
    }
}

// The texts cannot be derived from the constant names: LevelStarted is "levelstart" while
// LevelRestarted is "levelrestarted", and OnStageFailed is "stagefailed" while OnStageComplete
// keeps its "on". The spelling is part of the value, so "adisplay" and "updagradepurchased" are
// expected letter for letter.
TEST(AnalyticsNameTables, EventNames) {
    using N = CAnalyticsEventNames;
    // Only the constants listed here are checked. A new one needs its own row, since nothing in
    // the test notices that it is absent.
    ExpectTexts({{N::ContentUnlocked, "contentunlocked"},
                 {N::HighScoreAchived, "highscoreachived"},
                 {N::LevelComplete, "levelcomplete"},
                 {N::LevelStarted, "levelstart"},
                 {N::LevelFailed, "levelfailed"},
                 {N::LevelRestarted, "levelrestarted"},
                 {N::LevelSkipped, "levelskipped"},
                 {N::OnStageComplete, "onstagecomplete"},
                 {N::OnStageStart, "onstagestart"},
                 {N::RoundComplete, "roundcomplete"},
                 {N::OnStageFailed, "stagefailed"},
                 {N::FailReason, "failreason"},
                 {N::RoundStarted, "roundstarted"},
                 {N::TutorialComplete, "tutorialcomplete"},
                 {N::UpgradePurchased, "updagradepurchased"},
                 {N::AdDisplayed, "adisplay"},
                 {N::AdClosed, "adclosed"},
                 {N::AdClicked, "adclicked"},
                 {N::AdFailed, "adfailed"},
                 {N::AdRewardReceived, "adrewardreceived"},
                 {N::ButtonClick, "buttonclick"},
                 {N::SystemStat, "systemstat"},
                 {N::Exception, "exception"},
                 {N::Checkpoint, "checkpoint"},
                 {N::LevelPlayTime, "levelplaytime"},
                 {N::ItemUpgrade, "itemupgrade"},
                 {N::SpecialLevelPlay, "speciallevelplay"},
                 {N::ScreenVisit, "screenvisit"},
                 {N::ItemPurchaseInGameCurrency, "purchaseingamecurrecy"},
                 {N::ItemPurchaseRewardedVideo, "purchaserv"},
                 {N::IngameCurrency, "ingamecurrency"},
                 {N::GamePlayScreenTouchStart, "gameplytouchstart"},
                 {N::GamePlayScreenTouchEnd, "gameplytouchend"},
                 {N::MainMenuScreenTouchStart, "mainmenutouchstart"},
                 {N::MainMenuScreenTouchEnd, "mainmenutouchend"},
                 {N::AppLaunched, "applaunched"},
                 {N::LevelLoaded, "levelloaded"},
                 {N::FPS, "fps"},
                 {N::AppReview, "appreview"},
                 {N::AppState, "appstate"},
                 {N::SpecialLevelStart, "speciallevelstart"},
                 {N::RequestAdDisplay, "requestaddisplay"}});
}

// These are the keys that go with an event's values, kept in a table apart from the event names.
// Some texts occur in both, such as "levelplaytime", "checkpoint", "failreason" and "appstate", so
// a text alone does not tell which table it comes from.
TEST(AnalyticsNameTables, ParameterNames) {
    using N = CAnalyticsEventCommonParamName;
    // Several keys are shorter or longer than their constants: ScreenName is "screen", EventValue
    // is "eventval" and TimeSinceFromLoad is "timesincefromlevelload". Renaming a constant
    // therefore must not touch its text.
    ExpectTexts({{N::Level, "level"},
                 {N::RealLevel, "reallevel"},
                 {N::Stage, "stage"},
                 {N::Score, "score"},
                 {N::AppState, "appstate"},
                 {N::TimeSinceFromLoad, "timesincefromlevelload"},
                 {N::LevelName, "levelname"},
                 {N::FromScreen, "fromscreen"},
                 {N::ScreenName, "screen"},
                 {N::ItemType, "itemtype"},
                 {N::PlacementId, "placementid"},
                 {N::Reward, "reward"},
                 {N::LevelPlayTime, "levelplaytime"},
                 {N::Zone, "zone"},
                 {N::ItemName, "itemname"},
                 {N::Coin, "coin"},
                 {N::CurrencyValue, "currencyvalue"},
                 {N::EventValue, "eventval"},
                 {N::AdType, "adtype"},
                 {N::ButtonName, "buttonname"},
                 {N::CheckPoint, "checkpoint"},
                 {N::ExceptionLog, "exceptionlog"},
                 {N::FailReason, "failreason"},
                 {N::AverageFPSClass, "averagefpsclass"},
                 {N::MinFPSClass, "minfpsclass"},
                 {N::MaxFPSClass, "maxfpsclass"},
                 {N::FailParam, "failparam"},
                 {N::Round, "round"},
                 {N::Wins, "wins"},
                 {N::Loses, "loses"},
                 {N::TutorialId, "tutorialid"},
                 {N::TutorialStep, "tutorialstep"},
                 {N::UpgradeName, "upgradename"},
                 {N::UpgradeLevel, "upgradelevel"},
                 {N::Cost, "cost"}});
}

// Three small tables share one test. Button and screen names are values sent inside an event,
// while the generic names are event names of their own.
TEST(AnalyticsNameTables, ButtonScreenAndGenericEventNames) {
    using Buttons = CAnalyticsCommonButtonNames;
    using Screens = CAnalyticsScreenNames;
    using G = CGenericAnalyticsEventName;
    // The generic names put underscores between words and are not the plain event names with
    // underscores added: LevelStarted is "level_started" here but "levelstart" there, and
    // OnStageFailed is "onstage_failed" against "stagefailed". The two sets cannot be swapped or
    // computed from each other. All four button texts end in "gamelay", and that spelling is what
    // is compared.
    ExpectTexts({{Buttons::SkipOnGamePlay, "skipongamelay"},
                 {Buttons::SkipAfterGamePlay, "skipaftergamelay"},
                 {Buttons::RestartOnGamePlay, "restartongamelay"},
                 {Buttons::RestartAfterGamePlay, "restartaftergamelay"},
                 {Screens::MainMenuScreenName, "main"},
                 {Screens::GamePlayScreenName, "gameplay"},
                 {Screens::SettingsScreenName, "settings"},
                 {Screens::ShopScreenName, "shop"},
                 {G::ContentUnlocked, "content_unlocked"},
                 {G::HighScoreAchived, "high_score_achived"},
                 {G::LevelComplete, "level_complete"},
                 {G::LevelFailed, "level_failed"},
                 {G::LevelRestarted, "level_restarted"},
                 {G::LevelSkipped, "level_skipped"},
                 {G::LevelStarted, "level_started"},
                 {G::LogCustomEvent, "log_custom_event"},
                 {G::OnStageComplete, "onstage_complete"},
                 {G::OnStageFailed, "onstage_failed"},
                 {G::RoundComplete, "round_complete"},
                 {G::RoundStarted, "round_started"},
                 {G::TutorialComplete, "tutorial_complete"},
                 {G::UpdagradePurchased, "updagrade_purchased"}});
}

}  // namespace
