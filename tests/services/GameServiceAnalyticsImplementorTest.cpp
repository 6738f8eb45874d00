// The game-service analytics back-end: its start-up order, the wire event every operation
// sends (progression, design event ids and values, ad events), and the custom dimensions set
// from remote configuration.

#include "services/GameServiceAnalyticsImplementor.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/ObserverArgs.h"
#include "services/RecordingGameServiceAnalyticsSdk.h"
#include "services/RemoteConfigObserverArgs.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::FixedContextHub;
using nlohmann::json;

// Calls the back-end's operations one at a time and compares the JSON lines that the recording SDK
// writes with the events expected. Creating the component on an active object already initialises
// the SDK, so line one of the recording is the "initialize" call, and later checks skip it or
// whatever was recorded before them. The small builders below produce expected lines for design,
// ad and progression events. Other tests reach the back-end indirectly, through the analytics hub
// and through a published remote configuration, and look at the same recording.
constexpr const char* kGameServiceFile = CRecordingGameServiceAnalyticsSdk::kRelativePath;

// An event without a value has no "value" key at all, so a back-end that sent a zero instead would
// not match.
json Design(const std::string& id) {
    return {{"call", "design"}, {"event_id", id}};
}
// The value is a double even where a test passes a whole score; the JSON library compares numbers
// by value, so 40 and 40.0 are equal.
json Design(const std::string& id, double value) {
    return {{"call", "design"}, {"event_id", id}, {"value", value}};
}
json Ad(const std::string& action, const std::string& type, const std::string& placement) {
    return {{"call", "ad"},
            {"action", action},
            {"ad_type", type},
            {"ad_sdk", "simulatedads"},
            {"placement", placement}};
}
// The level and real level arrive with their prefixes, as in "level7" and "reallevel9", while the
// world is fixed to the back-end's default.
json Progression(const std::string& status, const std::string& level, const std::string& real,
                 int score) {
    return {{"call", "progression"},
            {"status", status},
            {"levels", {"world01", level, real}},
            {"score", score}};
}

class GameServiceAnalyticsTest : public AnalyticsTest {
protected:
    CGameServiceAnalyticsImplementor* Add() {
        return app.World()
            .CreateObject("GameService")
            ->AddComponent<CGameServiceAnalyticsImplementor>();
    }
    /// Lines recorded after the first `skip` ones.
    std::vector<json> RecordedAfter(std::size_t skip) {
        // The recording is read afresh on each call. `skip` must not be larger than the number of
        // lines, because the start of the copied range would then lie past its end.
        std::vector<json> lines = Recorded(kGameServiceFile);
        return std::vector<json>(lines.begin() + static_cast<std::ptrdiff_t>(skip), lines.end());
    }
};

TEST_F(GameServiceAnalyticsTest, CreationInitialisesTheSdkSubscribesAndThenIsReady) {
    CGameServiceAnalyticsImplementor* back_end = Add();
    EXPECT_TRUE(back_end->IsInit);
    EXPECT_TRUE(back_end->GetIsReady());
    EXPECT_EQ(back_end->AnalyticsWorld, "world01");
    // Comparing the whole recording also shows that subscribing to the remote configuration sends
    // nothing.
    EXPECT_EQ(Recorded(kGameServiceFile), (std::vector<json>{{{"call", "initialize"}}}));
}

TEST_F(GameServiceAnalyticsTest, WithoutTheRemoteConfigSubjectCreationFailsAndItIsNotReady) {
    // Reset removes the registered subjects, so the back-end finds no subject to subscribe to when
    // it starts.
    CSOA::Reset();
    engine::SceneObject* object = app.World().CreateObject("GameService");
    // On an inactive object AddComponent returns before start-up runs. The exception then comes
    // from SetActive, and the pointer is already there for the readiness check.
    object->SetActive(false);
    auto* back_end = object->AddComponent<CGameServiceAnalyticsImplementor>();
    EXPECT_THROW(object->SetActive(true), CKeyNotFoundError);
    EXPECT_FALSE(back_end->GetIsReady());
}

TEST_F(GameServiceAnalyticsTest, EveryOperationSendsItsWireEvent) {
    CGameServiceAnalyticsImplementor* back_end = Add();
    using B = CGameServiceAnalyticsImplementor;
    struct Case {
        std::function<void(B&)> call;
        std::vector<json> sent;
    };
    // Most level-aware ids share these middle segments: level and real level, with the stage added
    // where the operation takes one. Segments are joined by colons and each name is joined to its
    // value by an underscore.
    const std::string lr = "level_12:reallevel_15";
    const std::string lrs = lr + ":stage_2";
    // The argument order differs between operations. LevelComplete(12, 40, 15) takes level, score,
    // real level, while LogAppLaunched(12, 15) takes the real level second. Using 12, 40 and 15
    // makes a swapped pair visible in the id or the value. An empty list means that the operation
    // sends nothing, as for LogGeneralEvent.
    const std::vector<Case> cases = {
        {[](B& b) { b.LevelStarted(7, 0, 9); }, {Progression("start", "level7", "reallevel9", 0)}},
        {[](B& b) { b.LevelComplete(12, 40, 15); },
         {Progression("complete", "level12", "reallevel15", 40)}},
        {[](B& b) { b.LevelFailed(12, 40, 15); },
         {Progression("fail", "level12", "reallevel15", 40)}},
        {[](B& b) { b.LevelRestarted(12, 40, 15); }, {Design("levelrestarted:" + lr, 40)}},
        {[](B& b) { b.LevelSkipped(12, 40, 15); }, {Design("levelskipped:" + lr, 40)}},
        {[](B& b) { b.HighScoreAchived(12, 40, 15); }, {Design("highscoreachived:" + lr, 40)}},
        {[](B& b) { b.ContentUnlocked("hat", 3); },
         {Design("contentunlocked:contentname_hat:unlocknumber_3")}},
        {[](B& b) { b.OnStageStart(12, 2, 40, 15); }, {Design("onstagestart:" + lrs, 40)}},
        {[](B& b) { b.OnStageComplete(12, 2, 40, 15); }, {Design("onstagecomplete:" + lrs, 40)}},
        {[](B& b) { b.OnStageFailed(12, 2, 3, 40, 15); },
         {Design("stagefailed:level_12:reallevel_15:stage_2:successivefailcount_3", 40)}},
        {[](B& b) { b.RoundStarted(4, 3, 1); }, {Design("roundstarted:round_4:wins_3:loses_1")}},
        {[](B& b) { b.RoundComplete(4, 3, 1); }, {Design("roundcomplete:round_4:wins_3:loses_1")}},
        {[](B& b) { b.TutorialComplete("swipe", 2); },
         {Design("tutorialcomplete:tutorialid_swipe:tutorialstep_2")}},
        {[](B& b) { b.UpdagradePurchased("speed", 5, 300); },
         {Design("updagradepurchased:upgradename_speed:upgradelevel_5", 300)}},
        {[](B& b) { b.LogFailReason(12, 5, 30.25F, 2, 15); },
         {Design("failreason:" + lrs + ":failreason_5", 30.25)}},
        {[](B& b) { b.LogGeneralDesignEventLevelAware("bonus", 2.5F, 12, 15, 2, "kind", "gold"); },
         {Design("bonus:" + lrs + ":kind_gold", 2.5)}},
        {[](B& b) { b.LogGeneralDesingEvent("evt", 1.5F, "a", "x", "", "", "", "", "", ""); },
         {Design("evt:a_x:_:_:_", 1.5)}},
        {[](B& b) { b.LogGeneralEvent("evt", "a", 1, "b", 2.0F, "c", std::string("x")); }, {}},
        {[](B& b) {
             // A request sends only the ad event, and its 3.5 appears nowhere. Showing, clicking,
             // failing and rewarding send the ad event first and then a design event that carries
             // the 3.5; closing sends only the design event. An ad type outside the enum, such as
             // 9, becomes "undefined" in the ad event and the bare number in the design id.
             b.RequestAdDisplay(12, 15, EAdType::Intersitial, "levelendintersitial", 3.5F);
         },
         {Ad("request", "interstitial", "levelendintersitial")}},
        {[](B& b) { b.LogAdDiplayed(12, 15, EAdType::Banner, "genericbanner", 3.5F); },
         {Ad("show", "banner", "genericbanner"),
          Design("adisplay:" + lr + ":adtype_Banner:adplacement_genericbanner", 3.5)}},
        {[](B& b) { b.LogAdClosed(12, 15, EAdType::RewardedVideo, "coinmulitplierrv", 3.5F); },
         {Design("adclosed:" + lr + ":adtype_RewardedVideo:adplacement_coinmulitplierrv", 3.5)}},
        {[](B& b) { b.LogAdClicked(12, 15, EAdType::Intersitial, "x", 3.5F); },
         {Ad("clicked", "interstitial", "x"),
          Design("adclicked:" + lr + ":adtype_Intersitial:adplacement_x", 3.5)}},
        {[](B& b) { b.LogAdFailed(12, 15, static_cast<EAdType>(9), "x", 3.5F); },
         {Ad("failed_show", "undefined", "x"),
          Design("adfailed:" + lr + ":adtype_9:adplacement_x", 3.5)}},
        {[](B& b) { b.LogRewardFromRewardedAd(12, 15, 2, "coinmulitplierrv", 300, 3.5F); },
         {Ad("reward_received", "rewarded_video", "coinmulitplierrv"),
          Design("adrewardreceived:" + lr + ":adplacement_coinmulitplierrv:reward_300", 3.5)}},
        {[](B& b) { b.LogButtonClick(12, 15, 2, "skipongamelay", 3.5F); },
         {Design("buttonclick:" + lrs + ":buttonname_skipongamelay", 3.5)}},
        {[](B& b) { b.LogCheckPoint(12, 15, 2, "gate", 3.5F); },
         {Design("checkpoint:" + lrs + ":checkpoint_gate", 3.5)}},
        {[](B& b) { b.LogSystemStatus(12, 15, 2, 4, 3.5F); },
         {Design("systemstat:" + lrs + ":appstate_4", 3.5)}},
        {[](B& b) { b.LogException(12, 15, 2, "boom", 3.5F); },
         {Design("exception:" + lrs + ":exceptionlog_boom", 3.5)}},
        {[](B& b) { b.LogPlayTime(12, true, 61.5F, 15); },
         {Design("levelplaytime:" + lr + ":iswin_True", 61.5)}},
        {[](B& b) { b.LogPlayTime(12, false, 0.1F, 15); },
         {Design("levelplaytime:" + lr + ":iswin_False", 0.1)}},
        {[](B& b) { b.LogUpgrade(12, 15, "speed", 1.5F); },
         {Design("itemupgrade:" + lr + ":itemname_speed", 1.5)}},
        {[](B& b) { b.LogSpecialLevelPlay(12, 15, "Party"); },
         {Design("speciallevelplay:" + lr + ":levelname_Party")}},
        {[](B& b) { b.LogSpecialLevelStart(12, 15, "Party"); },
         {Design("speciallevelstart:" + lr + ":speciallevelname_Party")}},
        {[](B& b) { b.LogScreenVisit(12, 15, "settings", "main"); },
         {Design("screenvisit:" + lr + ":screenname_settings")}},
        {[](B& b) { b.LogItemPurchaseWithInGameCurrency(12, 15, "hat", 250); },
         {Design("purchaseingamecurrecy:" + lr + ":itemname_hat", 250)}},
        {[](B& b) { b.LogItemPurchaseWithRewardedAd(12, 15, "hat"); },
         {Design("purchaserv:" + lr + ":itemname_hat")}},
        {[](B& b) { b.LogIngameCurrency(12, 15, 1200); },
         {Design("ingamecurrency:" + lr + ":currecy_1200", 1200)}},
        {[](B& b) { b.LogGamePlayScreenTouchStart(12, 15, 5); },
         {Design("gameplytouchstart:" + lr + ":zone_5")}},
        {[](B& b) { b.LogGamePlayScreenTouchEnd(12, 15, 6); },
         {Design("gameplytouchend:" + lr + ":zone_6")}},
        {[](B& b) { b.LogMainMenuScreenTouchStart(12, 15, 1); },
         {Design("mainmenutouchstart:" + lr + ":zone_1")}},
        {[](B& b) { b.LogMainMenuScreenTouchEnd(12, 15, 24); },
         {Design("mainmenutouchend:" + lr + ":zone_24")}},
        {[](B& b) { b.LogAppLaunched(12, 15); }, {Design("applaunched:" + lr)}},
        {[](B& b) { b.LogLevelLoaded(12, 15); }, {Design("levelloaded:" + lr)}},
        {[](B& b) { b.LogAppReviewDisplay(12, 15); }, {Design("appreview:" + lr)}},
        {[](B& b) {
             // The three classes differ so that the id shows which are used: the first goes in as
             // the average and the second as the minimum, while the third leaves no trace. The
             // measured 58.5 is the event's value.
             b.LogFPS(12, 15, 58.5F, EFPSClass::FPS_GET55LT60, EFPSClass::FPS_GET30LT35,
                      EFPSClass::FPS_GET60LT75);
         },
         {Design("fps:" + lr + ":avefpslclass_FPS_GET55LT60:minfpslclass_FPS_GET30LT35", 58.5)}},
        {[](B& b) { b.LogAppState(12, 15, "paused"); },
         {Design("appstate:" + lr + ":app_state_paused")}},
    };
    for (const Case& c : cases) {
        // One back-end serves all rows and its recording keeps growing, so the length before the
        // call marks where this row's lines begin.
        const std::size_t before = Recorded(kGameServiceFile).size();
        c.call(*back_end);
        const std::vector<json> sent = RecordedAfter(before);
        // The comparison is exact, so order, missing lines and extra lines all count. It also
        // covers rounding: LogPlayTime gets 0.1F and the line must hold 0.1, whereas simply
        // widening the float would give about 0.1000000015. The rows have no names, so the last
        // expected event identifies a failing one.
        EXPECT_EQ(sent, c.sent) << (c.sent.empty() ? "nothing" : c.sent.back().dump());
    }
}

TEST_F(GameServiceAnalyticsTest, TheHubsLevelStartBecomesAProgressionStartInTheConfiguredWorld) {
    CGameServiceAnalyticsImplementor* back_end = Add();
    // The world is changed after start-up, so the events below show that it is read when an event
    // is sent and not stored at initialisation.
    back_end->AnalyticsWorld = "world02";
    engine::SceneObject* object = app.World().CreateObject("Hub");
    // The hub stays inactive until its provider is assigned, so that start-up already finds the
    // back-end in place.
    object->SetActive(false);
    auto* hub = object->AddComponent<FixedContextHub>();
    hub->AnalyticsProvider = back_end;
    object->SetActive(true);
    // The hub's events take no arguments; level, real level and score come from this context.
    hub->context = {.Level = 7, .RealLevel = 9, .Score = 0};

    hub->OnLevelStarted();
    hub->OnLevelCompleted();
    // The expected lines are written out because the Progression builder always puts "world01" in
    // the levels.
    EXPECT_EQ(RecordedAfter(1), (std::vector<json>{{{"call", "progression"},
                                                    {"status", "start"},
                                                    {"levels", {"world02", "level7", "reallevel9"}},
                                                    {"score", 0}},
                                                   {{"call", "progression"},
                                                    {"status", "complete"},
                                                    {"levels", {"world02", "level7", "reallevel9"}},
                                                    {"score", 0}}}));
}

TEST_F(GameServiceAnalyticsTest, RemoteConfigurationSetsTheThreeCustomDimensionsForTheWholeRun) {
    Add();
    // One experiment name fills all three slots, and slot order is part of the expected result.
    auto dimensions = [](const std::string& value) {
        std::vector<json> out;
        for (int slot = 1; slot <= 3; ++slot) {
            out.push_back({{"call", "custom_dimension"}, {"slot", slot}, {"value", value}});
        }
        return out;
    };
    CRemoteConfigObserverArgs args;
    args.ExperimentName = "big_pompon_b";
    CSOA::Publish(CGameSubjects::RemoteConfigDataLoaded, args);
    EXPECT_EQ(RecordedAfter(1), dimensions("big_pompon_b"));

    // The subscription is not one that a scene load drops.
    CSOA::OnSceneDestroyed();
    args.ExperimentName.clear();
    CSOA::Publish(CGameSubjects::RemoteConfigDataLoaded, args);
    // One initialize line and three dimensions came before, hence the skip of 4. A cleared name
    // still sends three calls, so the dimensions are overwritten instead of keeping the earlier
    // experiment.
    EXPECT_EQ(RecordedAfter(4), dimensions(""));

    CObserverArgs wrong;
    // The subject carries remote-config arguments, so the plain base type is refused with an
    // exception.
    EXPECT_THROW(CSOA::Publish(CGameSubjects::RemoteConfigDataLoaded, wrong), CTypeMismatchError);
    // 1 initialize line plus 3 and 3 dimensions make 7, so the refused publish sent nothing.
    EXPECT_EQ(Recorded(kGameServiceFile).size(), 7U);
}

}  // namespace
