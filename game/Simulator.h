#pragma once
// `pompon simulate`: plays levels headless with the player bot, many seeds each, in worker
// processes, and reports the balance.
//
// Every run is a worker of its own: the simulator starts the `pompon` binary again (fork, then
// exec of /proc/self/exe) as `pompon simulate --run LEVEL --seed SEED --data-dir DIR`, so that a
// run starts from a clean process and a fresh data folder exactly as its replay command does,
// a crash or a hang takes only that run, and the worker's result reaches the simulator as one
// structured line on a pipe (`FormatRunLine`). Workers sit in their own process groups: Ctrl-C
// reaches the simulator only, which stops them and writes what finished.
//
// Output, in `--out`: runs.csv (a line per run, sorted by level then seed), levels.csv (the
// figures per level), report.html; the table on standard output, a progress line per run on
// standard error. Nothing in the CSV depends on time or on the number of workers.

#include <string>
#include <vector>

namespace game {

/// Runs `pompon simulate ARGS` (`args` after "simulate"); `self` is the program name as called,
/// for the replay commands it prints. Returns the exit status: 0 every run finished, 1 some run
/// failed, crashed or timed out (or the output could not be written), 2 a bad option, 130
/// interrupted.
int RunSimulateCommand(const std::vector<std::string>& args, const std::string& self);

}  // namespace game
