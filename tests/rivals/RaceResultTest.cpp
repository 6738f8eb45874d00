// The race result screen and its rows, and the level's final ranking that feeds it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiText.h"
#include "gameplay/LevelTestSupport.h"
#include "library/FrameworkErrors.h"
#include "library/ObjectPoolingSystem.h"
#include "library/PooledObjectTag.h"
#include "rivals/RaceResultItem.h"
#include "rivals/RaceResultUI.h"
#include "support/TestApp.h"

namespace {

// A screen (inactive until shown) with its content, a race-position display, one object hidden
// while the screen is enabled, and a row template; `@POOL@` configures the pool for the rows.
constexpr const char* kResultScene = R"JSON({"objects": [
  {"name": "Canvas", "components": [{"type": "UiRect"}], "children": [
    {"name": "Position", "components": [{"type": "UiRect"}]},
    {"name": "Hud", "components": [{"type": "UiRect"}]},
    {"name": "Result", "active": false, "components": [{"type": "UiRect"},
      {"type": "UiCanvasGroup", "fields": {"Alpha": 0}},
      {"type": "CRaceResultUI", "fields": {"RaceResultCanvasGoup": "Canvas/Result",
        "Content": "Canvas/Result/Content", "RaceResultItem": "Templates/Row",
        "Position": "Canvas/Position", "ToggleOffObjects": ["Canvas/Hud", null]}}],
     "children": [{"name": "Content", "components": [{"type": "UiRect"}]}]}]},
  {"name": "Templates", "active": false, "children": [
    {"name": "Row", "components": [{"type": "UiRect", "fields": {"Size": [800, 60]}},
      {"type": "CRaceResultItem", "fields": {"PlaceText": "Templates/Row/Place",
        "NameText": "Templates/Row/Name", "ScoreText": "Templates/Row/Score",
        "PlayerImage": "Templates/Row/Mark", "GoldMedal": "Templates/Row/Gold",
        "SilverMedal": "Templates/Row/Silver", "BronzeMedal": "Templates/Row/Bronze",
        "FlagImage": "Templates/Row/Flag"}}],
     "children": [
      {"name": "Place", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
      {"name": "Name", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
      {"name": "Score", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
      {"name": "Flag", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
      {"name": "Mark", "active": false, "components": [{"type": "UiRect"}]},
      {"name": "Gold", "active": false, "components": [{"type": "UiRect"}]},
      {"name": "Silver", "active": false, "components": [{"type": "UiRect"}]},
      {"name": "Bronze", "active": false, "components": [{"type": "UiRect"}]}]}]},
  {"name": "Pool", "components": [{"type": "CObjectPoolingSystem",
    "fields": {"SourceObjectInfo": @POOL@}}]}]})JSON";

// Load builds the scene with or without a pool, Ranking makes the standings to show, and Rows
// turns the widgets under the content back into text. The tests thus compare what the screen
// displays and not only what it was given.
class RaceResultTest : public ::testing::Test {
protected:
    // By default the pool has no source objects, so rows are made and disposed of without it. A
    // test that wants pooled rows passes the pool's JSON array instead.
    void Load(const std::string& pool = "[]") {
        app.RegisterAllComponents();
        std::string text = kResultScene;
        // The placeholder is 6 characters long and is replaced in the copy, so the scene constant
        // stays unchanged for the next test.
        text.replace(text.find("@POOL@"), 6, pool);
        app.LoadScene(text);
        engine::SceneObject* result = Find("Canvas/Result");
        screen = result->GetComponent<CRaceResultUI>();
        ASSERT_NE(screen, nullptr);
    }
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneObject* found = app.World().FindObject(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    /// "place name score [mark] [medal]" of every row under the content, in order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Walks the content's children and not the screen's own item list, so a row the screen has
        // dropped but not taken off the content still shows up.
        for (const engine::SceneObject* row : Find("Canvas/Result/Content")->Children()) {
            const auto text = [row](const char* child) {
                return row->Find(child)->GetComponent<engine::UiText>()->Text;
            };
            std::string line = text("Place") + " " + text("Name") + " " + text("Score");
            // The marks are read in this fixed order, so the player's mark comes before a medal in
            // the line, as in "2 You 8 Mark Silver".
            for (const char* mark : {"Mark", "Gold", "Silver", "Bronze"}) {
                if (row->Find(mark)->ActiveSelf()) {
                    line += std::string(" ") + mark;
                }
            }
            rows.push_back(line);
        }
        return rows;
    }
    static std::vector<CRacerResult> Ranking(const std::vector<std::string>& names) {
        std::vector<CRacerResult> results;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int place = static_cast<int>(i) + 1;
            // The score falls as the place rises: place 1 gets 9 and place 4 gets 6. Only the name
            // "You" makes a racer the player.
            results.emplace_back(place, names[i], "flag_" + names[i], 10 - place,
                                 names[i] == "You");
        }
        return results;
    }

    testing_support::TestApp app;
    // Null until Load has run, so each test calls Load first. The scene owns the component.
    CRaceResultUI* screen = nullptr;
};

TEST_F(RaceResultTest, ShowingTwiceLeavesOnlyTheSecondRowsInListOrder) {
    Load();
    // Four racers cover the three medals and a row without one, and the player in second place
    // shows that the mark does not depend on winning.
    screen->ShowRaceResultUI(Ranking({"Red", "You", "Blue", "Green"}));
    EXPECT_TRUE(Find("Canvas/Result")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Position")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Hud")->ActiveSelf());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Red 9 Gold", "2 You 8 Mark Silver",
                                                "3 Blue 7 Bronze", "4 Green 6"}));
    // The flag is not part of the text from Rows, so it is checked on the item itself.
    EXPECT_EQ(screen->RaceResultItems.front()->FlagImage->Sprite, "flag_Red");

    screen->ShowRaceResultUI(Ranking({"You", "Red"}));
    app.RunFrames(1);  // rows handed back without a pool go at the end of the frame
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 You 9 Mark Gold", "2 Red 8 Silver"}));
    EXPECT_EQ(screen->RaceResultItems.size(), 2U);
    // The three roots are Canvas, Templates and Pool. A row taken off the content but never
    // disposed of would be a fourth.
    EXPECT_EQ(app.World().CurrentScene().Roots().size(), 3U);  // no row left behind at the root
}

TEST_F(RaceResultTest, HidingEmptiesTheRowsAndShowsThePositionAgain) {
    Load();
    screen->ShowRaceResultUI(Ranking({"You", "Red"}));
    screen->HideRaceResultUI();
    EXPECT_TRUE(screen->RaceResultItems.empty());
    // No frame has run since the screen was hidden, so the rows must leave the content at once,
    // even where their objects last until the end of the frame.
    EXPECT_EQ(Find("Canvas/Result/Content")->ChildCount(), 0U);
    EXPECT_FALSE(Find("Canvas/Result")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Position")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Hud")->ActiveSelf());  // the screen went off with it
    EXPECT_FLOAT_EQ(Find("Canvas/Result")->GetComponent<engine::UiCanvasGroup>()->Alpha(), 0.0F);
    // Hiding what is hidden changes nothing.
    screen->HideRaceResultUI();
    EXPECT_TRUE(Find("Canvas/Position")->ActiveSelf());
}

TEST_F(RaceResultTest, PooledRowsComeBackWithoutTheirLastMedalOrMark) {
    // The pool holds four rows. The first ranking uses three of them and the second needs four, so
    // used rows have to come back.
    Load(R"([{"SourceObject": "Templates/Row", "PoolCount": 4}])");
    screen->ShowRaceResultUI(Ranking({"You", "Red", "Blue"}));
    const engine::SceneObject* first_row = &screen->RaceResultItems.front()->Object();
    // The tag shows that the row came from the pool; with freshly made rows the comparison at the
    // end would prove nothing about reuse.
    EXPECT_NE(first_row->GetComponent<CPooledObjectTag>(), nullptr);
    screen->HideRaceResultUI();
    // The player drops from first place to fourth, so a mark or gold medal left over from the
    // first showing would turn up in a wrong row.
    screen->ShowRaceResultUI(Ranking({"Red", "Blue", "Green", "You"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Red 9 Gold", "2 Blue 8 Silver",
                                                "3 Green 7 Bronze", "4 You 6 Mark"}));
}

TEST_F(RaceResultTest, TheScreenFadesInOverAboutAFifthOfASecondAndRowsWidenInTurn) {
    Load();
    screen->ShowRaceResultUI(Ranking({"You", "Red"}));
    auto* group = Find("Canvas/Result")->GetComponent<engine::UiCanvasGroup>();
    // The screen is already active but still fully transparent: showing it only starts the fade,
    // and the frames that follow carry it on.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0F);
    std::vector<float> alphas;
    // Stops when the alpha reaches 1, and after ten frames at the latest, so a fade that never
    // finishes fails the size or value checks instead of looping forever.
    for (int i = 0; i < 10 && group->Alpha() < 1.0F; ++i) {
        app.RunFrames(1);
        alphas.push_back(group->Alpha());
    }
    // 0.08 a frame at 0.02 s; from 0.75 on the alpha is 1.
    ASSERT_EQ(alphas.size(), 10U);
    EXPECT_NEAR(alphas[0], 0.08F, 1e-4F);
    EXPECT_NEAR(alphas[8], 0.72F, 1e-4F);
    // Nine steps give 0.72, still under the threshold. The tenth would give 0.80, which is past
    // it, so the alpha jumps straight to 1 after 0.2 s.
    EXPECT_FLOAT_EQ(alphas[9], 1.0F);
    // The second row is still waiting out its half second; the first is whole again.
    const auto width = [this](std::size_t i) {
        return screen->RaceResultItems[i]->Object().GetComponent<engine::UiRect>()->Size.x;
    };
    // Only 0.2 s have passed, so the second row has not begun to widen and stays at zero width.
    EXPECT_FLOAT_EQ(width(1), 0.0F);
    // Another 1.2 s are enough for the second row's wait and its widening. Both rows must end at
    // the template's width of 800.
    app.RunFrames(60);
    EXPECT_FLOAT_EQ(width(0), 800.0F);
    EXPECT_FLOAT_EQ(width(1), 800.0F);
}

TEST_F(RaceResultTest, AScreenWithoutRowTemplateIsASetupErrorAndShowsNothing) {
    Load();
    screen->RaceResultItem = nullptr;
    // The template has to be checked before anything is switched: after the error the screen is
    // still inactive and the position display still visible, as they were before the call.
    EXPECT_THROW(screen->ShowRaceResultUI(Ranking({"You"})), CSetupError);
    EXPECT_FALSE(Find("Canvas/Result")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Position")->ActiveSelf());
}

// The level hands its standings to the gameplay UI when play is decided.
class FinalRankingTest : public level_test::LevelTest {};

TEST_F(FinalRankingTest, TheLevelsStandingsGoLargestFirstWithThePlayerNamedYou) {
    Load(0.1F);
    EXPECT_TRUE(processor->FinalRanking().empty());  // before the start of play
    Start();
    // The run to the outcome is asserted because the standings reach the gameplay UI only once
    // play is decided; without it the checks below would look at an unfilled list.
    ASSERT_TRUE(RunToOutcome());
    // Read from the gameplay UI and not from the processor, so the test covers the handing over as
    // well as the ranking.
    const std::vector<CRacerResult>& ranking =
        CProductSpecificGamePlayUI::ProductSpecificGamePlayUIInstance->FinalRanking;
    ASSERT_EQ(ranking.size(), 2U);
    EXPECT_EQ(ranking[0].Place, 1);
    EXPECT_EQ(ranking[0].RacerName, "You");
    // The player's 3 beats the rival's 1, so the player comes first. Places count from 1, one
    // ahead of the list index.
    EXPECT_EQ(ranking[0].Score, 3);
    EXPECT_TRUE(ranking[0].IsPlayer);
    EXPECT_EQ(ranking[1].Place, 2);
    // The rival goes by its scene object's name, while the player is shown as "You".
    EXPECT_EQ(ranking[1].RacerName, "Rival");
    EXPECT_EQ(ranking[1].Score, 1);
    EXPECT_FALSE(ranking[1].IsPlayer);
}

}  // namespace
