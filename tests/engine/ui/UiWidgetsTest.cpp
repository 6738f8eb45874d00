// Widget values and their limits: image fill, canvas group alpha through parent groups, slider
// range and fill, material properties; widgets and clips loaded from a scene file and cloned.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "support/TestApp.h"

using engine::Color;
using engine::Vec2;
using testing_support::TestApp;

namespace {

// Drives the widgets through their setters and fields and checks what the getters report
// afterwards. The value tests add components by hand to objects in a TestApp world; the material
// test needs no app. The last test takes the other way in: a JSON scene goes through the component
// registry, and the limits must hold for values read from it and for a clone. Floats are compared
// exactly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(UiWidgetsTest, ImageFillAndGroupAlphaStayWithinZeroToOne) {
    TestApp app;
    engine::SceneObject* o = app.World().CreateObject("W");
    auto* image = o->AddComponent<engine::UiImage>();
    auto* group = o->AddComponent<engine::UiCanvasGroup>();
    // One table serves both setters, since the two values share their limits. NaN needs a rule of
    // its own: it compares false with both limits, so plain comparisons would let it through. Here
    // it must become 0.
    const struct {
        float in;
        float want;
    } kCases[] = {{0.25F, 0.25F}, {1.5F, 1.0F}, {-0.5F, 0.0F}, {kNaN, 0.0F}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        image->SetFillAmount(c.in);
        group->SetAlpha(c.in);
        EXPECT_EQ(image->FillAmount(), c.want);
        EXPECT_EQ(group->Alpha(), c.want);
    }
}

TEST(UiWidgetsTest, EffectiveAlphaMultipliesEnclosingGroups) {
    TestApp app;
    engine::SceneObject* top = app.World().CreateObject("Top");
    engine::SceneObject* mid = app.World().CreateObject("Mid", top);
    engine::SceneObject* leaf = app.World().CreateObject("Leaf", mid);
    auto* g_top = top->AddComponent<engine::UiCanvasGroup>();
    auto* g_mid = mid->AddComponent<engine::UiCanvasGroup>();
    auto* g_leaf = leaf->AddComponent<engine::UiCanvasGroup>();
    g_top->SetAlpha(0.5F);
    g_mid->SetAlpha(0.5F);
    g_leaf->SetAlpha(0.5F);
    EXPECT_EQ(g_leaf->EffectiveAlpha(), 0.125F);

    // The flag cuts the chain above this group but keeps the group's own alpha: leaf 0.5 x mid 0.5
    // = 0.25, with top left out.
    g_mid->IgnoreParentGroups = true;
    EXPECT_EQ(g_leaf->EffectiveAlpha(), 0.25F);
    g_mid->SetEnabled(false);  // a disabled group fades nothing, and no longer stops the chain
    // The same 0.25 now comes from other factors: leaf 0.5 x top 0.5, with mid skipped.
    EXPECT_EQ(g_leaf->EffectiveAlpha(), 0.25F);
    EXPECT_EQ(g_mid->EffectiveAlpha(), 0.5F);
}

TEST(UiWidgetsTest, SliderClampsToItsRangeAndMovesItsFill) {
    TestApp app;
    engine::SceneObject* o = app.World().CreateObject("Slider");
    auto* fill = app.World().CreateObject("Fill", o)->AddComponent<engine::UiRect>();
    auto* slider = o->AddComponent<engine::UiSlider>();
    slider->Fill = fill;

    slider->SetValue(0.25F);
    EXPECT_EQ(slider->Value(), 0.25F);
    EXPECT_EQ(fill->AnchorUpperRight.x, 0.25F);
    slider->SetValue(7.0F);
    EXPECT_EQ(slider->Value(), 1.0F);
    slider->SetValue(kNaN);
    EXPECT_EQ(slider->Value(), 0.0F);

    slider->MinValue = 10.0F;
    slider->MaxValue = 20.0F;
    slider->SetValue(12.5F);
    // (12.5 - 10) / (20 - 10) = 0.25.
    EXPECT_EQ(slider->NormalizedValue(), 0.25F);
    slider->SetNormalizedValue(2.0F);
    // 2 would map to 10 + 2 x 10 = 30, past the range, so the value ends at the upper limit and
    // the fill's right anchor at 1.
    EXPECT_EQ(slider->Value(), 20.0F);
    EXPECT_EQ(fill->AnchorUpperRight.x, 1.0F);

    // Limits given the wrong way round still bound the value; equal limits give 0.
    slider->MinValue = 5.0F;
    slider->MaxValue = 1.0F;
    slider->SetValue(3.0F);
    EXPECT_EQ(slider->Value(), 3.0F);
    // (3 - 5) / (1 - 5) = 0.5: both differences are negative, so the share still comes out between
    // 0 and 1.
    EXPECT_EQ(slider->NormalizedValue(), 0.5F);
    slider->MaxValue = 5.0F;
    // Dividing by the width of the range would now divide by zero. The limits are plain fields, so
    // the getter has to cope without another SetValue call.
    EXPECT_EQ(slider->NormalizedValue(), 0.0F);
}

TEST(UiWidgetsTest, MaterialNamedPropertiesAreAddedOnFirstSet) {
    engine::UiMaterial m;
    EXPECT_FALSE(m.HasProperty("_Glow"));
    // A missing colour reads as Color(0) and a missing texture as an empty name, so HasProperty is
    // what tells an absent property from one set to those values.
    EXPECT_EQ(m.GetColor("_Glow"), Color(0.0F));
    EXPECT_EQ(m.GetTexture("_Detail"), "");
    m.SetColor("_Glow", Color(1, 0, 0, 1));
    m.SetColor("_Glow", Color(0, 1, 0, 1));
    m.SetTexture("_Detail", "stripes");
    EXPECT_EQ(m.Colors.size(), 1U);
    EXPECT_EQ(m.GetColor("_Glow"), Color(0, 1, 0, 1));
    EXPECT_EQ(m.GetTexture("_Detail"), "stripes");
    EXPECT_TRUE(m.HasProperty("_Detail"));
}

// The last test repeats these numbers, so change both together. The slider's Fill is a path from
// the scene's root, while the clip track's Path starts at the object that holds the player.
constexpr const char* kPanelScene = R"({"objects": [
  {"name": "Panel", "position": [12, -8, 0], "scale": [2, 2, 1], "components": [
    {"type": "UiRect", "fields": {"AnchorLowerLeft": [0, 1], "AnchorUpperRight": [1, 1],
                                  "Pivot": [0.5, 1], "Size": [-20, 300]}},
    {"type": "UiCanvasGroup", "fields": {"Alpha": 0.75, "IgnoreParentGroups": true}},
    {"type": "UiImage", "fields": {"Sprite": "panel", "ImageColor": [1, 0.5, 0.25, 1],
                                   "FillMethod": "Radial360", "FillOrigin": "Top",
                                   "FillClockwise": false, "FillAmount": 3}},
    {"type": "UiMaterial", "fields": {"MainTexture": "paper",
                                      "Colors": [{"Name": "_Glow", "Value": [0, 0, 1, 1]}]}},
    {"type": "UiClipPlayer", "fields": {"DefaultClip": "Pop", "PlayOnStart": false, "Clips": [
      {"Name": "Pop", "Length": 0.5, "Wrap": "Loop", "Tracks": [
        {"Path": "Label", "Property": "TextColor", "Interpolation": "Step",
         "Keys": [{"Time": 0, "Value": [1, 1, 1, 0]}, {"Time": 0.25, "Value": [1, 1, 1, 1]}]}]}]}}
  ], "children": [
    {"name": "Label", "components": [
      {"type": "UiText", "fields": {"Text": "Hello", "TextColor": [0, 0, 0, 1], "FontSize": 48,
                                    "Alignment": "BottomRight"}}]},
    {"name": "Volume", "components": [
      {"type": "UiSlider", "fields": {"MinValue": 0, "MaxValue": 10, "Value": 4,
                                      "Fill": "Panel/Volume/Fill"}}],
     "children": [{"name": "Fill", "components": [{"type": "UiRect"}]}]}
  ]}
]})";

TEST(UiWidgetsTest, WidgetsAndClipsLoadFromSceneFilesAndClone) {
    TestApp app;
    // The scene names its components by type, so the types have to be in the registry before
    // LoadScene meets them.
    engine::RegisterUiComponents(app.Rt().Registry());
    app.LoadScene(kPanelScene);
    engine::SceneObject* panel = app.World().FindObject("Panel");
    ASSERT_NE(panel, nullptr);

    const auto* rect = panel->GetComponent<engine::UiRect>();
    EXPECT_EQ(rect->AnchorLowerLeft, Vec2(0, 1));
    // Where the anchors span an axis, the size is added to the span: 1080 - 20 = 1060 wide. On y
    // both anchors are 1, so 300 is the whole height.
    EXPECT_EQ(rect->Size, Vec2(-20, 300));
    EXPECT_EQ(rect->Offset(), Vec2(12, -8));
    // Stretched across the top: 1060 wide in its own pixels, scaled 2x about its top centre.
    EXPECT_EQ(rect->RectSize(), Vec2(1060, 300));
    // The pivot sits on the top edge, 8 below the top of a canvas 1920 high: 1920 - 8 = 1912.
    // Scaling about the pivot leaves this edge where it is.
    EXPECT_EQ(rect->CanvasRect().max.y, 1912.0F);

    const auto* image = panel->GetComponent<engine::UiImage>();
    EXPECT_EQ(image->Sprite, "panel");
    EXPECT_EQ(image->FillMethod, engine::UiFillMethod::Radial360);
    EXPECT_EQ(image->FillOrigin, engine::UiFillOrigin::Top);
    EXPECT_FALSE(image->FillClockwise);
    EXPECT_EQ(image->FillAmount(), 1.0F);  // the file's 3 reads clamped
    EXPECT_EQ(panel->GetComponent<engine::UiCanvasGroup>()->Alpha(), 0.75F);
    EXPECT_EQ(panel->GetComponent<engine::UiMaterial>()->GetColor("_Glow"), Color(0, 0, 1, 1));

    const auto* text = panel->Find("Label")->GetComponent<engine::UiText>();
    EXPECT_EQ(text->Text, "Hello");
    EXPECT_EQ(text->FontSize, 48.0F);
    EXPECT_EQ(text->Alignment, engine::UiTextAlignment::BottomRight);

    const auto* slider = panel->Find("Volume")->GetComponent<engine::UiSlider>();
    // 4 lies outside the default range of 0 to 1, so it survives only if the file's MaxValue of 10
    // counts when the value is cut.
    EXPECT_EQ(slider->Value(), 4.0F);
    // The fill follows the loaded value as soon as the slider exists.
    EXPECT_EQ(panel->Find("Volume/Fill")->GetComponent<engine::UiRect>()->AnchorUpperRight.x, 0.4F);

    auto* player = panel->GetComponent<engine::UiClipPlayer>();
    ASSERT_EQ(player->Clips.size(), 1U);
    const engine::UiClip& clip = player->Clips[0];
    EXPECT_EQ(clip.Wrap, engine::UiWrapMode::Loop);
    ASSERT_EQ(clip.Tracks.size(), 1U);
    EXPECT_EQ(clip.Tracks[0].Property, engine::UiClipProperty::TextColor);
    EXPECT_EQ(clip.Tracks[0].Interpolation, engine::UiClipInterpolation::Step);
    EXPECT_EQ(clip.Tracks[0].Keys[1].Value, (std::vector<float>{1, 1, 1, 1}));

    // A clone carries every setting, the clamped ones included, and plays its own label.
    engine::SceneObject* copy = app.World().Clone(*panel);
    EXPECT_EQ(copy->GetComponent<engine::UiCanvasGroup>()->Alpha(), 0.75F);
    EXPECT_EQ(copy->Find("Volume")->GetComponent<engine::UiSlider>()->Value(), 4.0F);
    auto* copy_player = copy->GetComponent<engine::UiClipPlayer>();
    ASSERT_TRUE(copy_player->Play());
    // No frame runs in between, so Play itself applies the key at time 0. The track's path is
    // looked up from the clone, which is why the original's label below stays black.
    EXPECT_EQ(copy->Find("Label")->GetComponent<engine::UiText>()->TextColor, Color(1, 1, 1, 0));
    EXPECT_EQ(text->TextColor, Color(0, 0, 0, 1));
}

}  // namespace
