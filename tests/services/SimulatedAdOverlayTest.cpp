// The simulated network's full-screen advert in the window: shown while an interstitial or a
// rewarded video is on screen, with its kind and a countdown, closed by its close button, and
// taking the taps away from the game.

#include "services/SimulatedAdOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "services/BannerAdsShowParamsBase.h"
#include "services/IntersitialAdsShowParamsBase.h"
#include "services/RewardedAdsShowParamsBase.h"
#include "services/SimulatedAdsProvider.h"
#include "support/TestApp.h"

namespace {

using engine::Vec2;

/// Counts the touches the game sees.
class GameTouches : public engine::Component {
public:
    int downs = 0;

protected:
    void OnFrame() override {
        downs += engine::Runtime::Current()->GetInput().PointerWentDown() ? 1 : 0;
    }
};

class SimulatedAdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UiButton::ClearActions();
        app.Rt().Registry().Add<CSimulatedAdsProvider>();
        app.Rt().Registry().Add<CSimulatedAdOverlay>();
        app.LoadScene(R"({"objects": [
            {"name": "Game", "components": []},
            {"name": "Ads", "components": [{"type": "CSimulatedAdsProvider", "fields": {
                "CloseBySelf": false,
                "Intersitial": {"ReadinessDelaySec": 0.1, "DisplayDurationSec": 2.0},
                "RewardedVideo": {"ReadinessDelaySec": 0.1, "DisplayDurationSec": 1.5},
                "Banner": {"ReadinessDelaySec": 0.1}}}]},
            {"name": "Overlay", "components": [{"type": "CSimulatedAdOverlay"}]}]})");
        provider = app.World().FindFirst<CSimulatedAdsProvider>();
        overlay = app.World().FindFirst<CSimulatedAdOverlay>();
        game = app.World().FindObject("Game")->AddComponent<GameTouches>();
        ASSERT_NE(provider, nullptr);
        ASSERT_NE(overlay, nullptr);
        app.RunFrames(10);  // every kind loaded
    }
    void TearDown() override { engine::UiButton::ClearActions(); }

    /// The window point at the middle of `rect` (reference window size).
    static Vec2 WindowPointOf(const engine::UiRect& rect) {
        return engine::UiCanvasFit::CanvasToWindow(engine::UiCanvasFit::CurrentScreenSize(),
                                                   rect.CanvasRect().Center());
    }
    void TapAt(Vec2 window_point) {
        const std::int64_t next = app.Rt().GetClock().FrameCount() + 1;
        app.Script().Tap(next, window_point);
        app.RunFrames(1);
    }

    testing_support::TestApp app;
    CSimulatedAdsProvider* provider = nullptr;
    CSimulatedAdOverlay* overlay = nullptr;
    GameTouches* game = nullptr;
};

TEST_F(SimulatedAdOverlayTest, AnInterstitialShowsItsKindAndCountdownUntilClosedByTheButton) {
    ASSERT_NE(overlay->Panel(), nullptr);
    EXPECT_FALSE(overlay->IsShown());
    provider->ShowIntersitialAd(CIntersitialAdsShowParamsBase{});
    app.RunFrames(1);  // displayed this frame
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->KindText()->Text, "Interstitial advert");
    EXPECT_EQ(overlay->CountdownText()->Text, "2");
    app.RunFrames(50);  // one second later
    EXPECT_EQ(overlay->CountdownText()->Text, "1");
    app.RunFrames(60);  // over, but it waits for the player
    EXPECT_EQ(overlay->CountdownText()->Text, "0");
    EXPECT_TRUE(overlay->IsShown());

    // A tap on the panel beside the button closes nothing and is no touch of the game.
    TapAt(Vec2(540.0F, 300.0F));
    app.RunFrames(1);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(game->downs, 0);

    const auto& close = *overlay->CloseButton()->Object().GetComponent<engine::UiRect>();
    TapAt(WindowPointOf(close));
    EXPECT_EQ(game->downs, 0);
    app.RunFrames(1);  // the provider reports the close the frame after
    EXPECT_FALSE(provider->GetCurrentAd().has_value());
    EXPECT_FALSE(overlay->IsShown());

    // Hidden again, the game has its touches back.
    TapAt(Vec2(540.0F, 300.0F));
    EXPECT_EQ(game->downs, 1);
}

TEST_F(SimulatedAdOverlayTest, ARewardedVideoIsNamedAndABannerShowsNoPanel) {
    provider->ShowBannerAd(CBannerAdsShowParamsBase{});
    app.RunFrames(2);
    ASSERT_TRUE(provider->GetCurrentBanner().has_value());
    EXPECT_FALSE(overlay->IsShown());

    provider->ShowRewardedVideo(CRewardedAdsShowParamsBase{});
    app.RunFrames(1);
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->KindText()->Text, "Rewarded video");
    EXPECT_EQ(overlay->CountdownText()->Text, "2");  // 1.5 s rounded up
    // Closed some other way (the provider itself): the panel follows.
    provider->CloseCurrentAd();
    app.RunFrames(1);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(SimulatedAdOverlayTest, ACloneTakesOverItsCopyOfThePanel) {
    engine::SceneObject* copy = app.World().Clone(overlay->Object());
    app.RunFrames(1);
    EXPECT_EQ(copy->ChildCount(), 1U);
    auto* other = copy->GetComponent<CSimulatedAdOverlay>();
    EXPECT_NE(other->CloseButton(), overlay->CloseButton());
    EXPECT_NE(other->CloseButton()->Action, overlay->CloseButton()->Action);
    provider->ShowIntersitialAd(CIntersitialAdsShowParamsBase{});
    app.RunFrames(1);
    EXPECT_TRUE(other->IsShown());
}

}  // namespace
