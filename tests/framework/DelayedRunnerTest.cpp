// The delayed runner: Run starts nothing; its routine calls the callback once after the delay.

#include "framework/DelayedRunner.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

TEST(DelayedRunnerTest, RunDoesNothingAndTheRoutineCallsBackOnceAfterTheDelay) {
    TestApp app(TestAppOptions{.clock = {.fixed_step_sec = 0.25F, .max_frame_delta_sec = 1.0F}});
    auto* runner = app.World().CreateObject("Runner")->AddComponent<CDelayedRunner>();
    int calls = 0;
    runner->RunCallback = [&calls] { ++calls; };
    runner->DelatTimeSec = 0.5F;
    runner->Run();
    app.RunFrames(8);
    EXPECT_EQ(calls, 0);

    runner->StartRoutine(runner->RunCr());
    app.RunFrames(1);
    EXPECT_EQ(calls, 0);
    app.RunFrames(1);
    EXPECT_EQ(calls, 1);
    app.RunFrames(8);
    EXPECT_EQ(calls, 1);

    // Without a callback the routine just ends.
    runner->RunCallback = nullptr;
    runner->StartRoutine(runner->RunCr());
    app.RunFrames(4);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

}  // namespace
