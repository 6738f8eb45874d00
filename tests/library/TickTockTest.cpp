// The stopwatch: periodic detection without catch-up, the random wait's pulses, readings
// across a later Zeroize and the "created since the beginning" state.

#include "library/TickTock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "library/Time.h"
#include "support/TestApp.h"

using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// The 1 s delta cap is longer than the steps used here (0.25 and 0.3 s), so it shortens no frame
// and time equals frames times step.
TestAppOptions Frames(float step_sec) {
    return TestAppOptions{.clock = {.fixed_step_sec = step_sec, .max_frame_delta_sec = 1.0F}};
}

// A new app counts its first frame as 1, so a frame number times the step gives the time: frame 8
// at 0.25 s is 2 s.
std::int64_t FrameCount(TestApp& app) {
    return app.Rt().GetClock().FrameCount();
}

// With 0.3 s steps a reference moved to the nominal 1.0 s would fire again on frame 7 (2.1 s).
// Moved to the detection at 1.2 s, it waits for frame 8.
TEST(TickTockTest, PeriodicTestCountsTheNextPeriodFromTheDetection) {
    TestApp app(Frames(0.3F));
    // Zeroize comes before the watch is built, because the watch takes its reference from the
    // current time and the zero is static, shared between tests.
    CTime::GetInstance().Zeroize();
    CTickTock watch;
    std::vector<std::int64_t> fired;
    for (int i = 0; i < 9; ++i) {
        app.RunFrames(1);
        if (watch.TockPeriodic(1.0F)) {
            fired.push_back(FrameCount(app));
        }
    }
    // 1.2 s and 2.4 s, not 2.0 s.
    EXPECT_EQ(fired, (std::vector<std::int64_t>{4, 8}));
    EXPECT_FLOAT_EQ(watch.GetRefTime(), 2.4F);
}

TEST(TickTockTest, RandomWaitPulsesOnceThenStartsANewWaitOnTheNextCall) {
    TestApp app(Frames(0.25F));
    CTime::GetInstance().Zeroize();
    CTickTock watch;
    std::vector<std::int64_t> pulses;
    EXPECT_FALSE(watch.RandomWait(2.0F, 2.0F));  // draws the length, starts waiting at 0 s
    EXPECT_EQ(watch.RandomWaitTime, 2.0F);
    for (int i = 0; i < 20; ++i) {
        app.RunFrames(1);
        // The wait's end is inclusive: eight frames give exactly 2 s and already return true. A
        // third wait would start on frame 18 and end on frame 26, past this loop.
        if (watch.RandomWait(2.0F, 2.0F)) {
            pulses.push_back(FrameCount(app));
        }
    }
    // True at 2 s; the call at 2.25 s starts the next wait, which ends at 4.25 s.
    EXPECT_EQ(pulses, (std::vector<std::int64_t>{8, 17}));
}

TEST(TickTockTest, RandomWaitLengthsComeFromTheRange) {
    TestApp app(Frames(0.25F));
    CTime::GetInstance().Zeroize();
    CTickTock watch;
    std::vector<float> lengths;
    for (int i = 0; i < 200 && lengths.size() < 5; ++i) {
        // The state is read before the call, since the call that finds Init draws the length and
        // leaves Init. A wait of at most 3 s takes 12 frames and one more call restarts it, so
        // five draws fit far inside the 200 passes.
        if (watch.RandomWaitState == ERandomWaitState::Init) {
            watch.RandomWait(1.0F, 3.0F);
            lengths.push_back(watch.RandomWaitTime);
        } else {
            watch.RandomWait(1.0F, 3.0F);
        }
        app.RunFrames(1);
    }
    ASSERT_EQ(lengths.size(), 5U);
    for (float s : lengths) {
        EXPECT_GE(s, 1.0F);
        EXPECT_LE(s, 3.0F);
    }
    EXPECT_NE(lengths[0], lengths[1]);
}

TEST(TickTockTest, AStopwatchStartedBeforeZeroizeReadsNegativeUntilTimeCatchesUp) {
    TestApp app(Frames(0.25F));
    CTime::GetInstance().Zeroize();
    app.RunFrames(4);
    CTickTock watch;  // reference 1 s
    // The watch keeps its old reference of 1 s while the clock restarts at 0, so the elapsed time
    // is 0 - 1 = -1.
    CTime::GetInstance().Zeroize();
    EXPECT_EQ(watch.Tock(), -1.0F);
    app.RunFrames(4);
    EXPECT_EQ(watch.Tock(), 0.0F);
    app.RunFrames(1);
    EXPECT_EQ(watch.Tock(), 0.25F);
    // Tick returns the new reference, the current 1.25 s, and not the 0.25 s elapsed. The next
    // Tock therefore reads 0.
    EXPECT_EQ(watch.Tick(), 1.25F);
    EXPECT_EQ(watch.Tock(), 0.0F);
}

TEST(TickTockTest, CreatedSinceTheBeginingReportsAHugeElapsedTime) {
    TestApp app(Frames(0.25F));
    CTime::GetInstance().Zeroize();
    app.RunFrames(2);
    CTickTock watch;
    watch.CreatedSinceTheBegining();
    // This is the lowest finite float. Subtracting it from 0.5 s rounds to the largest float,
    // which exceeds the period below. That detection moves the reference to now, so the last
    // reading is 0.
    EXPECT_EQ(watch.GetRefTime(), -3.4028235e38F);
    EXPECT_GT(watch.Tock(), 1e38F);
    EXPECT_TRUE(watch.TockPeriodic(1e6F));
    EXPECT_EQ(watch.Tock(), 0.0F);
}

}  // namespace
