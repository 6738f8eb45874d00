/*
 * Plays one simulation run in this process, or spreads every level and seed pair over child
 * processes and gathers their results. Launch executes the program again with --run, so a child
 * comes back through RunSimulateCommand and takes the RunOne path. The parent polls each child's
 * standard output; when that pipe ends it reaps the child, and Collect turns the text and wait
 * status into a record. Records stay in memory until the loop is over, then WriteOutputs writes
 * them all. InterruptGuard must exist before the first child starts, because the loop learns of
 * Ctrl-C through its flag and pipe.
 */
#include "game/Simulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "game/SimulationOptions.h"
#include "game/SimulationReport.h"
#include "game/SimulationRun.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace game {

namespace {

namespace fs = std::filesystem;

int RunOne(const SimulationOptions& o) {
    std::string summary;
    const SimulationRunRecord record = PlaySimulationRun(o, &summary);
    std::fputs(summary.c_str(), stdout);
    if (record.status != RunStatus::Finished) {
        std::fprintf(stderr, "pompon simulate: level %d seed %llu: %s\n", record.level, record.seed,
                     record.failure.c_str());
    }
    // Collect searches a worker's output for this line and keeps the last one that parses, so it
    // goes out after the summary.
    std::printf("%s\n", FormatRunLine(record).c_str());
    std::fflush(stdout);
    return record.status == RunStatus::Finished ? 0 : 1;
}

#ifndef __EMSCRIPTEN__

// Uses the stream's short default format: 30.0 becomes "30" and 2.5 becomes "2.5", where
// std::to_string would give "30.000000".
std::string FormatSeconds(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The command that plays the run of `level`/`seed` again in one process.
std::string ReplayCommand(const std::string& self, const SimulationOptions& o, int level,
                          unsigned long long seed) {
    std::string cmd =
        self + " simulate --run " + std::to_string(level) + " --seed " + std::to_string(seed);
    if (!o.assets_dir.empty()) {
        cmd += " --assets " + o.assets_dir;
    }
    if (o.level_seconds) {
        cmd += " --test-level-seconds " + FormatSeconds(*o.level_seconds);
    }
    return cmd;
}

// Sizes of 12 against 8 and 5 read "size 12 (rivals 8, 5)" after the outcome; an unfinished run
// gives its status and failure instead.
std::string ProgressText(const SimulationRunRecord& r) {
    if (r.status != RunStatus::Finished) {
        return std::string(RunStatusName(r.status)) + ": " + r.failure;
    }
    std::string text = r.outcome + ", size " + std::to_string(r.player_size) + " (rivals";
    for (std::size_t i = 0; i < r.rival_sizes.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(r.rival_sizes[i]);
    }
    return text + ")";
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may fail to reach the disk only now, so the stream is closed before it is
    // tested. A failed open ends in the same test.
    out.close();
    if (!out) {
        std::fprintf(stderr, "pompon simulate: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Sorts the records, writes the CSV files and the report, prints the table. False when a file
// could not be written.
bool WriteOutputs(const SimulationOptions& o, std::vector<SimulationRunRecord> records,
                  const std::string& title) {
    // Workers finish in varying order, and sorting removes that from the files. Simulate queues
    // each level and seed pair once, so no two records tie.
    std::sort(records.begin(), records.end(),
              [](const SimulationRunRecord& a, const SimulationRunRecord& b) {
                  return a.level != b.level ? a.level < b.level : a.seed < b.seed;
              });
    const std::vector<LevelFigures> levels = SummarizeLevels(records);
    const fs::path out = o.out_dir;
    bool ok = WriteFile(out / "runs.csv", RunsCsv(records));
    // WriteFile stands left of && so that a failed file does not keep the later ones from being
    // written.
    ok = WriteFile(out / "levels.csv", LevelsCsv(levels)) && ok;
    ok = WriteFile(out / "report.html", HtmlReport(title, levels, records)) && ok;
    std::fputs(LevelsTable(levels).c_str(), stdout);
    std::printf("written: %s, %s, %s\n", (out / "runs.csv").string().c_str(),
                (out / "levels.csv").string().c_str(), (out / "report.html").string().c_str());
    return ok;
}

// Ctrl-C: a flag and a byte on a pipe, so that the wait for the workers wakes at once.
volatile std::sig_atomic_t g_interrupted = 0;
int g_wake_fd = -1;

// Runs in signal context, so it only stores a flag and calls write, which is async-signal-safe.
// The flag is set before the byte, so a loop woken by the pipe finds it set. The write end does
// not block: with a full pipe the write fails, but the pipe is readable already.
void OnInterrupt(int) {
    g_interrupted = 1;
    if (g_wake_fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(g_wake_fd, &byte, 1);
    }
}

// Sets the handler for the simulation's length.
class InterruptGuard {
public:
    InterruptGuard() {
        // Close-on-exec keeps this pipe out of the workers. The pipe and the cleared flag are
        // ready before the handler is installed, so an early signal is not wiped out.
        if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) == 0) {
            g_wake_fd = fds_[1];
        }
        g_interrupted = 0;
        // The flags stay zero, without SA_RESTART, so a signal can break off a waitpid; this is
        // why the waits retry on EINTR.
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &previous_);
    }
    ~InterruptGuard() {
        // The old handler comes back first, so OnInterrupt can no longer write to a descriptor
        // that is about to be closed.
        sigaction(SIGINT, &previous_, nullptr);
        g_wake_fd = -1;
        close(fds_[0]);
        close(fds_[1]);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
    int ReadFd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
    struct sigaction previous_ {};
};

struct Job {
    int level = 0;
    unsigned long long seed = 0;
};

// A child process as the parent sees it. There is no destructor: whoever drops a started Worker
// must first reap pid and close out_fd, as finish (after a waitpid) and Stop do. The pid is also
// the id of the child's process group.
struct Worker {
    Job job;
    pid_t pid = -1;
    int out_fd = -1;
    // Collected until the pipe ends, since a line may arrive split over several reads.
    std::string output;
    std::chrono::steady_clock::time_point deadline;
    fs::path folder;
    fs::path log;
};

std::string SelfExecutable(const std::string& self) {
    std::error_code ec;
    // execv does not search PATH, so a bare program name would not be found; the link gives the
    // full path.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? self : exe.string();
}

// Starts the worker of `job`; false (and `error`) when it could not be started.
bool Launch(const SimulationOptions& o, const std::string& exe, const fs::path& work, Worker& w,
            std::string& error) {
    const std::string name =
        "level-" + std::to_string(w.job.level) + "-seed-" + std::to_string(w.job.seed);
    w.folder = work / name;
    w.log = work / (name + ".log");
    std::error_code ec;
    // Files left by an earlier simulation of the same pair would otherwise leak into this run.
    fs::remove_all(w.folder, ec);
    fs::create_directories(w.folder, ec);
    if (ec) {
        error = "cannot make the data folder " + w.folder.string() + ": " + ec.message();
        return false;
    }
    std::vector<std::string> args = {exe,          "simulate",
                                     "--run",      std::to_string(w.job.level),
                                     "--seed",     std::to_string(w.job.seed),
                                     "--data-dir", w.folder.string()};
    if (!o.assets_dir.empty()) {
        args.insert(args.end(), {"--assets", o.assets_dir});
    }
    if (o.level_seconds) {
        args.insert(args.end(), {"--test-level-seconds", FormatSeconds(*o.level_seconds)});
    }
    const SimulationFault fault = o.FaultFor(w.job.level, w.job.seed);
    if (fault != SimulationFault::None) {
        args.insert(args.end(),
                    {"--test-fault", fault == SimulationFault::Crash ? "crash" : "hang"});
    }
    // These pointers lead into the strings of args, so args must not change before exec. The array
    // is built before the fork because the child may not allocate memory there.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    // At exec both original ends close in the child; the copy that dup2 puts on standard output
    // lacks the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    // A log that cannot be opened does not stop the run; the worker then keeps the parent's
    // standard error.
    const int log_fd = open(w.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        setpgid(0, 0);
#ifdef __linux__
        // If the parent dies without stopping its workers, the kernel kills them. The setting
        // outlasts the exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        dup2(fds[1], STDOUT_FILENO);
        if (log_fd >= 0) {
            dup2(log_fd, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the parent's copied stdio buffers and exit
        // handlers; Collect then reports status 127 without a result.
        _exit(127);
    }
    // While the parent held this end open, its reads would never see the end of the worker's
    // output.
    close(fds[1]);
    if (log_fd >= 0) {
        close(log_fd);
    }
    if (pid < 0) {
        close(fds[0]);
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        return false;
    }
    // Also from here, so that a kill of the group right after the fork reaches it.
    setpgid(pid, pid);
    w.pid = pid;
    w.out_fd = fds[0];
    w.deadline = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(o.time_limit_sec));
    return true;
}

// The last line of the worker's log, for a crash's message.
std::string LastLogLine(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    // A line of 450 bytes is cut to its first 300 plus "...".
    return last.size() > 300 ? last.substr(0, 300) + "..." : last;
}

// The record of a worker that ended with wait `status`.
SimulationRunRecord Collect(const Worker& w, int status, bool timed_out, double limit_sec) {
    std::optional<SimulationRunRecord> parsed;
    std::istringstream lines(w.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (auto r = ParseRunLine(line)) {
            parsed = std::move(r);
        }
    }
    SimulationRunRecord r;
    // The order decides: a timeout outranks a parsed result, and a result counts only if the
    // process exited by itself, whatever its exit code. A worker that printed its line and then
    // died from a signal is Crashed.
    if (timed_out) {
        r.status = RunStatus::TimedOut;
        r.failure = "stopped after the time limit of " + FormatSeconds(limit_sec) + " s";
    } else if (parsed && WIFEXITED(status)) {
        r = *parsed;
    } else {
        r.status = RunStatus::Crashed;
        if (WIFSIGNALED(status)) {
            r.failure = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                        strsignal(WTERMSIG(status)) + ")";
        } else {
            r.failure =
                "exited with status " + std::to_string(WEXITSTATUS(status)) + " without a result";
        }
        const std::string last = LastLogLine(w.log);
        if (!last.empty()) {
            r.failure += "; last message: " + last;
        }
    }
    // Taken from the job, because a timed-out or crashed record has no level or seed of its own.
    r.level = w.job.level;
    r.seed = w.job.seed;
    return r;
}

void Stop(Worker& w) {
    // The negative pid signals the whole group, including processes the worker started; the second
    // kill covers a worker whose group was not made. Waiting afterwards leaves no zombie, and the
    // caller can then delete the worker's folder.
    kill(-w.pid, SIGKILL);
    kill(w.pid, SIGKILL);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    close(w.out_fd);
}

int Simulate(const SimulationOptions& o, const std::string& self) {
    const fs::path out = o.out_dir;
    const fs::path work = out / "work";
    std::error_code ec;
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "pompon simulate: cannot make the output folder %s: %s\n",
                     work.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::string exe = SelfExecutable(self);
    // hardware_concurrency may return 0 when the count is unknown, which still gives one worker.
    const int jobs =
        o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<Job> pending;
    // Filled backwards because jobs are taken from the end: levels 1-2 with 2 runs start as 1/1,
    // 1/2, 2/1, 2/2 (level/seed).
    for (int level = o.last_level; level >= o.first_level; --level) {
        for (int seed = o.runs; seed >= 1; --seed) {
            pending.push_back({level, static_cast<unsigned long long>(seed)});
        }
    }
    const std::size_t total = pending.size();
    std::printf("pompon simulate: levels %d-%d, %d runs each, %d workers, output in %s\n",
                o.first_level, o.last_level, o.runs, jobs, out.string().c_str());
    std::fflush(stdout);

    InterruptGuard guard;
    std::vector<Worker> running;
    std::vector<SimulationRunRecord> records;
    std::vector<std::string> failures;
    bool launch_failed = false;
    // Needs a worker that has been reaped. A finished run loses its folder and log; another keeps
    // both for inspection. The record is moved into the list last, hence the + 1 in the progress
    // count.
    const auto finish = [&](Worker& w, SimulationRunRecord record) {
        close(w.out_fd);
        std::fprintf(stderr, "[%zu/%zu] level %d seed %llu: %s\n", records.size() + 1, total,
                     record.level, record.seed, ProgressText(record).c_str());
        if (record.status == RunStatus::Finished) {
            fs::remove_all(w.folder, ec);
            fs::remove(w.log, ec);
        } else {
            const std::string replay = ReplayCommand(self, o, record.level, record.seed);
            std::fprintf(stderr, "  replay: %s\n  worker's log: %s\n", replay.c_str(),
                         w.log.string().c_str());
            failures.push_back("level " + std::to_string(record.level) + " seed " +
                               std::to_string(record.seed) + " " + RunStatusName(record.status) +
                               ": " + record.failure + "\n  replay: " + replay);
        }
        records.push_back(std::move(record));
    };
    while ((!pending.empty() || !running.empty()) && g_interrupted == 0 && !launch_failed) {
        while (running.size() < static_cast<std::size_t>(jobs) && !pending.empty()) {
            Worker w;
            w.job = pending.back();
            pending.pop_back();
            std::string error;
            if (!Launch(o, exe, work, w, error)) {
                std::fprintf(stderr, "pompon simulate: %s\n", error.c_str());
                launch_failed = true;
                break;
            }
            running.push_back(std::move(w));
        }
        const auto now = std::chrono::steady_clock::now();
        // Caps the wait, so the milliseconds (at most 86,400,001) fit the int that poll takes.
        auto next_deadline = now + std::chrono::hours(24);
        std::vector<pollfd> fds;
        // Entry 0 is the interrupt pipe, so running[i] matches fds[i + 1]. Its byte also catches a
        // Ctrl-C that lands between the loop's flag check and poll.
        fds.push_back({guard.ReadFd(), POLLIN, 0});
        for (const Worker& w : running) {
            fds.push_back({w.out_fd, POLLIN, 0});
            next_deadline = std::min(next_deadline, w.deadline);
        }
        // The cast rounds down; with 0.4 ms left, the added 1 makes poll wait 1 ms instead of
        // spinning at 0. A deadline already past gives a negative value, which is raised to 0.
        const auto wait_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(next_deadline - now).count() + 1;
        const int n =
            poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, wait_ms)));
        // An interrupted poll goes on: with n negative no revents are read, but deadlines are
        // still checked.
        if (n < 0 && errno != EINTR) {
            std::fprintf(stderr, "pompon simulate: poll: %s\n", std::strerror(errno));
            break;
        }
        // Survivors move to a new list because erasing from running would shift its indexes
        // against fds.
        std::vector<Worker> still;
        for (std::size_t i = 0; i < running.size(); ++i) {
            Worker& w = running[i];
            bool ended = false;
            // A closed pipe may report POLLHUP without POLLIN, and the read then returns 0. Output
            // beyond 4096 bytes makes the next poll return at once.
            if (n > 0 && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buf[4096];
                const ssize_t got = read(w.out_fd, buf, sizeof buf);
                if (got > 0) {
                    w.output.append(buf, static_cast<std::size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    ended = true;
                }
            }
            // Tested before the deadline, so a worker whose end is seen just as its limit passes
            // keeps its result.
            if (ended) {
                int status = 0;
                while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
                }
                finish(w, Collect(w, status, false, o.time_limit_sec));
            } else if (std::chrono::steady_clock::now() >= w.deadline) {
                kill(-w.pid, SIGKILL);
                kill(w.pid, SIGKILL);
                int status = 0;
                while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
                }
                finish(w, Collect(w, status, true, o.time_limit_sec));
            } else {
                still.push_back(std::move(w));
            }
        }
        running = std::move(still);
    }
    // Read once: the handler stays installed while the files are written, and a later Ctrl-C
    // changes neither the title nor the exit status.
    const bool interrupted = g_interrupted != 0;
    // Workers remain here when the loop stopped early; they give no record and are not listed as
    // failures.
    for (Worker& w : running) {
        Stop(w);
        fs::remove_all(w.folder, ec);
        fs::remove(w.log, ec);
    }
    // Stays in place while it holds the folders and logs of failed runs.
    if (fs::is_empty(work, ec)) {
        fs::remove(work, ec);
    }
    if (interrupted) {
        std::fprintf(stderr,
                     "pompon simulate: interrupted: %zu of %zu runs finished; they are in the "
                     "CSV and the report\n",
                     records.size(), total);
    }
    std::ostringstream title;
    title << "Balance report: levels " << o.first_level << "-" << o.last_level << ", " << o.runs
          << " runs each" << (interrupted ? " (interrupted)" : "");
    const bool written = WriteOutputs(o, records, title.str());
    if (!failures.empty()) {
        std::printf("runs that did not finish:\n");
        for (const std::string& f : failures) {
            std::printf("  %s\n", f.c_str());
        }
    }
    std::fflush(stdout);
    if (interrupted) {
        // The shell convention of 128 plus the signal number, 2 for SIGINT; it takes precedence
        // over failed runs.
        return 130;
    }
    return written && failures.empty() && !launch_failed ? 0 : 1;
}

#endif

}  // namespace

int RunSimulateCommand(const std::vector<std::string>& args, const std::string& self) {
    std::string error;
    const std::optional<SimulationOptions> o = ParseSimulationOptions(args, error);
    if (!o) {
        std::fprintf(stderr, "pompon simulate: %s\n%s", error.c_str(), SimulationUsage());
        return 2;
    }
    if (o->help) {
        std::fputs(SimulationUsage(), stdout);
        return 0;
    }
    // Workers end here too, so they never start workers of their own.
    if (o->single_run) {
        return RunOne(*o);
    }
#ifdef __EMSCRIPTEN__
    (void)self;
    std::fprintf(stderr, "pompon simulate: worker processes are not available here\n");
    return 1;
#else
    return Simulate(*o, self);
#endif
}

}  // namespace game
