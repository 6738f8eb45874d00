// The on-screen frame-rate readout: samples of the real frame time, the averaged readout every
// few frames, and the show/hide key.

#include "services/FPSCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "support/TestApp.h"

namespace {

using engine::Key;
using testing_support::TestApp;

// Drives a counter through scripted frames and reads back what it leaves in its text, its sample
// list and its frame count. The fixture puts the counter on a parent object and the text on a
// child, so hiding the text's object leaves the counter running and able to show it again.
// Frame(seconds) sets the length of a single frame where exact rates matter, and RunFrames steps
// at the fixed 0.02 s, which reads as 50 frames per second. Key holds are scripted by frame number
// before the frames run.
class FPSCounterTest : public ::testing::Test {
protected:
    TestApp app;
    engine::UiText* text = nullptr;
    CFPSCounter* counter = nullptr;

    void SetUp() override {
        engine::SceneObject* root = app.World().CreateObject("Hud");
        text = app.World().CreateObject("Fps", root)->AddComponent<engine::UiText>();
        counter = root->AddComponent<CFPSCounter>();
        counter->FPSText = text;
    }
};

TEST_F(FPSCounterTest, FirstReadoutOnTheEleventhFrameAveragesFramesTwoToEleven) {
    // Frame i runs at 10 * i frames per second.
    for (int i = 1; i <= 10; ++i) {
        app.Rt().Frame(1.0 / (10.0 * i));
    }
    EXPECT_EQ(text->Text, "");
    app.Rt().Frame(1.0 / 110.0);
    // The list holds eleven samples but the mean takes the newest ten: with the first frame's 10
    // included it would be 60.00.
    EXPECT_EQ(text->Text, "65.00");  // mean of 20 .. 110
    EXPECT_EQ(counter->FrameRateHit.size(), 11U);
    EXPECT_EQ(counter->Counter, 11);

    // The next readout comes ten frames later, over the ten frames before it.
    for (int i = 12; i <= 20; ++i) {
        app.Rt().Frame(1.0 / 50.0);
        EXPECT_EQ(text->Text, "65.00");
        EXPECT_EQ(counter->FrameRateHit.size(), 11U);  // the oldest goes first
    }
    app.Rt().Frame(1.0 / 40.0);
    EXPECT_EQ(text->Text, "49.00");  // nine at 50 and one at 40
}

TEST_F(FPSCounterTest, ReadoutHasTwoDecimalsOfRealFrameRate) {
    // Game time at a quarter speed does not change the reading.
    app.Rt().GetClock().SetTimeScale(0.25F);
    for (int i = 0; i < 11; ++i) {
        app.Rt().Frame(0.0167);
    }
    EXPECT_EQ(text->Text, "59.88");  // 59.8802...
}

TEST_F(FPSCounterTest, UnsupportedSettingsShowWhatTheyCanWithoutFailing) {
    const struct {
        int samples;
        int down_sample;
        int frames;
        const char* expected;
    } cases[] = {
        {10, 5, 6, "50.00"},  // first readout over the six samples there are
        {0, 10, 11, ""},     {-3, 10, 11, ""}, {10, 0, 11, ""}, {10, -4, 11, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples * 100 + c.down_sample);
        counter->SampleCountFPSAveraging = c.samples;
        counter->DisplayDownSample = c.down_sample;
        // All cases share one counter and one text, so samples, count and text are reset;
        // otherwise the first case's 50.00 would still stand in the cases that expect no readout.
        counter->FrameRateHit.clear();
        counter->Counter = 0;
        text->Text.clear();
        app.RunFrames(c.frames);
        EXPECT_EQ(text->Text, c.expected);
        // A positive setting keeps at most one sample more than it averages, and zero or a
        // negative one keeps at most one, so the list cannot grow with the frames.
        EXPECT_LE(counter->FrameRateHit.size(),
                  static_cast<std::size_t>(c.samples > 0 ? c.samples + 1 : 1));
    }
}

TEST_F(FPSCounterTest, WithoutATextItStillSamples) {
    counter->FPSText = nullptr;
    app.Rt().GetInput().SetKeyboardAttached(true);
    // The full key combination is pressed as well, so the toggle also runs while there is no text
    // to show or hide.
    app.Script()
        .HoldKey(1, 3, Key::LeftCommand)
        .HoldKey(1, 3, Key::LeftShift)
        .HoldKey(2, 3, Key::F);
    app.RunFrames(11);
    EXPECT_EQ(counter->FrameRateHit.size(), 11U);
    EXPECT_EQ(counter->Counter, 11);
}

TEST(FPSCounterToggleTest, CommandShiftFShowsAndHidesTheReadout) {
    const struct {
        const char* name;
        bool shown_before;
        bool force_off;
        bool keyboard;
        bool command;
        bool shift;
        bool shown_after;
    } cases[] = {
        {"hides", true, false, true, true, true, false},
        {"shows", false, false, true, true, true, true},
        {"forced off stays hidden", false, true, true, true, true, false},
        {"forced off still hides", true, true, true, true, true, false},
        {"no keyboard", true, false, false, true, true, true},
        {"no command", true, false, true, false, true, true},
        {"no shift", false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        engine::SceneObject* root = app.World().CreateObject("Hud");
        auto* text = app.World().CreateObject("Fps", root)->AddComponent<engine::UiText>();
        auto* counter = root->AddComponent<CFPSCounter>();
        counter->FPSText = text;
        counter->ForceFPSTextOff = c.force_off;
        // The starting state is set directly, so each row checks a change from a known state: with
        // ForceFPSTextOff set, a shown text can be hidden but a hidden one stays hidden.
        text->Object().SetActive(c.shown_before);
        app.Rt().GetInput().SetKeyboardAttached(c.keyboard);
        if (c.command) {
            app.Script().HoldKey(2, 20, Key::LeftCommand);
        }
        if (c.shift) {
            app.Script().HoldKey(2, 20, Key::LeftShift);
        }
        // F held for several frames: one press, one toggle.
        app.Script().HoldKey(4, 10, Key::F);
        app.RunFrames(12);
        EXPECT_EQ(text->Object().ActiveSelf(), c.shown_after);
    }
}

TEST_F(FPSCounterTest, EachPressToggles) {
    app.Rt().GetInput().SetKeyboardAttached(true);
    app.Script().HoldKey(1, 30, Key::LeftCommand).HoldKey(1, 30, Key::LeftShift);
    // The modifiers stay down while F goes down on frames 3, 6 and 9. Each run of three frames
    // ends on a new press, so the state is checked once per toggle.
    app.Script().HoldKey(3, 4, Key::F).HoldKey(6, 7, Key::F).HoldKey(9, 10, Key::F);
    app.RunFrames(3);
    EXPECT_FALSE(text->Object().ActiveSelf());
    app.RunFrames(3);
    EXPECT_TRUE(text->Object().ActiveSelf());
    app.RunFrames(3);
    EXPECT_FALSE(text->Object().ActiveSelf());
}

}  // namespace
