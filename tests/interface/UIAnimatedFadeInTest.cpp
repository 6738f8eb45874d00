// The delayed elastic widening of an element: invisible for a frame plus the delay, widening with
// an overshoot, exactly the recorded size at the end, and whole again when interrupted.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "interface/UIAnimatedFadeIn.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/TestApp.h"

using engine::Vec2;
using testing_support::TestApp;

namespace {

class UIAnimatedFadeInTest : public ::testing::Test {
protected:
    UIAnimatedFadeInTest() {
        CTime::GetInstance().Zeroize();
        row = app.World().CreateObject("Row");
        rect = row->AddComponent<engine::UiRect>();
        rect->Size = Vec2(300, 80);
        fade = row->AddComponent<CUIAnimatedFadeIn>();
        app.RunFrames(1);
    }
    TestApp app;
    engine::SceneObject* row = nullptr;
    engine::UiRect* rect = nullptr;
    CUIAnimatedFadeIn* fade = nullptr;
};

TEST_F(UIAnimatedFadeInTest, StaysHiddenForAFramePlusTheDelayThenWidensToExactlyItsSize) {
    fade->Animate(1.0F);
    EXPECT_EQ(rect->RectSize(), Vec2(300, 80));  // recorded; the size goes one frame later
    app.RunFrames(1);
    EXPECT_EQ(rect->RectSize(), Vec2(0, 0));
    app.RunFrames(49);  // one frame plus 1 s in all
    EXPECT_EQ(rect->RectSize(), Vec2(0, 0));

    app.RunFrames(1);
    EXPECT_GT(rect->RectSize().x, 0.0F);
    EXPECT_EQ(rect->RectSize().y, 80.0F);
    float widest = 0.0F;
    // 3 × 0.02 a frame: 17 steps to pass 1, the exact size on the frame after.
    for (int i = 0; i < 16; ++i) {
        app.RunFrames(1);
        widest = std::max(widest, rect->RectSize().x);
    }
    EXPECT_GT(widest, 300.0F * 1.3F);
    app.RunFrames(1);
    EXPECT_EQ(rect->RectSize(), Vec2(300, 80));
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

TEST_F(UIAnimatedFadeInTest, AStretchedRowWidensInItsOwnWidth) {
    engine::SceneObject* content = app.World().CreateObject("Content");
    content->AddComponent<engine::UiRect>()->Size = Vec2(500, 600);
    row->SetParent(content, false);
    rect->AnchorLowerLeft = Vec2(0, 1);
    rect->AnchorUpperRight = Vec2(1, 1);
    rect->Size = Vec2(-20, 80);  // 480 wide
    fade->Animate(0.0F);
    app.RunFrames(1);
    EXPECT_EQ(rect->RectSize(), Vec2(0, 0));
    app.RunFrames(30);
    EXPECT_EQ(rect->RectSize(), Vec2(480, 80));
    EXPECT_EQ(rect->Size, Vec2(-20, 80));
}

TEST_F(UIAnimatedFadeInTest, AnInterruptedFadeInLeavesTheElementWhole) {
    fade->Animate(0.5F);
    app.RunFrames(10);
    ASSERT_EQ(rect->RectSize(), Vec2(0, 0));
    // Handed back to a pool mid-animation: the next user finds it at its size.
    row->SetActive(false);
    EXPECT_EQ(rect->RectSize(), Vec2(300, 80));
    row->SetActive(true);
    row->AddComponent<CUIAnimatedFadeIn>()->Animate(0.0F);
    app.RunFrames(30);
    EXPECT_EQ(rect->RectSize(), Vec2(300, 80));
}

TEST(UIAnimatedFadeInSetupTest, AnElementWithoutARectangleIsASetupError) {
    TestApp app;
    auto* fade = app.World().CreateObject("Plain")->AddComponent<CUIAnimatedFadeIn>();
    EXPECT_THROW(fade->Animate(0.5F), CSetupError);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
}

}  // namespace
