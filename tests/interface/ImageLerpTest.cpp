// Curve-driven fill and alpha: timing with a fixed step, immediate sets, overlapping routines and
// stopping the last one, colour kept while the alpha moves, set-up errors.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "interface/ImageLerp.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/TestApp.h"

using engine::Color;
using testing_support::TestApp;

namespace {

class ImageLerpTest : public ::testing::Test {
protected:
    // 1/16 s frames with speed 2: progress 0.125 a frame, exact.
    ImageLerpTest() : app(testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.0625F}}) {
        CTime::GetInstance().Zeroize();
        engine::SceneObject* o = app.World().CreateObject("Bar");
        image = o->AddComponent<engine::UiImage>();
        image->ImageColor = Color(0.25F, 0.5F, 0.75F, 1.0F);
        lerp = o->AddComponent<CImageLerp>();
        lerp->m_Image = image;
        lerp->CallMethods.push_back([this] { ++done; });
        app.RunFrames(1);
    }
    TestApp app;
    engine::UiImage* image = nullptr;
    CImageLerp* lerp = nullptr;
    int done = 0;
};

TEST_F(ImageLerpTest, FillFollowsTheCurveAndCallsBackTheFrameAfterReachingTheTarget) {
    image->SetFillAmount(0.0F);
    lerp->SetSpeed(2.0F);
    lerp->LerpFillAmount(1.0F);
    EXPECT_EQ(image->FillAmount(), 0.04296875F);  // ease in and out at t = 0.125
    app.RunFrames(3);
    EXPECT_EQ(image->FillAmount(), 0.5F);  // t = 0.5
    app.RunFrames(4);
    EXPECT_EQ(image->FillAmount(), 1.0F);  // t = 1, applied
    EXPECT_EQ(done, 0);
    app.RunFrames(1);
    EXPECT_EQ(done, 1);
    app.RunFrames(3);
    EXPECT_EQ(done, 1);
}

TEST_F(ImageLerpTest, ASpeedOfZeroOrLessSetsAtOnceWithoutCallingBack) {
    lerp->SetSpeed(0.0F);
    lerp->LerpFillAmount(0.25F);
    lerp->LerpColorAlpha(0.5F);
    EXPECT_EQ(image->FillAmount(), 0.25F);
    EXPECT_EQ(image->ImageColor, Color(0.25F, 0.5F, 0.75F, 0.5F));
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
    app.RunFrames(2);
    EXPECT_EQ(done, 0);

    lerp->SetFillAmount(0.75F);
    lerp->SetColorAlpha(0.0F);
    EXPECT_EQ(image->FillAmount(), 0.75F);
    EXPECT_EQ(image->ImageColor, Color(0.25F, 0.5F, 0.75F, 0.0F));
}

TEST_F(ImageLerpTest, AlphaMovesWithTheStartColourKept) {
    lerp->Speed = 2.0F;
    lerp->Curve = engine::UiCurve::Linear(0, 0, 1, 1);
    lerp->LerpColorAlpha(0.0F);
    image->ImageColor = Color(1, 1, 1, image->ImageColor.w);  // changed meanwhile: overwritten
    app.RunFrames(3);
    EXPECT_EQ(image->ImageColor, Color(0.25F, 0.5F, 0.75F, 0.5F));
    app.RunFrames(5);
    EXPECT_EQ(image->ImageColor.w, 0.0F);
    EXPECT_EQ(done, 1);
}

TEST_F(ImageLerpTest, RequestsOverlapAndStopEndsOnlyTheLastOneStarted) {
    image->SetFillAmount(0.0F);
    lerp->Speed = 2.0F;
    lerp->LerpFillAmount(1.0F);
    const engine::RoutineHandle first = lerp->RoutineLerpFill;
    app.RunFrames(2);
    lerp->LerpFillAmount(0.0F);
    EXPECT_NE(lerp->RoutineLerpFill, first);
    lerp->StopLerpFillAmount();
    EXPECT_TRUE(app.Rt().Routines().IsRunning(first));
    app.RunFrames(10);
    EXPECT_EQ(image->FillAmount(), 1.0F);
    EXPECT_EQ(done, 1);

    // Left running, both write each frame and both call back.
    lerp->LerpColorAlpha(0.0F);
    app.RunFrames(2);
    lerp->LerpColorAlpha(1.0F);
    app.RunFrames(10);
    EXPECT_EQ(image->ImageColor.w, 1.0F);  // the newer one writes last and ends last
    EXPECT_EQ(done, 3);
    lerp->StopLerpColorAlpha();  // finished: nothing to stop
}

TEST(ImageLerpSetupTest, AMissingImageIsASetupError) {
    TestApp app;
    auto* lerp = app.World().CreateObject("Bar")->AddComponent<CImageLerp>();
    lerp->Speed = 1.0F;
    EXPECT_THROW(lerp->SetFillAmount(1), CSetupError);
    EXPECT_THROW(lerp->LerpFillAmount(1), CSetupError);
    EXPECT_THROW(lerp->SetColorAlpha(1), CSetupError);
    EXPECT_THROW(lerp->LerpColorAlpha(1), CSetupError);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
    // The default curve is a smooth ease in and out from (0, 0) to (1, 1).
    EXPECT_EQ(lerp->Curve.Evaluate(0.5F), 0.5F);
    EXPECT_EQ(lerp->Curve.Evaluate(0.25F), 0.15625F);
}

}  // namespace
