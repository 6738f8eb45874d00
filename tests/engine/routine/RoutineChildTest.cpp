// Child routines (`co_await child`), exceptions between routines and out of the scheduler, and
// chains long enough to overflow the stack if any step nested calls.

#include <stdexcept>

#include "engine/routine/RoutineWait.h"
#include "RoutineTestSupport.h"

namespace routine_test {
namespace {

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;

// The two waits keep this child suspended across calls, unlike InstantChild, so the parent has to
// be woken by the child's end and not by a wait of its own.
Routine WaitingChild(Log* log) {
    log->push_back("child starts");
    co_await NextFrame();
    co_await NextFrame();
    log->push_back("child ends");
}

Routine InstantChild(Log* log) {
    log->push_back("instant child");
    co_return;
}

// The stamp is taken right after the second await, so it records the frame and phase in which
// control comes back from a child that had to wait.
Routine Parent(Where where, Log* log, std::vector<Stamp>* stamps) {
    log->push_back("parent starts");
    co_await InstantChild(log);
    log->push_back("after instant child");
    co_await WaitingChild(log);
    stamps->push_back(where.Now());
    log->push_back("parent ends");
}

TEST_F(RoutineTest, ChildStartsInlineAndParentGoesOnWhenItEnds) {
    std::vector<Stamp> stamps;
    BeginFrame();
    const RoutineHandle parent = scheduler_.Start(Parent(where_, &log_, &stamps), 1);
    // Start runs the parent and its children up to the first real suspension, the first NextFrame
    // in WaitingChild, before it returns.
    EXPECT_EQ(log_, (Log{"parent starts", "instant child", "after instant child", "child starts"}));
    // A parent and the child it awaits count as one routine.
    EXPECT_EQ(scheduler_.Count(), 1U);
    RunDue();
    RunEndOfFrame();
    RunFrames(2);
    EXPECT_EQ(log_.back(), "parent ends");
    // Started in frame 1, the child resumes in frames 2 and 3; the parent goes on in the same due
    // phase of frame 3, with no extra frame for the hand-over.
    EXPECT_EQ(stamps, (std::vector<Stamp>{{3, Phase::Due}}));
    EXPECT_FALSE(scheduler_.IsRunning(parent));
}

// With `frames` 0 this throws before it suspends at all. `what` is held by value because the
// routine can outlive the caller's temporary string.
Routine Thrower(int frames, std::string what, Log* log) {
    Guard guard{log, "thrower"};
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    throw std::runtime_error(what);
}

Routine Catcher(Where where, Log* log) {
    try {
        co_await Thrower(0, "at once", log);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    try {
        co_await Thrower(2, "later", log);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what() + " in frame " +
                       std::to_string(where.Now().frame));
    }
    co_await NextFrame();
    log->push_back("catcher goes on");
}

TEST_F(RoutineTest, ChildExceptionReachesTheAwaitingParent) {
    BeginFrame();
    scheduler_.Start(Catcher(where_, &log_), 1);
    // The guard's entry comes first: the thrower's locals are unwound before the exception
    // surfaces at the parent's co_await.
    EXPECT_EQ(log_, (Log{"~thrower", "caught at once"}));
    RunDue();
    RunEndOfFrame();
    RunFrames(3);
    // The second thrower starts in frame 1 and waits twice, hence frame 3; the catcher's own wait
    // then ends in frame 4, the last frame run here.
    EXPECT_EQ(log_, (Log{"~thrower", "caught at once", "~thrower", "caught later in frame 3",
                         "catcher goes on"}));
    EXPECT_EQ(scheduler_.Count(), 0U);
}

Routine Ticker(std::string name, Log* log) {
    for (;;) {
        co_await NextFrame();
        log->push_back(name);
    }
}

// Lets a child's exception escape, through a guard of its own.
Routine Failing(engine::RoutineWait wait, Log* log) {
    Guard guard{log, "failing"};
    // The caller's choice of wait decides which call the exception escapes from: NextFrame leads
    // to RunDue, EndOfFrame to RunEndOfFrame.
    co_await wait;
    co_await Thrower(0, "boom", log);
}

TEST_F(RoutineTest, EscapingExceptionLeavesResumeDueAndOtherRoutinesGoOn) {
    BeginFrame();
    scheduler_.Start(Ticker("a", &log_), 1);
    const RoutineHandle failing = scheduler_.Start(Failing(NextFrame(), &log_), 1);
    scheduler_.Start(Ticker("b", &log_), 1);
    RunDue();
    RunEndOfFrame();

    BeginFrame();
    EXPECT_THROW(RunDue(), std::runtime_error);
    // Routines resume in start order, so "a" has run and "b" has not when the exception cuts the
    // call short.
    EXPECT_EQ(log_, (Log{"a", "~thrower", "~failing"}));
    EXPECT_FALSE(scheduler_.IsRunning(failing));
    EXPECT_EQ(scheduler_.Count(), 2U);
    // "b" was not reached; it keeps its wait for the next call.
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    // The second RunDue of frame 2 resumes only "b", since "a" already waits for frame 3, where
    // both tick again.
    EXPECT_EQ(log_, (Log{"a", "~thrower", "~failing", "b", "a", "b"}));
}

TEST_F(RoutineTest, EscapingExceptionLeavesStartAndResumeEndOfFrame) {
    BeginFrame();
    EXPECT_THROW(scheduler_.Start(Thrower(0, "first part", &log_), 1), std::runtime_error);
    // Start threw instead of returning a handle, so the count is what shows that the failed
    // routine was removed.
    EXPECT_EQ(scheduler_.Count(), 0U);
    const RoutineHandle failing = scheduler_.Start(Failing(EndOfFrame(), &log_), 1);
    const RoutineHandle ticker = scheduler_.Start(Ticker("t", &log_), 1);
    RunDue();
    EXPECT_THROW(RunEndOfFrame(), std::runtime_error);
    EXPECT_FALSE(scheduler_.IsRunning(failing));
    RunFrames(1);
    // The first "~thrower" comes from the failed Start, the next two entries from the end of frame
    // 1, and "t" from frame 2.
    EXPECT_EQ(log_, (Log{"~thrower", "~thrower", "~failing", "t"}));
    EXPECT_TRUE(scheduler_.IsRunning(ticker));
}

// `depth` nested children; the innermost waits `frames` frames, then every level ends at once.
Routine Nest(int depth, int frames, int* ended) {
    if (depth > 0) {
        co_await Nest(depth - 1, frames, ended);
    } else {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
        }
    }
    // Depth 0 counts too, so Nest(n) adds n + 1 in all.
    ++*ended;
}

// At this depth even 100 bytes of native stack per level would add up to about 10 MB.
constexpr int kLong = 100000;

TEST_F(RoutineTest, DeepChainStartsAndEndsWithoutGrowingTheStack) {
    int ended = 0;
    BeginFrame();
    const RoutineHandle root = scheduler_.Start(Nest(kLong, 1, &ended), 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(scheduler_.Count(), 1U);
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    EXPECT_EQ(ended, kLong + 1);
    EXPECT_FALSE(scheduler_.IsRunning(root));
}

// Each level holds a counting guard so the stop must reach every frame.
struct Counted {
    int* destroyed;
    ~Counted() { ++*destroyed; }
};

Routine CountedNest(int depth, int* destroyed) {
    Counted counted{destroyed};
    if (depth > 0) {
        co_await CountedNest(depth - 1, destroyed);
    } else {
        // Far longer than the test runs, so the guards can only be destroyed by the stop.
        co_await engine::WaitSeconds(1.0e6F);
    }
}

TEST_F(RoutineTest, StoppingADeepChainDestroysEveryFrame) {
    int destroyed = 0;
    BeginFrame();
    const RoutineHandle root = scheduler_.Start(CountedNest(kLong, &destroyed), 1);
    RunDue();
    RunEndOfFrame();
    scheduler_.Stop(root);
    EXPECT_EQ(destroyed, kLong + 1);
}

Routine Step(int* steps) {
    ++*steps;
    co_return;
}

Routine Sequence(int count, int* steps, Log* log) {
    for (int i = 0; i < count; ++i) {
        co_await Step(steps);
    }
    log->push_back("sequence done");
}

TEST_F(RoutineTest, LongSequenceOfChildAwaitsRunsInOneCall) {
    int steps = 0;
    BeginFrame();
    const RoutineHandle sequence = scheduler_.Start(Sequence(kLong, &steps, &log_), 1);
    // No Step suspends, so all 100000 awaits finish inside Start, and the handle it returns
    // already names an ended routine.
    EXPECT_EQ(steps, kLong);
    EXPECT_EQ(log_, (Log{"sequence done"}));
    EXPECT_FALSE(scheduler_.IsRunning(sequence));
}

}  // namespace
}  // namespace routine_test
