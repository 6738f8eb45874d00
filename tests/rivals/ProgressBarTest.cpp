// The race progress bar: one icon per racer, the player's first, placed along the bar.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "library/FrameworkErrors.h"
#include "rivals/ProgressBar.h"
#include "support/TestApp.h"

namespace {

// The two icon templates lie under an inactive parent and the bar starts without children, so
// whatever hangs under the bar later was built by it.
constexpr const char* kBarScene = R"JSON({"objects": [
  {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "CProgressBar", "fields": {
    "PlayerIcon": "Icons/Player", "EnemyIcon": "Icons/Enemy"}}]},
  {"name": "Icons", "active": false, "children": [
    {"name": "Player", "components": [{"type": "UiRect"}, {"type": "CProgressbarRacer"}]},
    {"name": "Enemy", "components": [{"type": "UiRect"}, {"type": "CProgressbarRacer"}]}]}]})JSON";

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.RegisterAllComponents();
        app.LoadScene(kBarScene);
        bar = app.World().FindObject("Bar")->GetComponent<CProgressBar>();
        ASSERT_NE(bar, nullptr);
    }
    // Returns the objects themselves in racer order, so two calls can be compared to tell moved
    // icons from rebuilt ones.
    std::vector<engine::SceneObject*> Icons() const {
        std::vector<engine::SceneObject*> icons;
        for (const engine::Ref<CProgressbarRacer>& icon : bar->RacerIcons) {
            icons.push_back(&icon->Object());
        }
        return icons;
    }
    // Reads an icon's place along the bar as a fraction of its width. Both anchors must coincide
    // at half height, so that the icon sits on a point and is not stretched with the bar.
    float Anchor(std::size_t i) const {
        const auto* rect = bar->RacerIcons[i]->Object().GetComponent<engine::UiRect>();
        EXPECT_EQ(rect->AnchorLowerLeft, rect->AnchorUpperRight);
        EXPECT_FLOAT_EQ(rect->AnchorLowerLeft.y, 0.5F);
        return rect->AnchorLowerLeft.x;
    }

    testing_support::TestApp app;
    CProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ThreePositionsTwiceBuildThePlayerAndTwoRivalsOnceAndMoveThem) {
    bar->SetRacerPositions({0.1F, 0.5F, 0.9F});
    const std::vector<engine::SceneObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 3U);
    EXPECT_EQ(icons[0]->Name(), "Player");
    EXPECT_EQ(icons[1]->Name(), "Enemy");
    EXPECT_EQ(icons[2]->Name(), "Enemy");
    for (const engine::SceneObject* icon : icons) {
        EXPECT_EQ(icon->Parent(), &bar->Object());
    }
    EXPECT_FLOAT_EQ(Anchor(0), 0.1F);
    EXPECT_FLOAT_EQ(Anchor(2), 0.9F);

    app.RunFrames(1);
    // The player goes from the lowest position to the highest but stays at index 0: icons follow
    // the order of the list passed in, not the standing in the race.
    bar->SetRacerPositions({1.0F, 0.0F, 0.25F});
    EXPECT_EQ(Icons(), icons);  // the same icons, moved
    EXPECT_FLOAT_EQ(Anchor(0), 1.0F);
    EXPECT_FLOAT_EQ(Anchor(1), 0.0F);
    EXPECT_FLOAT_EQ(Anchor(2), 0.25F);
}

TEST_F(ProgressBarTest, ADifferentNumberOfRacersRebuildsTheIconsAndNoneIsRefused) {
    bar->SetRacerPositions({0.1F, 0.5F, 0.9F});
    app.RunFrames(1);
    bar->SetRacerPositions({0.3F, 0.6F});
    app.RunFrames(1);  // the old icons go at the end of the frame
    EXPECT_EQ(Icons().size(), 2U);
    // The children are counted as well, because the icon list could be right while the three old
    // icons still hung under the bar, making five.
    EXPECT_EQ(bar->Object().ChildCount(), 2U);

    // An empty list is logged and otherwise ignored, so the two icons from the last call stay.
    bar->SetRacerPositions({});
    EXPECT_EQ(Icons().size(), 2U);
    EXPECT_TRUE(app.Logs().Contains("no racer positions"));

    // A single racer is the player alone, whatever the rival template.
    bar->EnemyIcon = nullptr;
    // One racer needs no rival icon, so the missing template does not matter here; with two
    // racers, below, one rival is needed and the same gap becomes a setup error.
    bar->InıtializeProgressBar(1);
    app.RunFrames(1);
    ASSERT_EQ(Icons().size(), 1U);
    EXPECT_EQ(Icons()[0]->Name(), "Player");
    EXPECT_THROW(bar->InıtializeProgressBar(2), CSetupError);
    EXPECT_EQ(Icons().size(), 1U);  // checked before anything went
}

}  // namespace
