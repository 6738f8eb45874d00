// A script played a frame at a time (as a browser page plays it, drawing between frames) does
// what the same script does run to its end; and the status line a page reads off the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Runtime.h"
#include "game/HeadlessScript.h"
#include "game/PageStatus.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

using game::HeadlessScript;

HeadlessScript ParseOrFail(const std::string& text) {
    std::string error;
    auto script = HeadlessScript::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? *script : HeadlessScript{};
}

// A fresh game on the shipped content.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { CSOA::Reset(); }
    void TearDown() override { CSOA::Reset(); }

    static testing_support::TestAppOptions Options() {
        return testing_support::TestAppOptions{.temp_assets = false};
    }
};

TEST_F(ScriptPlayerTest, AFrameAtATimeEndsWhereTheWholeRunEnds) {
    // Steps with and without frames of their own, a wait that gives up (the run stops there),
    // and steps after it that never run.
    const HeadlessScript script = ParseOrFail(
        "play; wait until WaitLevelFinish; stick 1 0; wait 1; stick 0 1; release; timeout 0.5; "
        "wait until Wait; wait 1");

    HeadlessScript::Result whole;
    {
        testing_support::TestApp app(Options());
        app.RegisterAllComponents();
        ASSERT_TRUE(app.Rt().Start().ok);
        whole = script.Run(app.Rt());
        app.Rt().Shutdown();
    }
    CSOA::Reset();

    testing_support::TestApp app(Options());
    app.RegisterAllComponents();
    ASSERT_TRUE(app.Rt().Start().ok);
    HeadlessScript::Player player(script, app.Rt());
    std::int64_t advances = 0;
    for (;;) {
        const std::int64_t before = app.Rt().GetClock().FrameCount();
        if (!player.Advance()) {
            break;
        }
        ++advances;
        // One frame per call, never more.
        ASSERT_EQ(app.Rt().GetClock().FrameCount(), before + 1);
    }
    // Once ended it stays ended and runs nothing.
    const std::int64_t end_frame = app.Rt().GetClock().FrameCount();
    EXPECT_FALSE(player.Advance());
    EXPECT_EQ(app.Rt().GetClock().FrameCount(), end_frame);
    const HeadlessScript::Result stepped = player.Finish();
    app.Rt().Shutdown();

    EXPECT_FALSE(whole.ok);
    EXPECT_EQ(HeadlessScript::Summary(stepped), HeadlessScript::Summary(whole));
    EXPECT_EQ(stepped.error, whole.error);
    EXPECT_EQ(stepped.steps_done, 7);
    EXPECT_EQ(stepped.frames, advances);
}

TEST_F(ScriptPlayerTest, AnUnfinishedPlayerGivesTheInputBack) {
    testing_support::TestApp app(Options());
    app.RegisterAllComponents();
    ASSERT_TRUE(app.Rt().Start().ok);
    const HeadlessScript script = ParseOrFail("wait 5");
    {
        HeadlessScript::Player player(script, app.Rt(), &app.Script());
        EXPECT_TRUE(player.Advance());
        EXPECT_NE(app.Rt().GetInputSource(), &app.Script());
    }
    EXPECT_EQ(app.Rt().GetInputSource(), &app.Script());
    app.Rt().Shutdown();
}

TEST_F(ScriptPlayerTest, TheStatusLineFollowsTheMenuTheLevelAndTheGroup) {
    testing_support::TestApp app(Options());
    app.RegisterAllComponents();
    app.Rt().SetScreenSize({540.0F, 960.0F});
    ASSERT_TRUE(app.Rt().Start().ok);
    const auto run = [&app](const std::string& text) {
        return ParseOrFail(text).Run(app.Rt(), &app.Script());
    };
    ASSERT_TRUE(run("wait until menu").ok);
    nlohmann::json menu = nlohmann::json::parse(game::PageStatus(app.Rt()));
    EXPECT_EQ(menu["app_state"], "MainMenuEntered");
    EXPECT_EQ(menu["scene"], "Level1");
    EXPECT_TRUE(menu["coins"].is_number_integer());
    EXPECT_EQ(menu["frames"], app.Rt().GetClock().FrameCount());

    ASSERT_TRUE(run("play; wait until WaitLevelFinish; wait 0.5").ok);
    nlohmann::json start = nlohmann::json::parse(game::PageStatus(app.Rt()));
    EXPECT_EQ(start["app_state"], "WaitLevelFinish");
    EXPECT_TRUE(start["level_state"].is_string());
    EXPECT_GE(start["group_size"].get<int>(), 1);
    ASSERT_TRUE(run("stick 1 0; wait 1.5; release").ok);
    nlohmann::json moved = nlohmann::json::parse(game::PageStatus(app.Rt()));
    // Steered to the right: along the world's x.
    EXPECT_GT(moved["group_position"][0].get<double>(),
              start["group_position"][0].get<double>() + 1.0);
    app.Rt().Shutdown();
}

}  // namespace
