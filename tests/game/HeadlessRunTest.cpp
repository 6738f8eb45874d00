// The `pompon` binary in headless mode: a clean run, and a broken start-up scene.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

struct RunOutput {
    int exit_code = -1;
    std::string output;  // stdout and stderr
};

RunOutput RunPompon(const std::string& args) {
    RunOutput r;
    const std::string cmd = std::string(POMPON_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) {
        r.output += buf.data();
    }
    const int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(HeadlessRunTest, StartsUpAndPlaysTheFirstLevelSceneForTheAskedFrames) {
    testing_support::TempDir data;
    const RunOutput r = RunPompon("--headless --frames 300 --data-dir " + data.Path().string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("300 frames at 0.020 s, 6.00 s of game time"), std::string::npos)
        << r.output;
    // The start-up scene's scene manager hands over to the first level scene at once.
    EXPECT_NE(r.output.find("scene: Level1 (build index 1)"), std::string::npos) << r.output;
}

TEST(HeadlessRunTest, BrokenStartupSceneExitsWithTheFileAndObject) {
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

TEST(HeadlessRunTest, BadOptionsPrintUsage) {
    const RunOutput r = RunPompon("--frames ten");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: pompon"), std::string::npos);
}

}  // namespace
