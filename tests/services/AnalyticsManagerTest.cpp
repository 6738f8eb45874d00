// The analytics hub: its back-end list, what each operation hands every back-end with the game
// context and the debug line it writes, the special-level step, readiness, touch zones and the
// application state events.

#include "services/AnalyticsManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "ServiceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/SceneManagerBase.h"
#include "library/FrameworkErrors.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::FixedContextHub;
using analytics_test::JournalBackEnd;

// Each test builds back-ends and a hub in the test app, calls the hub and compares two records:
// the journal that all back-ends write to, and the debug messages. Since the journal is shared, it
// shows the order of calls across back-ends as well as their arguments. Back-ends must exist
// before AddHub, because the hub gathers them when its object is activated.
class AnalyticsManagerTest : public AnalyticsTest {
protected:
    // The name serves both as the scene object's name and as the prefix of this back-end's journal
    // entries, as in "A:LogAppLaunched(-1,-1)".
    JournalBackEnd* AddBackEnd(const std::string& name) {
        auto* back_end = app.World().CreateObject(name)->AddComponent<JournalBackEnd>();
        back_end->name = name;
        back_end->journal = &journal;
        return back_end;
    }
    /// A hub configured in code before its creation hook runs.
    template <class Hub = FixedContextHub>
    Hub* AddHub(engine::Component* main, const std::vector<engine::Component*>& extra = {}) {
        engine::SceneObject* object = app.World().CreateObject("Hub");
        // On an inactive object the creation hook waits, which leaves time to fill in the provider
        // fields. Added to an active object, the hub would start with empty fields.
        object->SetActive(false);
        Hub* hub = object->AddComponent<Hub>();
        hub->AnalyticsProvider = main;
        // Null entries are passed on as they are, so tests can check that the hub leaves them out.
        for (engine::Component* c : extra) {
            hub->AdditionalAnalyticsProvider.emplace_back(c);
        }
        // Activation runs the creation hook with the fields now set. A provider of the wrong type
        // makes it throw, and the exception leaves AddHub.
        object->SetActive(true);
        return hub;
    }
    /// The plain messages of the debug log since the last `Clear`.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : app.Logs().Entries()) {
            // Entries of other levels are dropped, so a warning or error in the log does not
            // disturb the comparison.
            if (e.level == engine::LogLevel::Message) {
                out.push_back(e.text);
            }
        }
        return out;
    }
};

// The first hub has no main provider and a null in the middle of its list. The second has a main
// provider and lists the others in the reverse of their creation order, so the order seen must
// come from the list.
TEST_F(AnalyticsManagerTest, SceneFileBackEndsAreCalledMainFirstThenTheSetAdditionalOnesInOrder) {
    app.Rt().Registry().Add<JournalBackEnd>();
    app.Rt().Registry().Add<CAnalyticsManager>();
    // Providers are given by object name. Each hub comes after the objects it names.
    app.LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "JournalBackEnd"}]},
        {"name": "B", "components": [{"type": "JournalBackEnd"}]},
        {"name": "Main", "components": [{"type": "JournalBackEnd"}]},
        {"name": "Hub", "components": [{"type": "CAnalyticsManager", "fields": {
            "AdditionalAnalyticsProvider": ["A", null, "B"]}}]},
        {"name": "Hub2", "components": [{"type": "CAnalyticsManager", "fields": {
            "AnalyticsProvider": "Main", "AdditionalAnalyticsProvider": ["B", "A"],
            "ScreenTouchZoneRowCount": 2, "ScreenTouchZoneColCount": 3}}]}]})");
    // The scene text sets neither name nor journal, so both are filled in here, before the first
    // operation is called.
    for (const char* name : {"A", "B", "Main"}) {
        auto* back_end = app.World().FindObject(name)->GetComponent<JournalBackEnd>();
        back_end->name = name;
        back_end->journal = &journal;
    }
    auto* first = app.World().FindObject("Hub")->GetComponent<CAnalyticsManager>();
    auto* second = app.World().FindObject("Hub2")->GetComponent<CAnalyticsManager>();
    // With two hubs alive, the instance refers to the one created later.
    EXPECT_EQ(CAnalyticsManager::AnalyticsManagerInstance.Get(), second);
    EXPECT_EQ(second->ScreenTouchZoneRowCount, 2);
    EXPECT_EQ(second->ScreenTouchZoneColCount, 3);

    // Nothing supplies a level context in this test, so level and real level are both reported as
    // -1.
    first->LogAppLaunched();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:LogAppLaunched(-1,-1)", "B:LogAppLaunched(-1,-1)"}));
    journal.clear();
    second->LogAppLaunched();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Main:LogAppLaunched(-1,-1)", "B:LogAppLaunched(-1,-1)",
                                        "A:LogAppLaunched(-1,-1)"}));

    // The instance reads none once its hub is gone.
    app.World().FindObject("Hub2")->Destroy();
    // The destruction is completed by running a frame. Afterwards the instance is null and does
    // not fall back to the first hub, which is still there.
    app.RunFrames(1);
    EXPECT_EQ(CAnalyticsManager::AnalyticsManagerInstance.Get(), nullptr);
}

// Two back-ends are used so that each case shows both the full fan-out and its order. Every case
// goes through the same hub with the same context.
TEST_F(AnalyticsManagerTest, EveryOperationHandsEachBackEndItsValuesWithTheContextAndLogsALine) {
    JournalBackEnd* a = AddBackEnd("A");
    JournalBackEnd* b = AddBackEnd("B");
    FixedContextHub* hub = AddHub(a, {b});
    // The numbers all differ, so swapped arguments show up: level 7 and real level 9 cannot be
    // confused, nor can the context's stage 2 and the stage 3 that the stage cases pass in.
    hub->context = {
        .Level = 7, .RealLevel = 9, .Stage = 2, .Score = 40, .TimeSinceLevelLoadSec = 12.5F};

    // One operation with its two expected texts. Both are compared whole, so spacing and spelling
    // count.
    struct Case {
        std::function<void(CAnalyticsManager&)> call;
        std::string entry;  // what each back-end receives, after "A:" / "B:"
        std::string line;   // the debug line, after "CAnalyticsManager "
    };
    // Values given by the caller win over the context where both exist: OnStageStart(3) reports
    // stage 3, while LogCheckPoint, which takes no stage, reports the context's 2. The debug line
    // need not hold all that the back-end gets. OnStageFailed, for instance, hands over score 40
    // and real level 9 but leaves them out of its line.
    const std::vector<Case> cases = {
        {[](CAnalyticsManager& h) { h.OnLevelStarted(); }, "LevelStarted(7,40,9)",
         "OnLevelStarted Level: 7 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnLevelSkipped(); }, "LevelSkipped(7,40,9)",
         "OnLevelSkipped Level: 7 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnLevelFailed(); }, "LevelFailed(7,40,9)",
         "OnLevelFailed Level: 7 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnLevelCompleted(); }, "LevelComplete(7,40,9)",
         "OnLevelCompleted Level: 7 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogPlayTime(true, 61.5F); }, "LogPlayTime(7,True,61.5,9)",
         "LogPlayTime Level: 7 IsWin: TrueLevelPlayTime: 61.5 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnStageStart(3); }, "OnStageStart(7,3,40,9)",
         "OnStageStart Level: 7Stage: 3 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnStageComplete(3); }, "OnStageComplete(7,3,40,9)",
         "OnStageComplete Level: 7Stage: 3 score: 40 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.OnStageFailed(3, 2); }, "OnStageFailed(7,3,2,40,9)",
         "OnStageFailed Level: 7 Stage: 3 FailParam: 2"},
        {[](CAnalyticsManager& h) { h.LogFailReason(5, 30.25F); }, "LogFailReason(7,5,30.25,2,9)",
         "LogFailReason Level: 7FailReason: 5 FailTime: 30.25 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogAdRequest(EAdType::Intersitial, "levelendintersitial"); },
         "RequestAdDisplay(7,9,Intersitial,levelendintersitial,12.5)",
         "RequestAdDisplay Level: 7AdType: Intersitial PlacementId: levelendintersitial "
         "reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogAdDiplayed(EAdType::Banner, "genericbanner"); },
         "LogAdDiplayed(7,9,Banner,genericbanner,12.5)",
         "LogAdDiplayed Level: 7AdType: Banner PlacementId: genericbanner reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogAdClosed(EAdType::RewardedVideo, "itemupgraderv"); },
         "LogAdClosed(7,9,RewardedVideo,itemupgraderv,12.5)",
         "LogAdClosed Level: 7AdType: RewardedVideo PlacementId: itemupgraderv reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogAdClicked(EAdType::Intersitial, "x"); },
         "LogAdClicked(7,9,Intersitial,x,12.5)",
         "LogAdClicked Level: 7AdType: Intersitial PlacementId: x reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogAdFailed(EAdType::Banner, "genericbanner"); },
         "LogAdFailed(7,9,Banner,genericbanner,12.5)",
         "LogAdFailed Level: 7 AdType: Banner PlacementId: genericbanner"},
        {[](CAnalyticsManager& h) { h.LogRewardFromRewardedAd("coinmulitplierrv", 300); },
         "LogRewardFromRewardedAd(7,9,2,coinmulitplierrv,300,12.5)",
         "LogRewardFromRewardedAd Level: 7 PlacementId: coinmulitplierrvReward: 300 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogCheckPoint("gate"); }, "LogCheckPoint(7,9,2,gate,12.5)",
         "LogCheckPoint Level: 7Checkpoint: gate reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogSystemStatus(4); }, "LogSystemStatus(7,9,2,4,12.5)",
         "LogSystemStatus Level: 7 Stage: 2AppState: 4 reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogException("boom"); }, "LogException(7,9,2,boom,12.5)",
         "LogExcepition Level: 7Exceptipon: boom reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogUpgrade("speed", 1.5F); }, "LogUpgrade(7,9,speed,1.5)",
         "LogUpgrade Level: 7ItemName: speed reallevel: 9 ItemUpgradeLevel: 1.5"},
        {[](CAnalyticsManager& h) { h.LogSpecialLevelPlay("Party"); },
         "LogSpecialLevelPlay(7,9,Party)",
         "LogSpecialLevelPlay Level: 7SpecialLevelName: Party reallevel: 9"},
        {[](CAnalyticsManager& h) { h.LogSpecialLevelStart("Party"); },
         "LogSpecialLevelStart(7,9,Party)",
         "LogSpecialLevelStart Level: 7 special_level_name: Party"},
        {[](CAnalyticsManager& h) { h.LogScreenVisit("settings", "main"); },
         "LogScreenVisit(7,9,settings,main)",
         "LogScreenVisit Level: 7 Screen: settings FromScreen: main"},
        {[](CAnalyticsManager& h) { h.LogButtonClick("skipongamelay"); },
         "LogButtonClick(7,9,2,skipongamelay,12.5)",
         "LogButtonClick Level: 7Button Name: skipongamelay"},
        {[](CAnalyticsManager& h) { h.LogItemPurchaseInGameCurrency("hat", 250); },
         "LogItemPurchaseWithInGameCurrency(7,9,hat,250)",
         "LogItemPurchaseInGameCurrency Level: 7item_name: hat coin:250"},
        {[](CAnalyticsManager& h) { h.LogItemPurchaseRewardedAd("hat"); },
         "LogItemPurchaseWithRewardedAd(7,9,hat)",
         "LogItemPurchaseRewardedAd Level: 7item_name: hat"},
        {[](CAnalyticsManager& h) {
             // The context values stand in the middle of the back-end's arguments: name and value
             // first, then level, real level and stage, then the parameter pair.
             h.LogGeneralDesignEventLevelAware("bonus", 2.5F, "kind", "gold");
         },
         "LogGeneralDesignEventLevelAware(bonus,2.5,7,9,2,kind,gold)",
         "LogGeneralDesignEventLevelAware Level: 7 EventName: bonus EventValue: 2.5 Param1Name: "
         "kind "
         "Param1Value: gold"},
        {[](CAnalyticsManager& h) { h.LogIngameCurrency(1200); }, "LogIngameCurrency(7,9,1200)",
         "LogIngameCurrency Level: 7 coin:1200"},
        {[](CAnalyticsManager& h) { h.LogGamePlayScreenTouchStart(5); },
         "LogGamePlayScreenTouchStart(7,9,5)", "LogGamePlayScreenTouchStart Level: 7 zone:5"},
        {[](CAnalyticsManager& h) { h.LogGamePlayScreenTouchEnd(6); },
         "LogGamePlayScreenTouchEnd(7,9,6)", "LogGamePlayScreenTouchEnd Level: 7 zone:6"},
        {[](CAnalyticsManager& h) { h.LogMainMenuScreenTouchStart(1); },
         "LogMainMenuScreenTouchStart(7,9,1)", "LogMainMenuScreenTouchStart Level: 7 zone:1"},
        {[](CAnalyticsManager& h) { h.LogMainMenuScreenTouchEnd(24); },
         "LogMainMenuScreenTouchEnd(7,9,24)", "LogMainMenuScreenTouchEnd Level: 7 zone:24"},
        {[](CAnalyticsManager& h) { h.LogAppLaunched(); }, "LogAppLaunched(7,9)",
         "LogAppLaunched Level: 7"},
        {[](CAnalyticsManager& h) { h.LogLevelLoaded(); }, "LogLevelLoaded(7,9)",
         "LogLevelLoaded Level: 7"},
        {[](CAnalyticsManager& h) {
             // The three classes are those of the average, the minimum and the maximum, in that
             // order. The hub passes them on as given, next to the raw average.
             h.LogFPS(58.5F, EFPSClass::FPS_GET55LT60, EFPSClass::FPS_GET30LT35,
                      EFPSClass::FPS_GET60LT75);
         },
         "LogFPS(7,9,58.5,FPS_GET55LT60,FPS_GET30LT35,FPS_GET60LT75)",
         "LogFPS Level: 7 ave fps class: FPS_GET55LT60 min fps class: FPS_GET30LT35 max fps "
         "class: FPS_GET60LT75"},
        {[](CAnalyticsManager& h) { h.LogAppReviewDisplay(); }, "LogAppReviewDisplay(7,9)",
         "LogAppReviewDisplay Level: 7"},
        {[](CAnalyticsManager& h) { h.AppStateLogger("quit"); }, "LogAppState(7,9,quit)",
         "LogAppState Level: 7 appstate: quit"},
    };
    for (const Case& c : cases) {
        // The cases share one loop, so the trace names the one that failed.
        SCOPED_TRACE(c.entry);
        // Both records are emptied before each call, so a case sees only its own output and the
        // order of the cases does not matter.
        journal.clear();
        app.Logs().Clear();
        c.call(*hub);
        EXPECT_EQ(journal, (std::vector<std::string>{"A:" + c.entry, "B:" + c.entry}));
        const std::string line = "CAnalyticsManager " + c.line;
        // The same line is expected twice because the hub writes it once for each back-end it
        // calls, not once for each operation.
        EXPECT_EQ(Messages(), (std::vector<std::string>{line, line}));
    }
}

// Covers a hub with a null main provider and a list holding only null. Both are dropped, which
// leaves an empty back-end list.
TEST_F(AnalyticsManagerTest, WithoutBackEndsEveryOperationIsSafeAndTheHubIsReady) {
    CAnalyticsManager* hub = AddHub<CAnalyticsManager>(nullptr, {nullptr});
    EXPECT_TRUE(hub->AnalyticsIFs.empty());
    // Readiness means that no back-end is unready, so it holds for an empty list. Code waiting for
    // the hub is then not held up forever.
    EXPECT_TRUE(hub->GetIsReady());
    // Removes whatever was logged during set-up, so the final check covers only the operations.
    app.Logs().Clear();
    hub->OnLevelStarted();
    hub->OnLevelRestarted();
    hub->OnLevelFailed();
    hub->LogPlayTime(false, 1.0F);
    hub->LogFailReason(1, 2.0F);
    hub->LogAdRequest(EAdType::Banner, "genericbanner");
    hub->LogRewardFromRewardedAd("x", 1);
    hub->LogFPS(30.0F, EFPSClass::FPS_GET30LT35, EFPSClass::FPS_GET0LT5, EFPSClass::FPS_GET100);
    hub->AppStateLogger("paused");
    // Debug lines are written per back-end, so without back-ends there are none.
    EXPECT_TRUE(Messages().empty());
}

// The provider fields accept any component, so a wrong type is found only at run time. A hub
// stands in as the component that is not a back-end.
TEST_F(AnalyticsManagerTest, AProviderThatIsNoBackEndIsASetUpError) {
    JournalBackEnd* a = AddBackEnd("A");
    engine::Component* not_analytics =
        app.World().CreateObject("Other")->AddComponent<FixedContextHub>();
    // Tried once in the additional list and once as the main provider, since both places must
    // reject it.
    EXPECT_THROW(AddHub(a, {not_analytics}), CSetupError);
    EXPECT_THROW(AddHub(not_analytics), CSetupError);
}

// Readiness is asked anew on each call, so a change in a back-end shows at once.
TEST_F(AnalyticsManagerTest, ReadinessAsksEveryLiveBackEndAndADestroyedOneIsSkipped) {
    JournalBackEnd* a = AddBackEnd("A");
    JournalBackEnd* b = AddBackEnd("B");
    FixedContextHub* hub = AddHub(a, {b});
    EXPECT_TRUE(hub->GetIsReady());
    // One unready back-end is enough to make the hub unready, though A is still ready.
    b->ready = false;
    EXPECT_FALSE(hub->GetIsReady());

    // B is destroyed while it still says it is not ready, so the hub can only become ready again
    // by skipping it. The pointer b is not used after this.
    b->Object().Destroy();
    app.RunFrames(1);
    EXPECT_TRUE(hub->GetIsReady());
    journal.clear();
    app.Logs().Clear();
    hub->LogLevelLoaded();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LogLevelLoaded(-1,-1)"}));
    // The skipped back-end causes no debug line either, so one line remains where two live
    // back-ends would give two.
    EXPECT_EQ(Messages().size(), 1U);
}

// The values come from the scene manager and the game manager, which are added step by step to
// show what the hub reports while one is absent.
TEST_F(AnalyticsManagerTest, ContextComesFromTheManagersAndARestartReportsTheSpecialPlayTwice) {
    engine::SceneObject* scenes_object = app.World().CreateObject("Scenes");
    // Inactive for the same reason as in AddHub: the scene list must be filled before the scene
    // manager's creation hook runs.
    scenes_object->SetActive(false);
    auto* scenes = scenes_object->AddComponent<CSceneManagerBase>();
    scenes->SceneConfigEntries.resize(3);
    scenes->SceneConfigEntries[0].SceneName = "Startup";
    scenes->SceneConfigEntries[1].SceneName = "L1";
    scenes->SceneConfigEntries[2].SceneName = "Party";
    scenes->SceneConfigEntries[2].SceneType = ESceneType::Special;
    scenes_object->SetActive(true);
    ASSERT_EQ(CSceneManagerBase::Instance.Get(), scenes);
    // The two indices differ on purpose. The reported real level follows LastSceneInd, being 1
    // here and 2 once that is changed below, while the level stays 2.
    scenes->CurrentSceneInd = 2;
    scenes->LastSceneInd = 1;

    CAnalyticsManager* hub = AddHub<CAnalyticsManager>(AddBackEnd("A"));
    // Taken from the scene manager once and reused in all expectations below, also after
    // LastSceneInd has changed.
    const std::string level = std::to_string(scenes->GetLevelIndex());
    EXPECT_EQ(level, "2");

    // A regular scene: no special-level step; no game manager: stage -1.
    hub->OnLevelStarted();
    hub->LogCheckPoint("gate");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelStarted(" + level + ",0,1)",
                                                 "A:LogCheckPoint(" + level + ",1,-1,gate,0)"}));

    // With a game manager, its stage.
    journal.clear();
    // Added after the hub, yet its stage appears in the next call, so the hub looks up its
    // managers per operation and does not keep what it found at creation.
    auto* game = app.World().CreateObject("Game")->AddComponent<CGameManagerBase>();
    game->SetStage(3);
    hub->LogCheckPoint("gate");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LogCheckPoint(" + level + ",1,3,gate,0)"}));

    // The special scene (working-list position 2).
    journal.clear();
    // This points at the "Party" entry, whose type is Special, and so switches on the
    // special-level step.
    scenes->LastSceneInd = 2;
    ASSERT_TRUE(scenes->GetIsCurrentSceneSpecialLevel());
    // A restart first reports a start and then the restart itself. Each of the two is followed by
    // the special-level step, which gives two play entries for one call.
    hub->OnLevelRestarted();
    const std::string play = "A:LogSpecialLevelPlay(" + level + ",2,Party)";
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelStarted(" + level + ",0,2)", play,
                                                 "A:LevelRestarted(" + level + ",0,2)", play}));
}

// The same values as from the managers, but supplied by a level context with neither a scene
// manager nor a game manager present.
TEST_F(AnalyticsManagerTest, ContextComesFromTheInstalledLevelContextOfAnyFramework) {
    CAnalyticsManager* hub = AddHub<CAnalyticsManager>(AddBackEnd("A"));
    // Creating the object is enough to install it, as nothing hands it to the hub. The hub already
    // exists at this point, so it must ask for the context when an operation is called.
    service_test::FixedLevelContext context;
    context.level = 4;
    context.real_level = 6;
    context.stage = 2;
    context.score = 30;
    context.time_since_level_load_sec = 1.5F;
    // A name being present is what marks the level as special. It adds the LogSpecialLevelPlay
    // entry after the start.
    context.special_level_name = "Party";
    hub->OnLevelStarted();
    hub->LogCheckPoint("gate");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelStarted(4,30,6)",
                                                 "A:LogSpecialLevelPlay(4,6,Party)",
                                                 "A:LogCheckPoint(4,6,2,gate,1.5)"}));

    // A context without scene progression or game manager: the hub's defaults.
    journal.clear();
    // An empty optional means that the framework has no such value, and the hub reports -1 for it.
    // Score and time are left set, so 30 and 1.5 still come through.
    context.level.reset();
    context.real_level.reset();
    context.stage.reset();
    // With no special name the start is reported alone.
    context.special_level_name.reset();
    hub->OnLevelStarted();
    hub->LogCheckPoint("gate");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelStarted(-1,30,-1)",
                                                 "A:LogCheckPoint(-1,-1,-1,gate,1.5)"}));
}

// A zone is row * zones across + column + 1, with whole-number division by the zone size.
// ScreenTouchZoneRowCount is the number of zones across, 4 by default, and ScreenTouchZoneColCount
// the number of rows upwards, 6 by default.
TEST_F(AnalyticsManagerTest, TouchZonesCountFromTheBottomLeftLeftToRightAndRowByRow) {
    CAnalyticsManager* hub = AddHub<CAnalyticsManager>(nullptr);
    // All positions below are worked out for this size: zones are 1080 / 4 = 270 pixels wide and
    // 1920 / 6 = 320 high. On another screen they would mean nothing, so the test stops.
    ASSERT_EQ(app.Rt().ScreenSize(), engine::Vec2(1080.0F, 1920.0F));
    struct Case {
        engine::Vec3 pos;
        int zone;
    };
    // For (600, 1000) the column is 600 / 270 = 2 and the row 1000 / 320 = 3, so the zone is 3 * 4
    // + 2 + 1 = 15. A border belongs to the zone after it: x = 269.9 is still zone 1 and x = 270
    // is zone 2. Off the screen, column and row are each limited on their own, so (5000, 100)
    // gives column 3 in row 0, zone 4.
    for (const Case& c : {Case{{0.0F, 0.0F, 0.0F}, 1}, Case{{1079.0F, 1919.0F, 0.0F}, 24},
                          Case{{269.9F, 319.9F, 0.0F}, 1}, Case{{270.0F, 0.0F, 0.0F}, 2},
                          Case{{0.0F, 320.0F, 0.0F}, 5}, Case{{1079.0F, 0.0F, 0.0F}, 4},
                          Case{{0.0F, 1919.0F, 0.0F}, 21}, Case{{600.0F, 1000.0F, 0.0F}, 15},
                          // Off the screen: the nearest zone.
                          Case{{1080.0F, 1920.0F, 0.0F}, 24}, Case{{-300.0F, -1.0F, 0.0F}, 1},
                          Case{{5000.0F, 100.0F, 0.0F}, 4}}) {
        EXPECT_EQ(hub->GetSceenTouchZone(c.pos), c.zone) << c.pos.x << ", " << c.pos.y;
    }
    // Rows of 1920 / 7 = 274 pixels leave a strip at the top that still belongs to the top row.
    hub->ScreenTouchZoneColCount = 7;
    // 1919 / 274 gives row 7, but the last row is 6. Limiting it gives 6 * 4 + 0 + 1 = 25, where
    // the unlimited row would give 29, a zone that does not exist.
    EXPECT_EQ(hub->GetSceenTouchZone({0.0F, 1919.0F, 0.0F}), 25);
    // No zone fits.
    hub->ScreenTouchZoneRowCount = 0;
    EXPECT_EQ(hub->GetSceenTouchZone({10.0F, 10.0F, 0.0F}), 0);
    // More zones than the 1080 pixels across make the zone width 1080 / 2000 = 0 in whole numbers,
    // which again leaves nothing to divide by.
    hub->ScreenTouchZoneRowCount = 2000;
    EXPECT_EQ(hub->GetSceenTouchZone({10.0F, 10.0F, 0.0F}), 0);
}

// The hub is not called directly here. The runtime's own events reach it and become one
// LogAppState entry each.
TEST_F(AnalyticsManagerTest, PauseFocusAndQuitAreReportedAsAppStates) {
    AddHub<CAnalyticsManager>(AddBackEnd("A"));
    // Each state is entered and left again, because both directions have their own text.
    app.Rt().SetPaused(true);
    app.Rt().SetPaused(false);
    app.Rt().SetFocused(false);
    app.Rt().SetFocused(true);
    // Shutdown comes last, as it ends the run. The journal belongs to the fixture, so it can still
    // be read afterwards.
    app.Rt().Shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "A:LogAppState(-1,-1,paused)", "A:LogAppState(-1,-1,notpaused)",
                           "A:LogAppState(-1,-1,unfocused)", "A:LogAppState(-1,-1,focused)",
                           "A:LogAppState(-1,-1,quit)"}));
}

}  // namespace
