// The ads manager: requests with their provider placements and analytics names, the order of
// publish, analytics and debug line in every callback, adverts off and no provider, the
// unmapped placement error, creation and binding, the banner routine and the test keys.

#include "services/AdsManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ServiceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "services/AdsObserverArgs.h"
#include "services/AnalyticsManager.h"
#include "services/NativeAppReviewImplementor.h"
#include "support/TestApp.h"

namespace {

using ads_test::ScriptedAdsProvider;
using engine::Key;
using Lines = std::vector<std::string>;
using testing_support::TestApp;

/// The analytics hub with its advert operations replaced: each writes a marker line to the
/// debug log (so the log shows the order of everything) and is counted.
class RecordingAnalytics : public CAnalyticsManager {
    SCENE_COMPONENT(RecordingAnalytics)
public:
    // Running total over the overrides below. Tests compare it with 0 or 1 to prove that a refused
    // request stopped before it reached analytics.
    int calls = 0;
    void LogAdRequest(EAdType ad_type, const std::string& placement_id) override {
        Mark("LogAdRequest", ad_type, placement_id);
    }
    void LogAdDiplayed(EAdType ad_type, const std::string& placement_id) override {
        Mark("LogAdDiplayed", ad_type, placement_id);
    }
    void LogAdClosed(EAdType ad_type, const std::string& placement_id) override {
        Mark("LogAdClosed", ad_type, placement_id);
    }
    void LogAdClicked(EAdType ad_type, const std::string& placement_id) override {
        Mark("LogAdClicked", ad_type, placement_id);
    }
    void LogAdFailed(EAdType ad_type, const std::string& placement_id) override {
        Mark("LogAdFailed", ad_type, placement_id);
    }
    // Counts and writes on its own instead of through Mark, because it is given no advert type.
    // The amount ends the line, so a reward of 5 under the name RewardedVideo reads
    // "LogRewardFromRewardedAd RewardedVideo 5".
    void LogRewardFromRewardedAd(const std::string& placement_id, int reward) override {
        ++calls;
        engine::Log::Message("[analytics] LogRewardFromRewardedAd " + placement_id + " " +
                             std::to_string(reward));
    }

private:
    // Builds the line as tag, operation, advert type name and placement, for example "[analytics]
    // LogAdRequest RewardedVideo 103". The expected lines in the tests repeat this layout exactly,
    // so a change of spacing or order here breaks them.
    void Mark(const char* what, EAdType ad_type, const std::string& placement_id) {
        ++calls;
        engine::Log::Message(std::string("[analytics] ") + what + " " +
                             std::string(engine::EnumName(ad_type)) + " " + placement_id);
    }
};

/// Keeps a copy of every published advert status and writes a marker line to the debug log.
class RecordingAdsObserver : public IObserver {
public:
    // UpdateObserver fills these fields by position from a braced list, so their order must match
    // that list. The reward stays empty for a status that carries none.
    struct Received {
        EAdType type;
        EAdsDeliveryStatus status;
        EPlacementId placement;
        int item_type;
        std::optional<CRewardBase> reward;
    };
    std::vector<Received> received;

    // A failed ASSERT returns from this method alone and the test carries on. Nothing is stored in
    // that case, so the test's own check on the size of `received` fails as well.
    void UpdateObserver(CObserverArgs& obj) override {
        auto* args = dynamic_cast<CAdsObserverArgs*>(&obj);
        ASSERT_NE(args, nullptr);
        ASSERT_EQ(args->Key, CGameSubjects::AdsStatus);
        received.push_back({args->AdType, args->AdsDeliveryStatus, args->PlacementId,
                            args->ItemType, args->RewardBase});
        // The marker shares the log with the analytics markers and the manager's own lines. That
        // shared log is what lets one comparison of lines prove the order of publish, analytics
        // and debug output.
        engine::Log::Message("[published] " + std::string(engine::EnumName(args->AdType)) + " " +
                             std::string(engine::EnumName(args->AdsDeliveryStatus)));
    }
};

/// Every line issued since `from`.
Lines LinesSince(TestApp& app, std::size_t from) {
    // Tests take `from` as the entry count just before the action, which leaves out the lines of
    // loading and of earlier requests. When nothing was written since, `from` equals the size, the
    // loop does not run and the result is empty.
    Lines lines;
    const auto& entries = app.Logs().Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        lines.push_back(entries[i].text);
    }
    return lines;
}

class AdsManagerTest : public service_test::ServiceHubTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the subject is added before the observer subscribes to
        // it under the same key. Without the subject there would be nothing for the subscription
        // to attach to.
        ServiceHubTest::SetUp();
        CSOA::AddSubject(CGameSubjects::AdsStatus, std::make_shared<CSubject>());
        CSOA::Subscribe(CGameSubjects::AdsStatus, observer, false);
    }

    /// Loads a scene with the recording analytics hub (unless `with_analytics` is false) and,
    /// on the root "Ads", a scripted provider followed by the manager with `manager_fields`
    /// (JSON members; the provider list names "Ads" unless they give their own).
    static void LoadAds(TestApp& app, const std::string& manager_fields = "",
                        bool with_analytics = true) {
        // The component types are registered before the scene is loaded, because the scene text
        // refers to them by name.
        app.Rt().Registry().Add<RecordingAnalytics>();
        app.Rt().Registry().Add<ScriptedAdsProvider>();
        app.Rt().Registry().Add<CAdsManager>();
        app.Rt().Registry().Add<CNativeAppReviewImplementor>();
        // The default provider list is added only when the given text does not mention
        // "AdsProviders", so a test can replace it with an empty list. For example, "AdsEnabled":
        // false becomes "AdsProviders": ["Ads"], "AdsEnabled": false. Empty input adds no comma,
        // which keeps the JSON valid.
        const std::string fields = manager_fields.find("AdsProviders") == std::string::npos
                                       ? R"("AdsProviders": ["Ads"])" +
                                             (manager_fields.empty() ? "" : ", " + manager_fields)
                                       : manager_fields;
        std::string scene = R"({"objects": [)";
        // The trailing comma is valid because the "Ads" object follows in both cases. The
        // analytics object comes first in the list, ahead of the manager that reports to it.
        if (with_analytics) {
            scene += R"({"name": "Analytics", "components": [{"type": "RecordingAnalytics"}]},)";
        }
        scene += R"({"name": "Ads", "components": [{"type": "ScriptedAdsProvider"},
            {"type": "CAdsManager", "fields": {)" +
                 fields + "}}]}]}";
        app.LoadScene(scene);
    }
    static CAdsManager* Manager() { return CAdsManager::Instance.Get(); }
    // Finds the provider by object name, so a scene with a root "Ads" must have been loaded into
    // this app first. The component is there even when the manager's provider list is empty, which
    // lets a test check that it received nothing.
    static ScriptedAdsProvider* Provider(TestApp& app) {
        return app.World().FindObject("Ads")->GetComponent<ScriptedAdsProvider>();
    }
    static RecordingAnalytics* Analytics(TestApp& app) {
        // The result is null when LoadAds was told to leave analytics out, so callers use it only
        // in scenes that have the object.
        engine::SceneObject* object = app.World().FindObject("Analytics");
        return object != nullptr ? object->GetComponent<RecordingAnalytics>() : nullptr;
    }

    // A fixture member, so it outlives the TestApp objects local to a test and collects from each
    // of them in turn. Tests that loop over callbacks clear `received` between cases.
    RecordingAdsObserver observer;
};

TEST_F(AdsManagerTest, ItemUseRewardedVideoGoesToTheProviderByPlacementAndToAnalyticsBySum) {
    TestApp app;
    LoadAds(app);
    ASSERT_NE(Manager(), nullptr);
    const std::size_t from = app.Logs().Entries().size();

    // Item type 3 is added to the item-use placement, 100, and analytics receives the sum 103 as
    // its placement. The provider gets the plain placement name without the item type.
    Manager()->ShowItemUseRewardedVideoAd(3);
    ASSERT_EQ(Provider(app)->rewarded_shown.size(), 1U);
    EXPECT_EQ(Provider(app)->rewarded_shown[0].Placement, "genericitemuserv");
    EXPECT_EQ(Provider(app)->rewarded_shown[0].Level, 0) << "no scene progression here";
    EXPECT_EQ(LinesSince(app, from),
              (Lines{"[analytics] LogAdRequest RewardedVideo 103", "Showing Rewarded Ad"}));
    // The request leaves its placement and item type in the manager. The callbacks that follow
    // carry only the provider's id, so these remembered values are what they publish.
    EXPECT_EQ(Manager()->LastPlacementIdInRewarded, EPlacementId::ItemUseRewardedVideo);
    EXPECT_EQ(Manager()->LastItemTypeRewardedVideoAd, 3);
    EXPECT_EQ(Manager()->GetRewardVideoAnalyticsPlacementId(), "103");
    EXPECT_TRUE(observer.received.empty()) << "a request publishes nothing";

    // The id "rv" plays no part in the published record: placement and item type 3 come from the
    // request made above.
    Manager()->OnRewardedVideoDisplayed("rv");
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].type, EAdType::RewardedVideo);
    EXPECT_EQ(observer.received[0].status, EAdsDeliveryStatus::Displayed);
    EXPECT_EQ(observer.received[0].placement, EPlacementId::ItemUseRewardedVideo);
    EXPECT_EQ(observer.received[0].item_type, 3);
    EXPECT_FALSE(observer.received[0].reward.has_value());
}

TEST_F(AdsManagerTest, ARequestCarriesTheInstalledLevelContextsLevel) {
    TestApp app;
    LoadAds(app);
    // Nothing but its construction connects the context to the manager, and both requests must be
    // made while it is in scope. Its level can be changed between requests, since the level is
    // read anew for each one.
    service_test::FixedLevelContext context;
    context.level = 5;
    Manager()->ShowItemUseRewardedVideoAd(3);
    // With no level value the request falls back to level 0. The first request keeps its 5,
    // because the provider stored its own copy of the parameters.
    context.level.reset();
    Manager()->ShowItemUseRewardedVideoAd(3);
    ASSERT_EQ(Provider(app)->rewarded_shown.size(), 2U);
    EXPECT_EQ(Provider(app)->rewarded_shown[0].Level, 5);
    EXPECT_EQ(Provider(app)->rewarded_shown[1].Level, 0) << "no scene progression";
}

TEST_F(AdsManagerTest, EachRequestNamesItsProviderPlacementAndItsAnalyticsPlacement) {
    // One row per request method: which provider name it must use, and which two lines it must
    // write. The provider name and the analytics name are separate on purpose, as the upgrade rows
    // show.
    struct Case {
        const char* name;
        std::function<void(CAdsManager&)> request;
        std::string provider_placement;
        std::string analytics_line;
        std::string debug_line;
    };
    // The upgrade rows add the item to 60 for analytics alone. Item 1 gives 61, which has no name
    // and is sent as the number, while the provider placement stays "itemupgraderv" for both
    // items.
    const std::vector<Case> cases = {
        {"level end", [](CAdsManager& m) { m.ShowLevelEndIntersitialAd(); }, "levelendintersitial",
         "[analytics] LogAdRequest Intersitial LevelEndIntersitial", "Showing Intersitial Ad"},
        {"coin multiplier", [](CAdsManager& m) { m.ShowCoinMultiplierRewardedVideoAd(); },
         "coinmulitplierrv", "[analytics] LogAdRequest RewardedVideo CoinMultiplierRewardedVideo",
         "Showing Rewarded Ad"},
        // 60 + 20 = 80: named after the special-scene placement, shown as an upgrade.
        {"upgrade item 20", [](CAdsManager& m) { m.ShowUpgradeItemRewardedVideoAd(20); },
         "itemupgraderv", "[analytics] LogAdRequest RewardedVideo SpecialSceneRewardedVideo",
         "Showing Rewarded Ad"},
        {"upgrade item 1", [](CAdsManager& m) { m.ShowUpgradeItemRewardedVideoAd(1); },
         "itemupgraderv", "[analytics] LogAdRequest RewardedVideo 61", "Showing Rewarded Ad"},
        {"special scene", [](CAdsManager& m) { m.ShowSpecialSceneRewardedVideoAd(); },
         "specialscene", "[analytics] LogAdRequest RewardedVideo SpecialSceneRewardedVideo",
         "Showing Rewarded Ad"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new app for each row starts the provider's lists empty, so the first element of a list
        // can only be this row's request.
        TestApp app;
        LoadAds(app);
        const std::size_t from = app.Logs().Entries().size();
        tc.request(*Manager());
        ScriptedAdsProvider* p = Provider(app);
        // Takes the placement from whichever list received the request. An empty string means that
        // neither did, and it then fails the comparison with the expected name instead of reading
        // past the end of a list.
        const std::string shown = !p->intersitial_shown.empty() ? p->intersitial_shown[0].Placement
                                  : !p->rewarded_shown.empty()  ? p->rewarded_shown[0].Placement
                                                                : "";
        // The sum of both sizes must be 1, so a request that reached both kinds, or one kind
        // twice, fails even if the placement looks right.
        EXPECT_EQ(p->intersitial_shown.size() + p->rewarded_shown.size(), 1U);
        EXPECT_EQ(shown, tc.provider_placement);
        EXPECT_EQ(LinesSince(app, from), (Lines{tc.analytics_line, tc.debug_line}));
    }
}

TEST_F(AdsManagerTest, EveryCallbackPublishesThenLogsToAnalyticsThenWritesItsLine) {
    struct Case {
        const char* name;
        std::function<void(CAdsManager&)> callback;
        Lines lines;  // what the callback issues, in order
        EAdType type;
        EPlacementId placement;
        int item_type;
    };
    // 7 frames of 1/50 s: the game time written in the rewarded lines.
    const std::string t = "0.14";
    const EPlacementId rv = EPlacementId::ItemUseRewardedVideo;
    const EPlacementId is = EPlacementId::LevelEndIntersitial;
    // Banner callbacks publish this placement and item type -1 even after a banner request,
    // because the manager remembers placements for the other two kinds only.
    const EPlacementId none = EPlacementId::Invalid;
    // The rows differ in more than their names. Rewarded lines end with the game time except for
    // the failure, which leaves out both the time and error 9, while the interstitial failure
    // writes its error 42. Banner callbacks publish but reach neither analytics nor the debug log,
    // and a banner click is published as SuccessfullyDelivered.
    const std::vector<Case> cases = {
        {"rewarded displayed",
         [](CAdsManager& m) { m.OnRewardedVideoDisplayed("rv-1"); },
         {"[published] RewardedVideo Displayed", "[analytics] LogAdDiplayed RewardedVideo 103",
          "OnRewardedVideoDisplayed rv-1time: " + t},
         EAdType::RewardedVideo,
         rv,
         3},
        {"rewarded clicked",
         [](CAdsManager& m) { m.OnRewardedVideoClicked("rv-1"); },
         {"[published] RewardedVideo Clicked", "[analytics] LogAdClicked RewardedVideo 103",
          "OnRewardedVideoClicked rv-1time: " + t},
         EAdType::RewardedVideo,
         rv,
         3},
        {"rewarded hidden",
         [](CAdsManager& m) { m.OnRewardedVideoHidden("rv-1"); },
         {"[published] RewardedVideo Hidden", "[analytics] LogAdClosed RewardedVideo 103",
          "OnRewardedVideoHidden rv-1time: " + t},
         EAdType::RewardedVideo,
         rv,
         3},
        {"rewarded failed",
         [](CAdsManager& m) { m.OnRewardedVideoFailedToDisplay("rv-1", 9); },
         {"[published] RewardedVideo Failed", "[analytics] LogAdFailed RewardedVideo 103",
          "OnRewardedVideoFailedToDisplay rv-1"},
         EAdType::RewardedVideo,
         rv,
         3},
        {"interstitial displayed",
         [](CAdsManager& m) { m.OnIntersitialAdDisplayed("is-1"); },
         {"[published] Intersitial Displayed",
          "[analytics] LogAdDiplayed Intersitial LevelEndIntersitial",
          "OnIntersitialAdDisplayed is-1"},
         EAdType::Intersitial,
         is,
         -1},
        {"interstitial clicked",
         [](CAdsManager& m) { m.OnIntersitialAdClicked("is-1"); },
         {"[published] Intersitial Clicked",
          "[analytics] LogAdClicked Intersitial LevelEndIntersitial",
          "OnIntersitialAdClicked is-1"},
         EAdType::Intersitial,
         is,
         -1},
        {"interstitial hidden",
         [](CAdsManager& m) { m.OnIntersitialAdHidden("is-1"); },
         {"[published] Intersitial Hidden",
          "[analytics] LogAdClosed Intersitial LevelEndIntersitial", "OnIntersitialAdHidden is-1"},
         EAdType::Intersitial,
         is,
         -1},
        {"interstitial failed",
         [](CAdsManager& m) { m.OnIntersitialAdFailedToDisplay("is-1", 42); },
         {"[published] Intersitial Failed",
          "[analytics] LogAdFailed Intersitial LevelEndIntersitial",
          "OnIntersitialAdFailedToDisplay is-1 error: 42"},
         EAdType::Intersitial,
         is,
         -1},
        {"banner displayed",
         [](CAdsManager& m) { m.OnBannerAdDisplayed("bn-1"); },
         {"[published] Banner Displayed"},
         EAdType::Banner,
         none,
         -1},
        {"banner clicked",
         [](CAdsManager& m) { m.OnBannerAdClicked("bn-1"); },
         {"[published] Banner SuccessfullyDelivered"},
         EAdType::Banner,
         none,
         -1},
        {"banner hidden",
         [](CAdsManager& m) { m.OnBannerAdHidden("bn-1"); },
         {"[published] Banner Hidden"},
         EAdType::Banner,
         none,
         -1},
        {"banner failed",
         [](CAdsManager& m) { m.OnBannerAdFailedToDisplay("bn-1", 5); },
         {"[published] Banner Failed"},
         EAdType::Banner,
         none,
         -1},
    };
    TestApp app;
    LoadAds(app);
    app.RunFrames(7);
    // The requests come before the callbacks because they set what the callbacks publish. One
    // request of each kind is enough for the whole table: the rewarded and interstitial placements
    // are kept apart, so neither request overwrites the other.
    Manager()->ShowItemUseRewardedVideoAd(3);
    Manager()->ShowLevelEndIntersitialAd();
    Manager()->ShowGenericBannerAd();
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The observer and the app are shared by all rows. Clearing the list and taking a new
        // starting index limits the checks below to this one callback.
        observer.received.clear();
        const std::size_t from = app.Logs().Entries().size();
        tc.callback(*Manager());
        EXPECT_EQ(LinesSince(app, from), tc.lines);
        // Exactly one publication per callback. The ASSERT also protects the element access in the
        // next lines from an empty list.
        ASSERT_EQ(observer.received.size(), 1U);
        EXPECT_EQ(observer.received[0].type, tc.type);
        EXPECT_EQ(observer.received[0].placement, tc.placement);
        EXPECT_EQ(observer.received[0].item_type, tc.item_type);
        EXPECT_FALSE(observer.received[0].reward.has_value());
    }
}

TEST_F(AdsManagerTest, TheRewardIsPublishedWithTheRecordThenWrittenThenSentUnderTheAdTypesName) {
    TestApp app;
    LoadAds(app);
    // The coin multiplier has no item, so the record is published with item type 0, unlike the -1
    // of interstitial and banner records.
    Manager()->ShowCoinMultiplierRewardedVideoAd();
    CRewardBase reward;
    reward.Label = "triple";
    reward.Amount = 5;
    reward.IsValid = true;
    const std::size_t from = app.Logs().Entries().size();
    Manager()->OnReceivedRewardFromRewardedAd("rv-7", reward);
    // The order differs from the other callbacks: the debug line comes before analytics here.
    // Analytics is given the advert type's name, RewardedVideo, where the other operations receive
    // the placement, followed by the amount 5.
    EXPECT_EQ(LinesSince(app, from),
              (Lines{"[published] RewardedVideo SuccessfullyDelivered",
                     "OnReceivedRewardFromRewardedAd rv-7reward label: triple",
                     "[analytics] LogRewardFromRewardedAd RewardedVideo 5"}));
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].placement, EPlacementId::CoinMultiplierRewardedVideo);
    EXPECT_EQ(observer.received[0].item_type, 0);
    // Has to hold before the fields are read, since reaching into an empty optional is undefined.
    // The reward callback is the one that fills it.
    ASSERT_TRUE(observer.received[0].reward.has_value());
    EXPECT_EQ(observer.received[0].reward->Label, "triple");
    EXPECT_EQ(observer.received[0].reward->Amount, 5);
    EXPECT_TRUE(observer.received[0].reward->IsValid);
}

TEST_F(AdsManagerTest, WithoutAnAnalyticsHubCallbacksStillPublishAndWrite) {
    TestApp app;
    // No analytics object is created, so the manager has to make both the request and the callback
    // without a hub. The remaining two lines keep their usual order.
    LoadAds(app, "", false);
    Manager()->ShowLevelEndIntersitialAd();
    const std::size_t from = app.Logs().Entries().size();
    Manager()->OnIntersitialAdHidden("is-1");
    EXPECT_EQ(LinesSince(app, from),
              (Lines{"[published] Intersitial Hidden", "OnIntersitialAdHidden is-1"}));
}

TEST_F(AdsManagerTest, AdvertsOffOrNoProviderMakeEveryRequestReturnAtOnce) {
    // `enabled` is what GetIsAdsEnabled must report. It stays true in the rows without a usable
    // provider, so a true value alone does not mean that a request will be shown.
    struct Case {
        const char* name;
        int ads_off;  // stored "AdsOff"; -1: none stored
        std::string fields;
        bool enabled;
    };
    // Any of the stored values 1 and 7 switches adverts off, so the preference is not compared
    // with 1 alone. The list holds one provider, which makes index 0 the last valid one; both 1
    // and -1 leave the manager without a provider instead of failing.
    const std::vector<Case> cases = {
        {"AdsOff 1", 1, "", false},
        {"AdsOff 7", 7, "", false},
        {"switched off in the scene", -1,
         R"("UsePlayerPrefsAdsEnabled": false, "AdsEnabled": false)", false},
        {"no provider", -1, R"("AdsProviders": [])", true},
        {"index past the list", 0, R"("ActiveAdsProviderIndex": 1)", true},
        {"negative index", 0, R"("ActiveAdsProviderIndex": -1)", true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TestApp app;
        // Stored before the scene is loaded, because the manager reads the preference when it is
        // created. -1 leaves the key missing, which is a different case from a stored 0.
        if (tc.ads_off >= 0) {
            app.Rt().Prefs().SetInt("AdsOff", tc.ads_off);
        }
        LoadAds(app, tc.fields);
        CAdsManager* m = Manager();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetIsAdsEnabled(), tc.enabled);
        const std::size_t from = app.Logs().Entries().size();
        m->ShowLevelEndIntersitialAd();
        m->ShowCoinMultiplierRewardedVideoAd();
        m->ShowItemUseRewardedVideoAd(2);
        m->ShowGenericBannerAd();
        // A banner request does its waiting over later frames, so a few frames must pass before
        // the poll count can prove that no routine was started.
        app.RunFrames(3);
        ScriptedAdsProvider* p = Provider(app);
        EXPECT_TRUE(p->intersitial_shown.empty());
        EXPECT_TRUE(p->rewarded_shown.empty());
        EXPECT_EQ(p->banner_ready_polls, 0) << "no banner routine";
        EXPECT_EQ(Analytics(app)->calls, 0);
        EXPECT_TRUE(LinesSince(app, from).empty());
        EXPECT_TRUE(observer.received.empty());
        // Both remembered placements are still Invalid, so a request that returns early leaves no
        // trace that a later callback could publish.
        EXPECT_EQ(m->LastPlacementIdIntersitial, EPlacementId::Invalid);
        EXPECT_EQ(m->LastPlacementIdInRewarded, EPlacementId::Invalid);
    }
}

TEST_F(AdsManagerTest, AdsOffIsReadOnCreationOnlyWhenThePreferenceIsUsed) {
    struct Case {
        int ads_off;  // -1: none stored
        bool use_prefs;
        bool scene_enabled;
        bool enabled;
    };
    // With the preference in use, the stored value decides and the scene value is ignored: none or
    // 0 gives enabled even where the scene says false, and 1 gives disabled even where it says
    // true. With it unused, the scene value decides whatever is stored.
    const std::vector<Case> cases = {
        {-1, true, false, true}, {0, true, false, true},   {1, true, true, false},
        {1, false, true, true},  {0, false, false, false}, {-1, false, false, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "AdsOff " << tc.ads_off << " use " << tc.use_prefs
                                        << " scene " << tc.scene_enabled);
        TestApp app;
        if (tc.ads_off >= 0) {
            app.Rt().Prefs().SetInt("AdsOff", tc.ads_off);
        }
        LoadAds(app, std::string(R"("UsePlayerPrefsAdsEnabled": )") +
                         (tc.use_prefs ? "true" : "false") + R"(, "AdsEnabled": )" +
                         (tc.scene_enabled ? "true" : "false"));
        EXPECT_EQ(Manager()->GetIsAdsEnabled(), tc.enabled);
        // Stores the value that would reverse the current result, 1 when enabled and 0 when
        // disabled. If the manager read the preference again during the next frames, the rows that
        // use it would change and fail.
        app.Rt().Prefs().SetInt("AdsOff", tc.enabled ? 1 : 0);
        app.RunFrames(2);
        EXPECT_EQ(Manager()->GetIsAdsEnabled(), tc.enabled) << "read on creation only";
    }
}

TEST_F(AdsManagerTest, TheSettingsSwitchTurnsAdvertsBackOnWithoutARestart) {
    TestApp app;
    app.Rt().Prefs().SetInt("AdsOff", 1);
    LoadAds(app);
    Manager()->ShowLevelEndIntersitialAd();
    EXPECT_TRUE(Provider(app)->intersitial_shown.empty());

    // Two writes are needed. The preference is for the next creation of a manager, while the
    // running one has already read it and reacts to its own field.
    app.Rt().Prefs().SetInt("AdsOff", 0);
    Manager()->AdsEnabled = true;
    Manager()->ShowLevelEndIntersitialAd();
    EXPECT_EQ(Provider(app)->intersitial_shown.size(), 1U);
    // Two requests were made but one was counted, because the first returned before analytics
    // while adverts were off.
    EXPECT_EQ(Analytics(app)->calls, 1);
}

TEST_F(AdsManagerTest, AnUnmappedPlacementIsRefusedBeforeAnythingHappens) {
    TestApp app;
    LoadAds(app);
    CAdsManager* m = Manager();
    const std::size_t from = app.Logs().Entries().size();
    // The exception has to come out of the call itself, for banners too, and not out of a routine
    // in a later frame. 45 lies between the coin multiplier at 40 and the upgrade at 60, so a
    // value near a known placement is not rounded to it.
    EXPECT_THROW(m->ShowIntersitialAds(EPlacementId::Invalid), CNotImplementedError);
    EXPECT_THROW(m->ShowRewardedVideoAds(EPlacementId::NextInvalid, 0), CNotImplementedError);
    EXPECT_THROW(m->ShowRewardedVideoAds(static_cast<EPlacementId>(45), 0), CNotImplementedError);
    EXPECT_THROW(m->ShowBannerAds(static_cast<EPlacementId>(21)), CNotImplementedError);
    // Gives a banner routine the chance to poll, had one been started before the placement was
    // refused.
    app.RunFrames(2);
    EXPECT_TRUE(LinesSince(app, from).empty());
    EXPECT_EQ(Analytics(app)->calls, 0);
    EXPECT_TRUE(Provider(app)->intersitial_shown.empty());
    EXPECT_TRUE(Provider(app)->rewarded_shown.empty());
    EXPECT_EQ(Provider(app)->banner_ready_polls, 0);
    // The placement name is looked up before the request is remembered, so a refused request
    // cannot change what later callbacks publish.
    EXPECT_EQ(m->LastPlacementIdIntersitial, EPlacementId::Invalid);
    EXPECT_EQ(m->LastPlacementIdInRewarded, EPlacementId::Invalid);
}

TEST_F(AdsManagerTest, ABannerRequestWaitsFrameByFrameForTheProviderAndSurvivesASceneLoad) {
    TestApp app;
    LoadAds(app);
    ScriptedAdsProvider* p = Provider(app);
    const std::size_t from = app.Logs().Entries().size();
    Manager()->ShowGenericBannerAd();
    Manager()->ShowGenericBannerAd();
    // Analytics is told at the time of the request, not when the banner appears. Banner requests
    // write no "Showing" line of their own.
    EXPECT_EQ(LinesSince(app, from), (Lines{"[analytics] LogAdRequest Banner GenericBanner",
                                            "[analytics] LogAdRequest Banner GenericBanner"}));
    EXPECT_EQ(p->banner_ready_polls, 2) << "each asks at once";
    app.RunFrames(3);
    // Each request runs its own routine: 2 polls at the calls, then 2 routines over 3 frames,
    // which makes 8.
    EXPECT_EQ(p->banner_ready_polls, 2 + 2 * 3) << "then once per frame each";

    // The new scene has no "Ads" object, so the one found afterwards must be the survivor. Its two
    // routines go on waiting through the load.
    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    app.RunFrames(2);
    // An ASSERT because `p` is used again below; it would dangle if the provider had been
    // destroyed with the old scene.
    ASSERT_EQ(Provider(app), p) << "the manager's object survived with its provider";
    EXPECT_TRUE(p->banner_shown.empty());

    p->banner_ready = true;
    app.RunFrames(1);
    ASSERT_EQ(p->banner_shown.size(), 2U) << "every waiting request shows a banner";
    EXPECT_EQ(p->banner_shown[0].Placement, "genericbanner");
    // The banner is shown in the same frame as the poll that found the provider ready, without one
    // more frame of delay.
    EXPECT_EQ(p->banner_shown_frames[0], app.Rt().GetClock().FrameCount());
    // Remembered after both banners were shown, so any further poll would mean that a routine kept
    // running after its work was done.
    const int polls = p->banner_ready_polls;
    app.RunFrames(3);
    EXPECT_EQ(p->banner_ready_polls, polls) << "the routines ended";
    EXPECT_EQ(p->banner_shown.size(), 2U);

    // Ready at the request: shown at once.
    Manager()->ShowGenericBannerAd();
    EXPECT_EQ(p->banner_shown.size(), 3U);
}

TEST_F(AdsManagerTest, TheFirstManagerBindsItsProviderAndRegistersForRewardedAndInterstitialOnly) {
    TestApp app;
    LoadAds(app);
    CAdsManager* first = Manager();
    ScriptedAdsProvider* p = Provider(app);
    // Binding happens during creation: the manager holds the provider and has registered itself as
    // its listener before any request is made. The banner listener stays null, so a provider has
    // no path to the manager's banner callbacks.
    EXPECT_EQ(first->AdsProvider.Get(), p);
    EXPECT_EQ(p->rewarded_listener.Get(), first);
    EXPECT_EQ(p->intersitial_listener.Get(), first);
    EXPECT_EQ(p->banner_listener.Get(), nullptr);
    EXPECT_TRUE(first->Object().SurvivesSceneLoads());

    // A second manager in a later scene: no provider, not the instance, kept all the same.
    app.LoadScene(R"({"objects": [{"name": "Ads2", "components": [{"type": "ScriptedAdsProvider"},
        {"type": "CAdsManager", "fields": {"AdsProviders": ["Ads2"]}}]}]})");
    // The second object has a valid provider of its own. What keeps its manager unbound is that
    // the instance is already taken, not a fault in its fields.
    engine::SceneObject* second_object = app.World().FindObject("Ads2");
    CAdsManager* second = second_object->GetComponent<CAdsManager>();
    EXPECT_EQ(Manager(), first);
    EXPECT_EQ(second->AdsProvider.Get(), nullptr);
    EXPECT_EQ(second_object->GetComponent<ScriptedAdsProvider>()->rewarded_registrations, 0);
    EXPECT_EQ(second_object->GetComponent<ScriptedAdsProvider>()->intersitial_registrations, 0);
    // Surviving scene loads does not depend on being the instance: both managers' objects are
    // kept.
    EXPECT_TRUE(second_object->SurvivesSceneLoads());
    // Having no provider, the second manager returns at once, so keeping it in the world does not
    // lead to adverts being shown twice.
    second->ShowLevelEndIntersitialAd();
    EXPECT_TRUE(second_object->GetComponent<ScriptedAdsProvider>()->intersitial_shown.empty());
}

TEST_F(AdsManagerTest, AProviderThatIsNoAdsProviderStopsTheCreation) {
    // The first row names an object that exists but whose other component is not an advert
    // provider; the second has a null entry. Both are errors, unlike an empty list, which merely
    // leaves the manager without a provider.
    for (const char* providers : {R"(["Ads"])", R"([null])"}) {
        SCOPED_TRACE(providers);
        TestApp app;
        // The scene is built by hand here because LoadAds puts a working provider on the "Ads"
        // object.
        app.Rt().Registry().Add<CNativeAppReviewImplementor>();
        app.Rt().Registry().Add<CAdsManager>();
        EXPECT_THROW(app.World().LoadSceneFromText(
                         std::string(R"({"objects": [{"name": "Ads", "components": [
                {"type": "CNativeAppReviewImplementor"},
                {"type": "CAdsManager", "fields": {"AdsProviders": )") +
                             providers + "}}]}]}",
                         "setup.json"),
                     CSetupError);
        // The failed creation must leave no instance behind, or the manager of the next scene
        // would be treated as a second one and get no provider.
        EXPECT_EQ(Manager(), nullptr);
    }
}

TEST_F(AdsManagerTest, AdvertsAreLoadedOnlyWhenAllThreeKindsAreReady) {
    {
        // The inner scope ends this app before the next one starts. The instance is static, so the
        // next manager can take it and bind its provider only once this one is gone.
        TestApp bare;
        LoadAds(bare, R"("AdsProviders": [])");
        EXPECT_FALSE(Manager()->GetIsAdsLoaded()) << "nothing is loaded without a provider";
        EXPECT_FALSE(Manager()->GetHasIntersitialAd());
        EXPECT_FALSE(Manager()->GetHasRewardedVideoReady());
    }
    TestApp app;
    LoadAds(app);
    ScriptedAdsProvider* p = Provider(app);
    // Counts through the 8 combinations of three flags: bit 1 is the banner, bit 2 the
    // interstitial and bit 4 the rewarded video. Mask 5 has banner and rewarded ready but no
    // interstitial, so nothing counts as loaded; only 1 + 2 + 4 = 7 does.
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        p->banner_ready = (mask & 1) != 0;
        p->intersitial_ready = (mask & 2) != 0;
        p->rewarded_ready = (mask & 4) != 0;
        EXPECT_EQ(Manager()->GetIsAdsLoaded(), mask == 7);
        // These two depend on their own flag alone, whatever the other kinds report.
        EXPECT_EQ(Manager()->GetHasIntersitialAd(), p->intersitial_ready);
        EXPECT_EQ(Manager()->GetHasRewardedVideoReady(), p->rewarded_ready);
    }
}

TEST_F(AdsManagerTest, HoldingAAndPressingROrIRequestsAnAdvertOnlyWithAKeyboard) {
    struct Case {
        bool keyboard;
        bool enabled;
        Key key;
        std::size_t rewarded;
        std::size_t intersitial;
    };
    const std::vector<Case> cases = {
        {true, true, Key::R, 1, 0},  {true, true, Key::I, 0, 1},  {false, true, Key::R, 0, 0},
        {false, true, Key::I, 0, 0}, {true, false, Key::R, 0, 0}, {true, false, Key::I, 0, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "keyboard " << tc.keyboard << " enabled " << tc.enabled
                                        << " key " << static_cast<int>(tc.key));
        TestApp app;
        LoadAds(app);
        // Set on the running manager after loading, so the rows do not depend on the stored
        // preference.
        Manager()->AdsEnabled = tc.enabled;
        // The tested key goes down twice: at frame 4 while A is held, and at frame 10 after A was
        // released. A total of one request therefore shows that the first press counted once and
        // the second not at all.
        app.Script()
            .At(1, [&tc](engine::Input& in) { in.SetKeyboardAttached(tc.keyboard); })
            .HoldKey(2, 8, Key::A)
            .HoldKey(4, 5, tc.key)
            .HoldKey(10, 11, tc.key);  // without A: nothing
        // Twelve frames take the script past its last key, so a wrong request from the second
        // press would be in the counts.
        app.RunFrames(12);
        EXPECT_EQ(Provider(app)->rewarded_shown.size(), tc.rewarded);
        EXPECT_EQ(Provider(app)->intersitial_shown.size(), tc.intersitial);
        // The placement is checked only in rows that expect a request; in the others it was not
        // set.
        if (tc.rewarded == 1) {
            EXPECT_EQ(Manager()->LastPlacementIdInRewarded,
                      EPlacementId::CoinMultiplierRewardedVideo);
        }
        if (tc.intersitial == 1) {
            EXPECT_EQ(Manager()->LastPlacementIdIntersitial, EPlacementId::LevelEndIntersitial);
        }
    }
}

}  // namespace
