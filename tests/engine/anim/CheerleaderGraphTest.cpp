// The cheerleader graph (`assets/anim/Cheerleader.json`): every operation of the game's animator
// controller leads to the state it names, the somersault loops until told to leave, and each
// state's pose looks the part (arms up, legs swinging, a full turn).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"

using anim_test::Controller;

namespace {

// The suite shares the fixture's "Figure" and controller, though the table test below builds
// separate figures instead.
class CheerleaderGraphTest : public anim_test::FigureTest {};

TEST_F(CheerleaderGraphTest, ControllerOperationsLeadToTheirStates) {
    // A script is a list of (operation, frames to run after it).
    struct Step {
        // std::function accepts both forms used in the table: a pointer to a Controller member,
        // called on the argument, and a lambda taking the controller.
        std::function<void(Controller&)> op;
        // One frame is enough for a transition that is open at once, so only steps that must wait
        // for the somersault give a number.
        int frames = 1;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* want;
    };
    // Somersault take-off 0.2 s, then one loop turn 0.4 s: 30 frames leave a figure looping.
    const Case kCases[] = {
        {"run on from idle", {{&Controller::PlayRunAnim}}, "Run"},
        {"run off", {{&Controller::PlayRunAnim}, {&Controller::StopRunAnim}}, "Idle"},
        {"idle from a run", {{&Controller::PlayRunAnim}, {&Controller::PlayIdle}}, "Idle"},
        {"idle from a pyramid",
         {{&Controller::PlayLeftHandedPyramidIdle}, {&Controller::PlayIdle}},
         "Idle"},
        {"two-handed from the ground",
         {{&Controller::PlayTwoHandedPyramidIdle}},
         "PyramidTwoHanded"},
        {"left-handed from a run",
         {{&Controller::PlayRunAnim}, {&Controller::PlayLeftHandedPyramidIdle}},
         "PyramidLeftHanded"},
        {"right-handed from two-handed",
         {{&Controller::PlayTwoHandedPyramidIdle}, {&Controller::PlayRightHandedPyramidIdle}},
         "PyramidRightHanded"},
        {"no hand from left-handed",
         {{&Controller::PlayLeftHandedPyramidIdle}, {&Controller::PlayNoHandedPyramidIdle}},
         "PyramidNoHand"},
        {"two-handed again after no hand",
         {{&Controller::PlayRightHandedPyramidIdle},
          {&Controller::PlayNoHandedPyramidIdle},
          {&Controller::PlayTwoHandedPyramidIdle}},
         "PyramidTwoHanded"},
        {"run after a fall from the tower",
         {{&Controller::PlayTwoHandedPyramidIdle}, {[](Controller& c) {
              // The order mirrors a fall: the run is requested first, and clearing the pyramid
              // trigger and hand flags afterwards must not disturb it.
              c.PlayRunAnim();
              c.ResetValuesAfterFallFromTower();
          }}},
         "Run"},
        {"somersault, then idle", {{&Controller::Salto, 30}, {&Controller::ExitSalto}}, "Idle"},
        {"somersault, then run", {{&Controller::Salto, 30}, {&Controller::ExitSaltoToRun}}, "Run"},
        {"ground member: run on just before landing",
         {{&Controller::Salto, 29}, {&Controller::PlayRunAnim}, {&Controller::ExitSalto}},
         "Run"},
        {"pyramid member: pose given in the air, taken on landing",
         {{[](Controller& c) {
               // Salto() clears the pyramid trigger and hand flags, so the pose has to be
               // requested after it. The request then stays pending for the whole flight.
               c.Salto();
               c.PlayLeftHandedPyramidIdle();
           },
           30},
          {&Controller::ExitSalto}},
         "PyramidLeftHanded"},
        {"pose changed in the air",
         {{[](Controller& c) {
               // The hand flags are plain booleans read on landing, so the right-handed request
               // five frames later replaces this one: the last pose asked for wins.
               c.Salto();
               c.PlayTwoHandedPyramidIdle();
           },
           5},
          {&Controller::PlayRightHandedPyramidIdle, 25},
          {&Controller::ExitSalto}},
         "PyramidRightHanded"},
        {"idle is ignored in the air",
         {{&Controller::Salto, 5}, {&Controller::PlayIdle, 20}},
         "SaltoLoop"},
        {"a second somersault waits for its own exit",
         {{&Controller::Salto, 30}, {&Controller::ExitSalto}, {&Controller::Salto, 60}},
         "SaltoLoop"},
        {"a jump of no length lands after the take-off",
         {{[](Controller& c) {
               // Firing the somersault lowers the exit flag, so raising it second is what keeps
               // it. 12 frames are 0.24 s, just past the 0.2 s take-off, and the figure lands
               // without needing a loop turn.
               c.Salto();
               c.ExitSalto();
           },
           12}},
         "Idle"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own new figure, so no parameter or pending trigger carries over from
        // the case before.
        engine::Animator* a = anim_test::AddCheerleader(app.World(), c.name);
        engine::SceneObject* obj = &a->Object();
        Controller ctl(*a);
        for (const Step& s : c.steps) {
            // The operation comes first and its frames after, so the graph sees all parameter
            // changes of one step together.
            s.op(ctl);
            Frames(s.frames);
        }
        EXPECT_EQ(a->StateName(), c.want);
        obj->Destroy();
    }
    // The log is shared by all the cases, so a parameter missing from the graph or of the wrong
    // kind would show up here even if the final states happened to match.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(CheerleaderGraphTest, SomersaultTakesOffThenTurnsUntilTheExitFlag) {
    ops.Salto();
    Frames(1);
    EXPECT_EQ(State(), "Salto");
    // The take-off lasts 0.2 s, or 10 frames; the limit of 11 leaves one frame for the switch
    // itself.
    EXPECT_TRUE(app.RunUntil([&] { return State() == "SaltoLoop"; }, 11));

    // It keeps turning full circles, off the ground, for as long as the flag stays down.
    bool quadrant[4] = {};
    // 100 frames are 2 s, five turns of 0.4 s, so each quarter of the circle is passed several
    // times.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        ASSERT_EQ(State(), "SaltoLoop");
        const engine::FigurePose& p = anim->CurrentPose();
        ASSERT_GE(p.spin, 0.0F);
        // This bound also protects the array: a spin of 360 would give index 4, while 359 / 90
        // gives 3. It has to be an ASSERT so that the test stops before the index is used.
        ASSERT_LT(p.spin, 360.0F);
        quadrant[static_cast<int>(p.spin / 90.0F)] = true;
        EXPECT_GT(p.bounce, 0.2F);
    }
    EXPECT_TRUE(quadrant[0] && quadrant[1] && quadrant[2] && quadrant[3]);

    ops.ExitSalto();
    // A single frame suffices: the loop is left as soon as the flag is seen, without finishing its
    // turn.
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    Frames(10);  // the blend is over: upright and on the ground
    EXPECT_EQ(anim->CurrentPose().spin, 0.0F);
    EXPECT_NEAR(anim->CurrentPose().bounce, 0.0F, 0.01F);
}

TEST_F(CheerleaderGraphTest, PyramidPosesRaiseTheirArms) {
    struct Case {
        void (Controller::*op)();
        const char* state;
        bool left_up;
        bool right_up;
    };
    const Case kCases[] = {
        {&Controller::PlayTwoHandedPyramidIdle, "PyramidTwoHanded", true, true},
        {&Controller::PlayLeftHandedPyramidIdle, "PyramidLeftHanded", true, false},
        {&Controller::PlayRightHandedPyramidIdle, "PyramidRightHanded", false, true},
        {&Controller::PlayNoHandedPyramidIdle, "PyramidNoHand", false, false},
    };
    // All cases run on the same figure, so each pose is entered from the previous one. The no-hand
    // pose must stay last because the arm checks after the loop read whatever pose is left.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        (ops.*c.op)();
        Frames(10);  // past the blend
        ASSERT_EQ(State(), c.state);
        // Over a whole sway cycle the raised arms stay up and the others down.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const engine::FigurePose& p = anim->CurrentPose();
            // Comparing two booleans tests both directions: a raised arm must stay above 150 and a
            // lowered one must not. The checks below tighten the second half, so a lowered arm
            // anywhere between 30 and 150 also fails.
            EXPECT_EQ(p.arm_left_raise > 150.0F, c.left_up) << p.arm_left_raise;
            EXPECT_EQ(p.arm_right_raise > 150.0F, c.right_up) << p.arm_right_raise;
            if (!c.left_up) {
                EXPECT_LT(p.arm_left_raise, 30.0F);
            }
            if (!c.right_up) {
                EXPECT_LT(p.arm_right_raise, 30.0F);
            }
            EXPECT_EQ(p.leg_left_swing, 0.0F);
        }
    }
    // Carrying others: both arms held forward.
    EXPECT_GT(anim->CurrentPose().arm_left_swing, 45.0F);
    EXPECT_GT(anim->CurrentPose().arm_right_swing, 45.0F);
}

TEST_F(CheerleaderGraphTest, RunSwingsLegsInTurnAndIdleStandsStill) {
    // Start-up is left behind before the idle pose is measured.
    Frames(30);
    float idle_leg = 0.0F;
    float idle_arm = 0.0F;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The absolute value catches a swing in either direction; the maximum over all 60 frames
        // means one moving frame is enough to fail.
        idle_leg = std::max(idle_leg, std::abs(anim->CurrentPose().leg_left_swing));
        idle_arm = std::max(idle_arm, anim->CurrentPose().arm_left_raise);
    }
    EXPECT_EQ(idle_leg, 0.0F);
    EXPECT_LT(idle_arm, 20.0F);

    ops.PlayRunAnim();
    // 0.2 s gets past the blend from idle, which would otherwise dilute the swing and lean
    // measured below.
    Frames(10);
    float forward = 0.0F;
    float back = 0.0F;
    for (int i = 0; i < 30; ++i) {  // one stride cycle
        Frames(1);
        const engine::FigurePose& p = anim->CurrentPose();
        EXPECT_FLOAT_EQ(p.leg_left_swing, -p.leg_right_swing);
        // A product of zero or less means opposite signs; zero is allowed because both limbs pass
        // through the middle of the stride.
        EXPECT_LE(p.leg_left_swing * p.arm_left_swing, 0.0F);  // arm against its leg
        forward = std::max(forward, p.leg_left_swing);
        back = std::min(back, p.leg_left_swing);
        EXPECT_GT(p.body_lean, 5.0F);
    }
    // Both extremes start at zero, so the leg must really reach past 25 on each side; a leg
    // swinging only forward would leave `back` at 0.
    EXPECT_GT(forward, 25.0F);
    EXPECT_LT(back, -25.0F);
}

TEST_F(CheerleaderGraphTest, StatesBlendBrieflyIntoEachOther) {
    ops.PlayRunAnim();
    // The switch happens in this frame with the blend at its very start, so the state is already
    // "Run" while the pose is still idle.
    Frames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_TRUE(anim->IsInTransition());
    const float idle_leg = anim->CurrentPose().leg_left_swing;
    EXPECT_EQ(idle_leg, 0.0F);  // the first frame still shows the idle pose
    // 0.06 s into the blend the leg must lie strictly between idle's 0 and the run's value at the
    // same phase. This relies on the left leg swinging to the positive side early in the stride.
    Frames(3);
    const float target = anim_test::MotionPose("Run", anim->NormalizedTime()).leg_left_swing;
    const float mid = anim->CurrentPose().leg_left_swing;
    EXPECT_GT(mid, 0.0F);
    EXPECT_LT(mid, target);
    // Three and five frames make the 0.16 s; with the blend over, the pose must equal the motion
    // itself, with no trace of idle.
    Frames(5);  // 0.16 s after the switch
    EXPECT_FALSE(anim->IsInTransition());
    const engine::FigurePose want = anim_test::MotionPose("Run", anim->NormalizedTime());
    EXPECT_FLOAT_EQ(anim->CurrentPose().leg_left_swing, want.leg_left_swing);
    EXPECT_FLOAT_EQ(anim->CurrentPose().arm_right_swing, want.arm_right_swing);
}

TEST_F(CheerleaderGraphTest, CheeringIsPlayedDirectlyAndPumpsTheArms) {
    // Playing the state directly needs no parameter, and starting at time zero makes the 40 frames
    // below cover exactly one cycle.
    ASSERT_TRUE(anim->Play("Cheering", 0, 0.0F));
    // The extremes start at the wrong ends, 180 for the low and 0 for the high, so both checks
    // fail unless sampled poses move them.
    float low = 180.0F;
    float high = 0.0F;
    for (int i = 0; i < 40; ++i) {  // one 0.8 s cycle
        Frames(1);
        low = std::min(low, anim->CurrentPose().arm_left_raise);
        high = std::max(high, anim->CurrentPose().arm_left_raise);
    }
    // After a full cycle the state is still playing: cheering loops and does not fall back to idle
    // on its own.
    EXPECT_EQ(State(), "Cheering");
    EXPECT_LT(low, 120.0F);
    EXPECT_GT(high, 160.0F);
}

}  // namespace
