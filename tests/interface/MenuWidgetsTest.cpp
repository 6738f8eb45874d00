// The slide-in button, the staged progress bar and the star rating: their timing at a fixed
// step, the "All Stages Done!" road, clamping of values outside their range, and the set-up
// errors of scenes that leave a required reference unset.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiRect.h"
#include "interface/SlideInButton.h"
#include "interface/StagedProgressUI.h"
#include "interface/StarRatingUI.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/SetupError.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

// 1/20 s frames: exact slide progress steps.
testing_support::TestAppOptions Step20() {
    // At 0.05 s a frame, 20 frames make one second; every frame count and the 0.1 fill step below
    // depend on it, so a new step means new counts.
    return testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.05F}};
}

// The clip lasts 0.2 s, four frames at this step. The star tests only ask whether a player has a
// current clip, so the key values do not affect their results.
const char* kPopClip = R"({"Name": "Pop", "Length": 0.2, "Tracks": [{"Path": "",
    "Property": "LocalScale", "Keys": [{"Time": 0, "Value": [0, 0, 1]},
    {"Time": 0.2, "Value": [1, 1, 1]}]}]})";

TEST(SlideInButtonTest, SlidesInOnceThenOutOnceAndASecondSlideInWhileInDoesNothing) {
    TestApp app(Step20());
    app.RegisterAllComponents();
    // The clock is one instance shared by the whole process, so it is reset before the scene loads
    // to keep time from an earlier test out of this one.
    CTime::GetInstance().Zeroize();
    app.LoadScene(R"({"objects": [{"name": "Button", "position": [100, 40, 0], "components": [
        {"type": "UiRect", "fields": {"Size": [200, 80]}}, {"type": "CSlideInButton"}]}]})");
    engine::SceneObject* o = app.World().CurrentScene().Roots()[0];
    auto* slide = o->GetComponent<CSlideInButton>();
    auto* rect = o->GetComponent<engine::UiRect>();
    // Both end positions are known straight after the load, before any frame: the in position is
    // where the scene placed the button, and the out position is 100 + 200 = 300.
    EXPECT_EQ(slide->InPosition, engine::Vec2(100, 40));
    EXPECT_EQ(slide->OutPosition, engine::Vec2(300, 40));  // one width to the right
    app.RunFrames(1);
    // The first frame moves the button from its placed position to the out position, so it starts
    // off disabled without any call to SlideOut.
    EXPECT_EQ(rect->Offset(), engine::Vec2(300, 40));
    EXPECT_EQ(slide->ButtonState, EButtonState::Disabled);

    slide->SlideOut();  // out already: nothing
    EXPECT_FALSE(slide->IsSliding());
    slide->SlideIn();
    // t = 0.1 at once; the elastic curve overshoots past the placed position on its way.
    float leftmost = rect->Offset().x;
    // The limit of ten frames turns a slide that never ends into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 10 && slide->IsSliding(); ++i) {
        // If this call restarted the slide, the button would never arrive within the ten frames
        // and the IsSliding check after the loop would fail.
        slide->SlideIn();  // while sliding: ignored
        app.RunFrames(1);
        leftmost = std::min(leftmost, rect->Offset().x);
    }
    EXPECT_FALSE(slide->IsSliding());
    EXPECT_EQ(rect->Offset(), engine::Vec2(100, 40));
    // The slide runs left from 300 to 100, so an x below 100 at some frame is the overshoot, even
    // though the button ends at exactly 100.
    EXPECT_LT(leftmost, 100.0F);
    EXPECT_EQ(slide->ButtonState, EButtonState::Enabled);

    slide->SlideIn();  // in already: nothing
    EXPECT_FALSE(slide->IsSliding());
    // The flag is a request that a later frame picks up: it clears the flag and slides the button
    // out. Eight frames are 0.4 s, enough for the whole slide.
    slide->TestOut = true;
    app.RunFrames(8);
    EXPECT_FALSE(slide->TestOut);
    EXPECT_EQ(rect->Offset(), engine::Vec2(300, 40));
    EXPECT_EQ(slide->ButtonState, EButtonState::Disabled);
}

// Loads a bar and the item it copies for each stage. The tests then drive the bar through its
// public calls and let frames carry its state machine forward.
class StagedProgressTest : public ::testing::Test {
protected:
    StagedProgressTest() : app(Step20()) {
        app.RegisterAllComponents();
        CTime::GetInstance().Zeroize();
        // The template item is inactive and lies outside the bar. The bar is its own container, so
        // its child count equals the number of stage items made.
        app.LoadScene(R"({"objects": [
          {"name": "Item", "active": false, "components": [{"type": "UiRect"},
             {"type": "UiImage"}, {"type": "CStagedUIItem"}]},
          {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "CStagedProgressUI",
             "fields": {"StagedUIItemTemplate": "Item", "Container": "Bar"}}]}]})");
        // The bar registers itself in a static reference during the load. The pointer is borrowed
        // from the scene in app and must not outlive it.
        bar = CStagedProgressUI::StagedProgressUIInstance.Get();
    }
    TestApp app;
    CStagedProgressUI* bar = nullptr;
};

TEST_F(StagedProgressTest, ThreeStagesReportAllDoneAfterTheThirdFinish) {
    // With no stage count given, running frames must leave the bar waiting.
    app.RunFrames(3);
    EXPECT_EQ(bar->CurrentStageState, EStageState::WaitForStageCount);
    bar->SetStageCount(3);
    // SetStageCount only hands over the number; the items are built while frames run, so
    // StageItems may be read only after these two frames.
    app.RunFrames(2);
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Message, "Stage Count:3"));
    ASSERT_EQ(bar->StageItems.size(), 3U);
    EXPECT_EQ(bar->Object().ChildCount(), 3U);
    EXPECT_EQ(bar->StageItems[0]->FillingImage->ImageColor, bar->StageItems[0]->InCompletedColor);
    // The log is checked before each finish, so on the third pass it still proves that two
    // finished stages are not enough to report the end.
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_FALSE(app.Logs().Contains("All Stages Done!"));
        bar->SetIsStageFinish(true);
        app.RunFrames(2);
        // The index counts finished stages. After the third finish it is 3, one past the last
        // item, whose index is 2.
        EXPECT_EQ(bar->CurrentStageIndex, stage);
    }
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Message, "All Stages Done!"));
    EXPECT_TRUE(bar->CheckAllStageCompleted());
    EXPECT_EQ(bar->StageItems[2]->FillingImage->ImageColor, bar->StageItems[2]->CompletedColor);
}

TEST_F(StagedProgressTest, ProgressIsClampedAndTheFillMovesAtTwoPerSecondWithoutOvershoot) {
    bar->SetStageCount(2);
    app.RunFrames(2);
    CStagedUIItem& item = *bar->StageItems[0];
    struct Case {
        float set;
        float stored;
    };
    // Percentages are held within 0 to 100 when they are set: 150 is stored as 100, -20 as 0, and
    // 40 is kept.
    const Case cases[] = {{150.0F, 100.0F}, {-20.0F, 0.0F}, {40.0F, 40.0F}};
    for (const Case& c : cases) {
        bar->SetProgressPercents(0, c.set);
        EXPECT_EQ(item.ProgressPercent, c.stored) << c.set;
    }
    bar->SetProgressPercents(5, 50.0F);  // no such stage: ignored
    bar->SetProgressPercents(0, 100.0F);
    // These frames get the fill under way, so the next one measures a full step in mid-movement,
    // well short of the end.
    app.RunFrames(2);
    const float before = item.FillingImage->FillAmount();
    app.RunFrames(1);  // 0.05 s at 2 per second
    EXPECT_NEAR(item.FillingImage->FillAmount() - before, 0.1F, 1e-5F);
    // Twenty frames could add 20 x 0.1 = 2.0, twice a whole fill, so the exact 1.0 shows that the
    // movement stops at its target.
    app.RunFrames(20);
    EXPECT_EQ(item.FillingImage->FillAmount(), 1.0F);
    EXPECT_TRUE(bar->CheckStageIsCompleted());
    bar->SetStageCount(100);  // only taken while waiting for a count
    EXPECT_EQ(bar->StageCount, 2);
}

// Builds a rating with three star players and a background player, and runs one frame so that the
// component has started before a test asks for a rating.
class StarRatingTest : public ::testing::Test {
protected:
    StarRatingTest() : app(Step20()) {
        app.RegisterAllComponents();
        CTime::GetInstance().Zeroize();
        // The rating is static and outlives each scene. -1 means that none is pending, so a value
        // left by an earlier test would otherwise be played here.
        CStarRatingUI::Rating = -1;
        std::string stars;
        for (int i = 0; i < 3; ++i) {
            // Each pass appends one child object, with a comma before all but the first so that
            // the joined text stays valid JSON.
            stars += std::string(i ? "," : "") + R"({"name": "Star)" + std::to_string(i) +
                     R"(", "components": [{"type": "UiRect"}, {"type": "UiClipPlayer",
                       "fields": {"Clips": [)" +
                     kPopClip + "]}}]}";
        }
        app.LoadScene(R"({"objects": [{"name": "Rating", "components": [
            {"type": "UiClipPlayer", "fields": {"Clips": [)" +
                      std::string(kPopClip) + R"(]}},
            {"type": "CStarRatingUI", "fields": {"BackgroundAnimation": "Rating",
              "StarAnimations": ["Rating/Star0", "Rating/Star1", "Rating/Star2"]}}],
            "children": [)" +
                      stars + "]}]}");
        rating = CStarRatingUI::Instance.Get();
        app.RunFrames(1);
    }
    // Counts the players that have a current clip. A star that has finished its 0.2 s clip still
    // counts, so the number does not fall over time.
    int StarsPlayed() const {
        int n = 0;
        for (const auto& star : rating->StarAnimations) {
            n += star->CurrentClip().empty() ? 0 : 1;
        }
        return n;
    }
    TestApp app;
    CStarRatingUI* rating = nullptr;
};

TEST_F(StarRatingTest, FiveStarsOnThreeAnimationsPlayThreeTheLastOneAtThreePointSevenFive) {
    rating->PlayStarRating(5, true);
    EXPECT_EQ(CStarRatingUI::Rating, 5);
    // 1 frame to take the rating; then 0.75 + 2 + 2 x 0.5 = 3.75 s to the third star.
    struct Check {
        int frames;  // frames since the call
        int stars;
        bool background;
    };
    // The 0.75 s wait is 15 frames after the one that takes the rating, so the background starts
    // between the checks at 15 and 17. Two seconds later, near frame 56, comes the first star; the
    // others follow 10 frames apart, near 66 and 76.
    const Check checks[] = {{15, 0, false}, {17, 0, true}, {55, 0, true}, {57, 1, true},
                            {75, 2, true},  {76, 3, true}, {120, 3, true}};
    int run = 0;
    for (const Check& c : checks) {
        // Frame counts in the table are totals since the call, so only the difference from the
        // previous check is run. The rows must stay in rising order.
        app.RunFrames(c.frames - run);
        run = c.frames;
        EXPECT_EQ(StarsPlayed(), c.stars) << "after frame " << c.frames;
        EXPECT_EQ(rating->BackgroundAnimation->CurrentClip().empty(), !c.background);
    }
    // When the sequence is over, the component clears the pending rating and disables itself.
    EXPECT_EQ(CStarRatingUI::Rating, -1);
    EXPECT_FALSE(rating->IsEnabled());
}

TEST_F(StarRatingTest, ANegativeRatingPlaysNoStarAndTheStaticFormOnlyStores) {
    // Disabling comes first, so that nothing can consume the rating while the test looks at what
    // the static call stored.
    rating->SetEnabled(false);
    CStarRatingUI::PlayStarRating(-4);
    // A negative rating is stored as 0, not as given. That keeps it apart from -1, which would
    // mean no rating at all.
    EXPECT_EQ(CStarRatingUI::Rating, 0);
    app.RunFrames(100);
    EXPECT_EQ(CStarRatingUI::Rating, 0);  // disabled: still pending
    rating->SetEnabled(true);
    // 100 frames are 5 s, past the 2.75 s at which a first star would have played.
    app.RunFrames(100);
    EXPECT_EQ(CStarRatingUI::Rating, -1);
    EXPECT_EQ(StarsPlayed(), 0);
    EXPECT_FALSE(rating->BackgroundAnimation->CurrentClip().empty());
}

TEST(MenuWidgetSetupTest, AMissingRequiredReferenceFailsTheLoadNamingTheObject) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "Bar", "components": [{"type": "CStagedProgressUI",
            "fields": {"Container": "Bar"}}]}]})",
         "CStagedProgressUI on 'Bar' (scene 'Menu'): StagedUIItemTemplate is not set"},
        {R"({"objects": [{"name": "Bar", "components": [{"type": "CStagedProgressUI",
            "fields": {"Container": "Bar", "StagedUIItemTemplate": "Bar"}}]}]})",
         "CStagedProgressUI on 'Bar' (scene 'Menu'): StagedUIItemTemplate 'Bar' has no "
         "CStagedUIItem"},
        {R"({"objects": [{"name": "Stars", "components": [{"type": "CStarRatingUI",
            "fields": {"StarAnimations": [null]}}]}]})",
         "CStarRatingUI on 'Stars' (scene 'Menu'): StarAnimations[0] is not set"},
        {R"({"objects": [{"name": "Slide", "components": [{"type": "CSlideInButton"}]}]})",
         "CSlideInButton on 'Slide' (scene 'Menu'): needs a UiRect on the same object"},
    };
    // Each case gets its own app, so a load that failed halfway leaves nothing behind for the
    // next.
    for (const Case& c : cases) {
        TestApp app;
        app.RegisterAllComponents();
        EXPECT_EQ(testing_support::SetupErrorOf(app, c.scene, "menu.json", "Menu"), c.message);
    }
}

}  // namespace
