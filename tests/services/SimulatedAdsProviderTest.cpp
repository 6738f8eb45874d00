// The simulated advert network: readiness delays, seeded fill, display failures, adverts that
// never report back, the display time with its reward and self-close, the player's close and
// click, banners; every call on the frame it is due and never inside the request.

#include "services/SimulatedAdsProvider.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using ads_test::RecordingAdListener;
using Names = std::vector<std::string>;
using testing_support::TestApp;
using testing_support::TestAppOptions;

/// The provider and a listener registered for all three kinds, on one object. `configure` sets
/// the provider's settings before it is enabled (its loads start then, at game time 0).
struct Network {
    // Plain pointers: the components belong to the "Ads" object in the app's world, so a Network
    // must not outlive its TestApp.
    CSimulatedAdsProvider* provider = nullptr;
    RecordingAdListener* listener = nullptr;
};

// Registration comes after activation, and no call is lost by that: loading reports nothing to the
// listener, and the first calls follow a show request.
Network MakeNetwork(TestApp& app,
                    const std::function<void(CSimulatedAdsProvider&)>& configure = {}) {
    engine::SceneObject* object = app.World().CreateObject("Ads");
    // The object stays inactive while the components are added. On an active object the provider
    // would be enabled inside AddComponent and start loading with its default delays, before
    // `configure` had run.
    object->SetActive(false);
    Network n;
    n.provider = object->AddComponent<CSimulatedAdsProvider>();
    n.listener = object->AddComponent<RecordingAdListener>();
    if (configure) {
        configure(*n.provider);
    }
    object->SetActive(true);
    n.provider->RegisterRewaredVideoListener(n.listener);
    n.provider->RegisterIntersitialListener(n.listener);
    n.provider->RegisterBannerListener(n.listener);
    return n;
}

// The placement comes back as the first part of the advert's id, so changing it here also changes
// the ids the tests expect, such as "levelendintersitial#1".
CIntersitialAdsShowParamsBase IntersitialParams() {
    CIntersitialAdsShowParamsBase p;
    p.Level = 7;
    p.Placement = "levelendintersitial";
    return p;
}

CRewardedAdsShowParamsBase RewardedParams() {
    CRewardedAdsShowParamsBase p;
    p.Level = 7;
    p.Placement = "coinmulitplierrv";
    return p;
}

CBannerAdsShowParamsBase BannerParams() {
    CBannerAdsShowParamsBase p;
    p.Level = 7;
    p.Placement = "genericbanner";
    return p;
}

// Frames are counted from the app's start: after RunFrames(10) and RunFrames(1) this gives 11. The
// literal frame numbers in the tests rely on that, so an extra RunFrames early in a test shifts
// every expectation after it.
std::int64_t Frame(TestApp& app) {
    return app.Rt().GetClock().FrameCount();
}

TEST(SimulatedAdsProviderTest, EachKindIsReadyOnTheFrameItsDelayIsOver) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.Intersitial.ReadinessDelaySec = 0.1F;    // 5 frames of 1/50 s
        p.RewardedVideo.ReadinessDelaySec = 0.3F;  // 15
        p.Banner.ReadinessDelaySec = 0.5F;         // 25
    });
    std::int64_t intersitial = 0;
    std::int64_t rewarded = 0;
    std::int64_t banner = 0;
    // Steps one frame at a time to catch the first ready frame of each kind. Zero can stand for
    // "not ready yet" because the first frame looked at is 1, and 40 frames leave room beyond the
    // longest delay of 25.
    for (int i = 0; i < 40; ++i) {
        app.RunFrames(1);
        if (intersitial == 0 && n.provider->GetIsIntersitialVideoReady()) {
            intersitial = Frame(app);
        }
        if (rewarded == 0 && n.provider->GetIsRewardedVideoReady()) {
            rewarded = Frame(app);
        }
        if (banner == 0 && n.provider->GetIsBannerReady()) {
            banner = Frame(app);
        }
    }
    EXPECT_EQ(intersitial, 5);
    EXPECT_EQ(rewarded, 15);
    EXPECT_EQ(banner, 25);
    EXPECT_TRUE(n.listener->calls.empty());
}

TEST(SimulatedAdsProviderTest,
     AnInterstitialIsDisplayedNextFrameAndClosesByItselfWhenItsTimeIsOver) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.Intersitial.ReadinessDelaySec = 0.2F;
        p.Intersitial.DisplayDurationSec = 1.0F;
    });
    // 0.2 s is 10 frames, so the advert is ready on the very frame of the request. The rest
    // follows from there: asked for on frame 10, displayed on 11, hidden 50 frames later on 61.
    app.RunFrames(10);
    ASSERT_TRUE(n.provider->GetIsIntersitialVideoReady());

    n.provider->ShowIntersitialAd(IntersitialParams());
    EXPECT_TRUE(n.listener->calls.empty()) << "nothing is reported inside the request";
    EXPECT_FALSE(n.provider->GetIsIntersitialVideoReady()) << "the advert is used up";
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value()) << "not on screen before Displayed";

    app.RunFrames(1);
    ASSERT_EQ(n.listener->Names(), Names{"ISDisplayed"});
    EXPECT_EQ(n.listener->calls[0].frame, 11);
    // The number after the placement counts show requests, including those that fail; the banner
    // test gets "#2" after a failed first request.
    EXPECT_EQ(n.listener->calls[0].id, "levelendintersitial#1");
    std::optional<SSimulatedShownAd> ad = n.provider->GetCurrentAd();
    ASSERT_TRUE(ad.has_value());
    EXPECT_EQ(ad->Kind, EAdType::Intersitial);
    EXPECT_EQ(ad->Level, 7);
    EXPECT_EQ(ad->Placement, "levelendintersitial");
    EXPECT_NEAR(ad->SecondsLeft, 1.0F, 1e-4F);

    // Frame 36: 25 of the 50 display frames are gone, which leaves 0.5 s. The next 24 frames lead
    // to frame 60, the last one with the advert still on screen.
    app.RunFrames(25);
    EXPECT_NEAR(n.provider->GetCurrentAd()->SecondsLeft, 0.5F, 1e-4F);
    app.RunFrames(24);
    EXPECT_EQ(n.listener->Names(), Names{"ISDisplayed"}) << "one frame before its time is over";
    app.RunFrames(1);
    ASSERT_EQ(n.listener->Names(), (Names{"ISDisplayed", "ISHidden"}));
    EXPECT_EQ(n.listener->calls[1].frame, 61);
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value());

    // The next load starts when the advert is done.
    app.RunFrames(9);
    // Frame 70, nine frames after the close on 61. The new load takes the same 10 frames as the
    // first, so it is over on frame 71 and not before.
    EXPECT_FALSE(n.provider->GetIsIntersitialVideoReady());
    app.RunFrames(1);
    EXPECT_TRUE(n.provider->GetIsIntersitialVideoReady());
}

// The names are compared as a list, so the order counts even where two calls share a frame: the
// reward has to come before the close, or a game that settles up in its hidden handler would miss
// it.
TEST(SimulatedAdsProviderTest, ARewardedVideoIsClickedThenEarnsItsRewardAndClosesInThatOrder) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.RewardedVideo.ReadinessDelaySec = 0.1F;
        p.RewardedVideo.DisplayDurationSec = 2.0F;
        p.RewardedVideo.ClickAfterSec = 0.5F;
        p.RewardLabel = "triple coins";
        p.RewardAmount = 3;
    });
    app.RunFrames(5);
    n.provider->ShowRewardedVideo(RewardedParams());
    // Far past the last expected call on frame 106, so a second reward or close would lengthen the
    // list and fail the comparison.
    app.RunFrames(200);

    ASSERT_EQ(n.listener->Names(), (Names{"RVDisplayed", "RVClicked", "RVReward", "RVHidden"}));
    const auto& c = n.listener->calls;
    EXPECT_EQ(c[0].frame, 6);
    EXPECT_EQ(c[1].frame, 6 + 25);
    EXPECT_EQ(c[2].frame, 6 + 100);
    EXPECT_EQ(c[3].frame, 6 + 100) << "it closes by itself in the frame its time is over";
    EXPECT_EQ(c[2].label, "triple coins");
    EXPECT_EQ(c[2].amount, 3);
    // One request keeps one id through its whole life, which lets a listener match the click, the
    // reward and the close to the advert it asked for.
    for (const auto& call : c) {
        EXPECT_EQ(call.id, "coinmulitplierrv#1");
    }
}

TEST(SimulatedAdsProviderTest, RequestsThatCannotBeServedFailOnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(CSimulatedAdsProvider&)> configure;
        bool make_busy;  // a rewarded video is on screen when the interstitial is asked for
        std::int32_t error;
        // Whether the failed request costs the loaded advert. A display failure does; a refusal
        // because nothing is loaded or another advert is on screen leaves the loading state as it
        // was.
        bool used_up;
    };
    const std::vector<Case> cases = {
        {"display failure",
         [](CSimulatedAdsProvider& p) {
             p.Intersitial.FailToDisplay = true;
             p.Intersitial.FailureErrorCode = 42;
         },
         false, 42, true},
        {"nothing loaded",
         [](CSimulatedAdsProvider& p) { p.Intersitial.ReadinessDelaySec = 10.0F; }, false,
         CSimulatedAdsProvider::kErrorNotLoaded, false},
        {"another advert on screen", {}, true, CSimulatedAdsProvider::kErrorBusy, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new app for each case, so the frame count, the loads and the recorded calls start from
        // nothing.
        TestApp app;
        Network n = MakeNetwork(app, tc.configure);
        // 60 frames are 1.2 s: enough for the kinds left at their default delay, which two of the
        // cases need, but far short of the 10 s (500 frames) of the "nothing loaded" case.
        app.RunFrames(60);
        const bool was_ready = n.provider->GetIsIntersitialVideoReady();
        if (tc.make_busy) {
            n.provider->ShowRewardedVideo(RewardedParams());
            app.RunFrames(1);
            // Drops the rewarded video's own display call, so that the list checked below holds
            // just the answer to the interstitial request.
            n.listener->calls.clear();
        }
        n.provider->ShowIntersitialAd(IntersitialParams());
        EXPECT_TRUE(n.listener->calls.empty());
        app.RunFrames(1);
        ASSERT_EQ(n.listener->Names(), Names{"ISFailed"});
        EXPECT_EQ(n.listener->calls[0].error, tc.error);
        EXPECT_EQ(n.listener->calls[0].frame, Frame(app));
        // Traced by case: the display failure was ready and is used up, so false; nothing loaded
        // was not ready, so false; the busy case was ready and keeps its advert, so true.
        EXPECT_EQ(n.provider->GetIsIntersitialVideoReady(), was_ready && !tc.used_up);
        if (tc.used_up) {
            // With the frame already run this makes 50 frames since the request, the time in which
            // the replacement has to be loaded.
            app.RunFrames(49);
            EXPECT_TRUE(n.provider->GetIsIntersitialVideoReady()) << "loads again at once";
        }
    }
}

TEST(SimulatedAdsProviderTest, AnAdvertThatNeverReportsBackIsUsedUpAndNothingMoreHappens) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.RewardedVideo.NeverReportsBack = true;
        p.RewardedVideo.ReadinessDelaySec = 0.2F;
    });
    app.RunFrames(10);
    n.provider->ShowRewardedVideo(RewardedParams());
    EXPECT_FALSE(n.provider->GetIsRewardedVideoReady());
    // 500 frames are 10 s, long enough for a late display, reward or close to show up, and for the
    // 10-frame load of the next advert to finish.
    app.RunFrames(500);
    EXPECT_TRUE(n.listener->calls.empty());
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value());
    EXPECT_TRUE(n.provider->GetIsRewardedVideoReady()) << "the next one loads";
}

TEST(SimulatedAdsProviderTest, FillIsDrawnFromTheSeededSourceOncePerLoad) {
    // Each load takes 5 frames; one that brings nothing starts again. The expected frame is
    // worked out from a random source with the same seed.
    bool some_load_retried = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random draws(seed);
        int attempts = 1;
        // Repeats the provider's rule: a load brings an advert when its draw is below the fill
        // rate. Draws of 0.8, 0.5 and 0.1 would give three attempts and a ready frame of 15. The
        // prediction holds only while no other draw from the app's source comes between those of
        // the interstitial.
        while (!(draws.Value01() < 0.3F)) {
            ++attempts;
        }
        some_load_retried = some_load_retried || attempts > 1;

        TestApp app(TestAppOptions{.seed = seed});
        Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
            p.Intersitial.ReadinessDelaySec = 0.1F;
            p.Intersitial.FillRate = 0.3F;
        });
        std::int64_t ready = 0;
        // Stops at the first ready frame. The five spare frames allow one more load, so an advert
        // that comes a load late is reported with its frame instead of as 0.
        for (int i = 0; i < 5 * attempts + 5 && ready == 0; ++i) {
            app.RunFrames(1);
            if (n.provider->GetIsIntersitialVideoReady()) {
                ready = Frame(app);
            }
        }
        EXPECT_EQ(ready, 5 * attempts);
    }
    EXPECT_TRUE(some_load_retried) << "the seeds should include a load without fill";

    TestApp app;
    // A draw is not negative, so none is below a rate of 0 and each load starts again.
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) { p.Banner.FillRate = 0.0F; });
    app.RunFrames(300);
    EXPECT_FALSE(n.provider->GetIsBannerReady()) << "no fill at all";
}

TEST(SimulatedAdsProviderTest, WithoutSelfCloseTheAdvertWaitsForThePlayer) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.CloseBySelf = false;
        p.RewardedVideo.ReadinessDelaySec = 0.1F;
        p.RewardedVideo.DisplayDurationSec = 1.0F;
    });
    app.RunFrames(5);
    n.provider->ShowRewardedVideo(RewardedParams());
    // One frame until it is displayed, 50 for its display time and 100 more in which it must stay
    // open.
    app.RunFrames(1 + 50 + 100);
    EXPECT_EQ(n.listener->Names(), (Names{"RVDisplayed", "RVReward"}));
    std::optional<SSimulatedShownAd> ad = n.provider->GetCurrentAd();
    ASSERT_TRUE(ad.has_value());
    // Compared exactly: the time left stops at zero and does not run negative while the advert
    // waits.
    EXPECT_EQ(ad->SecondsLeft, 0.0F);
    EXPECT_TRUE(ad->RewardEarned);

    // Both actions are made between two frames and delivered together in the next one, in the
    // order in which they were made.
    n.provider->ClickCurrentAd();
    n.provider->CloseCurrentAd();
    EXPECT_EQ(n.listener->calls.size(), 2U) << "the player's actions are reported next frame";
    app.RunFrames(1);
    EXPECT_EQ(n.listener->Names(), (Names{"RVDisplayed", "RVReward", "RVClicked", "RVHidden"}));
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value());
}

TEST(SimulatedAdsProviderTest, ARewardedVideoClosedBeforeItsEndEarnsNothing) {
    TestApp app;
    Network n = MakeNetwork(
        app, [](CSimulatedAdsProvider& p) { p.RewardedVideo.ReadinessDelaySec = 0.1F; });
    app.RunFrames(5);
    n.provider->ShowRewardedVideo(RewardedParams());
    // Asked for on frame 5 and displayed on 6, the video is still running on frame 25, when the
    // close is requested; the close is reported on 26. The 400 frames after that would expose a
    // reward given late.
    app.RunFrames(20);
    n.provider->CloseCurrentAd();
    app.RunFrames(400);
    EXPECT_EQ(n.listener->Names(), (Names{"RVDisplayed", "RVHidden"}));
    EXPECT_EQ(n.listener->calls[1].frame, 26);
}

TEST(SimulatedAdsProviderTest, ABannerStaysOnScreenAndStaysLoaded) {
    TestApp app;
    Network n = MakeNetwork(app, [](CSimulatedAdsProvider& p) {
        p.Banner.ReadinessDelaySec = 0.1F;
        p.Banner.ClickAfterSec = 0.2F;
    });
    // Asked for on frame 0, while the load needs until frame 5, so the failure arrives on frame 1.
    n.provider->ShowBannerAd(BannerParams());
    app.RunFrames(1);
    ASSERT_EQ(n.listener->Names(), Names{"BNFailed"});
    EXPECT_EQ(n.listener->calls[0].error, CSimulatedAdsProvider::kErrorNotLoaded);

    app.RunFrames(9);
    ASSERT_TRUE(n.provider->GetIsBannerReady());
    n.provider->ShowBannerAd(BannerParams());
    // Displayed on frame 11 and clicked 0.2 s (10 frames) later on 21. In the remaining frames no
    // close is reported: unlike the full-screen kinds, the banner does not end by itself.
    app.RunFrames(300);
    ASSERT_EQ(n.listener->Names(), (Names{"BNFailed", "BNDisplayed", "BNClicked"}));
    EXPECT_EQ(n.listener->calls[1].frame, 11);
    EXPECT_EQ(n.listener->calls[2].frame, 21);
    std::optional<SSimulatedShownAd> banner = n.provider->GetCurrentBanner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->Kind, EAdType::Banner);
    EXPECT_EQ(banner->Id, "genericbanner#2");
    EXPECT_TRUE(n.provider->GetIsBannerReady());
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value()) << "a banner is not full screen";
}

TEST(SimulatedAdsProviderTest, CallsToAListenerThatIsGoneAreDropped) {
    TestApp app;
    Network n =
        MakeNetwork(app, [](CSimulatedAdsProvider& p) { p.Intersitial.ReadinessDelaySec = 0.1F; });
    app.RunFrames(5);
    n.provider->ShowIntersitialAd(IntersitialParams());
    // Destroyed between the request and the frame that would report the display, so even the first
    // call finds no receiver. From here on the listener must not be touched, and the test reads
    // the provider's state instead.
    n.listener->Destroy();
    app.RunFrames(400);
    EXPECT_FALSE(n.provider->GetCurrentAd().has_value()) << "the advert ran its course";
    EXPECT_TRUE(n.provider->GetIsIntersitialVideoReady());
}

}  // namespace
