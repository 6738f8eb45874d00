// The UI draw list built on the CPU: the canvas fitted to windows of several shapes, image
// fills, canvas group alpha in vertex colours, texts kept inside their rectangles, sliders
// drawn through their fill, and a missing font.

#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "support/TestApp.h"

namespace {

using engine::UiDrawList;
using engine::UiFillMethod;
using engine::UiFillOrigin;
using engine::Vec2;

struct Extent {
    Vec2 min{1e9F};
    Vec2 max{-1e9F};
};

/// The box around the vertices of `list` used by its triangles.
Extent ExtentOf(const UiDrawList& list) {
    Extent e;
    for (std::uint32_t i : list.indices) {
        e.min = glm::min(e.min, list.vertices[i].pos_px);
        e.max = glm::max(e.max, list.vertices[i].pos_px);
    }
    return e;
}

/// Twice the area covered by the triangles of `list` (no overlaps in these tests).
float Area(const UiDrawList& list) {
    float area = 0.0F;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].pos_px;
        const Vec2 b = list.vertices[list.indices[i + 1]].pos_px;
        const Vec2 c = list.vertices[list.indices[i + 2]].pos_px;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5F;
    }
    return area;
}

class UiPainterTest : public ::testing::Test {
protected:
    /// An element with an image: anchors, size and offset in canvas pixels.
    engine::UiImage* Image(const char* name, Vec2 anchor_lo, Vec2 anchor_hi, Vec2 size,
                           engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = app.World().CreateObject(name, parent);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->AnchorLowerLeft = anchor_lo;
        rect->AnchorUpperRight = anchor_hi;
        rect->Size = size;
        return o->AddComponent<engine::UiImage>();
    }
    UiDrawList Build(Vec2 screen) {
        app.Rt().SetScreenSize(screen);
        UiDrawList list;
        painter.Build(app.World(), screen, list);
        return list;
    }

    testing_support::TestApp app;
    engine::UiPainter painter;
};

TEST_F(UiPainterTest, TheCanvasFillsTheWindowWithoutDistortion) {
    // A 200 x 100 box in the middle, one full-canvas backdrop, one box pinned to the right edge.
    Image("Backdrop", Vec2(0.0F), Vec2(1.0F), Vec2(0.0F));
    Image("Middle", Vec2(0.5F), Vec2(0.5F), Vec2(200.0F, 100.0F));
    Image("Right", Vec2(1.0F, 0.5F), Vec2(1.0F, 0.5F), Vec2(100.0F));
    const struct {
        Vec2 screen;
        float scale;
    } kCases[] = {{{540.0F, 960.0F}, 0.5F},       // portrait, the reference shape
                  {{1920.0F, 1080.0F}, 0.5625F},  // wide: height matches, canvas widens
                  {{1080.0F, 2400.0F}, 1.0F}};    // tall phone: width matches, canvas grows up
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen.x);
        const UiDrawList list = Build(c.screen);
        EXPECT_EQ(list.screen_size_px, c.screen);
        ASSERT_EQ(list.vertices.size(), 12U);
        ASSERT_EQ(list.commands.size(), 1U);
        EXPECT_EQ(list.commands[0].index_count, 18U);
        EXPECT_EQ(list.commands[0].texture, nullptr);
        const auto box = [&](int quad) {
            Extent e;
            for (int v = 0; v < 4; ++v) {
                e.min = glm::min(e.min, list.vertices[quad * 4 + v].pos_px);
                e.max = glm::max(e.max, list.vertices[quad * 4 + v].pos_px);
            }
            return e;
        };
        // The backdrop covers the window exactly.
        EXPECT_EQ(box(0).min, Vec2(0.0F));
        EXPECT_NEAR(box(0).max.x, c.screen.x, 1e-2F);
        EXPECT_NEAR(box(0).max.y, c.screen.y, 1e-2F);
        // One uniform scale: the box keeps its 2:1 shape, centred in the window.
        const Extent mid = box(1);
        EXPECT_NEAR(mid.max.x - mid.min.x, 200.0F * c.scale, 1e-3F);
        EXPECT_NEAR(mid.max.y - mid.min.y, 100.0F * c.scale, 1e-3F);
        EXPECT_NEAR((mid.min.x + mid.max.x) * 0.5F, c.screen.x * 0.5F, 1e-2F);
        EXPECT_NEAR((mid.min.y + mid.max.y) * 0.5F, c.screen.y * 0.5F, 1e-2F);
        // An element anchored to the right edge stays on the window's right edge.
        EXPECT_NEAR((box(2).min.x + box(2).max.x) * 0.5F, c.screen.x, 1e-2F);
        // Hit tests agree with the drawing: the canvas rectangle follows the screen size.
        const Vec2 canvas_centre = engine::UiCanvasFit::WindowToCanvas(c.screen, c.screen * 0.5F);
        EXPECT_TRUE(app.World().FindObject("Middle")->GetComponent<engine::UiRect>()->HitTest(
            canvas_centre));
    }
}

TEST_F(UiPainterTest, LinearFillsCutTheRectangleFromTheirOrigin) {
    // A 400 x 200 image with its lower-left corner at canvas (100, 100).
    engine::UiImage* image = Image("Bar", Vec2(0.0F), Vec2(0.0F), Vec2(400.0F, 200.0F));
    image->Object().GetComponent<engine::UiRect>()->Pivot = Vec2(0.0F);
    image->Object().GetTransform().SetLocalPosition(engine::Vec3(100.0F, 100.0F, 0.0F));
    image->SetFillAmount(0.25F);
    const struct {
        UiFillMethod method;
        UiFillOrigin origin;
        Vec2 min, max;  // at the reference window size, canvas = window pixels
    } kCases[] = {
        {UiFillMethod::Horizontal, UiFillOrigin::Left, {100, 100}, {200, 300}},
        {UiFillMethod::Horizontal, UiFillOrigin::Right, {400, 100}, {500, 300}},
        {UiFillMethod::Vertical, UiFillOrigin::Bottom, {100, 100}, {500, 150}},
        {UiFillMethod::Vertical, UiFillOrigin::Top, {100, 250}, {500, 300}},
        {UiFillMethod::None, UiFillOrigin::Left, {100, 100}, {500, 300}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(engine::EnumName(c.method));
        image->FillMethod = c.method;
        image->FillOrigin = c.origin;
        const UiDrawList list = Build(Vec2(1080.0F, 1920.0F));
        const Extent e = ExtentOf(list);
        EXPECT_EQ(e.min, c.min);
        EXPECT_EQ(e.max, c.max);
        // Texture coordinates follow the cut: the left edge of a right-origin fill samples 0.75.
        const float u_min =
            std::min_element(list.vertices.begin(), list.vertices.end(),
                             [](const auto& a, const auto& b) { return a.uv.x < b.uv.x; })
                ->uv.x;
        EXPECT_FLOAT_EQ(u_min, c.origin == UiFillOrigin::Right ? 0.75F : 0.0F);
    }
    image->FillMethod = UiFillMethod::Horizontal;
    image->SetFillAmount(0.0F);
    EXPECT_TRUE(Build(Vec2(1080.0F, 1920.0F)).indices.empty());
}

TEST_F(UiPainterTest, RadialFillsCoverTheirShareOfTheRectangle) {
    // A 200 x 200 square centred at canvas (540, 960).
    engine::UiImage* image = Image("Pie", Vec2(0.5F), Vec2(0.5F), Vec2(200.0F));
    const struct {
        UiFillMethod method;
        UiFillOrigin origin;
        bool clockwise;
        float amount;
        Vec2 min, max;
    } kCases[] = {
        // A quarter turn from the top clockwise: the upper right quadrant.
        {UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.25F, {540, 960}, {640, 1060}},
        // The same anticlockwise: the upper left quadrant.
        {UiFillMethod::Radial360, UiFillOrigin::Top, false, 0.25F, {440, 960}, {540, 1060}},
        // Half a turn from the bottom clockwise: the left half.
        {UiFillMethod::Radial360, UiFillOrigin::Bottom, true, 0.5F, {440, 860}, {540, 1060}},
        {UiFillMethod::Radial360, UiFillOrigin::Right, true, 1.0F, {440, 860}, {640, 1060}},
        // Half of a quarter turn about the lower left corner: the triangle below the diagonal
        // (anticlockwise from the bottom edge).
        {UiFillMethod::Radial90, UiFillOrigin::Bottom, false, 0.5F, {440, 860}, {640, 1060}},
        // Half of a half turn about the bottom middle, clockwise from the left: the left half.
        {UiFillMethod::Radial180, UiFillOrigin::Bottom, true, 0.5F, {440, 860}, {540, 1060}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.method)) + " " +
                     std::string(engine::EnumName(c.origin)) + " " + std::to_string(c.amount));
        image->FillMethod = c.method;
        image->FillOrigin = c.origin;
        image->FillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const UiDrawList list = Build(Vec2(1080.0F, 1920.0F));
        const Extent e = ExtentOf(list);
        EXPECT_NEAR(e.min.x, c.min.x, 1e-3F);
        EXPECT_NEAR(e.min.y, c.min.y, 1e-3F);
        EXPECT_NEAR(e.max.x, c.max.x, 1e-3F);
        EXPECT_NEAR(e.max.y, c.max.y, 1e-3F);
        // The covered area is the fill's share of the square (a pie cut in the square).
        EXPECT_NEAR(Area(list), 200.0F * 200.0F * c.amount, 1.0F);
    }
    // A radial fill whose sweep ends between corners: an eighth of a turn from the top
    // clockwise is the triangle from the top middle to the upper right corner.
    image->FillMethod = UiFillMethod::Radial360;
    image->FillOrigin = UiFillOrigin::Top;
    image->FillClockwise = true;
    image->SetFillAmount(0.125F);
    EXPECT_NEAR(Area(Build(Vec2(1080.0F, 1920.0F))), 200.0F * 200.0F / 8.0F, 1.0F);
}

TEST_F(UiPainterTest, CanvasGroupsFadeVertexColoursOfEverythingBelowThem) {
    engine::UiImage* panel = Image("Panel", Vec2(0.0F), Vec2(1.0F), Vec2(0.0F));
    panel->ImageColor = engine::Color(1.0F, 0.5F, 0.25F, 0.8F);
    engine::UiImage* icon = Image("Icon", Vec2(0.5F), Vec2(0.5F), Vec2(50.0F), &panel->Object());
    icon->ImageColor = engine::Color(0.0F, 1.0F, 0.0F, 1.0F);
    panel->Object().AddComponent<engine::UiCanvasGroup>()->SetAlpha(0.5F);
    auto* inner = icon->Object().AddComponent<engine::UiCanvasGroup>();
    inner->SetAlpha(0.5F);

    UiDrawList list = Build(Vec2(540.0F, 960.0F));
    ASSERT_EQ(list.vertices.size(), 8U);
    // Colour kept, alpha times every enclosing group's; drawing order parent then child.
    EXPECT_EQ(list.vertices[0].color, engine::Color(1.0F, 0.5F, 0.25F, 0.4F));
    EXPECT_EQ(list.vertices[4].color, engine::Color(0.0F, 1.0F, 0.0F, 0.25F));
    EXPECT_FLOAT_EQ(list.vertices[4].color.w, inner->EffectiveAlpha());

    inner->IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(Build(Vec2(540.0F, 960.0F)).vertices[4].color.w, 0.5F);
    // A group at 0 hides its whole subtree; an inactive object draws nothing.
    panel->Object().GetComponent<engine::UiCanvasGroup>()->SetAlpha(0.0F);
    inner->IgnoreParentGroups = false;
    EXPECT_TRUE(Build(Vec2(540.0F, 960.0F)).vertices.empty());
    panel->Object().GetComponent<engine::UiCanvasGroup>()->SetAlpha(1.0F);
    icon->Object().SetActive(false);
    EXPECT_EQ(Build(Vec2(540.0F, 960.0F)).vertices.size(), 4U);
}

TEST_F(UiPainterTest, ASliderShowsItsValueThroughItsFillImage) {
    engine::UiImage* track = Image("Track", Vec2(0.5F), Vec2(0.5F), Vec2(400.0F, 40.0F));
    engine::UiImage* fill = Image("Fill", Vec2(0.0F), Vec2(1.0F), Vec2(0.0F), &track->Object());
    auto* slider = track->Object().AddComponent<engine::UiSlider>();
    slider->Fill = fill->Object().GetComponent<engine::UiRect>();
    slider->SetValue(0.25F);
    const UiDrawList list = Build(Vec2(1080.0F, 1920.0F));
    ASSERT_EQ(list.vertices.size(), 8U);
    EXPECT_EQ(list.vertices[4].pos_px, Vec2(340.0F, 940.0F));
    EXPECT_EQ(list.vertices[6].pos_px, Vec2(440.0F, 980.0F));
}

TEST_F(UiPainterTest, TextGlyphsStayInsideTheirRectangle) {
    ASSERT_TRUE(painter.Font().IsLoaded());
    engine::SceneObject* o = app.World().CreateObject("Label");
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->Size = Vec2(300.0F, 120.0F);  // centred: canvas (390, 900) to (690, 1020)
    auto* text = o->AddComponent<engine::UiText>();
    text->Text = "Pompons of every colour gather here";  // wider than the box: wraps, then cut
    text->FontSize = 60.0F;
    text->TextColor = engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
    o->AddComponent<engine::UiCanvasGroup>()->SetAlpha(0.5F);

    for (const engine::UiTextAlignment alignment :
         {engine::UiTextAlignment::TopLeft, engine::UiTextAlignment::Center,
          engine::UiTextAlignment::BottomRight}) {
        SCOPED_TRACE(engine::EnumName(alignment));
        text->Alignment = alignment;
        const UiDrawList list = Build(Vec2(540.0F, 960.0F));
        ASSERT_FALSE(list.indices.empty());
        ASSERT_EQ(list.commands.size(), 1U);
        EXPECT_EQ(list.commands[0].texture, &painter.Font().Texture());
        const Extent e = ExtentOf(list);
        // Window pixels at scale 0.5.
        EXPECT_GE(e.min.x, 195.0F);
        EXPECT_GE(e.min.y, 450.0F);
        EXPECT_LE(e.max.x, 345.0F);
        EXPECT_LE(e.max.y, 510.0F);
        for (const engine::UiVertex& v : list.vertices) {
            EXPECT_EQ(v.color, engine::Color(1.0F, 0.0F, 0.0F, 0.5F));
            EXPECT_GE(v.uv.x, 0.0F);
            EXPECT_LE(v.uv.y, 1.0F);
        }
    }

    // A short text aligned left starts at the left edge and one line of it fits the height.
    text->Text = "Go";
    text->Alignment = engine::UiTextAlignment::Left;
    const Extent e = ExtentOf(Build(Vec2(1080.0F, 1920.0F)));
    EXPECT_NEAR(e.min.x, 390.0F, 6.0F);
    EXPECT_LT(e.max.x, 540.0F);
    EXPECT_NEAR((e.min.y + e.max.y) * 0.5F, 960.0F, 12.0F);
    EXPECT_GT(e.max.y - e.min.y, 30.0F);
}

TEST(UiPainterFontTest, AMissingFontIsReportedOnceAndTextsAreSkipped) {
    testing_support::TestApp app;
    engine::SceneObject* o = app.World().CreateObject("Label");
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::UiText>()->Text = "Hello";
    const std::string missing = (app.Assets().Path() / "NoSuchFont.ttf").string();
    engine::UiPainter painter(engine::UiPainterSettings{.font = {.font_file = missing}});
    UiDrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        painter.Build(app.World(), Vec2(540.0F, 960.0F), list);
        EXPECT_TRUE(list.vertices.empty());
    }
    EXPECT_FALSE(painter.Font().IsLoaded());
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(missing));
}

TEST(UiPainterSpriteTest, SpritesAreMadeOrReadOnceAndAMissingOneIsReportedOnce) {
    testing_support::TestApp app;
    for (const char* sprite : {"Circle", "RoundedRect", "NoSuchSprite", "NoSuchSprite"}) {
        engine::SceneObject* o = app.World().CreateObject(sprite);
        o->AddComponent<engine::UiRect>()->Size = Vec2(300.0F, 100.0F);
        o->AddComponent<engine::UiImage>()->Sprite = sprite;
    }
    engine::UiPainter painter;
    UiDrawList list;
    painter.Build(app.World(), Vec2(1080.0F, 1920.0F), list);
    painter.Build(app.World(), Vec2(1080.0F, 1920.0F), list);
    // Circle: one quad with its texture; rounded rectangle: nine slices; the missing sprite
    // twice as plain quads.
    ASSERT_EQ(list.commands.size(), 3U);
    ASSERT_NE(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].index_count, 6U);
    EXPECT_EQ(list.commands[1].index_count, 54U);
    EXPECT_EQ(list.commands[2].texture, nullptr);
    EXPECT_EQ(list.commands[2].index_count, 12U);
    const engine::UiTexture& circle = *list.commands[0].texture;
    EXPECT_EQ(circle.rgba.size(), static_cast<std::size_t>(circle.width * circle.height * 4));
    // Opaque in the middle, clear in the corner.
    const auto alpha = [&](int x, int y) { return circle.rgba[(y * circle.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(circle.width / 2, circle.height / 2), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    // The rounded rectangle's corners keep 24 canvas pixels: the first slice is 24 x 24.
    const engine::UiVertex* slice = &list.vertices[4];
    EXPECT_EQ(slice[2].pos_px - slice[0].pos_px, Vec2(24.0F));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(app.Logs().Contains("NoSuchSprite"));
}

// 2 x 2 RGBA: top row red, half-transparent blue; bottom row green, clear white.
constexpr char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
    "\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x14\x49\x44\x41"
    "\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x20\xea\x3f\x10\x30\x00\x00\x43\xd3\x08"
    "\x79\xf2\xd6\x88\x4d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

TEST(UiPainterSpriteTest, APngSpriteIsReadFromTheAssetsWithItsRowsFromTheBottomUp) {
    testing_support::TestApp app;
    app.WriteAsset("sprites/Dot.png", std::string_view(kPng, sizeof(kPng) - 1));
    engine::SceneObject* o = app.World().CreateObject("Dot");
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::UiImage>()->Sprite = "Dot";
    engine::UiPainter painter;
    UiDrawList list;
    painter.Build(app.World(), Vec2(1080.0F, 1920.0F), list);
    ASSERT_EQ(list.commands.size(), 1U);
    ASSERT_NE(list.commands[0].texture, nullptr);
    const engine::UiTexture& t = *list.commands[0].texture;
    ASSERT_EQ(t.width, 2);
    ASSERT_EQ(t.height, 2);
    const std::vector<std::uint8_t> want = {0,   255, 0, 255, 255, 255, 255, 0,
                                            255, 0,   0, 255, 0,   0,   255, 128};
    EXPECT_EQ(t.rgba, want);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);
}

// Sprite names come from scene files: one that climbs out of the sprites folder is not read,
// even where a picture waits outside it.
TEST(UiPainterSpriteTest, ASpriteNameOutsideTheSpritesFolderIsNotRead) {
    testing_support::TestApp app;
    app.WriteAsset("Outside.png", std::string_view(kPng, sizeof(kPng) - 1));
    engine::SceneObject* o = app.World().CreateObject("Escape");
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::UiImage>()->Sprite = "../Outside";
    engine::UiPainter painter;
    UiDrawList list;
    painter.Build(app.World(), Vec2(1080.0F, 1920.0F), list);
    ASSERT_EQ(list.commands.size(), 1U);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(app.Logs().Contains("the file name '../Outside.png' climbs out of the folder"));
}

}  // namespace
