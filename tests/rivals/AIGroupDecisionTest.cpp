// The AI group's decisions: what it goes for with and without a neutral, whom it chases and
// flees from, how long chases and walks last, what ends an escape, the commands each state
// gives its agent, and nothing before the start or after the end of play.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AIGroupLevel.h"
#include "engine/core/EnumInfo.h"
#include "engine/nav/NavAgent.h"
#include "gameplay/MoveCommandType.h"
#include "library/FrameworkErrors.h"

namespace ai_test {
namespace {

using testing_support::TestApp;
using State = EAIState;
using SubState = EAIAgentRandomlyWalkingSubState;

// Run records one state per frame, so a state entered and left within a single step would not be
// found here.
bool Visits(const std::vector<State>& states, State s) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

TEST(AIGroupDecisionTest, TheGroupGoesForWhatTheCountsAndThePauseAllow) {
    struct Case {
        const char* what;
        // Members handed out besides the leader each group already has, so 0 and 0 means two bare
        // leaders.
        int ai_members;
        int rival_members;
        /// Metres from the AI group; 5 is near (below 7, or 6.47 after a size change), 40 far.
        float rival_x;
        bool neutral;
        float collect_percent;
        /// Seconds since the last group chase ended (the pause is 4 s at the start).
        float since_last_chase;
        // Steps to record, at 0.02 s each: 400 frames are 8 s, longer than one walk or the 4 s
        // pause, while 3 or 5 frames demand a prompt decision.
        int frames;
        // Must appear at least once in the recorded steps; the states in `never` must not appear
        // at all. The order is not checked.
        State reached;
        std::vector<State> never;
    };
    const Case cases[] = {
        {"no neutral on the map: it walks",
         0,
         0,
         40,
         false,
         100,
         100,
         400,
         State::WalkingRandomly,
         {State::Moving2AbsorbNeutralCheerleader}},
        {"a neutral and a sure draw: it goes for it",
         0,
         0,
         40,
         true,
         100,
         100,
         3,
         State::Moving2AbsorbNeutralCheerleader,
         {}},
        {"a neutral and a draw that never wins: it walks",
         0,
         0,
         40,
         true,
         0,
         100,
         400,
         State::WalkingRandomly,
         {State::Moving2AbsorbNeutralCheerleader}},
        {"a rival as large, after the pause: chased",
         2,
         2,
         5,
         false,
         0,
         100,
         5,
         State::Moving2AbsorbOtherGroup,
         {State::Escaping}},
        {"a rival one larger: fled from",
         2,
         3,
         5,
         false,
         0,
         100,
         5,
         State::Escaping,
         {State::Moving2AbsorbOtherGroup}},
        {"a rival one larger, within the pause: fled from all the same",
         2,
         3,
         5,
         false,
         0,
         0,
         5,
         State::Escaping,
         {State::Moving2AbsorbOtherGroup}},
        {"a rival down to its leader: never chased nor fled from",
         0,
         0,
         5,
         false,
         0,
         100,
         400,
         State::BehaviourSelectionOnClosestGroupBeClose,
         {State::Moving2AbsorbOtherGroup, State::Escaping}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // App and level are built anew for each case, because spare figures are handed out by an
        // index that only moves forward and the groups keep their members.
        TestApp app;
        AILevel level(app, {.rival = {c.rival_x, 0, 0}, .neutral = c.neutral});
        level.Give(level.AI(), c.ai_members);
        level.Give(level.Rival(), c.rival_members);
        level.StartPlay();
        // The chance and the pause are overridden after this point because the first difficulty
        // row has been applied by then; a chance set earlier could be replaced by the row's random
        // draw.
        ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 2));
        CAIGroup& ai = level.AI();
        ai.CollectingNeutralCheerleaderPossiblityPercent = c.collect_percent;
        // 100 s back puts the group well past the 4 s pause, and 0 puts it right at the start of
        // it.
        ai.LastChasingEndTime = AILevel::Now() - c.since_last_chase;
        const std::vector<State> states = level.Run(c.frames);
        EXPECT_TRUE(Visits(states, c.reached));
        for (const State s : c.never) {
            EXPECT_FALSE(Visits(states, s)) << engine::EnumName(s);
        }
    }
}

// Both groups get two members, so size allows a chase and the pause alone holds it back.
TEST(AIGroupDecisionTest, AnEqualRivalIsChasedOnlyOnceThePauseAfterTheLastChaseIsOver) {
    TestApp app;
    AILevel level(app, {.rival = {5, 0, 0}});
    level.Give(level.AI(), 2);
    level.Give(level.Rival(), 2);
    level.StartPlay();
    ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 2));
    CAIGroup& ai = level.AI();
    ai.CollectingNeutralCheerleaderPossiblityPercent = 0;
    // A chase has just ended: for the 4 s pause the near rival only interrupts walks.
    ai.LastChasingEndTime = AILevel::Now();
    const float chase_ended = ai.LastChasingEndTime;
    ASSERT_TRUE(level.RunUntil(State::Moving2AbsorbOtherGroup, 400));
    EXPECT_GT(AILevel::Now() - chase_ended, ai.DelayTimeBetweenTwoChasingEventSec);
    // The margin is five frames of 0.02 s. It holds because the near rival cuts walks short; a
    // full walk of several seconds would delay the decision far beyond it.
    EXPECT_LT(AILevel::Now() - chase_ended, ai.DelayTimeBetweenTwoChasingEventSec + 0.1F);
    // The start time is stamped on the same step that enters the chase, so it can serve as the
    // origin for the length measured next.
    EXPECT_FLOAT_EQ(ai.LastChasingStartTime, AILevel::Now());

    // The chase lasts at most `MaxChasingGroupTimeSec` (the rival stays near), and the pause
    // starts again from its last step.
    const float chase_started = ai.LastChasingStartTime;
    ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 200));
    // 1.5 s with the first difficulty row; the tolerance covers the steps on which the state
    // changes.
    EXPECT_NEAR(AILevel::Now() - chase_started, ai.MaxChasingGroupTimeSec, 0.05F);
    EXPECT_NEAR(ai.LastChasingEndTime, AILevel::Now(), 1e-4F);
    // The whole history is checked and not just the last state, since a chase of at most 1.5 s
    // could begin and end within these 3 s.
    const std::vector<State> after = level.Run(150);  // 3 s, within the pause
    EXPECT_FALSE(Visits(after, State::Moving2AbsorbOtherGroup));
}

// The group's speed is 0 and the neutral stands 12 m away, so it cannot be reached and the time
// limit alone can end the chase.
TEST(AIGroupDecisionTest, ANeutralChaseEndsAfterFourSecondsEvenIfTheNeutralIsNotReached) {
    TestApp app;
    AILevel level(app, {.neutral = true});
    level.StartPlay();
    ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 2));
    level.AI().CollectingNeutralCheerleaderPossiblityPercent = 100;
    ASSERT_TRUE(level.RunUntil(State::Moving2AbsorbNeutralCheerleader, 2));
    const float started = AILevel::Now();
    // RunUntil stops on the frame that enters the state. The command is read one frame later,
    // after the state has had a step of its own.
    level.Run(1);
    EXPECT_EQ(level.AI().GetGroupMovementController()->GetLastCommandType(),
              EMoveCommandType::AbsorbNeutralAI);
    ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 300));
    EXPECT_NEAR(AILevel::Now() - started, 4.0F, 0.05F);
    // The timer keeps its final value after the state is left, which shows that the chase ended on
    // a step past 4 s.
    EXPECT_GT(level.AI().NeutralAIChasingTimerSec, 4.0F);
}

TEST(AIGroupDecisionTest, AWalkEndsWithinFiveSecondsAndANearingRivalInterruptsIt) {
    TestApp app;
    AILevel level(app);
    level.StartPlay();
    ASSERT_TRUE(level.RunUntil(State::WalkingRandomly, 3));
    CAIGroup& ai = level.AI();
    // Each pass begins in a walk and ends by entering the next one, so the length is measured from
    // the walk's first step, and the loop leaves the group walking.
    for (int walk = 0; walk < 3; ++walk) {
        SCOPED_TRACE(walk);
        const float started = AILevel::Now();
        ASSERT_TRUE(level.RunUntil(State::BehaviourSelection, 300));
        const float lasted = AILevel::Now() - started;
        EXPECT_GT(lasted, 3.5F);
        EXPECT_LT(lasted, 5.1F);
        // Leaving a walk must clear both the sub-state and the accumulated time; otherwise the
        // next walk would resume midway and end too early, which the 3.5 s lower bound would catch
        // on the following pass.
        EXPECT_EQ(ai.AIAgentMoveSubState, SubState::Init);
        EXPECT_EQ(ai.TotalRandomlyWalkTimeSec, 0.0F);
        ASSERT_TRUE(level.RunUntil(State::WalkingRandomly, 2));
    }
    EXPECT_EQ(ai.GetGroupMovementController()->GetLastCommandType(), EMoveCommandType::Randomly);

    // Mid-walk a rival as large comes near: the walk stops on the next step and starts over.
    level.Run(60);
    ASSERT_EQ(ai.GetAIState(), State::WalkingRandomly);
    ASSERT_NE(ai.AIAgentMoveSubState, SubState::Init);
    level.PlaceRival(ai.GetTransform().Position() + engine::Vec3(5, 0, 0));
    level.Run(1);
    EXPECT_EQ(ai.GetAIState(), State::BehaviourSelectionOnClosestGroupBeClose);
    EXPECT_EQ(ai.AIAgentMoveSubState, SubState::Init);
}

// Near and safe are separate distances: 5 m is near, 15 m is safe, and at 9 m an escape already
// begun continues. The gap keeps the group from switching back and forth around a single limit.
TEST(AIGroupDecisionTest, AnEscapeEndsWhenTheRivalIsSafelyFarOrHasBecomeSmaller) {
    struct Case {
        const char* what;
        float rival_x_after;
        // Added to the one member the group already has: 2 more make 3 against the rival's 2, so
        // the escape no longer has a reason even at 5 m.
        int ai_members_after;
        State next;
    };
    const Case cases[] = {
        {"the rival still near and larger: the escape goes on", 5, 0, State::Escaping},
        {"the rival between near and safe: the escape goes on", 9, 0, State::Escaping},
        {"the rival beyond the safe distance", 15, 0, State::BehaviourSelection},
        {"the escaping group has grown past the rival", 5, 2,
         State::BehaviourSelectionOnClosestGroupBeClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        AILevel level(app, {.rival = {5, 0, 0}});
        level.Give(level.AI(), 1);
        level.Give(level.Rival(), 2);
        level.StartPlay();
        // One member against two starts the escape within a few steps, with no need to set the
        // last chase time, since fleeing does not wait for the pause.
        ASSERT_TRUE(level.RunUntil(State::Escaping, 5));
        CAIGroup& ai = level.AI();
        level.Run(1);
        EXPECT_EQ(ai.GetGroupMovementController()->GetLastCommandType(), EMoveCommandType::Escape);
        // Away from the rival (at +x), turned by at most the first row's 20 degrees.
        EXPECT_NEAR(glm::length(ai.MoveDirection), 1.0F, 1e-4F);
        // The cosine of 20 degrees is about 0.94, so a unit vector turned that far from -x still
        // has x near -0.94; -0.93 leaves a little room for rounding.
        EXPECT_LT(ai.MoveDirection.x, -0.93F);

        // Both the distance and the size change before the single step below, so one decision sees
        // them together. The rival is placed relative to the group, which keeps the distance as
        // listed.
        level.PlaceRival(ai.GetTransform().Position() + engine::Vec3(c.rival_x_after, 0, 0));
        level.Give(ai, c.ai_members_after);
        level.Run(1);
        EXPECT_EQ(ai.GetAIState(), c.next);
    }
}

TEST(AIGroupDecisionTest, AGroupChaseCommandsTheAgentTowardTheRival) {
    TestApp app;
    AILevel level(app, {.rival = {5, 0, 0}});
    level.Give(level.AI(), 1);
    level.Give(level.Rival(), 1);
    level.StartPlay();
    // Play starts close to time 0, so an end at -100 s puts the pause behind the group and the
    // equal rival can be chased at once.
    level.AI().LastChasingEndTime = -100;
    ASSERT_TRUE(level.RunUntil(State::Moving2AbsorbOtherGroup, 5));
    level.Run(1);
    const CAgentMovementController& controller = *level.AI().GetGroupMovementController();
    EXPECT_EQ(controller.GetLastCommandType(), EMoveCommandType::AbsorbGroup);
    // The destination is compared, not the agent's position: with speed 0 the agent plans its path
    // but stays at the origin.
    EXPECT_LT(glm::distance(controller.GetTargetDestination(), engine::Vec3(5, 0, 0)), 0.01F);
}

TEST(AIGroupDecisionTest, NothingIsDecidedBeforeTheStartOrAfterTheEndAndDeathStopsTheAgent) {
    TestApp app;
    AILevel level(app, {.rival = {5, 0, 0}});
    CAIGroup& ai = level.AI();
    // With the default turning speed of 360 the agent turns twice as fast.
    EXPECT_EQ(ai.AngularSpeedMeterSec, 720.0F);
    EXPECT_EQ(ai.GetAgent()->AngularSpeed, 720.0F);
    // The start handlers have not run yet, so these frames must leave the group Idle and without a
    // closest group, although the rival stands only 5 m away.
    level.Run(20);
    EXPECT_EQ(ai.GetAIState(), State::Idle);
    EXPECT_EQ(ai.GetClosestGroup(), nullptr);

    level.StartPlay();
    level.Run(30);
    ai.OnGameEnd();
    const State at_end = ai.GetAIState();
    const CGroupBase* closest = ai.GetClosestGroup();
    // Moving the rival from 5 m to 30 m would normally change the decision. State and closest
    // group must stay as they were through 100 more frames, or 2 s.
    level.PlaceRival({30, 0, 0});
    level.Run(100);
    EXPECT_EQ(ai.GetAIState(), at_end);
    EXPECT_EQ(ai.GetClosestGroup(), closest);

    // The group decides nothing while play has ended, so the flag is cleared to let the Death
    // state be processed, which disables the agent and keeps the state.
    ai.IsGameEnded = false;
    ai.SetAIState(State::Death);
    level.Run(3);
    EXPECT_EQ(ai.GetAIState(), State::Death);
    EXPECT_FALSE(ai.GetAgent()->IsEnabled());
}

// The level loads no scene manager, so there is no progress to choose a row by. Other tests here
// build on these defaults, such as the 4 s pause, the 1.5 s chase and the 20 degree turn.
TEST(AIGroupDecisionTest, WithoutASceneManagerTheFirstDifficultyRowApplies) {
    TestApp app;
    AILevel level(app);
    level.StartPlay();
    level.Run(1);
    const CAIGroup& ai = level.AI();
    EXPECT_EQ(ai.GetAIState(), State::BehaviourSelection);
    EXPECT_EQ(ai.MaxChasingGroupTimeSec, 1.5F);
    EXPECT_EQ(ai.DelayTimeBetweenTwoChasingEventSec, 4.0F);
    // The chance is drawn at random from the row's range, so it is checked against bounds while
    // the fixed values are compared exactly.
    EXPECT_GE(ai.CollectingNeutralCheerleaderPossiblityPercent, 15.0F);
    EXPECT_LE(ai.CollectingNeutralCheerleaderPossiblityPercent, 35.0F);
    EXPECT_EQ(ai.MovementDirDegreeRange[0], -20.0F);
    EXPECT_EQ(ai.MovementDirDegreeRange[1], 20.0F);
    EXPECT_EQ(ai.EscapeMoveDistanceMeter, 10.0F);
}

TEST(AIGroupDecisionTest, AStateOutsideTheEnumerationIsNotImplemented) {
    TestApp app;
    AILevel level(app);
    CAIGroup& ai = level.AI();
    ai.SetAIState(static_cast<State>(42));
    // StateMachine is called directly, so the exception reaches the check without passing through
    // the frame loop.
    EXPECT_THROW(ai.StateMachine(), CNotImplementedError);
    // The outer state has to be valid again first: the sub-state is examined while walking, and
    // the bad outer state would otherwise throw before it was looked at.
    ai.SetAIState(State::WalkingRandomly);
    ai.AIAgentMoveSubState = static_cast<SubState>(9);
    EXPECT_THROW(ai.StateMachine(), CNotImplementedError);
}

}  // namespace
}  // namespace ai_test
