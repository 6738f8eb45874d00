// Clip playback: once and loop, timing by the game clock, every property, interpolation modes,
// stop and replay, and the tracks that cannot play.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/TestApp.h"

using engine::Color;
using engine::UiClip;
using engine::UiClipKey;
using engine::UiClipPlayer;
using engine::UiClipProperty;
using engine::UiClipTrack;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestApp;

namespace {

/// A track of `property` on `path` from `a` at time 0 to `b` at `length`.
UiClipTrack Track(UiClipProperty property, std::vector<float> a, std::vector<float> b,
                  float length = 0.25F, std::string path = "") {
    // Two keys, so the last key's time is where the movement ends; by default that is 0.25 s, four
    // frames of this fixture. An empty path means the player's own object. Equal `a` and `b` give
    // a track that holds one value throughout.
    return UiClipTrack{.Path = std::move(path),
                       .Property = property,
                       .Keys = {UiClipKey{0.0F, std::move(a)}, UiClipKey{length, std::move(b)}}};
}

class UiClipPlayerTest : public ::testing::Test {
protected:
    // 1/16 s frames: every clip time below is exact in binary.
    UiClipPlayerTest()
        : app(testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.0625F}}) {
        element = app.World().CreateObject("Element");
        // A child of the element, so a track reaches it from the player with the path "Label".
        label = app.World().CreateObject("Label", element);
        // Added before the widgets it animates, and its clips are set later still, so targets
        // cannot be looked up when the player is created.
        player = element->AddComponent<UiClipPlayer>();
        image = element->AddComponent<engine::UiImage>();
        group = element->AddComponent<engine::UiCanvasGroup>();
        rect = element->AddComponent<engine::UiRect>();
        text = label->AddComponent<engine::UiText>();
    }
    Vec3 Scale() const { return element->GetTransform().LocalScale(); }

    TestApp app;
    engine::SceneObject* element = nullptr;
    engine::SceneObject* label = nullptr;
    UiClipPlayer* player = nullptr;
    engine::UiImage* image = nullptr;
    engine::UiCanvasGroup* group = nullptr;
    engine::UiRect* rect = nullptr;
    engine::UiText* text = nullptr;
};

TEST_F(UiClipPlayerTest, AOnceClipAppliesItsStartAtOnceAdvancesEachFrameAndStopsAtItsEnd) {
    player->Clips = {
        UiClip{.Name = "Pop", .Tracks = {Track(UiClipProperty::LocalScale, {0, 0, 1}, {1, 2, 1})}}};
    ASSERT_TRUE(player->Play("Pop"));
    // No frame has run yet: Play itself writes the values at time 0.
    EXPECT_EQ(Scale(), Vec3(0, 0, 1));
    EXPECT_TRUE(player->IsPlaying("Pop"));

    // Each frame is 0.0625 / 0.25 = a quarter of the clip. The y scale runs to 2, so it is twice x
    // at every step, and z stays 1.
    const float want_x[] = {0.25F, 0.5F, 0.75F};
    for (float x : want_x) {
        app.RunFrames(1);
        EXPECT_EQ(Scale(), Vec3(x, 2 * x, 1));
        EXPECT_TRUE(player->IsPlaying());
    }
    // The fourth frame lands exactly on 0.25 s: the end values are written before the clip stops,
    // and later frames leave them alone.
    app.RunFrames(1);
    EXPECT_EQ(Scale(), Vec3(1, 2, 1));
    EXPECT_FALSE(player->IsPlaying());
    app.RunFrames(3);
    EXPECT_EQ(Scale(), Vec3(1, 2, 1));
}

TEST_F(UiClipPlayerTest, LoopAndPingPongClipsWrapAroundUntilStopped) {
    player->Clips = {UiClip{.Name = "Loop",
                            .Wrap = engine::UiWrapMode::Loop,
                            .Tracks = {Track(UiClipProperty::ImageFill, {0}, {1})}},
                     UiClip{.Name = "Bounce",
                            .Wrap = engine::UiWrapMode::PingPong,
                            .Tracks = {Track(UiClipProperty::GroupAlpha, {0}, {1})}}};
    player->Play("Loop");
    std::vector<float> fills;
    for (int i = 0; i < 9; ++i) {
        app.RunFrames(1);
        fills.push_back(image->FillAmount());
    }
    // A loop reaching its end already shows its start: the fourth frame is at 0.25 s and gives 0,
    // so the value 1 does not appear.
    EXPECT_EQ(fills, (std::vector<float>{0.25F, 0.5F, 0.75F, 0, 0.25F, 0.5F, 0.75F, 0, 0.25F}));
    EXPECT_TRUE(player->IsPlaying("Loop"));

    // Starting another clip while the loop still plays needs no Stop first.
    player->Play("Bounce");
    std::vector<float> alphas;
    for (int i = 0; i < 9; ++i) {
        app.RunFrames(1);
        alphas.push_back(group->Alpha());
    }
    // There and back takes eight frames: the end value 1 shows on the fourth, the start value 0 on
    // the eighth, and the ninth climbs again.
    EXPECT_EQ(alphas, (std::vector<float>{0.25F, 0.5F, 0.75F, 1, 0.75F, 0.5F, 0.25F, 0, 0.25F}));

    player->Stop();
    app.RunFrames(2);
    EXPECT_EQ(group->Alpha(), 0.25F);  // values stay where the clip left them
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(UiClipPlayerTest, EveryPropertyReachesItsWidget) {
    struct Case {
        UiClipProperty property;
        std::vector<float> value;
        std::function<bool()> applied;
    };
    // Each row pairs a value with a check on the widget that should receive it. A position has
    // three numbers, but the rectangle's offset takes only x and y, so {5, 6, 7} is read back as
    // (5, 6). Rotation is given in degrees and compared with a tolerance.
    const Case kCases[] = {
        {UiClipProperty::LocalScale, {2, 3, 4}, [&] { return Scale() == Vec3(2, 3, 4); }},
        {UiClipProperty::LocalPosition, {5, 6, 7}, [&] { return rect->Offset() == Vec2(5, 6); }},
        {UiClipProperty::LocalRotation,
         {0, 0, 90},
         [&] { return std::abs(element->GetTransform().LocalEulerAngles().z - 90) < 1e-3F; }},
        {UiClipProperty::Size, {30, 40}, [&] { return rect->Size == Vec2(30, 40); }},
        {UiClipProperty::ImageColor,
         {1, 0, 0, 0.5F},
         [&] { return image->ImageColor == Color(1, 0, 0, 0.5F); }},
        {UiClipProperty::ImageFill, {0.5F}, [&] { return image->FillAmount() == 0.5F; }},
        {UiClipProperty::GroupAlpha, {0.25F}, [&] { return group->Alpha() == 0.25F; }},
        {UiClipProperty::TextColor,
         {0, 1, 0, 1},
         [&] { return text->TextColor == Color(0, 1, 0, 1); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(engine::EnumName(c.property));
        // With the same value at both keys, what Play writes at time 0 is already the value to
        // check, so no frame has to run.
        UiClipTrack track = Track(c.property, c.value, c.value);
        // The text sits on the child object; the other widgets are on the player's own object and
        // keep the empty path.
        if (c.property == UiClipProperty::TextColor) {
            track.Path = "Label";
        }
        player->Clips = {UiClip{.Name = "Set", .Tracks = {track}}};
        ASSERT_TRUE(player->Play("Set"));
        EXPECT_TRUE(c.applied());
    }
    // A track that found no target or had the wrong number of values would have logged a warning.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);
}

TEST_F(UiClipPlayerTest, InterpolationLinearSmoothAndStep) {
    UiClipTrack smooth = Track(UiClipProperty::ImageFill, {0}, {1}, 1.0F);
    smooth.Interpolation = engine::UiClipInterpolation::Smooth;
    UiClipTrack step = Track(UiClipProperty::GroupAlpha, {0}, {1}, 1.0F);
    step.Interpolation = engine::UiClipInterpolation::Step;
    player->Clips = {UiClip{.Name = "Mix", .Tracks = {smooth, step}}};
    player->Play("Mix");
    app.RunFrames(4);  // 0.25 s
    // Smooth follows 3t² − 2t³: at t = 0.25 that is 0.1875 − 0.03125 = 0.15625, where a straight
    // line would give 0.25.
    EXPECT_EQ(image->FillAmount(), 0.15625F);
    // A step track holds its first key until the time of the next one, here 1 s.
    EXPECT_EQ(group->Alpha(), 0.0F);
    // 4 + 12 frames of 1/16 s make exactly 1 s, the last key of both tracks.
    app.RunFrames(12);
    EXPECT_EQ(image->FillAmount(), 1.0F);
    EXPECT_EQ(group->Alpha(), 1.0F);
}

TEST_F(UiClipPlayerTest, FollowsGameTimeAndRestartsWhenPlayedAgain) {
    player->Clips = {
        UiClip{.Name = "Fade", .Tracks = {Track(UiClipProperty::GroupAlpha, {0}, {1})}}};
    player->Play("Fade");
    // Frames still run at scale 0, but game time stands still, so the clip stays at its start and
    // is not ended.
    app.Rt().GetClock().SetTimeScale(0.0F);
    app.RunFrames(5);
    EXPECT_EQ(group->Alpha(), 0.0F);
    app.Rt().GetClock().SetTimeScale(1.0F);
    app.RunFrames(2);
    // Two frames of 0.0625 s are half of 0.25 s; the five frames at scale 0 added nothing.
    EXPECT_EQ(group->Alpha(), 0.5F);
    // Without a name the first clip is taken. It was halfway through, and playing it again rewinds
    // it and writes its start values at once.
    player->Play();  // the first clip
    EXPECT_EQ(group->Alpha(), 0.0F);
    EXPECT_EQ(player->Time(), 0.0F);
}

TEST_F(UiClipPlayerTest, PlayOnStartPlaysTheDefaultClipBeforeTheFirstFrame) {
    engine::SceneObject* other = app.World().CreateObject("Other");
    auto* auto_player = other->AddComponent<UiClipPlayer>();
    auto_player->Clips = {
        UiClip{.Name = "A", .Tracks = {Track(UiClipProperty::LocalScale, {1, 1, 1}, {1, 1, 1})}},
        UiClip{.Name = "B", .Tracks = {Track(UiClipProperty::LocalScale, {0, 0, 0}, {2, 2, 2})}}};
    // The second clip, so falling back to the first would show: clip A holds the scale at 1, while
    // B starts at 0.
    auto_player->DefaultClip = "B";
    auto_player->PlayOnStart = true;
    app.RunFrames(1);
    EXPECT_TRUE(auto_player->IsPlaying("B"));
    EXPECT_EQ(other->GetTransform().LocalScale(), Vec3(0));  // the frame it starts shows time 0
    app.RunFrames(1);
    // The second frame is the first to advance the clip: a quarter of the way from 0 to 2.
    EXPECT_EQ(other->GetTransform().LocalScale(), Vec3(0.5F));
}

TEST_F(UiClipPlayerTest, TracksThatCannotPlayAreSkippedWithAWarning) {
    // An object without widgets: its path resolves but there is no image to fill, which gives a
    // different warning from a path that leads nowhere.
    engine::SceneObject* bare = app.World().CreateObject("Bare", element);
    (void)bare;
    player->Clips = {
        UiClip{.Name = "Broken",
               .Tracks = {Track(UiClipProperty::LocalScale, {2, 2, 2}, {2, 2, 2}, 0.25F, "Missing"),
                          Track(UiClipProperty::ImageFill, {0.5F}, {0.5F}, 0.25F, "Bare"),
                          Track(UiClipProperty::GroupAlpha, {0.5F, 1}, {0.5F, 1}),
                          Track(UiClipProperty::ImageColor, {0, 0, 1, 1}, {0, 0, 1, 1})}}};
    ASSERT_TRUE(player->Play("Broken"));
    // One warning per bad track: a missing object, a missing widget, and two values where the
    // alpha takes one. The clip still counts as started.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(app.Logs().Contains("no object at 'Missing'"));
    EXPECT_TRUE(app.Logs().Contains("'Element/Bare' has no UiImage"));
    EXPECT_TRUE(app.Logs().Contains("needs keys of 1 values"));
    EXPECT_EQ(image->ImageColor, Color(0, 0, 1, 1));  // the good track still plays
    // The rejected alpha track wrote nothing, or this would be 0.5.
    EXPECT_EQ(group->Alpha(), 1.0F);

    // An unknown clip is refused and what plays goes on.
    app.Logs().Clear();
    EXPECT_FALSE(player->Play("Nope"));
    EXPECT_TRUE(
        app.Logs().Has(engine::LogLevel::Warning, "UiClipPlayer on 'Element': no clip 'Nope'"));
    // A refused Play leaves the current clip as it was instead of stopping it.
    EXPECT_TRUE(player->IsPlaying("Broken"));
    player->Clips.clear();
    // With no clips there is no first one to fall back on, so the call without a name fails too.
    EXPECT_FALSE(player->Play());
}

TEST_F(UiClipPlayerTest, AnObjectDestroyedDuringAClipIsLeftAlone) {
    player->Clips = {UiClip{
        .Name = "Label",
        .Wrap = engine::UiWrapMode::Loop,
        .Tracks = {Track(UiClipProperty::TextColor, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.25F, "Label")}}};
    player->Play("Label");
    // The clip already has the label's text as a target when the label goes. The frames after it
    // must skip that track without ending the clip, although no other track is left.
    label->Destroy();
    app.RunFrames(3);
    EXPECT_TRUE(player->IsPlaying());
}

}  // namespace
