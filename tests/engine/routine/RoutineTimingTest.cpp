// When each wait resumes a routine (frame and phase), and the order of routines within a phase.

#include <optional>

#include "RoutineTestSupport.h"
#include "engine/routine/RoutineWait.h"

namespace routine_test {
namespace {

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineWait;
using engine::WaitRealSeconds;
using engine::WaitSeconds;

// Optionally moves into a phase with `lead`, stamps, waits `wait`, stamps again.
Routine StampAround(std::optional<RoutineWait> lead, RoutineWait wait, Where where,
                    std::vector<Stamp>* stamps) {
    // A routine body begins in the hooks, because Start runs it at once. A NextFrame lead moves it
    // to frame 2's due phase, an EndOfFrame lead to the end of frame 1, so the same body can begin
    // its wait in each of the three phases.
    if (lead) {
        co_await *lead;
    }
    stamps->push_back(where.Now());
    co_await wait;
    // This stamp is reached only if the wait ends, so one stamp in the vector means the routine is
    // still waiting.
    stamps->push_back(where.Now());
}

// One row of the table below: the wait under test, and the two stamps StampAround should leave.
struct TimingCase {
    const char* name;
    std::optional<RoutineWait> lead;  // none: the wait starts in frame 1's hooks
    RoutineWait wait;
    Stamp started;
    std::optional<Stamp> resumed;  // none: never within the frames run
    // Set before frame 1 begins, so it holds for the whole case. It stretches WaitSeconds but not
    // WaitRealSeconds.
    float time_scale = 1.0F;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

class WaitTiming : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaitTiming, ResumesInTheExpectedFrameAndPhase) {
    const TimingCase& c = GetParam();
    clock_.SetTimeScale(c.time_scale);
    std::vector<Stamp> stamps;
    // Frame 1 is run by hand so that Start falls between BeginFrame and RunDue, where hooks would
    // start a routine.
    BeginFrame();
    scheduler_.Start(StampAround(c.lead, c.wait, where_, &stamps), 1);
    RunDue();
    RunEndOfFrame();
    // Three spare frames let a late resume still be stamped, so the failure shows the frame it
    // really came in. With an expected frame of 6, last is 9 and frames 2 to 9 follow the one
    // already run. A wait that must not end gets 300 frames, 6 s of real time against its 0.1 s.
    const std::int64_t last = c.resumed ? c.resumed->frame + 3 : 300;
    RunFrames(static_cast<int>(last - 1));

    ASSERT_FALSE(stamps.empty());
    EXPECT_EQ(stamps[0], c.started);
    if (c.resumed) {
        // Fatal, because the next check reads stamps[1].
        ASSERT_EQ(stamps.size(), 2U);
        EXPECT_EQ(stamps[1], *c.resumed);
        // The body returns after its second stamp, and the scheduler must then let go of it.
        EXPECT_EQ(scheduler_.Count(), 0U);
    } else {
        EXPECT_EQ(stamps.size(), 1U);
        EXPECT_EQ(scheduler_.Count(), 1U);
    }
}

constexpr Phase kHooks = Phase::Hooks;
constexpr Phase kDue = Phase::Due;
constexpr Phase kEnd = Phase::EndOfFrame;

// Frames follow from the 0.02 s step: 0.1 s is five steps, so a wait begun in frame 1 ends in
// frame 6, whichever phase it began in. 0.03 s is one and a half steps and takes two. At half
// scale a frame adds 0.01 s, so 0.1 s takes ten frames and ends in frame 11. Zero and negative
// waits still give up the current frame, even while paused.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTiming,
    ::testing::Values(
        TimingCase{"NextFrameFromHooks", {}, NextFrame(), {1, kHooks}, Stamp{2, kDue}},
        TimingCase{"NextFrameFromDuePhase", NextFrame(), NextFrame(), {2, kDue}, Stamp{3, kDue}},
        TimingCase{"NextFrameFromEndOfFrame", EndOfFrame(), NextFrame(), {1, kEnd}, Stamp{2, kDue}},
        TimingCase{"EndOfFrameFromHooks", {}, EndOfFrame(), {1, kHooks}, Stamp{1, kEnd}},
        TimingCase{"EndOfFrameFromDuePhase", NextFrame(), EndOfFrame(), {2, kDue}, Stamp{2, kEnd}},
        TimingCase{
            "EndOfFrameFromEndOfFrame", EndOfFrame(), EndOfFrame(), {1, kEnd}, Stamp{2, kEnd}},
        TimingCase{"WholeStepsFromHooks", {}, WaitSeconds(0.1F), {1, kHooks}, Stamp{6, kDue}},
        TimingCase{
            "WholeStepsFromDuePhase", NextFrame(), WaitSeconds(0.1F), {2, kDue}, Stamp{7, kDue}},
        TimingCase{
            "WholeStepsFromEndOfFrame", EndOfFrame(), WaitSeconds(0.1F), {1, kEnd}, Stamp{6, kDue}},
        TimingCase{"OneStep", {}, WaitSeconds(0.02F), {1, kHooks}, Stamp{2, kDue}},
        TimingCase{"PartOfAStepRoundsUp", {}, WaitSeconds(0.03F), {1, kHooks}, Stamp{3, kDue}},
        // 32.08F is 1.8e-6 above 32.08: the float rounding must not cost a frame.
        TimingCase{"LongWholeSteps", {}, WaitSeconds(32.08F), {1, kHooks}, Stamp{1605, kDue}},
        TimingCase{"ZeroSeconds", {}, WaitSeconds(0.0F), {1, kHooks}, Stamp{2, kDue}},
        TimingCase{
            "ZeroSecondsFromDuePhase", NextFrame(), WaitSeconds(0.0F), {2, kDue}, Stamp{3, kDue}},
        TimingCase{"NegativeSeconds", {}, WaitSeconds(-1.0F), {1, kHooks}, Stamp{2, kDue}},
        TimingCase{"RealWholeSteps", {}, WaitRealSeconds(0.1F), {1, kHooks}, Stamp{6, kDue}},
        TimingCase{"RealZero", {}, WaitRealSeconds(0.0F), {1, kHooks}, Stamp{2, kDue}},
        TimingCase{"HalfTimeScale", {}, WaitSeconds(0.1F), {1, kHooks}, Stamp{11, kDue}, 0.5F},
        TimingCase{
            "HalfTimeScaleReal", {}, WaitRealSeconds(0.1F), {1, kHooks}, Stamp{6, kDue}, 0.5F},
        TimingCase{"PausedGame", {}, WaitSeconds(0.1F), {1, kHooks}, std::nullopt, 0.0F},
        TimingCase{"PausedGameZero", {}, WaitSeconds(0.0F), {1, kHooks}, Stamp{2, kDue}, 0.0F},
        TimingCase{"PausedReal", {}, WaitRealSeconds(0.1F), {1, kHooks}, Stamp{6, kDue}, 0.0F}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(RoutineTest, PausedGameWaitGoesOnWhenTimeRunsAgain) {
    clock_.SetTimeScale(0.0F);
    std::vector<Stamp> stamps;
    BeginFrame();
    scheduler_.Start(StampAround({}, WaitSeconds(0.1F), where_, &stamps), 1);
    RunDue();
    RunEndOfFrame();
    // Frames 2 to 11 add no game time, so the wait must still have its full 0.1 s to go.
    RunFrames(10);
    ASSERT_EQ(stamps.size(), 1U);
    clock_.SetTimeScale(1.0F);  // from frame 12 on
    RunFrames(6);
    ASSERT_EQ(stamps.size(), 2U);
    // Frames 12 to 16 add 0.02 s each, which makes up the 0.1 s. Time spent paused counts for
    // nothing.
    EXPECT_EQ(stamps[1], (Stamp{16, kDue}));
}

// Logs its name each time it resumes.
Routine AnnouncedTicker(std::string name, Log* log) {
    // Logged inside the Start call, before the first wait, so its place in the log shows when
    // Start was called.
    log->push_back(name + " starts");
    for (;;) {
        co_await NextFrame();
        log->push_back(name);
    }
}

// On its first resume starts "D" and stops `*victim`, then ticks like the others.
Routine Meddler(engine::RoutineScheduler* scheduler, const engine::RoutineHandle* victim,
                Log* log) {
    // This wait must come before *victim is read: the test fills in that handle only after this
    // routine has been started.
    co_await NextFrame();
    log->push_back("A");
    scheduler->Start(AnnouncedTicker("D", log), 2);
    // The victim is due in this same phase and has not had its turn yet, so the stop must take
    // effect within the running pass.
    scheduler->Stop(*victim);
    for (;;) {
        co_await NextFrame();
        log->push_back("A");
    }
}

TEST_F(RoutineTest, PhaseResumesInStartOrderAndSkipsRoutinesStartedOrStoppedDuringIt) {
    engine::RoutineHandle victim;
    BeginFrame();
    scheduler_.Start(Meddler(&scheduler_, &victim, &log_), 1);
    scheduler_.Start(AnnouncedTicker("B", &log_), 1);
    victim = scheduler_.Start(AnnouncedTicker("C", &log_), 1);
    scheduler_.Start(AnnouncedTicker("E", &log_), 1);
    RunDue();
    RunEndOfFrame();
    // Drops the start messages of frame 1, leaving frame 2 to be compared alone.
    log_.clear();

    RunFrames(1);
    // D runs up to its first wait inside Start, then is passed over until the next frame. C was
    // due after B but is already stopped.
    EXPECT_EQ(log_, (Log{"A", "D starts", "B", "E"}));
    log_.clear();
    RunFrames(2);
    // D comes last although A started it: position follows the order of the Start calls.
    EXPECT_EQ(log_, (Log{"A", "B", "E", "D", "A", "B", "E", "D"}));
    EXPECT_EQ(scheduler_.Count(), 4U);
}

}  // namespace
}  // namespace routine_test
