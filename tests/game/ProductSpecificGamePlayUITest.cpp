// The game's gameplay UI: the timer, race position and achievement texts, and the final ranking
// on the race result screen with the level-end panels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ProductSpecificGamePlayUI.h"
#include "interface/GameplayUITestSupport.h"
#include "rivals/RaceResultItem.h"
#include "rivals/RaceResultUI.h"

namespace {

using gameplay_ui_test::GameplayUIFixture;

// Checks the gameplay UI in two layers: static functions that turn numbers into texts, then a
// loaded scene where such texts have to reach their widgets. The fixture takes the shared
// interface scene as text, splices the race widgets into it, registers the component types and
// loads it, after which the UI is found through its static instance. A final ranking is handed
// over first and appears with the next result screen; entering the menu hides it, and the next
// level's gameplay clears it.
TEST(GamePlayUITextTest, TheTimerShowsMinutesAndTwoDigitSeconds) {
    // Minutes are not padded but seconds are: 65 is 1 minute and 5 seconds, shown as '1 : 05', and
    // 600 gives '10 : 00'.
    const struct {
        int time;
        const char* text;
    } cases[] = {{0, "0 : 00"},  {9, "0 : 09"},  {59, "0 : 59"},
                 {60, "1 : 00"}, {65, "1 : 05"}, {600, "10 : 00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CProductSpecificGamePlayUI::GameTimeText(c.time), c.text) << c.time;
    }
}

// The suffix depends on the whole number, not on its last digit, so 21 gets 'TH PLACE' like 11
// does. Zero and negative positions take the same default.
TEST(GamePlayUITextTest, OnlyOneTwoAndThreeHaveTheirOwnSuffix) {
    const struct {
        int pos;
        const char* text;
    } cases[] = {{1, "ST PLACE"},  {2, "ND PLACE"},  {3, "RD PLACE"},  {4, "TH PLACE"},
                 {11, "TH PLACE"}, {12, "TH PLACE"}, {13, "TH PLACE"}, {21, "TH PLACE"},
                 {0, "TH PLACE"},  {-1, "TH PLACE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CProductSpecificGamePlayUI::RacePositionSuffix(c.pos), c.text) << c.pos;
    }
}

TEST(GamePlayUITextTest, HitAndStrikeTextsFollowTheSuccessiveCount) {
    // Past the named texts a counter is added: n - 4 for hits and n - 3 for strikes, so 9 gives
    // '+5' and '+6'. Negative counts go the same way, hence '+-5' for -1. For the smallest int the
    // result is -2147483652, which does not fit 32 bits, so the subtraction has to be done in a
    // wider type. That value is written as a difference because 2147483648 is no int literal.
    const struct {
        int n;
        const char* hit;
        const char* strike;
    } cases[] = {{0, "", ""},
                 {1, "", "Nice Strike"},
                 {2, "Great Hit", "Great Strike"},
                 {3, "Perfect Hit", "Amazing Strike"},
                 {4, "Awesome Hit", "Amazing Strike+1"},
                 {5, "Awesome Hit+1", "Amazing Strike+2"},
                 {9, "Awesome Hit+5", "Amazing Strike+6"},
                 {-1, "Awesome Hit+-5", "Amazing Strike+-4"},
                 {-2147483647 - 1, "Awesome Hit+-2147483652", "Amazing Strike+-2147483651"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CProductSpecificGamePlayUI::HitAchivementText(c.n), c.hit) << c.n;
        EXPECT_EQ(CProductSpecificGamePlayUI::WeaponHitAchivementText(c.n), c.strike) << c.n;
    }
}

// The interface scene with the race widgets: a position number (its parent has the clip), the
// timer, and a race result screen whose rows are clones of a row template.
class GamePlayUIRaceTest : public GameplayUIFixture {
protected:
    // The order matters: the text has to be complete and the types registered before LoadScene,
    // and the UI instance is fetched after it.
    void SetUp() override {
        app.Rt().Registry().Add<CRaceResultUI>();
        app.Rt().Registry().Add<CRaceResultItem>();
        std::string text = gameplay_ui_test::SceneText("CProductSpecificGamePlayUI", PoolConfig());
        // The text searched for includes the brace that closes the field list, so the replacement
        // adds its fields before putting that brace back.
        Replace(text, R"("SkipButton": "App/Canvas/PanelGameEndWithFail/SkipButton"})",
                R"("SkipButton": "App/Canvas/PanelGameEndWithFail/SkipButton",
                   "TextRacePositionNumberField": "App/Canvas/GamePlayPanel/Position/Number",
                   "TextRacePositionNumberSuffixField": "App/Canvas/GamePlayPanel/Position/Suffix",
                   "GameTimerText": "App/Canvas/GamePlayPanel/Timer",
                   "RaceResult": "App/Canvas/RaceResult"})");
        // The row template sits beside the result screen, not under Content, so it is never
        // counted among the rows. Both start inactive.
        Replace(text, R"({"name": "RestartPanel",)", R"(
      {"name": "RaceResult", "active": false, "components": [{"type": "UiRect"},
        {"type": "UiCanvasGroup"},
        {"type": "CRaceResultUI", "fields": {"Content": "App/Canvas/RaceResult/Content",
          "RaceResultItem": "App/Canvas/Row"}}],
       "children": [{"name": "Content", "components": [{"type": "UiRect"}]}]},
      {"name": "Row", "active": false, "components": [{"type": "UiRect"},
        {"type": "CRaceResultItem", "fields": {"NameText": "App/Canvas/Row"}}, {"type": "UiText"}]},
      {"name": "RestartPanel",)");
        // The clip player is on Position, the parent of the number, and no field of the UI points
        // to it.
        Replace(text, R"({"name": "CoinCounter",)", R"(
        {"name": "Timer", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "Position", "components": [{"type": "UiRect"},
          {"type": "UiClipPlayer", "fields": {"Clips": [{"Name": "Pop", "Length": 1}]}}],
         "children": [
          {"name": "Number", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
          {"name": "Suffix", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
        {"name": "CoinCounter",)");
        gameplay_ui_test::RegisterTypes(app.Rt().Registry());
        // The clock is a singleton shared by the tests of this process, so it is reset before the
        // scene starts using it.
        CTime::GetInstance().Zeroize();
        app.LoadScene(text);
        game_ui = CProductSpecificGamePlayUI::ProductSpecificGamePlayUIInstance.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use game_ui
        // without a check.
        ASSERT_NE(game_ui, nullptr);
        ui = game_ui;
    }
    // Swaps the first match only. If the shared scene text changes and an anchor is gone, the
    // assertion names it; without it, replace would throw on npos. The assertion leaves this
    // helper, not SetUp.
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // Names of the rows in child order, which is the order of the ranking. The path leaves out the
    // 'App/Canvas' used in the scene text.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const engine::SceneObject* row : Find("RaceResult/Content")->Children()) {
            names.push_back(row->GetComponent<engine::UiText>()->Text);
        }
        return names;
    }

    // Null until SetUp has loaded the scene; the same object as the fixture's ui.
    CProductSpecificGamePlayUI* game_ui = nullptr;
};

TEST_F(GamePlayUIRaceTest, TimerPositionAndBannersGoToTheirWidgets) {
    game_ui->SetGameTimeText(65);
    EXPECT_EQ(Text("GamePlayPanel/Timer")->Text, "1 : 05");

    auto* clip = Find("GamePlayPanel/Position")->GetComponent<engine::UiClipPlayer>();
    // The UI has found the clip by itself, from the parent of the number field.
    ASSERT_EQ(game_ui->RacePositionAnim.Get(), clip);
    game_ui->SetRacePosition(2);
    EXPECT_EQ(Text("GamePlayPanel/Position/Number")->Text, "2");
    EXPECT_EQ(Text("GamePlayPanel/Position/Suffix")->Text, "ND PLACE");
    EXPECT_TRUE(clip->IsPlaying("Pop"));

    auto* banner = Find("Achivement")->GetComponent<engine::UiClipPlayer>();
    game_ui->ShowHitAchivement(1);  // nothing to say, but the banner still restarts
    EXPECT_EQ(Text("Achivement/Label")->Text, "");
    EXPECT_TRUE(banner->IsPlaying());
    game_ui->ShowWeaponHitAchivement(4);
    EXPECT_EQ(Text("Achivement/Label")->Text, "Amazing Strike+1");
    // This one shows the text it is given, with no count involved.
    game_ui->PlayWeaponHitAnim("Bullseye");
    EXPECT_EQ(Text("Achivement/Label")->Text, "Bullseye");
}

TEST_F(GamePlayUIRaceTest, TheFinalRankingShowsWithTheResultPanelsAndGoesWithThem) {
    // Without a ranking the result screens leave the race result screen alone.
    game_ui->ShowWinUIs();
    EXPECT_FALSE(Active("RaceResult"));

    // The names must come out as rows in the order given here; the other values are not compared.
    game_ui->SetFinalRanking(
        {CRacerResult(1, "You", "", 12, true), CRacerResult(2, "Red", "", 7, false)});
    game_ui->ShowFailUIs();
    EXPECT_TRUE(Active("RaceResult"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"You", "Red"}));

    game_ui->EnterMainMenu();
    EXPECT_FALSE(Active("RaceResult"));
    // Leaving the result screen also removes the row clones, so a later ranking does not add to
    // old rows.
    EXPECT_TRUE(RowNames().empty());

    // The next level's gameplay drops the old ranking.
    game_ui->ShowGamePlayUIs();
    EXPECT_TRUE(game_ui->FinalRanking.empty());
    // The same call as at the start: a ranking that had survived would bring the race result
    // screen back here.
    game_ui->ShowWinUIs();
    EXPECT_FALSE(Active("RaceResult"));
}

}  // namespace
