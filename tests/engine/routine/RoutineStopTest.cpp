// Stopping routines: by handle, by owner, from inside their own bodies, whole child chains, and
// the scheduler's destruction; locals must be released every time, running frames never.

#include <algorithm>

#include "engine/routine/RoutineWait.h"
#include "RoutineTestSupport.h"

namespace routine_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineScheduler;

// Holds a guard and logs its name every frame.
Routine Holder(std::string name, Log* log) {
    // The guard lives in the routine's frame, so its "~name" entry marks the moment that frame is
    // released. `name` is taken by value, as the frame outlasts the argument passed to it.
    Guard guard{log, name};
    for (;;) {
        co_await NextFrame();
        log->push_back(name);
    }
}

Routine Instant(Log* log) {
    log->push_back("instant");
    co_return;
}

TEST_F(RoutineTest, StopByHandleReleasesLocalsAndLeavesTheHandleHarmless) {
    BeginFrame();
    const RoutineHandle a = scheduler_.Start(Holder("a", &log_), 1);
    const RoutineHandle b = scheduler_.Start(Holder("b", &log_), 1);
    EXPECT_TRUE(scheduler_.IsRunning(a));
    EXPECT_EQ(scheduler_.Count(), 2U);

    scheduler_.Stop(a);
    // The routine is suspended, so Stop destroys it on the spot and the entry is there as soon as
    // the call returns.
    EXPECT_EQ(log_, (Log{"~a"}));
    EXPECT_FALSE(scheduler_.IsRunning(a));
    EXPECT_EQ(scheduler_.Count(), 1U);
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    // No "a" follows "~a": the wait it had pending went with it. "b" logs once, in frame 2.
    EXPECT_EQ(log_, (Log{"~a", "b"}));

    // A later routine may reuse a's slot; a's handle must not reach it.
    const RoutineHandle c = scheduler_.Start(Holder("c", &log_), 1);
    EXPECT_NE(c, a);
    scheduler_.Stop(a);
    EXPECT_TRUE(scheduler_.IsRunning(c));
    EXPECT_TRUE(scheduler_.IsRunning(b));

    // A routine that ends inside Start is done: its handle reads as stopped.
    const RoutineHandle done = scheduler_.Start(Instant(&log_), 1);
    EXPECT_FALSE(scheduler_.IsRunning(done));
    scheduler_.Stop(done);
    // Stopping an ended routine or an empty handle changes nothing; "b" and "c" remain.
    scheduler_.Stop(RoutineHandle{});
    EXPECT_EQ(scheduler_.Count(), 2U);
}

TEST_F(RoutineTest, StopOwnedByStopsOnlyThatOwnersRoutines) {
    BeginFrame();
    scheduler_.Start(Holder("a", &log_), 7);
    const RoutineHandle b = scheduler_.Start(Holder("b", &log_), 8);
    scheduler_.Start(Holder("c", &log_), 7);
    scheduler_.StopOwnedBy(7);
    // Owner 9 has no routines, so this call must leave the log and "b" as they are.
    scheduler_.StopOwnedBy(9);
    EXPECT_EQ(log_, (Log{"~a", "~c"}));
    EXPECT_TRUE(scheduler_.IsRunning(b));
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    EXPECT_EQ(log_, (Log{"~a", "~c", "b"}));
    scheduler_.StopAll();
    EXPECT_EQ(log_.back(), "~b");
    EXPECT_EQ(scheduler_.Count(), 0U);
}

// A chain root -> mid -> leaf; the leaf waits far beyond the test.
Routine Link(int level, int levels, Log* log) {
    Guard guard{log, "level" + std::to_string(level)};
    // With `levels` 3, levels 0 and 1 await a child and level 2 is the leaf, because 2 + 1 is not
    // below 3.
    if (level + 1 < levels) {
        co_await Link(level + 1, levels, log);
    } else {
        co_await engine::WaitSeconds(1.0e6F);
    }
}

TEST_F(RoutineTest, StoppingAParentDestroysItsChildChainLeafFirst) {
    BeginFrame();
    const RoutineHandle root = scheduler_.Start(Link(0, 3, &log_), 1);
    RunDue();
    RunEndOfFrame();
    RunFrames(2);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(scheduler_.Count(), 1U);
    scheduler_.Stop(root);
    // A child can hold pointers into the frame of the parent awaiting it, so the frames must go
    // from the leaf upwards.
    EXPECT_EQ(log_, (Log{"~level2", "~level1", "~level0"}));
}

enum class SelfStop { ByHandle, ByOwner, All };

struct SelfStopCase {
    const char* name;
    SelfStop how;
    bool before_first_wait;  // stop inside Start's run instead of a later frame
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const SelfStopCase& c, std::ostream* out) {
    *out << c.name;
}

// The leaf of a three-level chain stops its own top-level routine, then runs on to its next
// suspension, where the whole chain must be destroyed.
Routine StoppingLeaf(RoutineScheduler* scheduler, SelfStopCase c, Log* log) {
    Guard guard{log, "leaf"};
    if (!c.before_first_wait) {
        co_await NextFrame();
    }
    // Read from inside the leaf, this is the handle of the top-level routine, because children
    // have none of their own. The test compares it with nothing directly, but stopping it must
    // take down mid and root as well.
    const RoutineHandle self = scheduler->CurrentRoutine();
    switch (c.how) {
        case SelfStop::ByHandle:
            scheduler->Stop(self);
            break;
        case SelfStop::ByOwner:
            // Owner 1 is the one the test starts this chain with; the bystander belongs to owner
            // 2.
            scheduler->StopOwnedBy(1);
            break;
        case SelfStop::All:
            scheduler->StopAll();
            break;
    }
    // The handle must read as stopped at once, although this body is still executing and its frame
    // cannot be destroyed yet.
    log->push_back(scheduler->IsRunning(self) ? "still running" : "stopped");
    // The frame is suspended from here on, so this is the first point at which the chain can be
    // destroyed.
    co_await NextFrame();
    log->push_back("not reached");
}

Routine StoppingMid(RoutineScheduler* scheduler, SelfStopCase c, Log* log) {
    Guard guard{log, "mid"};
    co_await StoppingLeaf(scheduler, c, log);
    log->push_back("not reached");
}

Routine StoppingChain(RoutineScheduler* scheduler, SelfStopCase c, Log* log) {
    Guard guard{log, "root"};
    co_await StoppingMid(scheduler, c, log);
    log->push_back("not reached");
}

// WithParamInterface adds GetParam to the shared fixture, so the parameterised cases use the same
// scheduler, clock and log helpers as the plain tests.
class SelfStopping : public RoutineTest, public ::testing::WithParamInterface<SelfStopCase> {};

TEST_P(SelfStopping, DestroysTheChainOnceItSuspends) {
    const SelfStopCase& c = GetParam();
    BeginFrame();
    const RoutineHandle bystander = scheduler_.Start(Holder("other", &log_), 2);
    const RoutineHandle self = scheduler_.Start(StoppingChain(&scheduler_, c, &log_), 1);
    RunDue();
    RunEndOfFrame();
    RunFrames(3);
    const Log chain{"stopped", "~leaf", "~mid", "~root"};
    Log seen;
    // The bystander's entries differ from case to case: it keeps ticking unless StopAll releases
    // it. Leaving them out lets one expected chain serve every case.
    for (const std::string& entry : log_) {
        if (entry != "other" && entry != "~other") {
            seen.push_back(entry);
        }
    }
    EXPECT_EQ(seen, chain);
    EXPECT_FALSE(scheduler_.IsRunning(self));
    // Only StopAll may reach the bystander, so it survives a stop by handle or by owner and is
    // then the one routine counted.
    EXPECT_EQ(scheduler_.IsRunning(bystander), c.how != SelfStop::All);
    EXPECT_EQ(scheduler_.Count(), c.how == SelfStop::All ? 0U : 1U);
}

// The names become part of the test names, where GoogleTest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, SelfStopping,
    ::testing::Values(SelfStopCase{"ByHandle", SelfStop::ByHandle, false},
                      SelfStopCase{"ByOwner", SelfStop::ByOwner, false},
                      SelfStopCase{"All", SelfStop::All, false},
                      SelfStopCase{"ByHandleInsideStart", SelfStop::ByHandle, true},
                      SelfStopCase{"ByOwnerInsideStart", SelfStop::ByOwner, true}),
    [](const ::testing::TestParamInfo<SelfStopCase>& info) { return info.param.name; });

// Stops the routine it runs in, then returns without suspending again.
Routine StopsItselfAndReturns(RoutineScheduler* scheduler, bool wait_first, Log* log) {
    Guard guard{log, "child"};
    if (wait_first) {
        co_await NextFrame();
    }
    // No suspension follows, so the stop has to take effect when the child hands control back to
    // its parent. A check made only at waits would let the parent run on to its "not reached"
    // line.
    scheduler->Stop(scheduler->CurrentRoutine());
    log->push_back("child returns");
}

Routine AwaitsAChildThatStops(RoutineScheduler* scheduler, bool wait_first, Log* log) {
    Guard guard{log, "parent"};
    co_await StopsItselfAndReturns(scheduler, wait_first, log);
    log->push_back("not reached");
    co_await NextFrame();
}

TEST_F(RoutineTest, StopInsideAChildEndsTheParentBeforeItsCodeAfterTheChild) {
    for (const bool wait_first : {false, true}) {
        SCOPED_TRACE(wait_first ? "after a wait" : "inside Start");
        // Both rounds share one fixture, so the first round's entries must be cleared before the
        // second is compared.
        log_.clear();
        BeginFrame();
        const RoutineHandle parent =
            scheduler_.Start(AwaitsAChildThatStops(&scheduler_, wait_first, &log_), 1);
        RunDue();
        RunEndOfFrame();
        RunFrames(2);
        // The order is the same in both rounds: the child finishes its body, its frame is
        // released, then the parent's. Without the first wait all of it happens inside Start; with
        // it, in the next frame.
        EXPECT_EQ(log_, (Log{"child returns", "~child", "~parent"}));
        EXPECT_FALSE(scheduler_.IsRunning(parent));
        EXPECT_EQ(scheduler_.Count(), 0U);
    }
}

// Started by `Starter`; in its first part stops its starter, which is still running.
Routine StopsItsStarter(RoutineScheduler* scheduler, Log* log) {
    // The starter is in the middle of its own Start call, so it can only be marked as stopped
    // here; destroying its frame now would leave that call nothing to return to.
    scheduler->StopOwnedBy(1);
    log->push_back("starter stopped");
    for (;;) {
        co_await NextFrame();
        log->push_back("child");
    }
}

Routine Starter(RoutineScheduler* scheduler, Log* log) {
    Guard guard{log, "starter"};
    const RoutineHandle self = scheduler->CurrentRoutine();
    scheduler->Start(StopsItsStarter(scheduler, log), 2);
    // The nested Start made another routine current for a while. The starter must be current again
    // afterwards, even though it has already been stopped.
    log->push_back(scheduler->CurrentRoutine() == self ? "current restored" : "current lost");
    co_await NextFrame();
    log->push_back("not reached");
}

TEST_F(RoutineTest, RoutineStoppedByOneItStartedEndsAtItsNextSuspension) {
    BeginFrame();
    const RoutineHandle starter = scheduler_.Start(Starter(&scheduler_, &log_), 1);
    // Outside any routine the current handle is the empty one.
    EXPECT_EQ(scheduler_.CurrentRoutine(), RoutineHandle{});
    EXPECT_FALSE(scheduler_.IsRunning(starter));
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    // The starter is released at its NextFrame, still within the outer Start. The routine it
    // started has owner 2, so it lives on and logs in frame 2.
    EXPECT_EQ(log_, (Log{"starter stopped", "current restored", "~starter", "child"}));
    EXPECT_EQ(scheduler_.Count(), 1U);
}

// A local whose destructor stops one routine and starts another, as a scene callback might.
struct Meddling {
    RoutineScheduler* scheduler;
    // A pointer, because the victim is started after the routine that holds this; the handle is
    // read only when the destructor runs.
    const RoutineHandle* victim;
    Log* log;
    ~Meddling() {
        scheduler->Stop(*victim);
        scheduler->Start(Holder("late", log), 3);
    }
};

Routine HoldsMeddling(RoutineScheduler* scheduler, const RoutineHandle* victim, Log* log) {
    Meddling meddling{scheduler, victim, log};
    for (;;) {
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DestructorsMayStartAndStopRoutinesWhileAStopRuns) {
    RoutineHandle victim;
    BeginFrame();
    scheduler_.Start(HoldsMeddling(&scheduler_, &victim, &log_), 1);
    victim = scheduler_.Start(Holder("victim", &log_), 1);
    scheduler_.Start(Holder("kept", &log_), 2);
    scheduler_.StopOwnedBy(1);
    // The victim is reached twice, by the destructor and by its owner's stop, yet it is released
    // just once.
    EXPECT_EQ(log_, (Log{"~victim"}));
    // "kept" and the "late" routine started by the destructor remain; "late" has owner 3, so the
    // running stop for owner 1 does not concern it.
    EXPECT_EQ(scheduler_.Count(), 2U);
    RunDue();
    RunEndOfFrame();
    RunFrames(1);
    EXPECT_EQ(log_, (Log{"~victim", "kept", "late"}));
}

Routine GuardedWait(std::string name, engine::RoutineWait wait, Log* log) {
    Guard guard{log, name};
    co_await wait;
}

TEST_F(RoutineTest, DestroyingTheSchedulerReleasesEveryPendingRoutine) {
    // Declared outside the block so that it outlives the scheduler, whose destruction makes the
    // guards write to it.
    Log log;
    {
        RoutineScheduler scheduler(clock_);
        RoutineHandle victim;
        BeginFrame();
        scheduler.Start(Link(0, 3, &log), 1);
        scheduler.Start(GuardedWait("timed", engine::WaitSeconds(100.0F), &log), 1);
        scheduler.Start(GuardedWait("end", engine::EndOfFrame(), &log), 2);
        victim = scheduler.Start(Holder("victim", &log), 2);
        scheduler.Start(HoldsMeddling(&scheduler, &victim, &log), 3);
        // Called directly because this test has its own scheduler. It comes in the frame the
        // routines started in, so none of their waits is over and all are still pending at the
        // closing brace.
        scheduler.ResumeDue();
    }
    // Sorting leaves the release order across routines out of the comparison; only which guards
    // ran, and how often, is checked.
    std::sort(log.begin(), log.end());
    // "~late" belongs to a routine started while the scheduler was being destroyed, so that one
    // must be released as well. Each entry appears once, even "~victim", which was also stopped by
    // the destructor.
    EXPECT_EQ(log, (Log{"~end", "~late", "~level0", "~level1", "~level2", "~timed", "~victim"}));
}

}  // namespace
}  // namespace routine_test
