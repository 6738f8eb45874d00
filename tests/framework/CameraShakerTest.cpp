// The camera shaker: gains fading from the shake's values to zero, the end of a shake, a new
// shake replacing a running one, a shake without noise or length.

#include "framework/CameraShaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/scene/SceneObject.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace {

// The app is a member, so each test gets a fresh one, built before SetUp runs. The clock is
// reached through a global accessor instead, so SetUp resets it by hand.
struct CameraShakerTest : ::testing::Test {
    void SetUp() override {
        CTime::GetInstance().Zeroize();
        engine::SceneObject* shot = app.World().CreateObject("Follow Camera");
        noise = shot->AddComponent<engine::CameraNoise>();
        shaker = shot->AddComponent<CCameraShaker>();
        // Nothing is shaking: the first frame switches both off.
        app.RunFrames(1);
    }
    testing_support::TestApp app;
    engine::CameraNoise* noise = nullptr;
    CCameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, GainsFadeToZeroOverTheShake) {
    EXPECT_FALSE(shaker->IsEnabled());
    EXPECT_FALSE(noise->IsEnabled());
    // The fixture never assigns Noise, so this shows that the shaker picked up the noise component
    // on its own object.
    EXPECT_EQ(shaker->Noise.Get(), noise);

    shaker->Shake(10.0F, 20.0F, 0.5F);
    EXPECT_TRUE(shaker->IsEnabled());
    EXPECT_TRUE(noise->IsEnabled());
    // The loop stops at 24 frames, 0.48 s, because frame 25 falls on 0.5 s, where rounding of the
    // summed frame times could decide either way.
    for (int k = 1; k <= 24; ++k) {
        app.RunFrames(1);
        // Share of the shake still to go: k = 5 gives 1 - 0.1 / 0.5 = 0.8, so gains of 8 and 16.
        const float left = 1.0F - static_cast<float>(k) * 0.02F / 0.5F;
        ASSERT_TRUE(shaker->IsEnabled()) << k;
        EXPECT_NEAR(noise->AmplitudeGain, 10.0F * left, 1e-3F) << k;
        EXPECT_NEAR(noise->FrequencyGain, 20.0F * left, 1e-3F) << k;
    }
    app.RunFrames(2);  // 0.52 s: over
    EXPECT_FALSE(shaker->IsEnabled());
    EXPECT_FALSE(noise->IsEnabled());
}

TEST_F(CameraShakerTest, ANewShakeReplacesTheRunningOne) {
    shaker->Shake(10.0F, 20.0F, 0.5F);
    app.RunFrames(20);
    shaker->Shake(4.0F, 8.0F, 0.2F);
    // Five frames are 0.1 s of the new 0.2 s, so half is left. Time carried over from the first
    // shake, 0.4 s, would already have ended it.
    app.RunFrames(5);
    EXPECT_NEAR(noise->AmplitudeGain, 4.0F * 0.5F, 1e-3F);
    EXPECT_NEAR(noise->FrequencyGain, 8.0F * 0.5F, 1e-3F);
    app.RunFrames(6);
    EXPECT_FALSE(shaker->IsEnabled());
    EXPECT_FALSE(noise->IsEnabled());
}

TEST_F(CameraShakerTest, ShakeWithoutLengthOrNoise) {
    shaker->Shake(10.0F, 20.0F, 0.0F);
    app.RunFrames(1);
    EXPECT_FALSE(shaker->IsEnabled());
    // A fade computed as elapsed time over a zero length could give NaN, which would then stay in
    // the noise gain.
    EXPECT_FALSE(std::isnan(noise->AmplitudeGain));

    noise->Destroy();
    app.RunFrames(1);
    shaker->Shake(1.0F, 1.0F, 0.1F);
    EXPECT_TRUE(shaker->IsEnabled());
    // Six frames are 0.12 s, past the 0.1 s length: the shaker has to time its own end even with
    // no noise to drive.
    app.RunFrames(6);
    EXPECT_FALSE(shaker->IsEnabled());
}

}  // namespace
