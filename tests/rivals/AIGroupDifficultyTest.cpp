// The rivals' difficulty follows the number of distinct levels the player has played, read
// from the stored progress when the first level of the game starts: the rows change after 3 and
// after 7 levels, and every rival draws its own chance of going after a neutral.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/HeadlessScript.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/SOA.h"
#include "rivals/AIGroup.h"
#include "support/TestApp.h"

namespace {

// The cases sit on both sides of each change: 3 and 4 levels, then 7 and 8. The values for 4 and 7
// are the same because they share the middle row.
TEST(AIGroupDifficultyTest, TheRowFollowsTheLevelsPlayed) {
    struct Case {
        int levels_played;
        float max_chase_sec;
        float pause_sec;
        float percent_from;
        float percent_to;
        float degree_range;
        float escape_meter;
    };
    const Case cases[] = {
        {3, 1.5F, 4.0F, 15.0F, 35.0F, 20.0F, 10.0F},
        {4, 2.0F, 3.0F, 35.0F, 60.0F, 10.0F, 6.0F},
        {7, 2.0F, 3.0F, 35.0F, 60.0F, 10.0F, 6.0F},
        {8, 3.5F, 2.0F, 60.0F, 85.0F, 3.0F, 3.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels_played);
        // Reset is static, so what it clears is not tied to one app. It runs at the top as well as
        // at the end because a failed ASSERT leaves the test before the last line.
        CSOA::Reset();
        testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
        app.RegisterAllComponents();
        // The count is stored before Start and the script, because the row is chosen from it when
        // the first level begins; a later write would leave the rivals on another row.
        app.Rt().Prefs().SetInt("TotalUniqueLevelPlayed", c.levels_played);
        ASSERT_TRUE(app.Rt().Start().ok);
        std::string error;
        // Going through the menu and pressing play lets the game apply the row itself. The wait
        // gives the rivals time to leave Idle, which is checked below.
        const auto script = game::HeadlessScript::Parse("wait until menu; play; wait 1", error);
        ASSERT_TRUE(script.has_value()) << error;
        ASSERT_TRUE(script->Run(app.Rt(), &app.Script()).ok);

        const CProductSpecificLevelProcessor* level =
            CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
        ASSERT_NE(level, nullptr);
        // At least two rivals are needed, or the comparison of their draws at the end would prove
        // nothing.
        ASSERT_GE(level->AIGroups.size(), 2U);
        std::set<float> percents;
        for (const engine::Ref<CAIGroup>& r : level->AIGroups) {
            const CAIGroup* ai = r.Get();
            ASSERT_NE(ai, nullptr);
            SCOPED_TRACE(ai->Object().Path());
            EXPECT_NE(ai->GetAIState(), EAIState::Idle);
            EXPECT_EQ(ai->MaxChasingGroupTimeSec, c.max_chase_sec);
            EXPECT_EQ(ai->DelayTimeBetweenTwoChasingEventSec, c.pause_sec);
            EXPECT_GE(ai->CollectingNeutralCheerleaderPossiblityPercent, c.percent_from);
            EXPECT_LE(ai->CollectingNeutralCheerleaderPossiblityPercent, c.percent_to);
            // The turn range is symmetric, so a single number per case gives both ends: 10 means
            // -10 to 10 degrees.
            EXPECT_EQ(ai->MovementDirDegreeRange[0], -c.degree_range);
            EXPECT_EQ(ai->MovementDirDegreeRange[1], c.degree_range);
            EXPECT_EQ(ai->EscapeMoveDistanceMeter, c.escape_meter);
            percents.insert(ai->CollectingNeutralCheerleaderPossiblityPercent);
        }
        // A set drops duplicates, so its size matches the number of rivals just when their draws
        // all differ; one draw shared by all would leave a single entry.
        EXPECT_EQ(percents.size(), level->AIGroups.size()) << "each rival draws its own";
        app.Rt().Shutdown();
        CSOA::Reset();
    }
}

}  // namespace
