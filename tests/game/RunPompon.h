#pragma once
// Runs the `pompon` binary of this build as a subprocess and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace game_test {

struct RunOutput {
    int exit_code = -1;
    /// Standard output and standard error, interleaved.
    std::string output;
};

/// Runs `pompon ARGS` once through the shell (see `RunPompon`).
inline RunOutput RunPomponOnce(const std::string& args, const std::string& env) {
    RunOutput r;
    const std::string cmd =
        (env.empty() ? "" : "env " + env + " ") + std::string(POMPON_BINARY) + " " + args + " 2>&1";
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

/// Runs `pompon ARGS` through the shell; `env` (e.g. "DISPLAY=:5") goes in front through env(1).
///
/// In the sanitized build the leak check at the binary's exit stops every thread with a tracer
/// thread, which on a busy machine can itself crash while the GL driver's threads wind down
/// ("LeakSanitizer has encountered a fatal error", status 134): a fault of the checker, not a
/// leak (a leak is reported as "detected memory leaks"). Such a run is made again, at most twice.
inline RunOutput RunPompon(const std::string& args, const std::string& env = "") {
    RunOutput r = RunPomponOnce(args, env);
    for (int retry = 0;
         retry < 2 && r.exit_code == 134 &&
         r.output.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
         ++retry) {
        r = RunPomponOnce(args, env);
    }
    return r;
}

}  // namespace game_test
