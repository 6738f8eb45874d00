// Particle bursts as data: playing on enable, ending after their duration in game time,
// looping, stopping when deactivated, and settings carried by a scene file and clones.

#include "engine/fx/ParticleBurst.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using engine::ParticleBurst;

TEST(ParticleBurstTest, PlaysOnEnableForItsDurationInGameTime) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Burst");
    // The object is inactive while the component is added, so DurationSec is set before the
    // enabling that starts the burst.
    obj->SetActive(false);
    auto* burst = obj->AddComponent<ParticleBurst>();
    burst->DurationSec = 0.1F;
    EXPECT_FALSE(burst->IsPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->BurstsEmitted(), 1);
    app.RunFrames(5);  // the start frame, then 4 × 0.02 s
    EXPECT_TRUE(burst->IsPlaying());
    // With 0.08 s of the 0.1 s played, a time scale of zero must hold the burst there. The 20
    // frames would add 0.4 s if it ran on unscaled time.
    app.Rt().GetClock().SetTimeScale(0.0F);
    app.RunFrames(20);
    EXPECT_TRUE(burst->IsPlaying());
    app.Rt().GetClock().SetTimeScale(1.0F);
    // Three more frames bring the total to 0.14 s, past the duration. Elapsed then returns to zero
    // and does not stay at the end time.
    app.RunFrames(3);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(burst->Elapsed(), 0.0F);
}

TEST(ParticleBurstTest, LoopsCountTheirBurstsUntilDeactivated) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Burst");
    auto* burst = obj->AddComponent<ParticleBurst>();
    // The object is already active here, so playback is left to the explicit Play call, made once
    // the settings are in place.
    burst->PlayOnEnable = false;
    burst->Loop = true;
    burst->DurationSec = 0.1F;
    burst->Play();
    app.RunFrames(1 + 25);  // 0.5 s after the start frame
    EXPECT_TRUE(burst->IsPlaying());
    // The first burst plus one per 0.1 s over 0.5 s makes 6. The last one falls right on the
    // boundary, where float rounding may leave it uncounted, so 5 also passes.
    EXPECT_GE(burst->BurstsEmitted(), 5);
    EXPECT_LE(burst->BurstsEmitted(), 6);
    obj->SetActive(false);
    EXPECT_FALSE(burst->IsPlaying());
    burst->Play();  // inactive: nothing
    EXPECT_FALSE(burst->IsPlaying());
}

TEST(ParticleBurstTest, ALoopFarShorterThanAFrameCountsItsBurstsAtOnce) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Burst");
    auto* burst = obj->AddComponent<ParticleBurst>();
    burst->PlayOnEnable = false;
    burst->Loop = true;
    // One 0.02 s frame spans about 2e28 loops, far more than an int can count or a loop could step
    // through.
    burst->DurationSec = 1e-30F;
    burst->Play();
    app.RunFrames(3);
    EXPECT_TRUE(burst->IsPlaying());
    // The count stops at the largest int without overflowing, and the time left over still falls
    // within a single loop.
    EXPECT_EQ(burst->BurstsEmitted(), std::numeric_limits<int>::max());
    EXPECT_LT(burst->Elapsed(), 1e-30F);
}

TEST(ParticleBurstTest, SettingsComeFromTheSceneFileAndClonesPlayOnTheirOwn) {
    testing_support::TestApp app;
    app.LoadScene(R"({"objects": [{"name": "Win", "components": [{"type": "ParticleBurst",
        "fields": {"BurstCount": 80, "DurationSec": 2.5, "Loop": true, "PlayOnEnable": false}}]}]})");
    engine::SceneObject* win = app.World().FindObject("Win");
    auto* burst = win->GetComponent<ParticleBurst>();
    EXPECT_EQ(burst->BurstCount, 80);
    EXPECT_EQ(burst->DurationSec, 2.5F);
    EXPECT_TRUE(burst->Loop);
    EXPECT_FALSE(burst->IsPlaying());
    // Setting the flag on an object that is already enabled starts nothing. The clone takes the
    // changed value with it and plays when it is enabled, while the source stays idle.
    burst->PlayOnEnable = true;
    engine::SceneObject* clone = app.World().Clone(*win);
    EXPECT_TRUE(clone->GetComponent<ParticleBurst>()->IsPlaying());
    EXPECT_FALSE(burst->IsPlaying());
}

}  // namespace
