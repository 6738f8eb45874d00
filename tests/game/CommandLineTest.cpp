// The command line: run modes, sizes and the options that only some modes read.

#include "game/CommandLine.h"
#include "support/Words.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using game::CommandLine;
using game::RunMode;

using testing_support::Words;

// Feeds argument lists to game::ParseCommandLine and checks what comes back: the filled-in options
// on success, or no value and an error text on refusal. Most tests walk a table of cases, with a
// fresh error string for each row, so a message from one row cannot satisfy the next. The last
// test reads the usage text instead of parsing.
TEST(CommandLineTest, ModesAndTheirSizes) {
    struct Case {
        const char* args;
        RunMode mode;
        int width;
        int height;
    };
    // Without --size the expected size depends on the mode: 540x960 for the window and the
    // screenshot, 1080x1920 for headless. The other rows show that 1 and 8192 are both allowed,
    // that a capital X separates as well, and that --at may come before --screenshot.
    const Case cases[] = {
        {"", RunMode::Window, 540, 960},
        {"--size 720x1280", RunMode::Window, 720, 1280},
        {"--size 1X8192", RunMode::Window, 1, 8192},
        {"--headless", RunMode::Headless, 1080, 1920},
        {"--headless --size 300x200 --frames 5", RunMode::Headless, 300, 200},
        {"--screenshot a.png --at 2", RunMode::Screenshot, 540, 960},
        {"--at 0 --size 8192x4 --screenshot a.png", RunMode::Screenshot, 8192, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string error;
        const auto cl = game::ParseCommandLine(Words(c.args), error);
        // Stops the test here on a refusal, since the checks below dereference the optional.
        ASSERT_TRUE(cl.has_value()) << error;
        EXPECT_EQ(cl->mode, c.mode);
        EXPECT_EQ(cl->EffectiveSize().width, c.width);
        EXPECT_EQ(cl->EffectiveSize().height, c.height);
    }
}

TEST(CommandLineTest, ValuesOfTheScreenshotAndTheWindow) {
    std::string error;
    const auto shot = game::ParseCommandLine(
        Words("--screenshot out/shot.png --at 2.5 --script play --seed 7"), error);
    ASSERT_TRUE(shot.has_value()) << error;
    EXPECT_EQ(shot->screenshot_file, "out/shot.png");
    // Exact comparison works because 2.5 has an exact binary form, as have 0.5 and 1e6 further
    // down.
    EXPECT_EQ(shot->at_sec, 2.5);
    EXPECT_EQ(shot->script, "play");
    EXPECT_EQ(shot->seed, 7U);
    // An optional keeps "not given" apart from a given 0, which the option accepts.
    EXPECT_FALSE(shot->quit_after_sec.has_value());

    const auto window = game::ParseCommandLine(Words("--quit-after 0.5 --dump"), error);
    ASSERT_TRUE(window.has_value()) << error;
    // An empty optional never equals a plain number, so this also proves that the value was set.
    EXPECT_EQ(window->quit_after_sec, 0.5);
    EXPECT_TRUE(window->dump);
}

TEST(CommandLineTest, MistakesAreNamed) {
    struct Case {
        const char* args;
        const char* message;
    };
    const char* kSize = "--size needs WIDTHxHEIGHT in pixels, each a whole number from 1 to 8192";
    // The --size rows sit just outside the range (0 and 8193) or break the form: one number, three
    // numbers, a sign, a fraction, a missing width. The later rows cover missing partners,
    // clashing modes and options given in a mode that does not read them.
    const Case cases[] = {
        {"--size", "--size needs WIDTHxHEIGHT"},
        {"--size 540", kSize},
        {"--size 0x960", kSize},
        {"--size 540x0", kSize},
        {"--size -540x960", kSize},
        {"--size 8193x960", kSize},
        {"--size 540x960x2", kSize},
        {"--size 540.5x960", kSize},
        {"--size x960", kSize},
        {"--size 99999999999x1", kSize},
        {"--screenshot a.png", "--screenshot needs --at SECONDS"},
        {"--screenshot", "--screenshot needs the PNG file to write"},
        {"--screenshot a.png --at soon", "--at needs game seconds (0 or more), not 'soon'"},
        {"--screenshot a.png --at -1", "--at needs game seconds (0 or more), not '-1'"},
        {"--screenshot a.png --at inf", "--at needs game seconds"},
        {"--at 2", "--at goes with --screenshot FILE"},
        {"--headless --screenshot a.png --at 1", "two run modes: choose one"},
        {"--frames 10", "--frames counts the frames of a --headless run"},
        {"--screenshot a.png --at 1 --frames 10", "--frames counts the frames"},
        {"--headless --quit-after 1", "--quit-after is for the window"},
        {"--quit-after later", "--quit-after needs seconds (0 or more), not 'later'"},
        {"--frames ten --headless", "--frames needs a whole number of frames, not 'ten'"},
        {"--window", "unknown option '--window'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string error;
        EXPECT_FALSE(game::ParseCommandLine(Words(c.args), error).has_value());
        // A substring search, so a row may hold just the telling part of the message.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Values that would overflow the frame count or the clock, and empty values, which must not pass
// for "not given" (an empty --data-dir would write into the per-user folder).
TEST(CommandLineTest, OutOfBoundAndEmptyValuesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // 1000000.5 is barely over the limit, while 1e400 is beyond the range of a double (about
    // 1.8e308), so its row expects no text about the limit.
    const Case cases[] = {
        {{"--screenshot", "a.png", "--at", "1e18"},
         "--at needs game seconds (0 or more), not '1e18'; at most 1000000"},
        {{"--screenshot", "a.png", "--at", "1000000.5"}, "not '1000000.5'; at most 1000000"},
        {{"--quit-after", "1e10"}, "--quit-after needs seconds (0 or more), not '1e10'; at most"},
        {{"--quit-after", "1e400"}, "--quit-after needs seconds (0 or more), not '1e400'"},
        {{"--headless", "--frames", "99999999999"}, "--frames needs a whole number of frames"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
        {{"--assets", ""}, "--assets needs a folder, not an empty value"},
        {{"--script", ""}, "--script needs a script file or the script text, not an empty value"},
        {{"--seed", ""}, "--seed needs a whole number, not ''"},
        {{"--screenshot", "", "--at", "1"}, "--screenshot needs a file name"},
        {{"--headless", "--frames", ""}, "--frames needs a whole number of frames, not ''"},
    };
    for (const Case& c : cases) {
        // Brackets make an empty argument visible in the trace: --data-dir with an empty value
        // shows as "[--data-dir] [] ".
        std::string shown;
        for (const std::string& a : c.args) {
            shown += "[" + a + "] ";
        }
        SCOPED_TRACE(shown);
        std::string error;
        EXPECT_FALSE(game::ParseCommandLine(c.args, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The bound itself is accepted.
    std::string error;
    // Together with the refused 1000000.5 above, this pins the limit as inclusive.
    const auto at_bound = game::ParseCommandLine(Words("--screenshot a.png --at 1e6"), error);
    ASSERT_TRUE(at_bound.has_value()) << error;
    EXPECT_EQ(at_bound->at_sec, 1e6);
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    const std::string usage = game::Usage();
    // Kept by hand: a new option goes unchecked until it is added here. The placeholder after a
    // name is matched too, so renaming FILE or SECONDS in the usage fails the test.
    for (const char* option : {"--headless", "--screenshot FILE", "--at SECONDS", "--size WxH",
                               "--frames N", "--quit-after SECONDS", "--seed N", "--data-dir DIR",
                               "--assets DIR", "--script FILE|TEXT", "--dump", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
