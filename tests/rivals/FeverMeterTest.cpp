// The fever meter's fill and icon pulse, and the slider shaker at an empty and a full slider.

#include <gtest/gtest.h>

#include <cmath>

#include "FeverTestWorld.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "framework/GameManagerBase.h"
#include "rivals/FeverShaker.h"

namespace {

class FeverMeterTest : public ::testing::Test, public fever_test::FeverWorld {};

TEST_F(FeverMeterTest, FillsAtAHundredPercentASecondAndNeverShowsMoreThanAHundred) {
    auto* fill = Find<engine::UiImage>("Meter");
    meter->AddFever(150.0F);
    app.RunFrames(26);
    EXPECT_NEAR(meter->CurrentFeverPercent, 50.0F, 2.1F);
    // What is shown, on the meter and through the game manager on the gameplay UI's slider.
    const CGameManagerBase& manager = *CGameManagerBase::Instance.Get();
    for (int i = 0; i < 60; ++i) {
        app.RunFrames(1);
        ASSERT_LE(fill->FillAmount(), 1.0F);
        ASSERT_LE(manager.GetFeverModePercent(), 100.0F);
    }
    EXPECT_FLOAT_EQ(meter->TargetFeverPercent, 150.0F);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0F);
    EXPECT_FLOAT_EQ(manager.GetFeverModePercent(), 100.0F);
    meter->UseFever();
    app.RunFrames(1);
    EXPECT_EQ(fill->FillAmount(), 0.0F);
}

TEST_F(FeverMeterTest, IconPulsesToTwiceItsSizeOnceWhilePomponsArrive) {
    engine::Transform& icon = app.World().FindObject("Meter/Icon")->GetTransform();
    meter->AddFever(10.0F);
    EXPECT_TRUE(meter->IsScaleCrRunning);
    app.RunFrames(2);
    const float mid = icon.LocalScale().x;
    EXPECT_GT(mid, 1.2F);
    EXPECT_LT(mid, 2.0F);
    // A second pompon while the pulse runs raises the target only.
    meter->AddFever(10.0F);
    EXPECT_FLOAT_EQ(meter->TargetFeverPercent, 20.0F);
    app.RunFrames(6);
    EXPECT_FALSE(meter->IsScaleCrRunning);
    EXPECT_EQ(icon.LocalScale(), engine::Vec3(1.0F));
}

TEST(FeverShakerTest, AnEmptySliderRestsAndAFullOneJittersWithinItsAmplitudes) {
    testing_support::TestApp app;
    app.RegisterAllComponents();
    app.LoadScene(R"({"objects": [{"name": "Slider", "position": [100, 50, 0],
        "components": [{"type": "UiRect"}, {"type": "UiSlider"}, {"type": "CFeverShaker"}]}]})");
    engine::SceneObject* object = app.World().FindObject("Slider");
    auto* slider = object->GetComponent<engine::UiSlider>();
    auto* shaker = object->GetComponent<CFeverShaker>();
    const engine::Vec3 rest(100.0F, 50.0F, 0.0F);
    for (int i = 0; i < 50; ++i) {
        app.RunFrames(1);
        ASSERT_EQ(object->GetTransform().LocalPosition(), rest);
    }
    slider->SetValue(1.0F);
    int moves = 0;
    engine::Vec3 last = rest;
    for (int i = 0; i < 50; ++i) {
        app.RunFrames(1);
        const engine::Vec3 at = object->GetTransform().LocalPosition();
        ASSERT_LE(std::abs(at.x - rest.x), 10.0F);
        ASSERT_LE(std::abs(at.y - rest.y), 5.0F);
        ASSERT_EQ(at.z, rest.z);
        moves += at != last ? 1 : 0;
        last = at;
    }
    EXPECT_FLOAT_EQ(shaker->Freq, 20.0F);
    // One jump every 1/20 s at least, as often as 50 frames a second allow.
    EXPECT_GE(moves, 8);
    slider->SetValue(0.0F);
    app.RunFrames(1);
    EXPECT_EQ(object->GetTransform().LocalPosition(), rest);
}

}  // namespace
