#pragma once
// Runs a piece of test code in a child process with a bounded wait, for code that would block
// for ever if a fault came back (a read from a FIFO): the test then fails instead of hanging.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

/// How a child run ended.
struct ChildOutcome {
    /// False when the child was still running after the wait and was killed.
    bool finished = false;
    /// The child's exit status (the value `body` returned) when it finished normally; -1
    /// otherwise.
    int exit_code = -1;
};

/// Runs `body` in a forked child and waits at most `timeout_ms` for it to end. The child leaves
/// through `_exit(body())`: no test teardown runs there, and gtest assertions made there are not
/// reported, so return a status and check it (or run the code again in the test once it is known
/// not to block).
inline ChildOutcome RunInChild(const std::function<int()>& body, int timeout_ms = 10000) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(body());
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return {};
    }
    // The pipe's write end closes when the child ends, however it ends.
    pollfd p{.fd = fds[0], .events = POLLIN, .revents = 0};
    const bool ended = ::poll(&p, 1, timeout_ms) == 1;
    ::close(fds[0]);
    if (!ended) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildOutcome outcome;
    outcome.finished = ended;
    outcome.exit_code = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace testing_support
