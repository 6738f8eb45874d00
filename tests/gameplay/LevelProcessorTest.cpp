// The game's level processor: one state transition per frame from the start of play to the
// reported outcome, the timer and what the UI shows of it, steering by the joystick at full
// speed, the pace of the end-of-level coins, and the debug dump.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "engine/core/Signal.h"

namespace level_test {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(LevelTest, EachStateTakesOneFrameFromTheStartToTheOutcome) {
    Load(0.05F);  // three playing frames at 50 per second
    int started = 0;
    int ended = 0;
    engine::Connection on_start = processor->OnGameStarted.Connect([&] { ++started; });
    engine::Connection on_end = processor->OnGameGameEnded.Connect([&] { ++ended; });
    Start();
    std::vector<ELevelState> states;
    for (int i = 0; i < 40 && processor->LevelState != ELevelState::EndGame; ++i) {
        app.RunFrames(1);
        states.push_back(processor->LevelState);
    }
    ASSERT_EQ(processor->LevelState, ELevelState::EndGame);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->GetEndGameState(), EEndGameState::Win);

    // Init raises the start; three frames count 0.05 s down; the reward routine runs until the
    // state machine sees it done; then one frame for each of the last three states.
    ASSERT_GE(states.size(), 8U);
    EXPECT_EQ(states[0], ELevelState::Playing);
    EXPECT_EQ(states[1], ELevelState::Playing);
    EXPECT_EQ(states[2], ELevelState::Playing);
    EXPECT_EQ(states[3], ELevelState::WaitUntilRewardReceived);
    const std::size_t n = states.size();
    EXPECT_EQ(states[n - 4], ELevelState::WaitUntilRewardReceived);
    EXPECT_EQ(states[n - 3], ELevelState::DecideWinOrLose);
    EXPECT_EQ(states[n - 2], ELevelState::EndGameWithSuccess);
    EXPECT_EQ(states[n - 1], ELevelState::EndGame);
    EXPECT_TRUE(processor->IsRewardReceived);

    // The end stays put.
    app.RunFrames(5);
    EXPECT_EQ(processor->LevelState, ELevelState::EndGame);
    EXPECT_EQ(ended, 1);
}

TEST_F(LevelTest, TheStartOfPlayBuildsTheRegistriesWithThePlayersGroupLast) {
    Load(10.0F);
    EXPECT_EQ(processor->GetGroupContainer(), nullptr);
    Start();
    app.RunFrames(1);
    ASSERT_NE(processor->GetGroupContainer(), nullptr);
    const std::vector<engine::Ref<CGroupBase>>& groups = processor->GetGroupContainer()->Groups;
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].Get(), Find("Level/Rival")->GetComponent<CGroupBase>());
    EXPECT_EQ(groups[1].Get(), player);
    ASSERT_NE(processor->GetNeutralAIContainer(), nullptr);
    EXPECT_EQ(&processor->GetNeutralAIContainer()->NeutralAIs, &processor->NeutralAIs);
    ASSERT_NE(processor->NeutralCheerleaderSpawner, nullptr);
    EXPECT_EQ(processor->NeutralCheerleaderSpawner->SpawnObject.Get(),
              Find("LevelTemplates/Neutral"));
    EXPECT_EQ(processor->GameObjectContainer.Get(), manager->GetGenericGameObjectContainer());
    EXPECT_EQ(processor->PlayerGroupMovementController, player->GetGroupMovementController());
}

TEST_F(LevelTest, ATimerOfZeroEndsPlayInTheFrameOfTheFirstSteering) {
    Load(0.0F);
    Start();
    app.Script().HoldJoystick(NextFrame(), NextFrame() + 100, Vec2(1.0F, 0.0F));
    std::int64_t start_frame = -1;
    std::int64_t end_frame = -1;
    Vec3 direction_at_end(0.0F);
    engine::Connection on_start =
        processor->OnGameStarted.Connect([&] { start_frame = app.Rt().GetClock().FrameCount(); });
    engine::Connection on_end = processor->OnGameGameEnded.Connect([&] {
        end_frame = app.Rt().GetClock().FrameCount();
        direction_at_end = processor->LastMovementDir;
    });
    app.RunFrames(2);
    ASSERT_GE(start_frame, 0);
    EXPECT_EQ(end_frame, start_frame + 1);
    EXPECT_EQ(direction_at_end, Vec3(1.0F, 0.0F, 0.0F));
    EXPECT_EQ(TimeText(), "0 : 00");
}

TEST_F(LevelTest, TheTimeShownIsTheValueBeforeTheFramesSubtractionInWholeSeconds) {
    Load(1.03F);
    EXPECT_EQ(TimeText(), "");
    app.RunFrames(1);
    EXPECT_EQ(TimeText(), "0 : 01");  // before the first frame
    Start();
    app.RunFrames(1);  // Init: nothing counted
    EXPECT_FLOAT_EQ(processor->GameTimeSec, 1.03F);
    // 1.03 and 1.01 show 1, then 0.99 shows 0 (toward zero), and so on down to the end.
    std::vector<std::string> shown;
    while (processor->LevelState == ELevelState::Playing) {
        app.RunFrames(1);
        shown.push_back(TimeText());
    }
    ASSERT_EQ(shown.size(), 52U);  // 1.03 s at 0.02 s a frame
    EXPECT_EQ(shown[0], "0 : 01");
    EXPECT_EQ(shown[1], "0 : 01");
    EXPECT_EQ(shown[2], "0 : 00");
    EXPECT_EQ(shown.back(), "0 : 00");
    EXPECT_LE(processor->GameTimeSec, 0.0F);
}

TEST_F(LevelTest, SteeringRunsAtFullSpeedAndKeepsTheLastDirection) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float d = std::sqrt(0.5F);
    struct Step {
        const char* what;
        Vec2 stick;
        Vec3 direction;  // LastMovementDir after the frame
    };
    const Step steps[] = {
        {"no touch yet", {0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}},
        {"full diagonal", {d, d}, {d, 0.0F, d}},
        {"small deflection, same way", {0.05F, 0.05F}, {d, 0.0F, d}},
        {"down the screen is backward", {0.0F, -0.3F}, {0.0F, 0.0F, -1.0F}},
        {"released: runs on", {0.0F, 0.0F}, {0.0F, 0.0F, -1.0F}},
        {"too short to normalise", {1e-7F, 0.0F}, {0.0F, 0.0F, -1.0F}},
        {"NaN part", {nan, 1.0F}, {0.0F, 0.0F, -1.0F}},
        {"infinite part", {inf, 0.0F}, {0.0F, 0.0F, -1.0F}},
        {"sideways", {-1.0F, 0.0F}, {-1.0F, 0.0F, 0.0F}},
    };
    Load(60.0F);
    Start();
    app.RunFrames(1);  // Init
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        app.Script().HoldJoystick(NextFrame(), NextFrame() + 1000, step.stick);
        app.RunFrames(1);
        EXPECT_NEAR(processor->LastMovementDir.x, step.direction.x, 1e-6F);
        EXPECT_EQ(processor->LastMovementDir.y, 0.0F);
        EXPECT_NEAR(processor->LastMovementDir.z, step.direction.z, 1e-6F);
    }
}

TEST_F(LevelTest, NoSteeringOncePlayHasEnded) {
    Load(0.02F);
    Start();
    app.Script().HoldJoystick(NextFrame(), NextFrame() + 2, Vec2(0.0F, 1.0F));
    app.Script().HoldJoystick(NextFrame() + 2, NextFrame() + 100, Vec2(1.0F, 0.0F));
    app.RunFrames(2);  // Init, then the one playing frame
    ASSERT_EQ(processor->LevelState, ELevelState::WaitUntilRewardReceived);
    EXPECT_EQ(processor->LastMovementDir, Vec3(0.0F, 0.0F, 1.0F));
    processor->GiveMovementCommand2Player();
    app.RunFrames(5);
    EXPECT_EQ(processor->LastMovementDir, Vec3(0.0F, 0.0F, 1.0F));
}

TEST(LevelCoinPaceTest, FramesPerSecondAreHeldBetweenTenAndAHundred) {
    struct Case {
        float average_frame_sec;
        float fps;
    };
    const Case cases[] = {{0.1F, 10.0F},    {1.0F / 30.0F, 30.0F}, {0.01F, 100.0F}, {0.5F, 10.0F},
                          {0.001F, 100.0F}, {0.0F, 100.0F},        {-1.0F, 100.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average_frame_sec);
        EXPECT_NEAR(CProductSpecificLevelProcessor::ClampedFramesPerSecond(c.average_frame_sec),
                    c.fps, 1e-3F);
    }
}

TEST(LevelCoinPaceTest, CoinsPerFrameSpreadTheRewardOverTwoSeconds) {
    struct Case {
        int size;
        float fps;
        int coins_per_frame;
    };
    const Case cases[] = {
        {50, 10.0F, 3},   {50, 30.0F, 1},  {50, 100.0F, 1},  {1, 30.0F, 1},    {0, 30.0F, 1},
        {200, 10.0F, 10}, {200, 30.0F, 4}, {200, 100.0F, 1}, {201, 100.0F, 2}, {61, 30.0F, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.fps));
        EXPECT_EQ(CProductSpecificLevelProcessor::CoinsPerFrame(c.size, c.fps), c.coins_per_frame);
    }
}

/// The level at 10 frames per second.
class LevelAtTenFpsTest : public LevelTest {
protected:
    LevelAtTenFpsTest()
        : LevelTest(testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.1F}}) {}
};

TEST_F(LevelAtTenFpsTest, CoinsFollowTenFrameTimeSamplesAtTheirPaceInFloorOrder) {
    Load(0.1F);
    Start();
    app.RunFrames(2);  // Init, then the one playing frame starts the routine
    ASSERT_EQ(processor->LevelState, ELevelState::WaitUntilRewardReceived);
    // The first sample was taken as it started, nine more at the ends of the next frames: the
    // first coins fly in the eighth frame after this one.
    const int per_frame =
        CProductSpecificLevelProcessor::CoinsPerFrame(player->GetGroupCount(), 10.0F);
    app.RunFrames(7);
    EXPECT_EQ(manager->GetCoinCollected(), 0);
    std::vector<int> counts;
    while (!processor->IsRewardReceived && counts.size() < 10) {
        app.RunFrames(1);
        counts.push_back(manager->GetCoinCollected());
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 3);
    EXPECT_EQ(counts.front(), std::min(per_frame, 3));
    // The leader and Member1 on the ground floor, then Member2 above, each from where it is.
    const auto* ui = dynamic_cast<RecordingGamePlayUI*>(CGameplayUIBase::Instance.Get());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->coin_starts,
              (std::vector<Vec3>{Vec3(0.0F), Vec3(0.5F, 0.0F, 0.0F), Vec3(0.25F, 1.6F, 0.0F)}));
    EXPECT_TRUE(app.Logs().Contains("Pass Time: "));
}

TEST_F(LevelTest, TheDumpShowsStateTimeAndType) {
    Load(5.0F);
    nlohmann::json out;
    processor->DumpState(out);
    EXPECT_EQ(out["LevelState"], "Init");
    EXPECT_FLOAT_EQ(out["GameTimeSec"].get<float>(), 5.0F);
    EXPECT_EQ(out["LevelType"], "Cheerleader");
}

TEST_F(LevelTest, TheLevelItemKeyFollowsTheLevelType) {
    Load(5.0F);
    EXPECT_EQ(processor->GetLevelKeyIndex(), 0);
    processor->LevelType = ELevelType::Bandsman;
    processor->SetLevelItemTypeKeyIndex();
    EXPECT_EQ(processor->GetLevelKeyIndex(), 1);
    processor->LevelType = static_cast<ELevelType>(7);
    processor->SetLevelItemTypeKeyIndex();
    EXPECT_EQ(processor->GetLevelKeyIndex(), 0);
}

}  // namespace
}  // namespace level_test
