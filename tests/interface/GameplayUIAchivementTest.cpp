// The achievement banner: the text for each count of successive hits, the white colour, the
// restarted clip, the coloured form through the cache, the "Good Luck" banner, and the game's
// own interface forwarding to the base.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/UiClipPlayer.h"
#include "interface/GameplayUITestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using gameplay_ui_test::GameplayUIFixture;

// The label and the clip are fetched from the scene by path, independently of the cache in the
// interface, so the tests can compare the cache with what is really there.
class GameplayUIAchivementTest : public GameplayUIFixture {
protected:
    engine::UiText* Label() const { return Text("Achivement/Label"); }
    engine::UiClipPlayer* Clip() const {
        return Find("Achivement")->GetComponent<engine::UiClipPlayer>();
    }
};

TEST_F(GameplayUIAchivementTest, TheCountChoosesTheTextAndEveryCountRestartsTheBanner) {
    // From 7 upwards the suffix is the count less 6: 7 gives +1 and 20 gives +14. Negative counts
    // take the same path, so -1 gives +-7. INT_MIN less 6 is -2147483654, which does not fit a
    // 32-bit int, so the subtraction must be done in a wider type. A count of 0 shows no text but
    // still restarts the clip.
    const struct {
        int count;
        const char* text;
    } kCases[] = {{0, ""},
                  {1, "Nice"},
                  {2, "Great"},
                  {3, "Perfect"},
                  {4, "Awesome"},
                  {5, "Incredible"},
                  {6, "Wonderful"},
                  {7, "Wonderful+1"},
                  {20, "Wonderful+14"},
                  {-1, "Wonderful+-7"},
                  {INT_MIN, "Wonderful+-2147483654"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.count);
        // Red is put in first so that the white seen below must come from the call.
        Label()->TextColor = engine::Color(1, 0, 0, 1);
        app.RunFrames(10);  // part of the way through the last play
        ui->ShowAchivement(c.count);
        EXPECT_EQ(Label()->Text, c.text);
        EXPECT_EQ(Label()->TextColor, engine::Color(1, 1, 1, 1));
        EXPECT_TRUE(Clip()->IsPlaying("Show"));
        // No frame runs after the call, so a restarted clip stands at exactly zero; one that
        // merely kept playing would not.
        EXPECT_EQ(Clip()->Time(), 0.0F);
    }
}

TEST_F(GameplayUIAchivementTest, TheColouredFormGoesThroughTheCacheFilledOnCreation) {
    ASSERT_EQ(ui->AchivementObjectCache.mText.Get(), Label());
    ASSERT_EQ(ui->AchivementObjectCache.mAnimation.Get(), Clip());
    ui->PlayAchivementAnim("Strike", engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Label()->Text, "Strike");
    EXPECT_EQ(Label()->TextColor, engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(Clip()->IsPlaying());

    // The coloured form does not search for a lost label: once the cached reference is gone it
    // throws. The plain form below depends on AchivementObject instead.
    ui->AchivementObjectCache.mText.Reset();
    EXPECT_THROW(ui->PlayAchivementAnim("x", engine::Color(1.0F)), CSetupError);
    ui->AchivementObject.Reset();
    EXPECT_THROW(ui->ShowAchivement(1), CSetupError);
}

TEST_F(GameplayUIAchivementTest, GameplayStartsWithGoodLuckUnlessSwitchedOff) {
    ui->ShowGamePlayUIs();
    EXPECT_EQ(Label()->Text, "Good Luck");
    EXPECT_TRUE(Clip()->IsPlaying());

    // The first banner is wiped so that text or a playing clip left over from it cannot be
    // mistaken for a second one. The flag is read at each call.
    Label()->Text = "";
    Clip()->Stop();
    ui->ShowGoodLuckAnim = false;
    ui->ShowGamePlayUIs();
    EXPECT_EQ(Label()->Text, "");
    EXPECT_FALSE(Clip()->IsPlaying());
}

// Overriding the type name makes the shared fixture build its scene with the derived interface,
// while ui stays a pointer to the base.
class GameplayUIProductSpecificTest : public GameplayUIFixture {
protected:
    std::string UiType() const override { return "CProductSpecificGamePlayUI"; }
};

TEST_F(GameplayUIProductSpecificTest, TheGamesInterfaceIsTheInstanceAndDoesWhatTheBaseDoes) {
    auto* game_ui = dynamic_cast<CProductSpecificGamePlayUI*>(ui);
    ASSERT_NE(game_ui, nullptr);
    EXPECT_NE(game_ui->Cam.Get(), nullptr);  // the base's creation step ran
    game_ui->ShowAchivement(3);
    EXPECT_EQ(Text("Achivement/Label")->Text, "Perfect");
    // The particle instance is asked for only after this call has created it.
    game_ui->InitWinParticles(false);
    ASSERT_NE(game_ui->GetParticlesWinInstance(), nullptr);
    EXPECT_EQ(game_ui->GetParticlesWinInstance()->GetTransform().Position(), engine::Vec3(1, 2, 3));
}

}  // namespace
