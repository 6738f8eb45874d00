// The screens of the gameplay UI: which panels each operation leaves on, the result and coin
// lines, the counters, the per-frame upkeep, the tutorial indicators and the required widgets.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "interface/GameplayUITestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using gameplay_ui_test::GameplayUIFixture;

// Adds no set-up of its own, so each test starts from the default scene: the plain CGameplayUIBase
// with an empty object pool.
class GameplayUIScreensTest : public GameplayUIFixture {};

// The cases run one after another on the same UI object. Turning all five panels on before each
// operation stops one case from leaking into the next. A false in the table therefore proves that
// the operation turned the panel off, while a true only says that the panel was on at the end.
TEST_F(GameplayUIScreensTest, EveryScreenOperationLeavesItsPanelsOn) {
    using Op = void (*)(CGameplayUIBase&);
    // The lambdas capture nothing, so they convert to the plain function pointer type Op and the
    // table needs no std::function.
    const struct {
        const char* name;
        Op op;
        // main menu, gameplay, restart, success, fail
        bool want[5];
    } kCases[] = {
        {"Init", [](CGameplayUIBase& u) { u.Init(); }, {true, true, true, false, false}},
        {"EnterMainMenu",
         [](CGameplayUIBase& u) { u.EnterMainMenu(); },
         {true, false, false, false, false}},
        {"EnterMainMenuInstantGameplayMode",
         [](CGameplayUIBase& u) { u.EnterMainMenuInstantGameplayMode(); },
         {true, true, false, false, false}},
        {"EnterRestartMenu",
         [](CGameplayUIBase& u) { u.EnterRestartMenu(); },
         {false, false, true, false, false}},
        {"EnterLevelSwitchMenu",
         [](CGameplayUIBase& u) { u.EnterLevelSwitchMenu(); },
         {false, false, true, false, false}},
        {"ShowGamePlayUIs",
         [](CGameplayUIBase& u) { u.ShowGamePlayUIs(); },
         {false, true, false, true, true}},
        {"ShowWinUIs", [](CGameplayUIBase& u) { u.ShowWinUIs(); }, {true, true, true, true, false}},
        {"ShowFailUIs",
         [](CGameplayUIBase& u) { u.ShowFailUIs(); },
         {true, true, true, false, true}},
    };
    // The order here has to match the columns of want, because the check below pairs kPanels[i]
    // with want[i].
    const char* kPanels[] = {"MainMenuPanel", "GamePlayPanel", "RestartPanel",
                             "PanelGameEndWithSuccess", "PanelGameEndWithFail"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const char* p : kPanels) {
            Find(p)->SetActive(true);
        }
        Text("PanelGameEndWithSuccess/ResultText")->Text = "old";
        c.op(*ui);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Active(kPanels[i]), c.want[i]) << kPanels[i];
        }
    }
}

// Each result text is set to a non-empty value first, so the empty string checked later can only
// come from the menu or from Init.
TEST_F(GameplayUIScreensTest, MenusAndInitClearTheResultTextsAndInitTheFeverMeter) {
    auto* fever =
        Find("GamePlayPanel/FeverModePanel/FeverSlider")->GetComponent<engine::UiSlider>();
    ui->SetGameResultText("Completed");
    EXPECT_EQ(Text("PanelGameEndWithSuccess/ResultText")->Text, "Completed");
    EXPECT_EQ(Text("PanelGameEndWithFail/ResultText")->Text, "Completed");
    ui->EnterRestartMenu();
    EXPECT_EQ(Text("PanelGameEndWithFail/ResultText")->Text, "");

    ui->SetGameResultText("Failed");
    ui->SetFeverModePercent(50.0F);
    // The setter takes a percentage and the slider holds a fraction: 50 becomes 0.5. Having left
    // zero here, the slider shows below that Init really brings it back.
    EXPECT_FLOAT_EQ(fever->Value(), 0.5F);
    ui->Init();
    EXPECT_EQ(Text("PanelGameEndWithSuccess/ResultText")->Text, "");
    EXPECT_EQ(fever->Value(), 0.0F);
}

TEST_F(GameplayUIScreensTest, CoinLinesAndTheOtherCountersShowTheirValues) {
    ui->SetCoinCollected(5);
    // The success panel shows the tripled amount on a second line, 5 * 3 = 15, while the two base
    // lines keep the plain 5.
    EXPECT_EQ(Text("PanelGameEndWithSuccess/CoinsMultiplied")->Text, "Win 3X\n15");
    EXPECT_EQ(Text("PanelGameEndWithSuccess/Coins")->Text, "5");
    EXPECT_EQ(Text("PanelGameEndWithFail/Coins")->Text, "5");

    ui->SetProgressPercent(25.0F);
    // As with the fever meter, a percentage goes in and a fraction comes out: 25 fills 0.25 of the
    // bar.
    EXPECT_FLOAT_EQ(
        Find("GamePlayPanel/ProgressBar/Fill")->GetComponent<engine::UiImage>()->FillAmount(),
        0.25F);
    ui->SetLevel("LV. 12");
    EXPECT_EQ(Text("GamePlayPanel/RunModeAddOns/LevelText")->Text, "LV. 12");
    // The item widgets are optional and not set here.
    ui->SetItemCount(3);
    ui->SetItemName("Pompon");

    ui->ShowWeaponInventory();
    // The scene creates the inventory switched off, so this proves that showing it turned it on.
    EXPECT_TRUE(Active("GamePlayPanel/Inventory"));
    ui->CloseWeaponInventory();
    EXPECT_FALSE(Active("GamePlayPanel/Inventory"));
}

TEST_F(GameplayUIScreensTest, TheHeadsUpCounterShowsLevelCoinsOrTheTotal) {
    // The level count (7) and the saved total (100, from InitialCoinValue in the scene) differ on
    // purpose, so the text tells which source was read. The first check relies on
    // ShowSessionCoinCountInGamePlay being on by default.
    manager->SetCoinCollected(7);
    ui->SetCoinCollected();
    EXPECT_EQ(Text("GamePlayPanel/CoinCounter")->Text, "7");

    ui->ShowSessionCoinCountInGamePlay = false;
    ui->SetCoinCollected();
    EXPECT_EQ(Text("GamePlayPanel/CoinCounter")->Text, "100");
    // Every frame, whatever else wrote to it.
    user->AddCoins(5);
    // Plants a stale value after the total has risen to 100 + 5. One frame has to replace it with
    // 105 without another call to SetCoinCollected.
    Text("GamePlayPanel/CoinCounter")->Text = "7";
    app.RunFrames(1);
    EXPECT_EQ(Text("GamePlayPanel/CoinCounter")->Text, "105");
}

TEST_F(GameplayUIScreensTest, MainMenuTotalCountsUpWithItsAnimatorOrShowsAtOnce) {
    app.RunFrames(1);  // the counter animator is found before the first frame
    ASSERT_NE(ui->MainMenuTotalCoinsCounter.Get(), nullptr);
    engine::UiText* total = Text("MainMenuPanel/TotalCoins");
    ui->SetMainMenuTotalCoins(40);
    // The target is stored at once, but the text gets there over the following frames, hence the
    // 60 frames before it is compared.
    EXPECT_EQ(ui->MainMenuTotalCoinsCounter->CounterTextVal, 40);
    app.RunFrames(60);
    EXPECT_EQ(total->Text, "40");

    // Writes the saved total of 100 directly: no frame runs between the call and the check.
    ui->UpdateTotalCoins();
    EXPECT_EQ(total->Text, "100");

    // With the animator reference cleared, the setter falls back to writing the text itself, again
    // without waiting for a frame.
    ui->MainMenuTotalCoinsCounter.Reset();
    ui->SetMainMenuTotalCoins(12);
    EXPECT_EQ(total->Text, "12");
}

// The panels and the button are on when the frame starts, so their being off afterwards comes from
// the per-frame upkeep and not from the setters.
TEST_F(GameplayUIScreensTest, ForcedPanelsStayOffAndTheSkipButtonHidesAfterEveryFrame) {
    ui->ForceFeverModeOff = true;
    ui->ForceProgressBarOff = true;
    ui->SetSkipButtonHideEnabled(true);
    Find("PanelGameEndWithFail/SkipButton")->SetActive(true);
    app.RunFrames(1);
    EXPECT_FALSE(Active("GamePlayPanel/FeverModePanel"));
    EXPECT_FALSE(Active("GamePlayPanel/ProgressBar"));
    EXPECT_FALSE(Active("PanelGameEndWithFail/SkipButton"));

    // With the two switches released, the upkeep has to leave these objects alone.
    // ForceProgressBarOff stays set, which is why the progress bar is not part of this second
    // round.
    ui->SetSkipButtonHideEnabled(false);
    ui->ForceFeverModeOff = false;
    Find("PanelGameEndWithFail/SkipButton")->SetActive(true);
    Find("GamePlayPanel/FeverModePanel")->SetActive(true);
    app.RunFrames(1);
    EXPECT_TRUE(Active("PanelGameEndWithFail/SkipButton"));
    EXPECT_TRUE(Active("GamePlayPanel/FeverModePanel"));
}

// The tap-and-drag indicator is active in the scene text, unlike the other two, so finding it off
// right after loading shows that the UI hid it.
TEST_F(GameplayUIScreensTest, IndicatorsShowAndHideOrReportThatTheyAreNotAssigned) {
    // Hidden on creation.
    EXPECT_FALSE(Active("GamePlayPanel/TapAndDragIndicator"));
    ui->ShowHorizontalDragIndicator();
    ui->ShowHorizontalSwipeIndicator();
    ui->ShowTapAndDragIndicator();
    EXPECT_TRUE(Active("GamePlayPanel/HorizontalDragIndicator"));
    EXPECT_TRUE(Active("GamePlayPanel/HorizontalSwipeIndicator"));
    EXPECT_TRUE(Active("GamePlayPanel/TapAndDragIndicator"));
    ui->HideHorizontalDragIndicator();
    ui->HideHorizontalSwipeIndicator();
    ui->HideTapAndDragIndicator();
    EXPECT_FALSE(Active("GamePlayPanel/HorizontalDragIndicator"));
    EXPECT_FALSE(Active("GamePlayPanel/HorizontalSwipeIndicator"));
    EXPECT_FALSE(Active("GamePlayPanel/TapAndDragIndicator"));

    auto* hand = Find("GamePlayPanel/TapAndDragIndicator")
                     ->GetComponent<gameplay_ui_test::RecordingTouchDragUI>();
    // The positions are passed on even though the indicator was hidden just above.
    ui->SetTapAndDragPositions(engine::Vec3(1, 0, 2), engine::Vec3(3, 0, 4));
    EXPECT_EQ(hand->Calls, 1);
    EXPECT_EQ(hand->Tap, engine::Vec3(1, 0, 2));
    EXPECT_EQ(hand->DragEnd, engine::Vec3(3, 0, 4));

    // Clears only the UI's references; the objects stay in the scene, so `hand` remains usable
    // below.
    ui->HorizontalDragIndicator.Reset();
    ui->HorizontalSwipeIndicator.Reset();
    ui->TapAndDragIndicator.Reset();
    ui->HideHorizontalDragIndicator();
    ui->HideHorizontalSwipeIndicator();
    ui->HideTapAndDragIndicator();
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
    ui->ShowHorizontalDragIndicator();
    ui->ShowHorizontalSwipeIndicator();
    ui->ShowTapAndDragIndicator();
    ui->SetTapAndDragPositions(engine::Vec3(0.0F), engine::Vec3(0.0F));
    using engine::LogLevel;
    EXPECT_TRUE(app.Logs().Has(LogLevel::Error, "HorizontalDragIndicator is not assigned!"));
    EXPECT_TRUE(app.Logs().Has(LogLevel::Error, "HorizontalSwipeIndicator is not assigned!"));
    // Hiding an unset indicator is silent. The three show calls and SetTapAndDragPositions log one
    // error each, which makes four.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 4);
    EXPECT_EQ(hand->Calls, 1);
}

// An exception from the calls on the cleared optional references would fail the test, so reaching
// the second half is itself the check.
TEST_F(GameplayUIScreensTest, UnsetOptionalPanelsAreSkippedAndUnsetRequiredWidgetsRefuse) {
    ui->RestartPanel.Reset();
    ui->SkipButton.Reset();
    ui->EnterRestartMenu();
    ui->SetSkipButtonHideEnabled(true);
    app.RunFrames(1);

    Text("PanelGameEndWithSuccess/ResultText")->Text = "kept";
    // Only the fail text is missing, yet the success text must stay "kept": both widgets are
    // checked before either is written.
    ui->GameResultTextFail.Reset();
    EXPECT_THROW(ui->SetGameResultText("x"), CSetupError);
    EXPECT_THROW(ui->EnterMainMenu(), CSetupError);
    EXPECT_EQ(Text("PanelGameEndWithSuccess/ResultText")->Text, "kept");
    // EnterRestartMenu turned this panel off earlier. EnterMainMenu would have turned it on, so
    // its being off shows that the exception came first.
    EXPECT_FALSE(Active("MainMenuPanel"));  // refused before any panel changed
    ui->FeverModeSlider.Reset();
    EXPECT_THROW(ui->SetFeverModePercent(1.0F), CSetupError);
}

}  // namespace
