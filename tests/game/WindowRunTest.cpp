// `pompon` in its window on a real X server (Xvfb, started here): the window opens through
// SDL's X11 driver with a GL ES context, the main menu shows, and a scripted tap on the play
// button starts the level. Skipped where Xvfb is not installed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/RunPompon.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using game_test::RunPompon;

// The first `name` on PATH that can be run, or "".
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path == nullptr ? "/usr/bin:/bin" : path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return "";
}

// An Xvfb server of our own on a display number it picks itself (`-displayfd`: it writes the
// number once it takes connections), stopped when this goes.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& program) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                    "720x1280x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            error_ = "cannot start Xvfb";
            return;
        }
        // Set-up only: a bounded wait (20 s) for the display number.
        std::string number;
        pollfd p{.fd = fds[0], .events = POLLIN, .revents = 0};
        while (number.find('\n') == std::string::npos && ::poll(&p, 1, 20000) == 1) {
            char buf[16];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            number.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) {
            error_ = "Xvfb gave no display number";
            return;
        }
        number.pop_back();
        // Written once the server listens: its socket is there by now.
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + number;
        if (!std::filesystem::exists(socket)) {
            error_ = "no socket " + socket.string();
            return;
        }
        display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// ":N" once the server takes connections; "" when it failed (see `Error`).
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

TEST(WindowRunTest, OpensOnX11ShowsTheMenuAndATapOnPlayStartsTheLevel) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    XvfbServer server(xvfb);
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    testing_support::TempDir data;
    // The real X11 path: no video driver is forced; sound goes to SDL's dummy device.
    const std::string env = "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + server.Display() +
                            " SDL_AUDIODRIVER=dummy";
    // The play button sits at 30 % of the screen's height, in the middle.
    const auto r = RunPompon("--size 540x960 --data-dir " + data.Path().string() +
                                 " --quit-after 0 --script 'wait until menu; tap 0.5 0.3; "
                                 "wait until WaitLevelFinish'",
                             env);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Window: 540 x 960 pixels, OpenGL ES 3"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("(SDL video driver \"x11\")"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script: 3 steps done in"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("MainMenu > MainMenuEntered > StartLevel > WaitLevelFinish"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("final state: WaitLevelFinish (scene Level1)"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("pompon window: "), std::string::npos) << r.output;
}

TEST(WindowRunTest, NoDisplayIsAClearErrorThatPointsToTheOtherModes) {
    SKIP_WITHOUT_NATIVE_PROCESS("starts the game as a process");
    testing_support::TempDir data;
    const auto r = RunPompon("--data-dir " + data.Path().string(),
                             "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:none");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("pompon: cannot open a display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("`pompon --headless`"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("`pompon --screenshot FILE.png --at SECONDS`"), std::string::npos)
        << r.output;
}

}  // namespace
