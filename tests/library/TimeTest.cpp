// The time source: its zero, which clock each reading follows, and the elapsed-time tests at
// their boundaries. Frames of 0.25 s keep the sums exact.

#include "library/Time.h"

#include <gtest/gtest.h>

#include "support/TestApp.h"

using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

TestAppOptions QuarterSecondFrames() {
    return TestAppOptions{.clock = {.fixed_step_sec = 0.25F, .max_frame_delta_sec = 1.0F}};
}

TEST(TimeTest, ReadingsCountFromTheLastZeroize) {
    TestApp app(QuarterSecondFrames());
    CTime& time = CTime::GetInstance();
    time.Zeroize();
    app.RunFrames(4);
    EXPECT_EQ(time.GetTime(), 1.0F);
    EXPECT_EQ(time.GetTimeDiff(0.25F), 0.75F);
    time.Zeroize();
    // Zeroize stores the clock's own reading as the new zero. Two frames later the clock is at 1.5
    // s and GetTime gives 1.5 - 1.0 = 0.5.
    EXPECT_EQ(CTime::StartUpTime, 1.0F);
    app.RunFrames(2);
    EXPECT_EQ(time.GetTime(), 0.5F);
    EXPECT_EQ(time.GetDeltaTime(), 0.25F);
}

// An interval counts as elapsed when now - ref is greater than the duration, not equal to it: from
// 0.25 s, 1 - 0.25 = 0.75 fails against 0.75, while from 0.5 s, 0.5 passes against 0.25.
TEST(TimeTest, ElapsedTestsAreStrictAtTheBoundary) {
    TestApp app(QuarterSecondFrames());
    CTime& time = CTime::GetInstance();
    time.Zeroize();
    app.RunFrames(4);  // exactly 1 s since reference 0
    struct Case {
        float ref;
        float duration_sec;
        bool elapsed;
    };
    for (const Case& c : {Case{0.0F, 1.0F, false}, Case{0.0F, 0.75F, true},
                          Case{0.25F, 0.75F, false}, Case{0.5F, 0.25F, true}}) {
        EXPECT_EQ(time.ElpTime(c.ref, c.duration_sec), c.elapsed) << c.ref << " " << c.duration_sec;
        // Just the duration is in milliseconds here; the reference stays in seconds.
        EXPECT_EQ(time.ElpTimeMs(c.ref, c.duration_sec * 1000.0F), c.elapsed)
            << c.ref << " " << c.duration_sec;
    }
    app.RunFrames(1);
    EXPECT_TRUE(time.ElpTime(0.0F, 1.0F));
    EXPECT_TRUE(time.ElpTimeMs(0.0F, 1000.0F));
}

TEST(TimeTest, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    TestApp app(QuarterSecondFrames());
    CTime& time = CTime::GetInstance();
    time.Zeroize();
    app.RunFrames(2);
    app.Rt().GetClock().SetTimeScale(0.0F);
    app.RunFrames(4);
    // Two of the six frames ran at full scale, so game time is 2 x 0.25 s, while the time from
    // startup counts all six. The frequency stays at 1 / 0.25 although the scaled delta is 0.
    EXPECT_EQ(time.GetTime(), 0.5F);
    EXPECT_EQ(time.GetDeltaTime(), 0.0F);
    EXPECT_EQ(time.GetTimeFromStartup(), 1.5F);
    EXPECT_EQ(time.GetFreq(), 4.0F);
}

// No TestApp is created here. Zeroize must still run, because StartUpTime is static and could hold
// a zero left by an earlier test. The frequency then reads 50 instead of 0.
TEST(TimeTest, WithoutARuntimeEveryClockReadsZero) {
    CTime& time = CTime::GetInstance();
    time.Zeroize();
    EXPECT_EQ(CTime::StartUpTime, 0.0F);
    EXPECT_EQ(time.GetTime(), 0.0F);
    EXPECT_EQ(time.GetTimeFromStartup(), 0.0F);
    EXPECT_EQ(time.GetFreq(), 50.0F);
}

}  // namespace
