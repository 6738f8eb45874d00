// The touch surface: taps and the first touch reach the application core, which takes the one
// its start mode names as the start gesture.

#include <gtest/gtest.h>

#include "framework/AppBase.h"
#include "framework/SubjectCreator.h"
#include "framework/TabToPlayReceiver.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

class TabToPlayReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app.Rt().Registry().Add<CSubjectCreator>();
        app.Rt().Registry().Add<CAppBase>();
        app.Rt().Registry().Add<CTabToPlayReceiver>();
    }
    void TearDown() override {
        app.Rt().Shutdown();
        CSOA::Reset();
    }
    /// The core with `start_mode` and a surface covering the lower half of the canvas.
    void Load(const char* start_mode) {
        app.LoadScene(std::string(R"({"objects": [
            {"name": "Hub", "components": [{"type": "CSubjectCreator"}]},
            {"name": "App", "components": [{"type": "CAppBase", "fields": {"StartMode": ")") +
                      start_mode + R"("}}]},
            {"name": "Surface", "components": [{"type": "CTabToPlayReceiver"},
                {"type": "UiRect", "fields": {"AnchorLowerLeft": [0, 0],
                    "AnchorUpperRight": [1, 0.5], "Size": [0, 0]}}]}]})");
        core = CAppBase::Instance.Get();
        surface = app.World().FindObject("Surface")->GetComponent<CTabToPlayReceiver>();
        ASSERT_NE(core, nullptr);
        ASSERT_NE(surface, nullptr);
    }

    testing_support::TestApp app;
    CAppBase* core = nullptr;
    CTabToPlayReceiver* surface = nullptr;
};

const engine::Vec2 kOnSurface{540.0F, 400.0F};
const engine::Vec2 kOffSurface{540.0F, 1500.0F};

TEST_F(TabToPlayReceiverTest, TapStartsOnlyInTabAndReleaseMode) {
    Load("TabAndReleaseToStart");
    // Down on one frame: a touch, which this mode does not take.
    app.Script().At(3, [](engine::Input& in) { in.ReportPointerDown(kOnSurface); });
    app.RunFrames(4);
    EXPECT_TRUE(surface->TouchOnlyOnce);
    EXPECT_TRUE(app.Logs().Contains("Screen Touch "));
    EXPECT_FALSE(core->IsFirstTabReceived);
    // Up on the surface: the tap.
    app.Script().At(6, [](engine::Input& in) { in.ReportPointerUp(kOnSurface); });
    app.RunFrames(2);
    EXPECT_TRUE(app.Logs().Contains("Screen Tab "));
    EXPECT_TRUE(core->IsFirstTabReceived);
}

TEST_F(TabToPlayReceiverTest, FirstTouchStartsInFirstTouchModeAndIsForwardedOnce) {
    Load("FirstTouchToStart");
    core->OnScreenTab();
    EXPECT_FALSE(core->IsFirstTabReceived);
    app.Script().Tap(3, kOnSurface).Tap(5, kOnSurface);
    app.RunFrames(6);
    EXPECT_TRUE(core->IsFirstTabReceived);
    int touches = 0;
    int taps = 0;
    for (const engine::LogEntry& e : app.Logs().Entries()) {
        touches += e.text == "Screen Touch " ? 1 : 0;
        taps += e.text == "Screen Tab " ? 1 : 0;
    }
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(taps, 3);  // the direct call and the two taps
}

TEST_F(TabToPlayReceiverTest, TouchesOffTheSurfaceOrAwayFromItAreNoTaps) {
    Load("TabAndReleaseToStart");
    app.Script().Tap(3, kOffSurface);
    // Down on the surface, up off it.
    app.Script().At(5, [](engine::Input& in) { in.ReportPointerDown(kOnSurface); });
    app.Script().At(7, [](engine::Input& in) { in.ReportPointerUp(kOffSurface); });
    app.RunFrames(8);
    EXPECT_FALSE(core->IsFirstTabReceived);
    EXPECT_FALSE(app.Logs().Contains("Screen Tab "));
    EXPECT_TRUE(surface->TouchOnlyOnce);  // the second touch landed on it
}

TEST_F(TabToPlayReceiverTest, WithoutACoreNothingIsForwardedAndTheTouchIsKept) {
    Load("FirstTouchToStart");
    core->Object().Destroy();
    app.RunFrames(1);
    ASSERT_EQ(CAppBase::Instance.Get(), nullptr);
    app.Script().Tap(3, kOnSurface);
    app.RunFrames(2);
    EXPECT_FALSE(surface->TouchOnlyOnce);
    EXPECT_FALSE(app.Logs().Contains("Screen Touch "));
}

}  // namespace
