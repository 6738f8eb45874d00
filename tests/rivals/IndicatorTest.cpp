// Group indicators: where one belongs on the screen, and the indicators the level makes at the
// start of play, one per group, following their groups.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "gameplay/LevelTestSupport.h"
#include "library/FrameworkErrors.h"
#include "rivals/PlayerIndicator.h"
#include "rivals/PlayerIndicatorManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(IndicatorPlacementTest, ThePointIsHeldInsideTheBorderAndAPointBehindGoesToItsOwnSide) {
    const Vec2 screen(1080.0F, 1920.0F);
    const struct {
        const char* what;
        Vec3 projected;
        Vec2 expected;
    } cases[] = {
        {"on the screen", {540, 700, 10}, {540, 700}},
        {"exactly at the left edge", {0, 960, 10}, {50, 960}},
        {"past the right edge", {5000, 960, 10}, {1030, 960}},
        {"past a corner", {-300, 4000, 10}, {50, 1870}},
        // Behind the camera the projection lies mirrored through the middle of the screen.
        {"behind, to the right, projected far left", {-400, 960, -5}, {1030, 960}},
        {"behind, to the right, projected just left of the middle", {300, 960, -5}, {1030, 960}},
        {"behind, to the left", {1500, 960, -5}, {50, 960}},
        {"behind, below", {540, 1500, -5}, {540, 50}},
        {"right behind", {540, 960, -5}, {540, 50}},
    };
    for (const auto& c : cases) {
        const Vec2 at = CPlayerIndicator::ScreenTarget(c.projected, screen, 50.0F);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3F) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3F) << c.what;
    }
}

// The level of the level-play tests with a camera at (0, 0, -10) looking along +z, red and blue
// leaders, and an indicator template; the gameplay UI's third child takes the indicators.
class IndicatorLevelTest : public level_test::LevelTest {
protected:
    void LoadWithIndicators() {
        app.RegisterAllComponents();
        app.Rt().Registry().Add<level_test::RecordingGamePlayUI>();
        app.WriteAsset("materials.json",
                       R"({"Red": [0.9, 0.1, 0.1, 1], "Blue": [0.1, 0.2, 0.9, 1]})");
        std::string text = level_test::SceneText(10.0F);
        Replace(text, R"("GameTimerText": "App/Time"})",
                R"("GameTimerText": "App/Time", "IndicatorTemplate": "LevelTemplates/Indicator"})");
        Replace(text, R"({"name": "Time", "components": [{"type": "UiRect"}, {"type": "UiText"}]})",
                R"({"name": "Time", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
                   {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                   {"name": "Indicators", "components": [{"type": "UiRect",
                     "fields": {"AnchorLowerLeft": [0, 0], "AnchorUpperRight": [1, 1], "Size": [0, 0]}}],
                    "children": [{"name": "Authored", "components": [{"type": "UiRect"}]}]})");
        Replace(text, R"({"name": "Pompon"})", R"({"name": "Pompon"},
                   {"name": "Indicator", "position": [-200, 300, 0],
                    "components": [{"type": "UiRect"}, {"type": "UiImage"},
                     {"type": "CPlayerIndicator", "fields": {
                       "GroupCountText": "LevelTemplates/Indicator/Count",
                       "IndicatorImage": "LevelTemplates/Indicator",
                       "IndicatorArrowImage": "LevelTemplates/Indicator/Arrow"}}],
                    "children": [
                     {"name": "Count", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
                     {"name": "Arrow", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]})");
        Replace(text, R"({"type": "CCheerleaderPlayer"})",
                R"({"type": "CCheerleaderPlayer", "fields": {"CharacterMat": "Red"}})");
        Replace(text, R"({"type": "CCheerleaderAIEnemy"})",
                R"({"type": "CCheerleaderAIEnemy", "fields": {"CharacterMat": "Blue"}})");
        app.LoadScene(text);
        Bind();
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    CPlayerIndicator& IndicatorOf(std::size_t i) {
        return *processor->IndicatorManagers->PlayerIndicators.at(i).Get();
    }
    Vec2 CanvasPosition(std::size_t i) {
        return IndicatorOf(i).Object().GetComponent<engine::UiRect>()->CanvasPosition();
    }
};

TEST_F(IndicatorLevelTest, PlayStartsWithOneIndicatorPerGroupInGroupOrderEachInItsColour) {
    LoadWithIndicators();
    Start();
    app.RunFrames(2);  // made in the first frame of play, counting after the next
    ASSERT_NE(processor->IndicatorManagers, nullptr);
    ASSERT_EQ(processor->IndicatorManagers->PlayerIndicators.size(), 2U);
    CGroupBase* rival = Find("Level/Rival")->GetComponent<CGroupBase>();
    EXPECT_EQ(IndicatorOf(0).GetAttachedGroup(), rival);
    EXPECT_EQ(IndicatorOf(1).GetAttachedGroup(), player);

    // Each later clone goes first under the third child, so it is drawn beneath the earlier.
    engine::SceneObject* parent = Find("App/Indicators");
    ASSERT_EQ(parent->ChildCount(), 3U);
    EXPECT_EQ(parent->Child(0), &IndicatorOf(1).Object());
    EXPECT_EQ(parent->Child(1), &IndicatorOf(0).Object());
    EXPECT_EQ(parent->Child(2)->Name(), "Authored");

    for (std::size_t i = 0; i < 2; ++i) {
        CPlayerIndicator& indicator = IndicatorOf(i);
        const engine::Color colour = indicator.GetAttachedGroup()->GetIndicatorColor();
        EXPECT_EQ(indicator.IndicatorColor, colour);
        EXPECT_EQ(indicator.IndicatorImage->ImageColor, colour);
        EXPECT_EQ(indicator.IndicatorArrowImage->ImageColor, colour);
        // The clone's own widgets, not the template's.
        EXPECT_TRUE(indicator.Object().IsAncestorOf(indicator.GroupCountText->Object()));
    }
    EXPECT_EQ(IndicatorOf(0).IndicatorColor, engine::Color(0.1F, 0.2F, 0.9F, 1.0F));
    EXPECT_EQ(IndicatorOf(1).IndicatorColor, engine::Color(0.9F, 0.1F, 0.1F, 1.0F));
    EXPECT_EQ(IndicatorOf(0).GroupCountText->Text, "1");
    EXPECT_EQ(IndicatorOf(1).GroupCountText->Text, "3");
}

TEST_F(IndicatorLevelTest, IndicatorsFollowTheirGroupsAndAGroupBehindTheCameraStaysOnItsEdge) {
    LoadWithIndicators();
    Start();
    app.RunFrames(1);
    // From where the template put them, a fifth of the way a frame (0.02 s x 10).
    const Vec2 start = CanvasPosition(1);
    ASSERT_EQ(start, Vec2(340.0F, 1260.0F));
    app.RunFrames(1);
    const Vec2 player_screen(540.0F, 960.0F);
    const Vec2 expected = start + (player_screen - start) * 0.2F;
    EXPECT_NEAR(CanvasPosition(1).x, expected.x, 0.05F);
    EXPECT_NEAR(CanvasPosition(1).y, expected.y, 0.05F);

    app.RunFrames(60);
    EXPECT_NEAR(CanvasPosition(1).x, 540.0F, 0.05F);  // on its group in the middle
    EXPECT_NEAR(CanvasPosition(1).y, 960.0F, 0.05F);
    EXPECT_NEAR(CanvasPosition(0).x, 1030.0F, 0.05F);  // the rival, far off to the right
    EXPECT_NEAR(CanvasPosition(0).y, 960.0F, 0.05F);

    // Behind the camera and to its right: the right edge, not mirrored to the left or inside.
    Find("Level/Rival")->GetTransform().SetPosition(Vec3(3.0F, 0.0F, -20.0F));
    app.RunFrames(60);
    EXPECT_NEAR(CanvasPosition(0).x, 1030.0F, 0.05F);
    EXPECT_NEAR(CanvasPosition(0).y, 960.0F, 0.05F);
}

TEST_F(IndicatorLevelTest, ABrokenTemplateIsASetupErrorNamingTheInterface) {
    LoadWithIndicators();
    auto* ui = CProductSpecificGamePlayUI::ProductSpecificGamePlayUIInstance.Get();
    ui->IndicatorTemplate = Find("LevelTemplates/Pompon");
    try {
        CPlayerIndicatorManager manager(processor->CollectAllGroupInOneList(), *ui);
        FAIL() << "no error";
    } catch (const CSetupError& e) {
        EXPECT_NE(std::string(e.what()).find("'App'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("LevelTemplates/Pompon"), std::string::npos)
            << e.what();
    }
}

}  // namespace
