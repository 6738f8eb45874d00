// The player bot's choice of direction: toward the nearest neutral, around buildings along the
// navigation mesh, away from larger groups that are near, toward the level's centre otherwise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavigationSystem.h"
#include "framework/LevelManagerBase.h"
#include "game/PlayerBot.h"
#include "support/TestApp.h"

namespace {

using game::PlayerBot;

TEST(PlayerBotTest, SeeksTheNearestNeutralAndFleesOnlyLargerGroupsThatAreNear) {
    const engine::Vec3 self(0.0F);
    const std::vector<engine::Vec3> neutrals = {{10, 0, 0}, {0, 0, -3}, {0, 0, 8}};
    const struct Case {
        const char* what;
        std::vector<PlayerBot::Group> others;
        engine::Vec2 expected;
    } cases[] = {
        {"no group: the nearest neutral", {}, {0.0F, -1.0F}},
        {"a larger group beyond its near threshold", {{{0, 0, -8}, 9, 6.0F}}, {0.0F, -1.0F}},
        {"a group of the same size that is near", {{{0, 0, -2}, 3, 6.0F}}, {0.0F, -1.0F}},
        // Away from it (2 parts) with a little of the seek (half a part).
        {"a larger group that is near", {{{4, 0, 0}, 4, 6.0F}}, {-0.970F, -0.243F}},
        {"two larger groups that are near push together",
         {{{3, 0, 0}, 4, 6.0F}, {{0, 0, 5}, 5, 6.0F}},
         {-0.675F, -0.738F}},
        {"a larger group on the very spot", {{{0, 0, 0}, 4, 6.0F}}, {0.970F, -0.243F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 d =
            PlayerBot::ChooseDirection(self, 3, neutrals, c.others, engine::Vec3(0.0F), nullptr);
        EXPECT_NEAR(d.x, c.expected.x, 2e-3F);
        EXPECT_NEAR(d.y, c.expected.y, 2e-3F);
    }
}

TEST(PlayerBotTest, WithoutNeutralsItHeadsForTheCentreAndStopsThere) {
    EXPECT_EQ(PlayerBot::ChooseDirection({0, 0, -10}, 1, {}, {}, {0, 0, 0}, nullptr),
              engine::Vec2(0.0F, 1.0F));
    EXPECT_EQ(PlayerBot::ChooseDirection({0, 0, -1}, 1, {}, {}, {0, 0, 0}, nullptr),
              engine::Vec2(0.0F));
}

TEST(PlayerBotTest, ItRunsAroundABuildingAlongTheMesh) {
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    // The start-up scene hands over to the first level scene.
    ASSERT_TRUE(app.Rt().Start().ok);
    app.RunFrames(3);
    ASSERT_EQ(app.World().CurrentScene().Name(), "Level1");
    ASSERT_NE(CLevelManagerBase::Instance.Get(), nullptr);
    CLevelManagerBase::Instance->LoadLevel();
    app.RunFrames(1);
    engine::NavigationSystem& nav = app.Rt().Navigation();
    ASSERT_TRUE(nav.HasMesh());
    // The first city block (x -15.5 to -8.5, z -13.5 to -4.5) stands between the two.
    const engine::Vec3 self(-12.0F, 0.0F, -2.0F);
    const engine::Vec3 neutral(-12.0F, 0.0F, -16.0F);
    EXPECT_EQ(PlayerBot::ChooseDirection(self, 1, {neutral}, {}, {}, nullptr),
              engine::Vec2(0.0F, -1.0F));
    const engine::Vec2 d = PlayerBot::ChooseDirection(self, 1, {neutral}, {}, {}, &nav);
    EXPECT_NEAR(glm::length(d), 1.0F, 1e-4F);
    EXPECT_GT(std::abs(d.x), 0.3F) << d.x << " " << d.y;
}

}  // namespace
