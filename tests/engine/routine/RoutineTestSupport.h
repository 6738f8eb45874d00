#pragma once
// Shared pieces of the routine tests: a clock stepped at the fixed 0.02 s, a scheduler, the frame
// phases the scheduler is called in, and small helpers that routine bodies log through.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace routine_test {

enum class Phase { Hooks, Due, EndOfFrame };

/// Where and when a routine body was: frame number and phase.
struct Stamp {
    std::int64_t frame = 0;
    Phase phase = Phase::Hooks;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Stamp& s) {
    static const char* const kNames[] = {"hooks", "due", "end of frame"};
    return out << "frame " << s.frame << " " << kNames[static_cast<int>(s.phase)];
}

/// Lets a routine body read the frame and phase it runs in.
struct Where {
    const engine::Clock* clock;
    const Phase* phase;
    Stamp Now() const { return {clock->FrameCount(), *phase}; }
};

using Log = std::vector<std::string>;

/// Logs "~name" when destroyed: shows when a routine's locals are released.
struct Guard {
    Log* log;
    std::string name;
    ~Guard() { log->push_back("~" + name); }
};

class RoutineTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    /// Begins the next frame; the test then acts as the per-frame hooks.
    void BeginFrame() {
        clock_.BeginFrame(kStep);
        phase_ = Phase::Hooks;
    }
    void RunDue() {
        phase_ = Phase::Due;
        scheduler_.ResumeDue();
    }
    void RunEndOfFrame() {
        phase_ = Phase::EndOfFrame;
        scheduler_.ResumeEndOfFrame();
    }
    /// Runs `count` whole frames.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            BeginFrame();
            RunDue();
            RunEndOfFrame();
        }
    }
    engine::Clock clock_;
    Phase phase_ = Phase::Hooks;
    Where where_{&clock_, &phase_};
    // Before the scheduler, so that locals destroyed with it can still log.
    Log log_;
    engine::RoutineScheduler scheduler_{clock_};
};

}  // namespace routine_test
