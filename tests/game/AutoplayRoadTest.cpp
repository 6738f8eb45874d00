// The bot plays every level of the game's content headless, to its end, against the rival
// groups: the player's group and the rivals grow, every member of the player's pyramid earns
// one coin that reaches the balance exactly once, the summary ranks the groups largest first,
// and the outcome follows the groups' sizes (with rivals about the player may lose).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/LevelManagerBase.h"
#include "framework/UserPersistentData.h"
#include "game/HeadlessScript.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

using game::HeadlessScript;

const char* const kLevelScenes[] = {"Level1", "Level2", "Level3", "PartyLevel", "BonusLevel"};

HeadlessScript::Result Run(testing_support::TestApp& app, const std::string& text) {
    std::string error;
    const auto script = HeadlessScript::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? script->Run(app.Rt(), &app.Script()) : HeadlessScript::Result{};
}

int Balance() {
    const CUserPersistentData* data = CUserPersistentData::Instance.Get();
    return data == nullptr ? -1 : data->GetTotalCoins();
}

// The members standing on the pyramid, floor by floor, the main cheerleader included.
int PyramidMembers(const CPraymidBuilder& pyramid) {
    int members = 0;
    for (const auto& floor : pyramid.Floors) {
        members += floor.GetCheerLeaderCountOnFloor();
    }
    return members;
}

// Every level of one scene, one after the other through the result screen's next button.
void PlayEveryLevelOf(const char* scene) {
    SCOPED_TRACE(scene);
    CSOA::Reset();
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    ASSERT_TRUE(app.Rt().Start().ok);
    ASSERT_TRUE(Run(app, "wait until menu").ok);
    ASSERT_TRUE(app.World().LoadSceneNow(app.World().GetSceneList().IndexOf(scene)).ok);
    ASSERT_TRUE(Run(app, "wait until menu").ok);
    const int level_count = CLevelManagerBase::Instance->GetMaxLevelCount();
    ASSERT_GE(level_count, 1);
    for (int i = 0; i < level_count; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const int balance_before = Balance();
        const HeadlessScript::Result r = Run(app, "timeout 300; play; autoplay");
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.level_ends.size(), 1U);
        const HeadlessScript::LevelEnd& end = r.level_ends[0];
        EXPECT_EQ(end.scene, scene);

        const CProductSpecificLevelProcessor* level =
            CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
        ASSERT_NE(level, nullptr);
        const CPlayerGroup* player = level->PlayerGroup.Get();
        ASSERT_NE(player, nullptr);
        const int size = player->GetGroupCount();
        EXPECT_GT(size, 1) << "the player's group did not grow";
        ASSERT_NE(player->GetPraymidBuilder(), nullptr);
        EXPECT_EQ(PyramidMembers(*player->GetPraymidBuilder()), size);

        // The outcome follows the sizes: the player wins when its group is the largest (a tie
        // for the largest may go either way). The ranking is largest first, with the winner
        // first among equals, and rivals have absorbed neutrals too.
        int largest_other = 0;
        bool player_listed = false;
        for (const auto& [name, group_size] : end.groups) {
            if (name == player->Object().Name() && group_size == size) {
                player_listed = true;
            } else {
                largest_other = std::max(largest_other, group_size);
            }
        }
        EXPECT_TRUE(player_listed);
        EXPECT_GE(end.groups.size(), 3U) << "the player's group and at least two rivals";
        EXPECT_GT(largest_other, 1) << "no rival grew";
        EXPECT_TRUE(
            std::is_sorted(end.groups.begin(), end.groups.end(),
                           [](const auto& a, const auto& b) { return a.second > b.second; }));
        ASSERT_FALSE(end.groups.empty());
        EXPECT_EQ(end.groups.front().first == player->Object().Name(),
                  end.outcome == EEndGameState::Win);
        if (size > largest_other) {
            EXPECT_EQ(end.outcome, EEndGameState::Win);
        } else if (size < largest_other) {
            EXPECT_EQ(end.outcome, EEndGameState::Fail);
        }

        // Every member's coin reaches the balance once: none lost, none twice, even after the
        // result screen has stood for a while.
        ASSERT_TRUE(Run(app, "wait until result; wait 5").ok);
        EXPECT_EQ(Balance() - balance_before, size);
        if (i + 1 < level_count) {
            ASSERT_TRUE(Run(app, "press next; wait until menu").ok);
        }
    }
    app.Rt().Shutdown();
    CSOA::Reset();
}

class AutoplayRoadTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(LevelScenes, AutoplayRoadTest, ::testing::ValuesIn(kLevelScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_P(AutoplayRoadTest, TheBotGrowsThePlayersGroupAndEveryMembersCoinArrivesOnce) {
    PlayEveryLevelOf(GetParam());
}

}  // namespace
