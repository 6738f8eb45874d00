// The social analytics back-end: events dropped while its SDK is not initialised (the hub goes
// on), the app events of the supported operations, the parameter dictionary of a general
// event, and the operations it does not support.

#include "services/SocialAnalyticsImplementor.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/RecordingSocialAppEventsSdk.h"
#include "services/SocialAnalyticsManager.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::FixedContextHub;
using analytics_test::JournalBackEnd;
using nlohmann::json;

// The file into which the recording SDK writes its calls; the tests read the calls back from there
// instead of asking the component.
constexpr const char* kFile = CRecordingSocialAppEventsSdk::kRelativePath;

// Builds the line expected for one app event. JSON objects compare by content, so the order of the
// parameters does not matter. An event without parameters needs json::object(), because an empty
// pair of braces would make a null.
json AppEvent(const std::string& name, json params) {
    return {{"call", "app_event"}, {"name", name}, {"params", std::move(params)}};
}

class SocialAnalyticsTest : public AnalyticsTest {
protected:
    CSocialAnalyticsImplementor* Add() {
        return app.World().CreateObject("Social")->AddComponent<CSocialAnalyticsImplementor>();
    }
    // Not part of the fixture's setup, because the first test needs the time before the SDK runs.
    // Adding the manager is enough to initialise it; no frame has to pass.
    void StartSdk() {
        app.World().CreateObject("SocialSdk")->AddComponent<CSocialAnalyticsManager>();
    }
};

TEST_F(SocialAnalyticsTest, BeforeTheSdkIsInitialisedEventsAreDroppedAndTheHubGoesOn) {
    CSocialAnalyticsImplementor* social = Add();
    auto* other = app.World().CreateObject("Other")->AddComponent<JournalBackEnd>();
    other->journal = &journal;
    engine::SceneObject* object = app.World().CreateObject("Hub");
    // Inactive until both back-ends are set, so the hub is not enabled without them.
    object->SetActive(false);
    auto* hub = object->AddComponent<FixedContextHub>();
    hub->AnalyticsProvider = social;
    hub->AdditionalAnalyticsProvider.emplace_back(other);
    object->SetActive(true);
    // The score stays 0 while the level and the real level differ, so a mix-up of the three would
    // show in the journal entry and in the recorded event.
    hub->context = {.Level = 7, .RealLevel = 9, .Score = 0};

    // The hub is not ready while its main back-end is not, yet it still passes the event on below.
    EXPECT_FALSE(social->GetIsReady());
    EXPECT_FALSE(hub->GetIsReady());
    hub->OnLevelStarted();
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Error,
                               "CSocialAnalyticsImplementor: the social SDK is not initialised; "
                               "level_started is not sent"));
    // The second back-end gets the event although the first one dropped it. Its values are in the
    // order of the call: level 7, score 0, real level 9.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelStarted(7,0,9)"}));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Message), 2);

    // Nothing was queued: the initialisation sends only what comes after it.
    StartSdk();
    EXPECT_TRUE(social->GetIsReady());
    hub->OnLevelFailed();
    // Compares the whole file, not just its end: a level_started kept back and sent after the
    // initialisation would appear as an extra line.
    EXPECT_EQ(Recorded(kFile),
              (std::vector<json>{{{"call", "init"}},
                                 {{"call", "activate_app"}},
                                 AppEvent("level_failed", {{"level", 7}, {"score", 0}})}));
}

// The level calls pass 15 as the real level, a value used for nothing else, so it would stand out
// if it reached the parameters.
TEST_F(SocialAnalyticsTest, SupportedOperationsSendTheirAppEventsWithoutTheRealLevel) {
    StartSdk();
    CSocialAnalyticsImplementor* social = Add();
    using S = CSocialAnalyticsImplementor;
    struct Case {
        std::function<void(S&)> call;
        json sent;
    };
    const json level_score = {{"level", 12}, {"score", 40}};
    // Serves both stage events. OnStageFailed also passes a 3 between the stage and the score, and
    // this value is left out of the event as well.
    const json stage = {{"level", 12}, {"stage", 2}, {"score", 40}};
    const json round = {{"round", 4}, {"wins", 3}, {"loses", 1}};
    const std::vector<Case> cases = {
        {[](S& s) { s.LevelStarted(12, 40, 15); }, AppEvent("level_started", level_score)},
        {[](S& s) { s.LevelComplete(12, 40, 15); }, AppEvent("level_complete", level_score)},
        {[](S& s) { s.LevelFailed(12, 40, 15); }, AppEvent("level_failed", level_score)},
        {[](S& s) { s.LevelRestarted(12, 40, 15); }, AppEvent("level_restarted", level_score)},
        {[](S& s) { s.LevelSkipped(12, 40, 15); }, AppEvent("level_skipped", level_score)},
        {[](S& s) { s.HighScoreAchived(12, 40, 15); }, AppEvent("high_score_achived", level_score)},
        {[](S& s) { s.OnStageComplete(12, 2, 40, 15); }, AppEvent("onstage_complete", stage)},
        {[](S& s) { s.OnStageFailed(12, 2, 3, 40, 15); }, AppEvent("onstage_failed", stage)},
        {[](S& s) { s.RoundStarted(4, 3, 1); }, AppEvent("round_started", round)},
        {[](S& s) { s.RoundComplete(4, 3, 1); }, AppEvent("round_complete", round)},
        {[](S& s) { s.TutorialComplete("swipe", 2); },
         AppEvent("tutorial_complete", {{"tutorial_id", "swipe"}, {"tutorial_step", 2}})},
        {[](S& s) { s.UpdagradePurchased("speed", 5, 300); },
         AppEvent("updagrade_purchased",
                  {{"upgrade_name", "speed"}, {"upgrade_level", 5}, {"cost", 300}})},
        {[](S& s) { s.ContentUnlocked("hat", 3); }, AppEvent("content_unlocked", {{"hat", 3}})},
    };
    // The cases share one SDK and one growing file, so each is checked by what it adds: exactly
    // one line, and that line the last.
    for (const Case& c : cases) {
        const std::size_t before = Recorded(kFile).size();
        c.call(*social);
        const std::vector<json> lines = Recorded(kFile);
        ASSERT_EQ(lines.size(), before + 1) << c.sent.dump();
        EXPECT_EQ(lines.back(), c.sent);
    }
}

// Arguments after the event name are read as pairs of name and value. A pair with an empty name is
// skipped together with its value, and the pairs after it still count.
TEST_F(SocialAnalyticsTest, AGeneralEventKeepsThePairsThatHaveANameWithTheirValues) {
    StartSdk();
    CSocialAnalyticsImplementor* social = Add();
    social->LogGeneralEvent("evt", "a", 2.5F, "", 1, "c", true);
    // "a" appears twice and the later value wins, so "x" gives way to 0.1. An AnalyticsValue
    // without content is kept as null and not skipped. The number must be recorded as the short
    // decimal 0.1: a float 0.1 simply widened to double is about 0.100000001 and would not compare
    // equal.
    social->LogGeneralEvent("evt2", "a", std::string("x"), "b", AnalyticsValue(), "a", 0.1F);
    // With no named pair left the event is still sent, with an empty object as its parameters.
    social->LogGeneralEvent("evt3", "", 1, "", 2, "", 3);
    const std::vector<json> lines = Recorded(kFile, "app_event");
    // Reads back just the app events, which leaves out the init and activate_app lines of the
    // SDK's start.
    EXPECT_EQ(lines, (std::vector<json>{AppEvent("evt", {{"a", 2.5}, {"c", true}}),
                                        AppEvent("evt2", {{"a", 0.1}, {"b", nullptr}}),
                                        AppEvent("evt3", json::object())}));
}

TEST_F(SocialAnalyticsTest, UnsupportedOperationsSendAndReportNothing) {
    // The SDK has to run here. Without it a supported operation would be dropped too, and the
    // unchanged file would prove nothing.
    StartSdk();
    CSocialAnalyticsImplementor* social = Add();
    const std::size_t before = Recorded(kFile).size();
    // Removes what the start has logged, so that the check for an empty log covers the calls below
    // and nothing earlier.
    app.Logs().Clear();
    social->OnStageStart(1, 2, 3, 4);
    social->LogFailReason(1, 2, 3.0F, 4, 5);
    social->RequestAdDisplay(1, 2, EAdType::Banner, "genericbanner", 1.0F);
    social->LogAdDiplayed(1, 2, EAdType::Banner, "genericbanner", 1.0F);
    social->LogAdClosed(1, 2, EAdType::Banner, "genericbanner", 1.0F);
    social->LogAdClicked(1, 2, EAdType::Banner, "genericbanner", 1.0F);
    social->LogAdFailed(1, 2, EAdType::Banner, "genericbanner", 1.0F);
    social->LogRewardFromRewardedAd(1, 2, 3, "x", 4, 5.0F);
    social->LogButtonClick(1, 2, 3, "b", 4.0F);
    social->LogCheckPoint(1, 2, 3, "c", 4.0F);
    social->LogSystemStatus(1, 2, 3, 4, 5.0F);
    social->LogException(1, 2, 3, "e", 4.0F);
    social->LogPlayTime(1, true, 2.0F, 3);
    social->LogUpgrade(1, 2, "i", 3.0F);
    social->LogSpecialLevelPlay(1, 2, "n");
    social->LogScreenVisit(1, 2, "s", "f");
    social->LogItemPurchaseWithInGameCurrency(1, 2, "i", 3);
    social->LogItemPurchaseWithRewardedAd(1, 2, "i");
    social->LogGeneralDesingEvent("e", 1.0F, "a", "b", "c", "d", "e", "f", "g", "h");
    social->LogGeneralDesignEventLevelAware("e", 1.0F, 1, 2, 3, "a", "b");
    social->LogIngameCurrency(1, 2, 3);
    social->LogGamePlayScreenTouchStart(1, 2, 3);
    social->LogGamePlayScreenTouchEnd(1, 2, 3);
    social->LogMainMenuScreenTouchStart(1, 2, 3);
    social->LogMainMenuScreenTouchEnd(1, 2, 3);
    social->LogAppLaunched(1, 2);
    social->LogLevelLoaded(1, 2);
    social->LogFPS(1, 2, 3.0F, EFPSClass::FPS_GET0LT5, EFPSClass::FPS_GET0LT5,
                   EFPSClass::FPS_GET0LT5);
    social->LogSpecialLevelStart(1, 2, "n");
    social->LogAppReviewDisplay(1, 2);
    social->LogAppState(1, 2, "paused");
    EXPECT_EQ(Recorded(kFile).size(), before);
    // Silence is part of the rule: an unsupported operation logs no error, unlike a supported one
    // called before the SDK is initialised.
    EXPECT_TRUE(app.Logs().Entries().empty());
}

}  // namespace
