// The ads manager in front of the simulated advert network: what the application core sees of
// a level-end interstitial, a coin-multiplier video and a banner, frame by frame.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "library/GameSubjects.h"
#include "library/IObserver.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "services/AdsManager.h"
#include "services/AdsObserverArgs.h"
#include "services/SimulatedAdsProvider.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

/// Every published status with its frame.
class StatusLog : public IObserver {
public:
    // The values are copied out of the arguments, so an entry stays valid after the notification
    // that brought it has returned.
    struct Entry {
        std::int64_t frame;
        EAdType type;
        EAdsDeliveryStatus status;
        EPlacementId placement;
        int amount;  // the reward's, or -1
    };
    std::vector<Entry> entries;
    // The cast is to a reference, so arguments of another type throw std::bad_cast and fail the
    // test instead of being left out of the log.
    void UpdateObserver(CObserverArgs& obj) override {
        auto& args = dynamic_cast<CAdsObserverArgs&>(obj);
        // Statuses without a reward carry a null RewardBase. Storing -1 for them keeps "no reward"
        // apart from a reward of 0.
        entries.push_back({service_test::CurrentFrame(), args.AdType, args.AdsDeliveryStatus,
                           args.PlacementId, args.RewardBase ? args.RewardBase->Amount : -1});
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with an empty log. The TestApp
// is a local of the test body and is gone before the log it reports into.
class AdsWithSimulatedNetworkTest : public service_test::ServiceHubTest {
protected:
    // The subject has to be registered before the log can subscribe to it.
    void SetUp() override {
        ServiceHubTest::SetUp();
        CSOA::AddSubject(CGameSubjects::AdsStatus, std::make_shared<CSubject>());
        CSOA::Subscribe(CGameSubjects::AdsStatus, log, false);
    }
    /// The network (default settings but `RewardAmount` 3) and the manager on one object.
    static void Load(TestApp& app) {
        // Both types are registered first because the scene text refers to its components by type
        // name.
        app.Rt().Registry().Add<CSimulatedAdsProvider>();
        app.Rt().Registry().Add<CAdsManager>();
        // "Ads" in AdsProviders is the name of the scene object itself, so the manager finds the
        // provider sitting next to it.
        app.LoadScene(R"({"objects": [{"name": "Ads", "components": [
            {"type": "CSimulatedAdsProvider", "fields": {"RewardAmount": 3}},
            {"type": "CAdsManager", "fields": {"AdsProviders": ["Ads"]}}]}]})");
    }
    StatusLog log;
};

// The frames run at 50 a second: loading ends with frame 50, and the 3 s and 5 s adverts stay up
// for 150 and 250 frames.
TEST_F(AdsWithSimulatedNetworkTest, TheCoreSeesDisplayedThenTheCloseOfEachFullScreenAdvert) {
    TestApp app;
    Load(app);
    CAdsManager* ads = CAdsManager::Instance.Get();
    ASSERT_NE(ads, nullptr);
    app.RunFrames(49);
    EXPECT_FALSE(ads->GetIsAdsLoaded());
    app.RunFrames(1);
    // Asserted, because a show request made before loading is done would be reported as Failed and
    // the whole timeline below would shift.
    ASSERT_TRUE(ads->GetIsAdsLoaded()) << "all three kinds after a second";

    ads->ShowLevelEndIntersitialAd();
    // This brings the count to frame 250. The interstitial closed in frame 201, so the screen is
    // free again when the video is asked for and displayed in 251.
    app.RunFrames(200);
    ads->ShowCoinMultiplierRewardedVideoAd();
    app.RunFrames(300);

    using S = EAdsDeliveryStatus;
    const EPlacementId is = EPlacementId::LevelEndIntersitial;
    const EPlacementId rv = EPlacementId::CoinMultiplierRewardedVideo;
    // The loop below uses the log's index on the five expected rows, so a longer log has to stop
    // the test here.
    ASSERT_EQ(log.entries.size(), 5U);
    // The reward comes in the same frame as the close but before it, and only the
    // SuccessfullyDelivered row carries the amount 3.
    const struct {
        std::int64_t frame;
        EAdType type;
        S status;
        EPlacementId placement;
        int amount;
    } expected[] = {
        {51, EAdType::Intersitial, S::Displayed, is, -1},
        {51 + 150, EAdType::Intersitial, S::Hidden, is, -1},  // 3 s on screen
        {251, EAdType::RewardedVideo, S::Displayed, rv, -1},
        {251 + 250, EAdType::RewardedVideo, S::SuccessfullyDelivered, rv, 3},  // 5 s
        {251 + 250, EAdType::RewardedVideo, S::Hidden, rv, -1},
    };
    for (std::size_t i = 0; i < log.entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.entries[i].frame, expected[i].frame);
        EXPECT_EQ(log.entries[i].type, expected[i].type);
        EXPECT_EQ(log.entries[i].status, expected[i].status);
        EXPECT_EQ(log.entries[i].placement, expected[i].placement);
        EXPECT_EQ(log.entries[i].amount, expected[i].amount);
    }
}

TEST_F(AdsWithSimulatedNetworkTest, ABannerIsShownOnceLoadedAndItsEventsStayWithTheNetwork) {
    TestApp app;
    Load(app);
    CAdsManager* ads = CAdsManager::Instance.Get();
    auto* network = app.World().FindObject("Ads")->GetComponent<CSimulatedAdsProvider>();
    // The banner is requested before any frame has run. The request waits for loading to finish,
    // unlike an early interstitial, which fails.
    ads->ShowGenericBannerAd();
    app.RunFrames(24);
    EXPECT_FALSE(network->GetCurrentBanner().has_value());
    app.RunFrames(2);  // loaded in frame 25, shown by the manager's routine, displayed in 26
    ASSERT_TRUE(network->GetCurrentBanner().has_value());
    EXPECT_EQ(network->GetCurrentBanner()->Placement, "genericbanner");
    EXPECT_TRUE(log.entries.empty()) << "the manager does not listen to banners";
}

TEST_F(AdsWithSimulatedNetworkTest, AnInterstitialAskedForBeforeItIsLoadedIsReportedAsFailed) {
    TestApp app;
    Load(app);
    CAdsManager* ads = CAdsManager::Instance.Get();
    app.RunFrames(10);
    ASSERT_FALSE(ads->GetHasIntersitialAd());
    ads->ShowLevelEndIntersitialAd();  // the core asks in any case
    app.RunFrames(1);
    // Stops an empty log from being indexed below.
    ASSERT_EQ(log.entries.size(), 1U);
    EXPECT_EQ(log.entries[0].status, EAdsDeliveryStatus::Failed);
    // The request was made after 10 frames, and its failure is recorded in the next one.
    EXPECT_EQ(log.entries[0].frame, 11);
}

}  // namespace
