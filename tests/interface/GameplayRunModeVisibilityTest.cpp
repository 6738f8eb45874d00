// The run-mode add-ons: a visibility group that records its objects' scales, hides them by
// deactivating them, and keeps an overridden group active but shrunk to nothing; its test key.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "interface/GameplayUITestSupport.h"

namespace {

using engine::Vec3;
using gameplay_ui_test::GameplayUIFixture;

// Both helpers look their object up again on each call and by different routes: the group through
// the interface's reference, the caption by its path. That is why the last test can clear the
// reference and still inspect the caption.
class GameplayRunModeVisibilityTest : public GameplayUIFixture {
protected:
    CObjectVisibilityController* Group() const {
        return ui->GamePlayPanelRunModeAddOnsVisibility.Get();
    }
    // The lookup has to find inactive objects as well, because the tests ask for the caption after
    // it has been switched off.
    engine::SceneObject* Caption() const { return Find("GamePlayPanel/RunModeAddOns/LevelText"); }
};

TEST_F(GameplayRunModeVisibilityTest, TheMainMenuHidesTheGroupAndTheFirstTapShowsIt) {
    ASSERT_NE(Group(), nullptr);
    // The list holds local scales, whatever its name says: (2, 2, 1) is the caption's scale,
    // recorded before anything shrinks it.
    EXPECT_EQ(Group()->ObjectListInitialPositions, (std::vector<Vec3>{Vec3(2, 2, 1)}));
    EXPECT_TRUE(Caption()->ActiveSelf());

    // Hiding has two parts with different timing: the objects are deactivated within the call,
    // while the scale reaches zero only when a frame runs.
    ui->ShowGamePlayRunModeAddOnUIs(false);
    EXPECT_FALSE(Caption()->ActiveSelf());
    EXPECT_FALSE(Group()->IsVisible);
    app.RunFrames(1);
    EXPECT_EQ(Caption()->GetTransform().LocalScale(), Vec3(0.0F));

    ui->ShowGamePlayRunModeAddOnUIs(true);
    EXPECT_TRUE(Caption()->ActiveSelf());
    app.RunFrames(1);
    // The caption returns to its recorded (2, 2, 1), not to a plain scale of one.
    EXPECT_EQ(Caption()->GetTransform().LocalScale(), Vec3(2, 2, 1));
}

TEST_F(GameplayRunModeVisibilityTest, AGroupHiddenBeforeItsPanelFirstShowsStaysHidden) {
    // The instant launch mode hides the add-ons while the gameplay panel is still off; the
    // panel switched on for the main menu creates the group, which must not show them again.
    ui->EnterMainMenu();
    // The new group hangs under the switched-off panel, so its start-up waits until the panel is
    // shown. That leaves time to fill in its object list after the component is added.
    engine::SceneObject* addons = app.World().CreateObject("LateAddOns", Find("GamePlayPanel"));
    engine::SceneObject* caption = app.World().CreateObject("Caption", addons);
    caption->GetTransform().SetLocalScale(Vec3(2.0F));
    auto* group = addons->AddComponent<CObjectVisibilityController>();
    group->ObjectList = {caption};
    ui->GamePlayPanelRunModeAddOnsVisibility = group;

    // This request arrives before the group has started, so it has to be remembered; the next call
    // switches the panel on and lets the group start.
    ui->ShowGamePlayRunModeAddOnUIs(false);
    ui->EnterMainMenuInstantGameplayMode();
    ASSERT_TRUE(Active("GamePlayPanel"));
    EXPECT_FALSE(caption->ActiveSelf());
    EXPECT_FALSE(group->IsVisible);
    app.RunFrames(1);
    EXPECT_EQ(caption->GetTransform().LocalScale(), Vec3(0.0F));

    // The first tap shows them at their recorded scale.
    ui->ShowGamePlayRunModeAddOnUIs(true);
    EXPECT_TRUE(caption->ActiveSelf());
    app.RunFrames(1);
    // The scale was recorded as 2 although the hide request came first. Had the group recorded
    // after shrinking, it would have stored zero and the caption could never grow back.
    EXPECT_EQ(caption->GetTransform().LocalScale(), Vec3(2.0F));
}

// With the override set, a show request activates the objects but leaves the group invisible, so
// they are present at zero scale.
TEST_F(GameplayRunModeVisibilityTest, AnOverriddenGroupIsActiveButInvisibleDuringPlay) {
    Group()->OverrideGamePlayVisibility = true;
    ui->ShowGamePlayRunModeAddOnUIs(true);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_FALSE(Group()->IsVisible);
    app.RunFrames(1);
    EXPECT_EQ(Caption()->GetTransform().LocalScale(), Vec3(0.0F));

    // Setting visibility directly goes past the override, which affects only the gameplay request.
    Group()->SetIsVisible(true);
    app.RunFrames(1);
    EXPECT_EQ(Caption()->GetTransform().LocalScale(), Vec3(2, 2, 1));
    Group()->SetIsVisible(false);
    EXPECT_FALSE(Caption()->ActiveSelf());
}

TEST_F(GameplayRunModeVisibilityTest, RightShiftAndOToggleOnlyWithAKeyboard) {
    // Frame numbers count from the start of the run, not from this call. Right shift is held
    // around the O press, so both keys are down together.
    app.Script().HoldKey(2, 6, engine::Key::RightShift).HoldKey(3, 4, engine::Key::O);
    app.RunFrames(5);
    EXPECT_TRUE(Group()->IsVisible);  // no keyboard attached

    app.Rt().GetInput().SetKeyboardAttached(true);
    app.Script().HoldKey(8, 12, engine::Key::RightShift).HoldKey(9, 10, engine::Key::O);
    // If O alone were enough, this press would toggle the group back to visible and the check
    // below would fail.
    app.Script().HoldKey(14, 15, engine::Key::O);  // O alone does nothing
    app.RunFrames(12);
    EXPECT_FALSE(Group()->IsVisible);
    EXPECT_TRUE(Caption()->ActiveSelf());  // the key shrinks, it does not deactivate
    EXPECT_EQ(Caption()->GetTransform().LocalScale(), Vec3(0.0F));

    // The group is hidden at this point, so a chord that still got through would show it again;
    // staying false means the input was ignored.
    Group()->ProcessUserInput = false;
    app.Script().HoldKey(20, 23, engine::Key::RightShift).HoldKey(21, 22, engine::Key::O);
    app.RunFrames(10);
    EXPECT_FALSE(Group()->IsVisible);
}

TEST_F(GameplayRunModeVisibilityTest, AGroupStartsInItsInitialVisibilityAndAnUnsetOneIsSkipped) {
    engine::SceneObject* badge = app.World().CreateObject("Badge");
    badge->GetTransform().SetLocalScale(Vec3(3.0F));
    engine::SceneObject* holder = app.World().CreateObject("Holder");
    // The holder is off while the component is added, so InitialVisibility and the list are in
    // place before start-up, which runs inside the later SetActive(true).
    holder->SetActive(false);
    auto* group = holder->AddComponent<CObjectVisibilityController>();
    group->InitialVisibility = false;
    group->ObjectList = {badge, nullptr};
    holder->SetActive(true);
    EXPECT_FALSE(badge->ActiveSelf());
    // The null entry still takes a slot, filled with a scale of one, which keeps both lists in
    // step by index.
    EXPECT_EQ(group->ObjectListInitialPositions, (std::vector<Vec3>{Vec3(3.0F), Vec3(1.0F)}));
    group->SetIsVisibleAtGamePlay(true);
    app.RunFrames(1);
    EXPECT_EQ(badge->GetTransform().LocalScale(), Vec3(3.0F));

    // Without a group the request is skipped quietly instead of raising a set-up error, and the
    // caption stays as it was.
    ui->GamePlayPanelRunModeAddOnsVisibility.Reset();
    ui->ShowGamePlayRunModeAddOnUIs(false);
    EXPECT_TRUE(Caption()->ActiveSelf());
}

}  // namespace
