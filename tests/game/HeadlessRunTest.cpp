// The `pompon` binary in headless mode: a clean run, a broken start-up scene, scripts, and the
// command lines and scripts refused before the run.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "game/RunPompon.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using game_test::RunOutput;
using game_test::RunPompon;

class HeadlessRunTest : public testing_support::GameProcessTest {};

TEST_F(HeadlessRunTest, StartsUpAndPlaysTheFirstLevelSceneForTheAskedFrames) {
    testing_support::TempDir data;
    const RunOutput r = RunPompon("--headless --frames 300 --data-dir " + data.Path().string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("300 frames at 0.020 s, 6.00 s of game time"), std::string::npos)
        << r.output;
    // The start-up scene's scene manager hands over to the first level scene at once.
    EXPECT_NE(r.output.find("scene: Level1 (build index 1)"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, BrokenStartupSceneExitsWithTheFileAndObject) {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    assets.Write("scenes.json", R"({"scenes": [{"name": "Startup", "file": "scenes/S.json"}]})");
    assets.Write("scenes/S.json",
                 R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "scale": 1}]}]})");
    const RunOutput r = RunPompon("--headless --frames 10 --data-dir " + data.Path().string() +
                                  " --assets " + assets.Path().string());
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("S.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("object 'Root/Kid'"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, ASetUpErrorWhileTheStartupSceneIsBuiltExitsWithItsMessage) {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    assets.Write("scenes.json", R"({"scenes": [{"name": "Startup", "file": "scenes/S.json"}]})");
    // The container raises its set-up error while it is created, inside the first scene load.
    assets.Write("scenes/S.json", R"({"objects": [{"name": "Root", "components": [
        {"type": "CGenericGameObjectContainer",
         "fields": {"GameObjects": [{"Key": 1}, {"Key": 1}]}}]}]})");
    const RunOutput r = RunPompon("--headless --frames 10 --data-dir " + data.Path().string() +
                                  " --assets " + assets.Path().string());
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot start: CGenericGameObjectContainer on Root: key 1 is listed"),
              std::string::npos)
        << r.output;
}

// The first level played by the bot to its end: enabled once the game's level play is in.
TEST_F(HeadlessRunTest, AScriptPlaysTheFirstLevelAndTakesTheRewardedAdvert) {
    testing_support::TempDir data;
    const RunOutput r = RunPompon(
        "--headless --data-dir " + data.Path().string() +
        " --script 'play; autoplay; wait until result; press multiplied; wait until menu'");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("script: 5 steps done in"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("StartPostGameEndProcesses > WaitLevelFinishAd > "
                            "WaitLevelFinishAdClose > ResultDisplay > Wait > "
                            "WaitForRewardedAdShowUp > WaitRewardedVideoClose > "
                            "RewardedAdCompleteRewardReceived > RewardedAdDeliverRewardedCoins > "
                            "MainMenu > MainMenuEntered | Level2: Init"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("final state: MainMenuEntered (scene Level2)"), std::string::npos)
        << r.output;
    // A coin per member of the player's pyramid and the advert's twice as many more, each
    // credited when it reached the counter. The level's two rival groups end smaller: the
    // ranking starts with the player's group, and the player wins.
    std::smatch end;
    ASSERT_TRUE(std::regex_search(
        r.output, end,
        std::regex("level end: Level1/Level1: PlayerGroup ([0-9]+), [A-Za-z]+Group [0-9]+, "
                   "[A-Za-z]+Group [0-9]+; outcome Win\n")))
        << r.output;
    const int members = std::stoi(end[1]);
    EXPECT_GT(members, 1);
    EXPECT_NE(r.output.find("coins: " + std::to_string(3 * members) + " in total, 0 in the level"),
              std::string::npos)
        << r.output;
}

TEST_F(HeadlessRunTest, ScriptFilesAndTheirErrors) {
    testing_support::TempDir data;
    testing_support::TempDir dir;
    dir.Write("road.txt", "# the first level\nplay\nwait until WaitLevelFinish\n");
    dir.Write("bad.txt", "play\nwait until never\n");
    const std::string common = "--headless --data-dir " + data.Path().string() + " --script ";
    const RunOutput ok = RunPompon(common + (dir.Path() / "road.txt").string());
    EXPECT_EQ(ok.exit_code, 0) << ok.output;
    EXPECT_NE(ok.output.find("final state: WaitLevelFinish (scene Level1)"), std::string::npos)
        << ok.output;

    const RunOutput bad = RunPompon(common + (dir.Path() / "bad.txt").string());
    EXPECT_EQ(bad.exit_code, 2) << bad.output;
    EXPECT_NE(bad.output.find("bad.txt: script line 2: unknown application state 'never'"),
              std::string::npos)
        << bad.output;
    const RunOutput missing = RunPompon(common + "nothere.txt");
    EXPECT_EQ(missing.exit_code, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the script file 'nothere.txt'"), std::string::npos)
        << missing.output;
    // A wait that gives up: exit code 1, with the summary.
    const RunOutput stuck = RunPompon(common + "'timeout 3; wait until result'");
    EXPECT_EQ(stuck.exit_code, 1) << stuck.output;
    EXPECT_NE(stuck.output.find("script line 1: 'wait until result' gave up"), std::string::npos)
        << stuck.output;
    EXPECT_NE(stuck.output.find("final state: MainMenuEntered"), std::string::npos) << stuck.output;
}

// Refused before anything runs: exit code 2 and a message naming the value. HOME points into a
// temporary folder so that nothing can reach the per-user data folder.
TEST_F(HeadlessRunTest, ValuesOutOfBoundsEmptyValuesAndScriptFilesExitWith2) {
    testing_support::TempDir home;
    testing_support::TempDir dir;
    const std::filesystem::path fifo = dir.Path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"--screenshot " + (dir.Path() / "a.png").string() + " --at 1e18",
         "--at needs game seconds (0 or more), not '1e18'"},
        {"--quit-after 1e10", "--quit-after needs seconds (0 or more), not '1e10'"},
        {"--headless --frames 1 --data-dir ''", "--data-dir needs a folder, not an empty value"},
        {"--headless --script 'play; wait 1e20'", "script line 1: 'wait' needs a number"},
        {"--headless --script 'timeout 1e20'", "script line 1: 'timeout' needs a number"},
        {"--headless --script " + fifo.string(), "is a FIFO (named pipe), not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunOutput r =
            RunPompon(c.args, "HOME=" + home.Path().string() + " XDG_DATA_HOME= DISPLAY=");
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a.png"));
}

TEST_F(HeadlessRunTest, AScriptFileWithAByteOrderMarkIsRead) {
    testing_support::TempDir data;
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.Write("bom.txt", "\xEF\xBB\xBFwait 0.1\n");
    const RunOutput r =
        RunPompon("--headless --data-dir " + data.Path().string() + " --script " + file.string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("script: 1 steps done in"), std::string::npos) << r.output;
}

// The level's object pool switches the debug messages off; the error about a file read later
// (the remote configuration arrives after its delay, in the level) must still be printed.
TEST_F(HeadlessRunTest, AnErrorAfterTheObjectPoolSwitchedMessagesOffIsPrinted) {
    testing_support::TempDir data;
    data.Write("remote_config.json", "{\"CustomDimension1\": ");
    const RunOutput r = RunPompon("--headless --frames 60 --data-dir " + data.Path().string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("error: Remote config file " +
                            (data.Path() / "remote_config.json").string() + " is malformed"),
              std::string::npos)
        << r.output;
}

TEST_F(HeadlessRunTest, BadOptionsPrintUsage) {
    const RunOutput r = RunPompon("--frames ten");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: pompon"), std::string::npos);
}

}  // namespace

namespace {

// Enabled once the game's level play is in (the bot plays the level to its end).
TEST_F(HeadlessRunTest, AScriptedLevelLeavesItsAnalyticsTraffic) {
    testing_support::TempDir data;
    const RunOutput r = RunPompon("--headless --data-dir " + data.Path().string() +
                                  " --script \"play; autoplay; wait until result\"");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::ifstream in(data.Path() / "analytics" / "game_service.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(
        lines.find(R"("levels":["world01","level1","reallevel1"],"score":0,"status":"start")"),
        std::string::npos)
        << lines;
    EXPECT_NE(lines.find(R"("status":"complete")"), std::string::npos) << lines;
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "analytics" / "social.jsonl"));
}

}  // namespace
