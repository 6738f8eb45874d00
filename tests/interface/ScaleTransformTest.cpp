// Timed scale: the exact target on the first frame after the duration, one completion callback,
// no callback holder, a zero duration.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "interface/ScaleTransform.h"
#include "library/Time.h"
#include "support/TestApp.h"

using engine::Vec3;
using testing_support::TestApp;

namespace {

// Puts a scaler and a callback holder on one object and counts completions. The step of 1/16 s is
// exact in binary, so 8 frames are exactly 0.5 s and the scales can be compared without a
// tolerance.
class ScaleTransformTest : public ::testing::Test {
protected:
    ScaleTransformTest()
        : app(testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.0625F}}) {
        CTime::GetInstance().Zeroize();
        object = app.World().CreateObject("Badge");
        scaler = object->AddComponent<CScaleTransform>();
        callbacks = object->AddComponent<CTransformHelpersCallbacks>();
        callbacks->OnCompleteCallBack = [this] { ++completed; };
        scaler->TransformHelpersCallbacks = callbacks;
        app.RunFrames(1);
    }
    Vec3 Scale() const { return object->GetTransform().LocalScale(); }

    TestApp app;
    engine::SceneObject* object = nullptr;
    CScaleTransform* scaler = nullptr;
    CTransformHelpersCallbacks* callbacks = nullptr;
    int completed = 0;
};

TEST_F(ScaleTransformTest, ReachesTheExactTargetOnTheFirstFrameAfterTheDuration) {
    scaler->Scale(Vec3(1), Vec3(2, 4, 8), 0.5F);
    // The start scale is applied by the call itself, before any frame runs.
    EXPECT_EQ(Scale(), Vec3(1));
    app.RunFrames(4);  // p = 0.5, OutInCubic(0.5) = 0.5
    EXPECT_EQ(Scale(), Vec3(1.5F, 2.5F, 4.5F));
    app.RunFrames(4);  // p = 1: the curve's end, not yet done
    EXPECT_EQ(Scale(), Vec3(2, 4, 8));
    EXPECT_EQ(completed, 0);
    // The ninth frame is the first past the 0.5 s duration; it ends the run and calls back once.
    app.RunFrames(1);
    EXPECT_EQ(completed, 1);
    app.RunFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Scale(), Vec3(2, 4, 8));
}

TEST_F(ScaleTransformTest, RunsWithoutACallbackHolderAndEndsAZeroDurationAtOnce) {
    scaler->TransformHelpersCallbacks = nullptr;
    scaler->Scale(Vec3(0), Vec3(1), 0.25F);
    app.RunFrames(10);
    EXPECT_EQ(Scale(), Vec3(1));
    // No routine may be left running once the scale has arrived, even with nobody to notify.
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);

    scaler->TransformHelpersCallbacks = callbacks;
    scaler->Scale(Vec3(1), Vec3(3), 0.0F);
    EXPECT_EQ(Scale(), Vec3(3));
    // A zero duration sets the target and calls back before Scale returns. The count is 1 because
    // the earlier run had no holder to notify.
    EXPECT_EQ(completed, 1);
    callbacks->OnCompleteCallBack = nullptr;  // an empty callback is skipped
    scaler->Scale(Vec3(1), Vec3(2), 0.0F);
    EXPECT_EQ(Scale(), Vec3(2));
}

}  // namespace
