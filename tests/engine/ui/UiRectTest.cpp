// UI rectangles: layout from anchors, pivot, size, offset and scale; the chain of
// parent rectangles; hit tests; sizes and canvas positions set back through the layout.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "support/TestApp.h"

using engine::UiCanvasRect;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestApp;

namespace {

struct LayoutCase {
    const char* name;
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 size;
    Vec2 position;
    Vec3 scale;
    Vec2 want_min;
    Vec2 want_max;
};

// The parent is the whole 1080 x 1920 canvas.
const LayoutCase kLayouts[] = {
    {"centred by default",
     {0.5F, 0.5F},
     {0.5F, 0.5F},
     {0.5F, 0.5F},
     {100, 100},
     {0, 0},
     {1, 1, 1},
     {490, 910},
     {590, 1010}},
    {"lower-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {200, 100},
     {10, 20},
     {1, 1, 1},
     {10, 20},
     {210, 120}},
    {"upper-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {200, 100},
     {-10, -20},
     {1, 1, 1},
     {870, 1800},
     {1070, 1900}},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {0.5F, 0.5F},
     {-40, -40},
     {0, 0},
     {1, 1, 1},
     {20, 20},
     {1060, 1900}},
    {"stretched across, pivot at the bottom",
     {0, 0.5F},
     {1, 0.5F},
     {0.5F, 0},
     {0, 50},
     {0, 100},
     {1, 1, 1},
     {0, 1060},
     {1080, 1110}},
    {"scaled about a corner pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 100},
     {0, 0},
     {2, 3, 1},
     {0, 0},
     {200, 300}},
    {"scaled about the centre",
     {0.5F, 0.5F},
     {0.5F, 0.5F},
     {0.5F, 0.5F},
     {100, 100},
     {0, 0},
     {2, 2, 1},
     {440, 860},
     {640, 1060}},
};

TEST(UiRectTest, LaysOutInTheCanvasFromAnchorsPivotSizePositionAndScale) {
    TestApp app;
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        auto* rect = app.World().CreateObject(c.name)->AddComponent<UiRect>();
        rect->AnchorLowerLeft = c.anchor_min;
        rect->AnchorUpperRight = c.anchor_max;
        rect->Pivot = c.pivot;
        rect->Size = c.size;
        rect->SetOffset(c.position);
        rect->GetTransform().SetLocalScale(c.scale);

        const UiCanvasRect r = rect->CanvasRect();
        EXPECT_EQ(r.min, c.want_min);
        EXPECT_EQ(r.max, c.want_max);
        EXPECT_EQ(r.scale, Vec2(c.scale));
        EXPECT_EQ(rect->ComputeRect(UiCanvasRect::Canvas()).min, c.want_min);
    }
}

class UiRectTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 100 x 100 panel in the middle of the canvas, scaled 2x about its centre:
        // on the canvas it covers (440, 860) to (640, 1060).
        panel = app.World().CreateObject("Panel")->AddComponent<UiRect>();
        panel->GetTransform().SetLocalScale(Vec3(2, 2, 1));
        // A plain object in between takes no part in layout.
        engine::SceneObject* group = app.World().CreateObject("Group", &panel->Object());
        child = app.World().CreateObject("Child", group)->AddComponent<UiRect>();
    }
    TestApp app;
    UiRect* panel = nullptr;
    UiRect* child = nullptr;
};

TEST_F(UiRectTreeTest, ChildrenLayOutInTheParentRectangleAndInheritItsScale) {
    child->AnchorLowerLeft = child->AnchorUpperRight = child->Pivot = Vec2(1, 1);
    child->Size = Vec2(10, 10);
    child->SetOffset(Vec2(-5, 0));  // parent pixels: 10 canvas pixels

    const UiCanvasRect r = child->CanvasRect();
    EXPECT_EQ(r.min, Vec2(610, 1040));
    EXPECT_EQ(r.max, Vec2(630, 1060));
    EXPECT_EQ(r.scale, Vec2(2, 2));
    EXPECT_EQ(r.local_size, Vec2(10, 10));

    EXPECT_TRUE(child->HitTest(Vec2(620, 1050)));
    EXPECT_TRUE(child->HitTest(Vec2(610, 1040)));  // the border counts
    EXPECT_FALSE(child->HitTest(Vec2(635, 1050)));
    EXPECT_TRUE(panel->HitTest(Vec2(635, 1050)));
}

TEST_F(UiRectTreeTest, AZeroOrMirroringScaleKeepsSizesAndHitTests) {
    child->AnchorLowerLeft = Vec2(0, 0);
    child->AnchorUpperRight = Vec2(1, 1);
    child->Size = Vec2(0, 0);
    panel->GetTransform().SetLocalScale(Vec3(0, 0, 1));
    // Sizes in the element's own pixels survive a zero scale (ScaleZeroOne animations start so).
    EXPECT_EQ(child->RectSize(), Vec2(100, 100));
    EXPECT_EQ(child->CanvasRect().Size(), Vec2(0, 0));

    panel->GetTransform().SetLocalScale(Vec3(-1, 1, 1));
    EXPECT_EQ(panel->CanvasRect().min.x, 590.0F);
    EXPECT_EQ(panel->CanvasRect().max.x, 490.0F);
    EXPECT_TRUE(panel->HitTest(Vec2(500, 960)));
}

TEST_F(UiRectTreeTest, RectSizeCanBeSetWhateverTheAnchors) {
    child->AnchorLowerLeft = Vec2(0, 0);
    child->AnchorUpperRight = Vec2(1, 0.5F);  // spans 100 x 50 of the panel's own pixels
    child->SetRectSize(Vec2(30, 20));
    EXPECT_EQ(child->Size, Vec2(-70, -30));
    EXPECT_EQ(child->RectSize(), Vec2(30, 20));
    child->SetRectSize(Vec2(0, 0));
    EXPECT_EQ(child->CanvasRect().Size(), Vec2(0, 0));
}

TEST_F(UiRectTreeTest, CanvasPositionPlacesThePivotThroughScaledParents) {
    child->AnchorLowerLeft = child->AnchorUpperRight = Vec2(0, 0);
    child->SetCanvasPosition(Vec2(600, 1000));
    EXPECT_EQ(child->CanvasPosition(), Vec2(600, 1000));
    EXPECT_EQ(child->Offset(), Vec2(80, 70));  // (600 - 440) / 2, (1000 - 860) / 2
    EXPECT_EQ(child->CanvasRect().Center(), Vec2(600, 1000));

    // A zero scale above makes the axis unplaceable: it keeps its position.
    panel->GetTransform().SetLocalScale(Vec3(0, 2, 1));
    child->SetCanvasPosition(Vec2(0, 900));
    EXPECT_EQ(child->Offset().x, 80.0F);
}

TEST_F(UiRectTreeTest, OffsetIsTheTransformsLocalXY) {
    child->GetTransform().SetLocalPosition(Vec3(3, 4, 5));
    EXPECT_EQ(child->Offset(), Vec2(3, 4));
    child->SetOffset(Vec2(7, 8));
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(7, 8, 5));
}

}  // namespace
