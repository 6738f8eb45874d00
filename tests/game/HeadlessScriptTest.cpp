// The headless script: what parses, the messages of what does not, script files, and the run's
// summary.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/AppTestSupport.h"
#include "game/HeadlessScript.h"
#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using game::HeadlessScript;
using Step = HeadlessScript::Step;

// Checks the script language from text to report: Parse and Load turn text or a file into steps, a
// game then plays them, and Summary turns the Result of a run into lines of text. Parse and Load
// share one contract, an optional that holds the script on success and is empty on failure, with
// the reason in the caller's error string. The parsing tests need no game, while the run tests
// build one with ads off. The last test fills a Result by hand, so the level-end lines are checked
// without playing. Messages are matched as substrings, so a check pins just the part it quotes.
TEST(HeadlessScriptTest, StepsOnLinesAndBetweenSemicolonsWithComments) {
    std::string error;
    const auto script = HeadlessScript::Parse(
        "# a road\n"
        "PLAY; wait 2.5\n"
        "\n"
        "  wait until waitlevelfinish   # any case\n"
        "wait until result; wait until menu;;\n"
        "press multiplied; press skip now\n"
        "tap\n"
        "timeout 30\n"
        "stick -0.5 1; RELEASE; autoplay",
        error);
    ASSERT_TRUE(script.has_value()) << error;
    const std::vector<Step>& s = script->Steps();
    // Nine lines of text give twelve steps: the comment line, the blank line and the empty pieces
    // around ';;' add none. This has to be fatal, because the checks below index up to s[11].
    ASSERT_EQ(s.size(), 12U);
    EXPECT_EQ(s[0].kind, Step::Kind::Play);
    EXPECT_EQ(s[1].kind, Step::Kind::WaitSeconds);
    EXPECT_EQ(s[1].seconds, 2.5F);
    EXPECT_EQ(s[1].line, 2);
    EXPECT_EQ(s[2].kind, Step::Kind::WaitUntil);
    EXPECT_EQ(s[2].target, Step::Target::State);
    EXPECT_EQ(s[2].state, EAppState::WaitLevelFinish);
    EXPECT_EQ(s[2].line, 4);
    // The stored text has lost its indent and its trailing comment; the give-up message of a wait
    // quotes a step in this form.
    EXPECT_EQ(s[2].text, "wait until waitlevelfinish");
    // 'result' and 'menu' are targets of their own, not names looked up among the application
    // states, so state is not checked for them.
    EXPECT_EQ(s[3].target, Step::Target::Result);
    EXPECT_EQ(s[4].target, Step::Target::Menu);
    EXPECT_EQ(s[5].kind, Step::Kind::Press);
    EXPECT_EQ(s[5].button, Step::Button::Multiplied);
    EXPECT_FALSE(s[5].now);
    EXPECT_EQ(s[6].button, Step::Button::Skip);
    EXPECT_TRUE(s[6].now);
    EXPECT_EQ(s[7].kind, Step::Kind::Tap);
    EXPECT_EQ(s[8].kind, Step::Kind::Timeout);
    EXPECT_EQ(s[8].seconds, 30.0F);
    EXPECT_EQ(s[9].kind, Step::Kind::Stick);
    EXPECT_EQ(s[9].stick_x, -0.5F);
    EXPECT_EQ(s[9].stick_y, 1.0F);
    EXPECT_EQ(s[10].kind, Step::Kind::Release);
    EXPECT_EQ(s[11].kind, Step::Kind::Autoplay);
}

// One bad script per case, covering the step words, their arguments and the number ranges. The
// cases with blank lines also show that the reported line is that of the text, not the index of
// the step.
TEST(HeadlessScriptTest, ErrorsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A number has to use up its whole word, so '1x' fails although it starts with a digit. 'nan'
    // needs its own case because it compares false with both bounds: a test for below -1 or above
    // 1 alone would let it through. A timeout has to be above 0, while a wait may be 0.
    const Case cases[] = {
        {"play\njump", "script line 2: unknown step 'jump'"},
        {"wait soon", "script line 1: 'wait' needs a number of game seconds"},
        {"wait -1", "script line 1: 'wait' needs a number of game seconds"},
        {"wait 1x", "script line 1: 'wait' needs a number"},
        {"play\n\nwait until Nowhere", "script line 3: unknown application state 'Nowhere'"},
        {"wait until", "script line 1: 'wait until' needs a state"},
        {"wait until a b", "script line 1: 'wait' needs a number of game seconds or 'until STATE'"},
        {"press", "script line 1: 'press' needs a button"},
        {"press next later", "script line 1: 'press' needs a button"},
        {"press jump", "script line 1: unknown button 'jump'"},
        {"play twice", "script line 1: 'play' takes nothing after it"},
        {"timeout 0", "script line 1: 'timeout' needs a number of game seconds above 0"},
        {"stick", "script line 1: 'stick' needs a joystick direction DX DY"},
        {"stick 1", "script line 1: 'stick' needs a joystick direction DX DY"},
        {"stick 1 0 0", "script line 1: 'stick' needs a joystick direction DX DY"},
        {"stick 1.5 0",
         "script line 1: 'stick' needs a joystick direction DX DY, each a number "
         "from -1 to 1"},
        {"stick 0 nan", "script line 1: 'stick' needs a joystick direction"},
        {"stick inf 0", "script line 1: 'stick' needs a joystick direction"},
        {"stick up 0", "script line 1: 'stick' needs a joystick direction"},
        {"release now", "script line 1: 'release' takes nothing after it"},
        {"autoplay 3", "script line 1: 'autoplay' takes nothing after it"},
        // Beyond the bound the frame count of a wait would overflow or lose its meaning.
        {"wait 1e20",
         "script line 1: 'wait' needs a number of game seconds (0 or more, at most "
         "1000000) or 'until STATE', not '1e20'"},
        {"wait 1000001", "at most 1000000) or 'until STATE', not '1000001'"},
        {"timeout 1e20",
         "script line 1: 'timeout' needs a number of game seconds above 0, at "
         "most 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(HeadlessScript::Parse(c.text, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Load reports parse errors with the file name in front of the usual line message, and an
// unreadable file through the same error string.
TEST(HeadlessScriptTest, FilesAreReadAndTheirErrorsNameTheFile) {
    testing_support::TempDir dir;
    dir.Write("road.txt", "play\nwait until result\npress next\n");
    dir.Write("bad.txt", "play\nfly\n");
    std::string error;
    const auto script = HeadlessScript::Load(dir.Path() / "road.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    // The newline at the end of the file does not add a fourth, empty step.
    EXPECT_EQ(script->Steps().size(), 3U);

    EXPECT_FALSE(HeadlessScript::Load(dir.Path() / "bad.txt", error).has_value());
    EXPECT_NE(error.find("bad.txt: script line 2: unknown step 'fly'"), std::string::npos) << error;
    EXPECT_FALSE(HeadlessScript::Load(dir.Path() / "missing.txt", error).has_value());
    EXPECT_NE(error.find("cannot read the script file"), std::string::npos) << error;
}

TEST(HeadlessScriptTest, AByteOrderMarkIsSkippedAndSpecialOrHugeFilesAreRefused) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    testing_support::TempDir dir;
    // The three bytes before 'play' are the UTF-8 byte order mark; if they stayed, the first word
    // would not be a known step. A hex escape in C++ runs on through hex digits, so a script
    // starting with a letter from a to f could not follow \xBF directly in this literal. The wait
    // is the largest one accepted.
    dir.Write("bom.txt", "\xEF\xBB\xBFplay\nwait 1000000\n");
    std::string error;
    const auto script = HeadlessScript::Load(dir.Path() / "bom.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->Steps().size(), 2U);
    EXPECT_EQ(script->Steps()[0].kind, Step::Kind::Play);
    EXPECT_EQ(script->Steps()[1].seconds, 1e6F);

    const std::filesystem::path fifo = dir.Path() / "fifo.txt";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit, 1048577 against 1048576. The content is one long comment, so size
    // is the reason left to refuse it.
    const std::filesystem::path huge =
        dir.Write("huge.txt", std::string(HeadlessScript::kMaxFileBytes + 1, '#'));
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {fifo, "is a FIFO (named pipe), not a regular file"},
        {huge, "is 1048577 bytes, more than the limit of 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // The first Load runs in a child process, so a read that blocks is seen as a child that
        // did not finish instead of hanging the whole test run. What the child returns is not
        // looked at; the refusal itself is checked by the second Load.
        const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
            std::string child_error;
            return HeadlessScript::Load(c.file, child_error).has_value() ? 1 : 0;
        });
        // Must stop the test here: the next line makes the same call in this process, where it
        // would block for good. That call is needed because the child's error string stays in the
        // child.
        ASSERT_TRUE(child.finished) << "the read blocked";
        EXPECT_FALSE(HeadlessScript::Load(c.file, error).has_value());
        EXPECT_NE(error.find("cannot read the script file '" + c.file.string() + "': " + c.reason),
                  std::string::npos)
            << error;
    }
}

TEST(HeadlessScriptTest, AWaitThatGivesUpStopsTheRunWithItsLineAndTheState) {
    app_test::GameSpec desc;
    desc.with_ads = false;
    app_test::AppGame game(desc);
    // Nothing starts a level, so the result never comes and the last wait runs into the limit of 2
    // set by the step before it.
    const auto r = game.Run("wait until menu\ntimeout 2\nwait until result");
    EXPECT_FALSE(r.ok);
    // The timeout counts as a done step like the wait before it; the wait that gave up does not.
    EXPECT_EQ(r.steps_done, 2);
    EXPECT_NE(r.error.find("script line 3: 'wait until result' gave up waiting for state Wait "
                           "after 2 s (application state: MainMenuEntered)"),
              std::string::npos)
        << r.error;
    // A stopped run still has a summary. The time after 'done in' is left out of the match so that
    // the test does not depend on it.
    const std::string summary = HeadlessScript::Summary(r);
    EXPECT_NE(summary.find("script: 2 steps done in"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(stopped)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("final state: MainMenuEntered (scene LevelA)"), std::string::npos)
        << summary;
}

TEST(HeadlessScriptTest, SummaryListsTheStatesOfEachCoreAndTheCoins) {
    app_test::GameSpec desc;
    desc.with_ads = false;
    // LevelA has a single level, so 'next' after its result leads on to the scene LevelB.
    desc.scenes = {app_test::SceneSpec{.name = "LevelA", .levels = {{.coins = 7}}},
                   app_test::SceneSpec{.name = "LevelB"}};
    app_test::AppGame game(desc);
    const auto r = game.Run("play; wait until result; press next; wait until menu");
    ASSERT_TRUE(r.ok) << r.error;
    const std::string summary = HeadlessScript::Summary(r);
    EXPECT_NE(summary.find("script: 4 steps done in"), std::string::npos) << summary;
    // The history is matched in two parts, leaving open what lies between WaitLevelFinish and
    // ResultDisplay.
    EXPECT_NE(summary.find("states: LevelA: Init > MainMenu > MainMenuEntered > StartLevel > "
                           "WaitLevelFinish"),
              std::string::npos)
        << summary;
    // The bar separates the scenes, and the newline pins the end of the list: LevelB gets no state
    // after MainMenuEntered.
    EXPECT_NE(summary.find("ResultDisplay > Wait > MainMenu > MainMenuEntered | LevelB: Init > "
                           "MainMenu > MainMenuEntered\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("final state: MainMenuEntered (scene LevelB)"), std::string::npos)
        << summary;
    // The flying coins are credited by the gameplay UI on arrival; the recording one does not.
    EXPECT_NE(summary.find("coins: 0 in total, 0 in the level"), std::string::npos) << summary;
}

TEST(HeadlessScriptTest, SummaryHasALineForEveryLevelThatEnded) {
    HeadlessScript::Result r;
    // The groups are sorted neither by name nor by falling count, so the expected text also shows
    // that Summary keeps the order given.
    r.level_ends = {{.scene = "Level3",
                     .level = "Level2",
                     .groups = {{"RivalBlue", 7}, {"PlayerGroup", 12}},
                     .outcome = EEndGameState::Win},
                    {.scene = "Level3",
                     .level = "Level3",
                     .groups = {{"PlayerGroup", 1}},
                     .outcome = EEndGameState::Fail}};
    const std::string summary = HeadlessScript::Summary(r);
    // The newline in front makes the entry start a line of its own, and the two entries must
    // follow each other with nothing between.
    EXPECT_NE(summary.find("\nlevel end: Level3/Level2: RivalBlue 7, PlayerGroup 12; outcome Win\n"
                           "level end: Level3/Level3: PlayerGroup 1; outcome Fail\n"),
              std::string::npos)
        << summary;
    // A run in which no level ended gets no such line at all, not an empty one.
    EXPECT_EQ(HeadlessScript::Summary(HeadlessScript::Result{}).find("level end"),
              std::string::npos);
}

}  // namespace
