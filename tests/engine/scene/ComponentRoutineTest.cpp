// Timed routines owned by components: timing in the frame, and stopping with the owner.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

class Ticker : public engine::Component {
public:
    std::vector<std::int64_t> ticks;  // frames on which the routine woke
    bool throw_on_wake = false;

    engine::RoutineHandle Begin(float every_sec) { return StartRoutine(Tick(every_sec)); }

private:
    // A member routine keeps `this`: it is owned by this component, so it stops before we go.
    engine::Routine Tick(float every_sec) {
        for (;;) {
            co_await engine::WaitSeconds(every_sec);
            if (throw_on_wake) {
                throw std::runtime_error("tick failed");
            }
            ticks.push_back(engine::Runtime::Current()->GetClock().FrameCount());
        }
    }
};

TEST(ComponentRoutineTest, RoutinesRunUntilTheirObjectIsDeactivatedOrDestroyed) {
    TestApp app;
    engine::SceneObject* parent = app.World().CreateObject("Parent");
    auto* ticker = app.World().CreateObject("T", parent)->AddComponent<Ticker>();
    const engine::RoutineHandle h = ticker->Begin(0.1F);
    app.RunFrames(10);
    EXPECT_EQ(ticker->ticks, (std::vector<std::int64_t>{5, 10}));

    // Disabling the component alone keeps it; deactivating an ancestor stops it for good.
    ticker->SetEnabled(false);
    app.RunFrames(5);
    EXPECT_EQ(ticker->ticks.size(), 3U);
    parent->SetActive(false);
    EXPECT_FALSE(app.Rt().Routines().IsRunning(h));
    parent->SetActive(true);
    app.RunFrames(10);
    EXPECT_EQ(ticker->ticks.size(), 3U);

    // Destruction stops it too, and a stopped handle stays harmless.
    const engine::RoutineHandle h2 = ticker->Begin(0.02F);
    ticker->StopRoutine(h);
    ticker->Object().Destroy();
    app.RunFrames(1);
    EXPECT_FALSE(app.Rt().Routines().IsRunning(h2));
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

TEST(ComponentRoutineTest, StopRoutineAndStopAll) {
    TestApp app;
    auto* ticker = app.World().CreateObject("T")->AddComponent<Ticker>();
    const engine::RoutineHandle a = ticker->Begin(0.02F);
    const engine::RoutineHandle b = ticker->Begin(0.04F);
    app.RunFrames(2);
    ticker->StopRoutine(a);
    EXPECT_FALSE(app.Rt().Routines().IsRunning(a));
    EXPECT_TRUE(app.Rt().Routines().IsRunning(b));
    ticker->StopAllRoutines();
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

TEST(ComponentRoutineTest, AnExceptionInARoutineReachesTheFrameCaller) {
    TestApp app;
    auto* ticker = app.World().CreateObject("T")->AddComponent<Ticker>();
    ticker->Begin(0.02F);
    app.RunFrames(1);
    ticker->throw_on_wake = true;
    EXPECT_THROW(app.RunFrames(1), std::runtime_error);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

}  // namespace
