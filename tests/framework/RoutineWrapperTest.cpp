// Routine wrappers: what GetNewWrapper makes, and routines on it outliving their starter.

#include "framework/RoutineWrapper.h"

#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// State by value: the counter outlives the routine.
engine::Routine CountEvery(int* counter, float every_sec) {
    for (;;) {
        co_await engine::WaitSeconds(every_sec);
        ++*counter;
    }
}

/// Starts a counting routine on a new wrapper instead of on itself.
class Starter : public engine::Component {
public:
    CRoutineWrapper* wrapper = nullptr;
    void Begin(int* counter) {
        wrapper = CRoutineWrapper::GetNewWrapper();
        wrapper->StartRoutine(CountEvery(counter, 0.1F));
    }
};

TEST(RoutineWrapperTest, MakesANamedEmptyRootObjectCarryingOnlyTheWrapper) {
    EXPECT_EQ(CRoutineWrapper::GetNewWrapper(), nullptr);  // no runtime

    TestApp app;
    engine::SceneObject* parent = app.World().CreateObject("Parent");
    app.World().CreateObject("Child", parent);
    CRoutineWrapper* wrapper = CRoutineWrapper::GetNewWrapper();
    ASSERT_NE(wrapper, nullptr);
    engine::SceneObject& obj = wrapper->Object();
    EXPECT_EQ(obj.Name(), CRoutineWrapper::kHiddenObjectName);
    EXPECT_EQ(obj.Parent(), nullptr);
    EXPECT_EQ(&obj.GetScene(), &app.World().CurrentScene());
    EXPECT_EQ(obj.ChildCount(), 0U);
    EXPECT_EQ(obj.Components().size(), 1U);
    EXPECT_NE(CRoutineWrapper::GetNewWrapper(), wrapper);  // a new one each call
}

TEST(RoutineWrapperTest, RoutinesOnTheWrapperOutliveTheStartersObject) {
    TestApp app;
    int count = 0;
    auto* starter = app.World().CreateObject("Trigger")->AddComponent<Starter>();
    starter->Begin(&count);
    const engine::Ref<CRoutineWrapper> wrapper(starter->wrapper);
    app.RunFrames(5);
    EXPECT_EQ(count, 1);

    // Deactivating the starter's object does not stop the routine, nor does destroying it.
    starter->Object().SetActive(false);
    app.RunFrames(5);
    EXPECT_EQ(count, 2);
    starter->Object().Destroy();
    app.RunFrames(10);
    EXPECT_EQ(count, 4);

    // It ends with the wrapper's object.
    ASSERT_NE(wrapper.Get(), nullptr);
    wrapper->Object().Destroy();
    app.RunFrames(10);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

}  // namespace
