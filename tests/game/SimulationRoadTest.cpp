// `pompon simulate` end to end, on short levels (`--test-level-seconds`): the CSV does not
// depend on the number of workers, a crashing and a hanging worker are reported with their seed
// and level while the other runs finish, and Ctrl-C keeps the runs finished so far.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/RunPompon.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

// Starts the game binary with short simulate commands and checks its exit code, its printed output
// and the files it writes to a temporary folder. ReadText loads a whole file, and RunKeys cuts the
// lines of runs.csv down to level, seed and status, so that those expectations do not depend on
// how a run was played. Three tests go through game_test::RunPompon and look at the finished
// process; the interrupt test forks the process itself, because it must send a signal while a run
// is still going.
std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as written, which the file comparisons rely on. A file that
    // cannot be opened gives an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first two fields (level, seed) and the status of every data line of runs.csv.
std::string RunKeys(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::string keys;
    // Drops the header line, which is no run.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // The three searches step to the third comma: "3,12,finished,Level2" is cut to
        // "3,12,finished".
        std::size_t comma = line.find(',');
        comma = line.find(',', comma + 1);
        comma = line.find(',', comma + 1);
        keys += line.substr(0, comma) + "\n";
    }
    return keys;
}

// The space at the end lets each test append its own options directly.
const char* const kShort = "simulate --test-level-seconds 3 ";

class SimulationRoadTest : public testing_support::GameProcessTest {};

// Runs the same four simulations, two levels with seeds 1 and 2, with one worker and then with
// three. Several workers may finish in any order, so equal files show that the lines follow level
// and seed, not the time of finishing.
TEST_F(SimulationRoadTest, TheCsvIsTheSameWhateverTheWorkers) {
    testing_support::TempDir dir;
    const std::string one = (dir.Path() / "one").string();
    const std::string three = (dir.Path() / "three").string();
    const game_test::RunOutput a =
        game_test::RunPompon(std::string(kShort) + "--levels 1-2 --runs 2 --jobs 1 --out " + one);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    const game_test::RunOutput b =
        game_test::RunPompon(std::string(kShort) + "--levels 1-2 --runs 2 --jobs 3 --out " + three);
    ASSERT_EQ(b.exit_code, 0) << b.output;

    const std::string runs = ReadText(dir.Path() / "one" / "runs.csv");
    EXPECT_EQ(RunKeys(runs), "1,1,finished\n1,2,finished\n2,1,finished\n2,2,finished\n");
    EXPECT_EQ(runs, ReadText(dir.Path() / "three" / "runs.csv"));
    EXPECT_EQ(ReadText(dir.Path() / "one" / "levels.csv"),
              ReadText(dir.Path() / "three" / "levels.csv"));
    const std::string html = ReadText(dir.Path() / "one" / "report.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    // Equal positions mean that the first "http" in the page is the SVG namespace name, which is
    // an identifier and not something a browser fetches.
    EXPECT_EQ(html.find("http://www.w3.org/2000/svg"), html.find("http"))
        << "the report loads nothing from outside";
    // The table names the levels and their scenes; the workers' folders are gone.
    EXPECT_NE(a.output.find("Level1/Level1"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("Level2/Level1"), std::string::npos) << a.output;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "one" / "work"));
}

TEST_F(SimulationRoadTest, ACrashAndAHangAreReportedAndTheRestFinishes) {
    testing_support::TempDir dir;
    // One job per seed: seed 2 crashes, seed 3 hangs until the 5 second limit, and seed 1 has a
    // worker of its own to finish in.
    const game_test::RunOutput r =
        game_test::RunPompon(std::string(kShort) +
                             "--levels 1 --runs 3 --jobs 3 --time-limit 5 --test-fault crash:1:2 "
                             "--test-fault hang:1:3 --out " +
                             dir.Path().string());
    // Failed runs turn the exit code to 1, yet the CSV checked below still has a line for each of
    // the three seeds.
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("level 1 seed 2: crashed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("level 1 seed 3: timeout"), std::string::npos) << r.output;
    // The output also gives the options that repeat a failed run on its own, including the
    // shortened level length it ran with.
    EXPECT_NE(r.output.find("simulate --run 1 --seed 2 --test-level-seconds 3"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("simulate --run 1 --seed 3"), std::string::npos) << r.output;
    EXPECT_EQ(RunKeys(ReadText(dir.Path() / "runs.csv")),
              "1,1,finished\n1,2,crashed\n1,3,timeout\n");
}

TEST_F(SimulationRoadTest, ABadValueExitsWithTwo) {
    const game_test::RunOutput r = game_test::RunPompon("simulate --runs 0");
    // Refused options exit with 2, which keeps them apart from the 1 of a batch with failed runs.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--runs"), std::string::npos) << r.output;
}

// Seeds 1 and 2 finish, seed 3 hangs (one worker, runs in seed order); Ctrl-C then stops it.
TEST_F(SimulationRoadTest, AnInterruptKeepsTheFinishedRuns) {
    testing_support::TempDir dir;
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const std::string out = dir.Path().string();
    const pid_t pid = fork();
    // In the child, stderr with its progress counts goes into the pipe and stdout is discarded.
    // execl returns only on failure; _exit then ends the child without running the test program's
    // exit handlers or flushing its copied buffers.
    if (pid == 0) {
        dup2(err[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(err[0]);
        execl(POMPON_BINARY, POMPON_BINARY, "simulate", "--test-level-seconds", "3", "--levels",
              "1", "--runs", "3", "--jobs", "1", "--test-fault", "hang:1:3", "--out", out.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's write end must go too: while it is open, a child that dies early would never
    // show as end of file, and the read below would block.
    close(err[1]);
    std::string seen;
    char buf[512];
    // Progress can arrive in pieces, so it is gathered and searched as a whole. "[2/3]" means two
    // runs are done, and only then is the signal sent; end of file or a read error leaves the loop
    // and fails the assertion with the text seen so far.
    while (seen.find("[2/3]") == std::string::npos) {
        const ssize_t n = read(err[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        seen.append(buf, static_cast<std::size_t>(n));
    }
    ASSERT_NE(seen.find("[2/3]"), std::string::npos) << seen;
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Closed only after the child has ended, since a child still writing to a pipe without a
    // reader would get SIGPIPE.
    close(err[0]);
    // The process must exit by itself and not die of the signal. 130 is the shell convention of
    // 128 plus the signal number, and SIGINT is 2.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // The interrupted third run leaves no line at all, not even a failed one.
    EXPECT_EQ(RunKeys(ReadText(dir.Path() / "runs.csv")), "1,1,finished\n1,2,finished\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "report.html"));
}

}  // namespace
