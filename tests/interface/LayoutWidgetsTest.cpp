// The layout widgets on a 400 x 300 parent: the sizes they give, where the grids put their
// children, and the text fitter's scale and kept edge.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "interface/UIParticleScaler.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

// `object` (named "W") under a 400 x 300 parent "P", loaded and one frame run.
struct LayoutFixture {
    // The frame is run before `w` is read so that the widgets have laid themselves out by the time
    // a test measures them.
    explicit LayoutFixture(const std::string& object) {
        app.RegisterAllComponents();
        app.LoadScene(R"({"objects": [{"name": "P", "components": [{"type": "UiRect",
            "fields": {"Size": [400, 300]}}], "children": [)" +
                      object + "]}]}");
        app.RunFrames(1);
        w = app.World().FindObject("P/W");
    }
    // The path is relative to W, as in "C2"; an empty one means W itself.
    engine::UiRect& Rect(const char* path = "") const {
        return *(std::string(path).empty() ? w : w->Find(path))->GetComponent<engine::UiRect>();
    }
    TestApp app;
    engine::SceneObject* w = nullptr;
};

// `n` children 100 x 40 named C0, C1, ...
std::string Cells(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        // The cells have no position of their own, so where they end up is the work of the widget
        // under test.
        s += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
             R"(", "components": [{"type": "UiRect", "fields": {"Size": [100, 40]}}]})";
    }
    return s;
}

// `size` is a JSON array as text. `component` may hold several objects separated by commas, as the
// content fitter case does. The pivot is at the middle of the top edge, so a change of height
// leaves the top where it is.
std::string Widget(const std::string& size, const std::string& component, int children = 0) {
    return R"({"name": "W", "components": [{"type": "UiRect", "fields": {"Size": )" + size +
           R"(, "Pivot": [0.5, 1]}}, )" + component + R"(], "children": [)" + Cells(children) +
           "]}";
}

TEST(LayoutWidgetsTest, SizesTheyGive) {
    struct Case {
        const char* name;
        std::string object;
        engine::Vec2 size;
    };
    // The scaler keeps the 2:1 shape of its 100 x 50 rectangle: half of the parent's 300 height is
    // 150, which makes it 300 wide, and half of its 400 width is 200, which makes it 100 high. The
    // grid's 320 px hold three columns of 100 with two gaps of 10, and its height is 2 x 100 + 10.
    // The column adds its padding: 7 + 2 x 40 + 5 = 92.
    const Case cases[] = {
        {"square at the smaller side",
         Widget("[200, 120]", R"({"type": "CSquareAspectFit"})"),
         {120, 120}},
        {"a share of the parent's height",
         Widget("[100, 50]", R"({"type": "CUIScaler", "fields": {"HeightRatio": 0.5}})"),
         {300, 150}},
        {"a share of the parent's width",
         Widget("[100, 50]", R"({"type": "CUIScaler", "fields": {"WidthRatio": 0.5}})"),
         {200, 100}},
        {"both: the smaller",
         Widget("[100, 50]",
                R"({"type": "CUIScaler", "fields": {"WidthRatio": 0.5, "HeightRatio": 0.5}})"),
         {200, 100}},
        {"neither: unchanged", Widget("[100, 50]", R"({"type": "CUIScaler"})"), {100, 50}},
        {"a vertical list: 3 x 40 + 2 x 10",
         Widget("[100, 500]", R"({"type": "CVerticalLayoutManager"})", 3),
         {100, 140}},
        {"a grid of 5 in 3 columns: 2 rows of 100",
         Widget("[320, 10]", R"({"type": "CGridLayoutContentFit"})", 5),
         {320, 210}},
        {"a content fitter on a column",
         Widget("[100, 10]", R"({"type": "UiLayoutGroup", "fields": {"Direction": "Vertical",
            "Spacing": 5, "PaddingTop": 7}}, {"type": "UiContentSizeFitter",
            "fields": {"VerticalFit": "PreferredSize"}})",
                2),
         {100, 92}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture f(c.object);
        EXPECT_EQ(f.Rect().RectSize(), c.size);
    }
}

TEST(LayoutWidgetsTest, ListsAndGridsPlaceTheirChildren) {
    // One runtime at a time: each fixture in its own block.
    {
        LayoutFixture list(Widget("[100, 500]", R"({"type": "CVerticalLayoutManager"})", 3));
        // From the top, 50 px apart (40 + 10).
        const float top = list.Rect().CanvasRect().max.y;
        // C2 is the third child, two steps of 50 px below the top.
        EXPECT_FLOAT_EQ(top - list.Rect("C2").CanvasRect().max.y, 100.0F);
    }
    {
        // Index 4 in three columns is row 1, column 1, so one cell of 100 and one gap of 10 lie
        // before it each way. The cells are authored 100 x 40, and the grid makes them square.
        LayoutFixture grid(Widget("[320, 10]", R"({"type": "CGridLayoutContentFit"})", 5));
        const engine::UiCanvasRect area = grid.Rect().CanvasRect();
        const engine::UiCanvasRect c4 = grid.Rect("C4").CanvasRect();  // row 1, column 1
        EXPECT_EQ(c4.local_size, engine::Vec2(100, 100));
        EXPECT_FLOAT_EQ(c4.min.x - area.min.x, 110.0F);
        EXPECT_FLOAT_EQ(area.max.y - c4.max.y, 110.0F);
    }
    {
        // This grid places a child through its anchors alone: C3 keeps its authored 100 x 40 size
        // and has no offset from them. The two values mirror each other, 0.895 across and 0.105
        // up, as 1 - 0.895 = 0.105.
        LayoutFixture anchors(
            Widget("[400, 300]", R"({"type": "CManuelUIGrid", "fields": {"Columns": 2}})", 4));
        const engine::UiRect& c3 = anchors.Rect("C3");  // lower right of a 2 x 2 grid
        EXPECT_NEAR(c3.AnchorLowerLeft.x, 0.895F, 1e-6F);
        EXPECT_NEAR(c3.AnchorUpperRight.y, 0.105F, 1e-6F);
        EXPECT_EQ(c3.RectSize(), engine::Vec2(100, 40));
        EXPECT_EQ(c3.Offset(), engine::Vec2(0, 0));
    }
}

TEST(LayoutWidgetsTest, ParticleScaleFollowsTheSmallerSide) {
    LayoutFixture f(Widget("[200, 120]",
                           R"({"type": "CUIParticleScaler", "fields": {"SizeScaleRatio": 0.5}})"));
    // The smaller side of 200 x 120 is 120, and half of it is 60.
    EXPECT_FLOAT_EQ(f.w->GetComponent<CUIParticleScaler>()->ParticleScale, 60.0F);
}

TEST(LayoutWidgetsTest, TextFitterScalesDownALongTextKeepingItsRectangle) {
    LayoutFixture f(R"({"name": "W", "position": [20, 0, 0], "components": [{"type": "UiRect",
        "fields": {"Size": [300, 80]}}, {"type": "UiText", "fields": {"Text": "Hello",
        "FontSize": 50, "Alignment": "Left"}}, {"type": "CTextFitter"}]})");
    // Taken while the text still fits, as the edge that both later changes of text have to keep.
    const float left = f.Rect().CanvasRect().min.x;
    EXPECT_EQ(f.w->GetTransform().LocalScale().x, 1.0F);               // 5 x 0.5 x 50 = 125 fits
    // 24 characters at half of the font size 50 need 600 px, twice the 300 there are.
    f.w->GetComponent<engine::UiText>()->Text = std::string(24, 'x');  // 600 px: half
    f.app.RunFrames(1);
    EXPECT_FLOAT_EQ(f.w->GetTransform().LocalScale().x, 0.5F);
    // The rectangle grows as the scale shrinks: 300 / 0.5 by 80 / 0.5. On the canvas it still
    // covers 300 x 80, and the left edge stays put for the left-aligned text.
    EXPECT_EQ(f.Rect().RectSize(), engine::Vec2(600, 160));  // laid out at the preferred width
    EXPECT_FLOAT_EQ(f.Rect().CanvasRect().min.x, left);
    EXPECT_FLOAT_EQ(f.Rect().CanvasRect().max.x - left, 300.0F);
    // Two characters need 50 px. The scale has to return to 1, so the fitter must measure against
    // the original 300 px and not the 600 it has set.
    f.w->GetComponent<engine::UiText>()->Text = "Hi";
    f.app.RunFrames(1);
    EXPECT_EQ(f.w->GetTransform().LocalScale().x, 1.0F);
    EXPECT_FLOAT_EQ(f.Rect().CanvasRect().min.x, left);
}

}  // namespace
