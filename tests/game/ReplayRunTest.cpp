// `pompon --record` then `pompon --replay`: a scripted headless session and its replay print
// the same end state and the same debug dump; the recording with one byte changed is refused
// with exit status 1 before anything plays.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RunPompon.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using game_test::RunPompon;

// The run's debug dump (the JSON after the summary) and its "end state:" line.
std::string DumpOf(const std::string& output) {
    const std::size_t at = output.find("\n{");
    return at == std::string::npos ? "" : output.substr(at);
}

std::string EndStateOf(const std::string& output) {
    const std::size_t at = output.find("end state:");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(ReplayRunTest, RecordedSessionReplaysToTheSameEndAndADamagedOneIsRefused) {
    SKIP_WITHOUT_NATIVE_PROCESS("starts the game as a process");
    testing_support::TempDir dir;
    const std::string file = (dir.Path() / "session.ppr").string();
    const auto recorded =
        RunPompon("--headless --data-dir " + (dir.Path() / "data").string() + " --record " + file +
                  " --script 'play; stick 1 0; wait 1; stick 0 1; wait 1; release' --dump");
    ASSERT_EQ(recorded.exit_code, 0) << recorded.output;
    const auto replayed = RunPompon("--headless --replay " + file + " --dump");
    ASSERT_EQ(replayed.exit_code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the end state matches the recording"), std::string::npos)
        << replayed.output;
    EXPECT_EQ(EndStateOf(replayed.output), EndStateOf(recorded.output));
    EXPECT_FALSE(DumpOf(recorded.output).empty());
    EXPECT_TRUE(DumpOf(replayed.output) == DumpOf(recorded.output)) << "the dumps differ";

    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    std::ofstream(file, std::ios::binary) << bytes;
    const auto refused = RunPompon("--headless --replay " + file);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.output.find("the replay file '" + file +
                                  "' is damaged: its checksum does not match its content"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("pompon headless:"), std::string::npos) << "nothing plays";
}

}  // namespace
