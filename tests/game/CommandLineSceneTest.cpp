// `--scene NAME`: the first scene in every run mode, and its mistakes. (That a name missing
// from the scene list ends the run with status 2 is checked where the list is read, at start-up
// in main, not by the option parser.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace {

using game::RunMode;

TEST(CommandLineSceneTest, TheFirstSceneInEveryRunMode) {
    struct Case {
        std::vector<std::string> args;
        RunMode mode;
        const char* scene;  // "" when not given
    };
    const Case cases[] = {
        {{}, RunMode::Window, ""},
        {{"--scene", "WidgetGallery"}, RunMode::Window, "WidgetGallery"},
        {{"--headless", "--scene", "Level2", "--frames", "3"}, RunMode::Headless, "Level2"},
        {{"--screenshot", "g.png", "--at", "2", "--scene", "WidgetGallery"},
         RunMode::Screenshot,
         "WidgetGallery"},
        {{"--scene", "A", "--scene", "B"}, RunMode::Window, "B"},  // the last one counts
        {{"--scene", "Level 1"}, RunMode::Window, "Level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.back());
        std::string error;
        const auto cl = game::ParseCommandLine(c.args, error);
        ASSERT_TRUE(cl.has_value()) << error;
        EXPECT_EQ(cl->mode, c.mode);
        EXPECT_EQ(cl->scene, c.scene);
    }
}

TEST(CommandLineSceneTest, AMissingOrEmptyNameIsRefusedAndTheUsageNamesIt) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name, not an empty value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(game::ParseCommandLine(c.args, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_NE(std::string(game::Usage()).find("--scene NAME"), std::string::npos);
}

}  // namespace
