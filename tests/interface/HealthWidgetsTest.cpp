// The health displays at a fixed step of 1/20 s: the bar's clamped target, its 0.5 s loss, the
// rising change text and its whole-number health; the counter's delayed number; the versus
// panel's level text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "interface/HealthBarUI.h"
#include "interface/HealthUI.h"
#include "interface/HealthVersusPanelController.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

// At 0.05 s a frame, 10 frames make half a second and 20 make a whole one. The frame counts in the
// health tests rest on this step.
testing_support::TestAppOptions HealthStep() {
    return testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.05F}};
}

// A health bar object named "Bar" whose path is `at`.
std::string HealthBarObject(const std::string& at) {
    // `at` is spliced in three times and has to be the full path from the scene root, because the
    // versus panel test nests the same bar at "Versus/Panel/Bar". The fill image is the bar object
    // itself; the two texts are its children. Change is authored at y = 50, the place Rise()
    // measures from.
    return R"({"name": "Bar", "components": [{"type": "UiRect"},
    {"type": "UiImage", "fields": {"FillMethod": "Horizontal"}},
    {"type": "CHealthBarUI", "fields": {"FillImage": ")" +
           at + R"(", "HealthText": ")" + at + R"(/Health", "ChangeText": ")" + at + R"(/Change"}}],
  "children": [{"name": "Health", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
    {"name": "Change", "position": [0, 50, 0], "components": [{"type": "UiRect"},
      {"type": "UiText"}]}]})";
}

class HealthBarTest : public ::testing::Test {
protected:
    // Components are registered before the load because the scene names them by type. `bar` and
    // `change` point into the world that `app` owns, so they are valid only as long as the
    // fixture's app.
    HealthBarTest() : app(HealthStep()) {
        app.RegisterAllComponents();
        CTime::GetInstance().Zeroize();
        app.LoadScene(R"({"objects": [)" + HealthBarObject("Bar") + "]}");
        bar = app.World().FindObject("Bar")->GetComponent<CHealthBarUI>();
        change = bar->ChangeText.Get();
        app.RunFrames(1);
    }
    // Pixels above the authored place: an offset of 100 is a rise of 50.
    float Rise() const {
        return change->Object().GetComponent<engine::UiRect>()->Offset().y - 50.0F;
    }
    TestApp app;
    CHealthBarUI* bar = nullptr;
    engine::UiText* change = nullptr;
};

TEST_F(HealthBarTest, ALossRunsOverHalfASecondAndTheChangeRisesThenGoesBack) {
    bar->AddHealthPercent(-30.0F);
    EXPECT_EQ(bar->TargetHealth, 70.0F);
    EXPECT_EQ(change->Text, "-30");
    struct Check {
        int frames;  // since the change
        float health;
        float rise;  // px above its place
        bool shown;
    };
    // The loss of 30 over 10 frames is 3 a frame, so 5 frames leave 85. The text climbs 10 px a
    // frame and outlasts the bar's movement: it is still up at frame 19 and is hidden and back in
    // place by frame 21.
    const Check checks[] = {{0, 100.0F, 0.0F, true},   {5, 85.0F, 50.0F, true},
                            {10, 70.0F, 100.0F, true}, {15, 70.0F, 150.0F, true},
                            {19, 70.0F, 190.0F, true}, {21, 70.0F, 0.0F, false}};
    int run = 0;
    // The rows count frames from the change, so only the difference is run, and the rows have to
    // stay in ascending order.
    for (const Check& c : checks) {
        app.RunFrames(c.frames - run);
        run = c.frames;
        SCOPED_TRACE(c.frames);
        EXPECT_NEAR(bar->Health, c.health, 1e-3F);
        EXPECT_NEAR(bar->FillImage->FillAmount(), c.health / 100.0F, 1e-5F);
        EXPECT_NEAR(Rise(), c.rise, 1e-2F);
        EXPECT_EQ(change->Object().ActiveSelf(), c.shown);
    }
    EXPECT_EQ(bar->HealthText->Text, "70");
}

TEST_F(HealthBarTest, TargetsAreClampedGainsShowAtOnceAndHealthShowsWhole) {
    struct Case {
        float add;
        float health;  // shown once the change has run
        const char* text;
        const char* change;
    };
    // The rows build on each other: 100, 0, 40.4, 100, 99.4. The change text gives the rounded
    // change after clamping, not the request: +500 from 40.4 moves 59.6 and reads "+60". NaN
    // leaves the health and both texts as the row before left them.
    const Case cases[] = {
        {-500.0F, 0.0F, "0", "-100"},
        {40.4F, 40.4F, "40", "+40"},
        {500.0F, 100.0F, "100", "+60"},
        {-0.6F, 99.4F, "99", "-1"},
        {std::numeric_limits<float>::quiet_NaN(), 99.4F, "99", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        bar->AddHealthPercent(c.add);
        // NaN compares false here, so its row skips the immediate check just as the losses do.
        if (c.add > 0.0F) {
            EXPECT_EQ(bar->Health, c.health);  // at once
        }
        // 11 frames are 0.55 s, one frame beyond the half second a loss takes.
        app.RunFrames(11);
        EXPECT_NEAR(bar->Health, c.health, 1e-4F);
        EXPECT_EQ(bar->HealthText->Text, c.text);
        EXPECT_EQ(change->Text, c.change);
    }
}

TEST(HealthCounterTest, ALossPlaysItsEffectAtOnceAndShowsTheNumberHalfASecondLater) {
    TestApp app(HealthStep());
    app.RegisterAllComponents();
    CTime::GetInstance().Zeroize();
    // Both effects start inactive, so an active one later on can only have been switched on by the
    // counter. The number is written to the UiText on the Lives object itself.
    app.LoadScene(R"({"objects": [{"name": "Lives", "components": [{"type": "UiRect"},
        {"type": "UiText"}, {"type": "CHealthUI", "fields": {"Health": 3, "HealthText": "Lives",
          "GainEffect": "Lives/Gain", "LossEffect": "Lives/Loss"}}],
      "children": [{"name": "Gain", "active": false}, {"name": "Loss", "active": false}]}]})");
    auto* lives = app.World().FindObject("Lives")->GetComponent<CHealthUI>();
    app.RunFrames(1);
    EXPECT_EQ(lives->HealthText->Text, "3");
    lives->AddHealth(-1);
    EXPECT_TRUE(lives->LossEffect->ActiveSelf());
    EXPECT_FALSE(lives->GainEffect->ActiveSelf());
    // 0.45 s after the loss the old number still stands; two more frames bring it to 0.55 s and
    // the new one shows.
    app.RunFrames(9);
    EXPECT_EQ(lives->HealthText->Text, "3");
    app.RunFrames(2);
    EXPECT_EQ(lives->HealthText->Text, "2");
    lives->AddHealth(-5);  // at least 0
    app.RunFrames(11);
    EXPECT_EQ(lives->HealthText->Text, "0");
}

TEST(HealthVersusPanelTest, HiddenOnCreationAndShownWithTheGameplayLevel) {
    TestApp app;
    app.RegisterAllComponents();
    // Both health bar fields name the same bar object, which is enough for a test of the level
    // text. The "7" is authored only on the gameplay UI's text; the panel's own level text starts
    // without one.
    app.LoadScene(std::string(R"({"objects": [
      {"name": "UI", "components": [{"type": "CGameplayUIBase", "fields": {"LevelText": "UI/Level"}}],
       "children": [{"name": "Level", "components": [{"type": "UiRect"},
         {"type": "UiText", "fields": {"Text": "7"}}]}]},
      {"name": "Versus", "components": [{"type": "CHealthVersusPanelController", "fields": {
          "Panel": "Versus/Panel", "LeftHealthBar": "Versus/Panel/Bar",
          "RightHealthBar": "Versus/Panel/Bar", "LevelText": "Versus/Panel/Level"}}],
       "children": [{"name": "Panel", "components": [{"type": "UiRect"}], "children": [)") +
                  HealthBarObject("Versus/Panel/Bar") +
                  R"(, {"name": "Level", "components": [{"type": "UiRect"},
                   {"type": "UiText"}]}]}]}]})");
    auto* versus = app.World().FindObject("Versus")->GetComponent<CHealthVersusPanelController>();
    // The scene doesn't author the panel as inactive, so it's the controller that hid it, before a
    // single frame was run.
    EXPECT_FALSE(versus->Panel->ActiveSelf());
    versus->Show();
    EXPECT_TRUE(versus->Panel->ActiveSelf());
    // The number comes from the gameplay UI's text and the controller puts "Level " in front.
    EXPECT_EQ(versus->LevelText->Text, "Level 7");
}

}  // namespace
