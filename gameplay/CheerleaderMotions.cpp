/*
 * Computes the cheerleader's poses as pure functions of a phase p and registers them by name with
 * the motion library. Each function fills a fresh pose, leaving the fields it does not set at
 * their defaults, and keeps no state between calls. The looping motions are built on sines of a
 * full turn, so p = 0 and p = 1 give the same pose and the cycle has no visible seam.
 */
#include "gameplay/CheerleaderMotions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/MotionLibrary.h"

namespace gameplay {

namespace {

using engine::FigurePose;

constexpr float kTau = 2.0F * std::numbers::pi_v<float>;
// Arms hanging relaxed, a little away from the body so they do not cut into it.
constexpr float kArmAtSide = 10.0F;
constexpr float kArmUp = 170.0F;

// One slow sway drives all the fields, so they move in step; the arms range from 8 to 12.
FigurePose Idle(float p) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    pose.arm_left_raise = kArmAtSide + 2.0F * s;
    pose.arm_right_raise = kArmAtSide + 2.0F * s;
    pose.body_lean = 1.5F * s;
    pose.head_nod = 1.0F * s;
    pose.bounce = 0.005F * s;
    return pose;
}

// Opposite signs keep the limbs in counter-swing: at p = 0.25 the left leg is at 35 and the right
// at -35, with the left arm at -40 and the right at 40.
FigurePose Run(float p) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    pose.leg_left_swing = 35.0F * s;
    pose.leg_right_swing = -35.0F * s;
    // Arms swing against the leg on their own side.
    pose.arm_left_swing = -40.0F * s;
    pose.arm_right_swing = 40.0F * s;
    pose.arm_left_raise = 15.0F;
    pose.arm_right_raise = 15.0F;
    pose.body_lean = 12.0F;
    // Doubled frequency gives one full nod per step, two in each cycle.
    pose.head_nod = 3.0F * std::sin(2.0F * kTau * p);
    // Two steps per cycle, so the body bobs twice.
    pose.bounce = 0.05F * std::abs(s);
    return pose;
}

// The take-off runs once, from standing to the tuck; its legs end at 60 and its bounce at 0.35,
// where the loop begins.
FigurePose SaltoStart(float p) {
    FigurePose pose;
    // Squaring the phase makes the turn gather speed: 15 at p = 0.5, 60 at p = 1.
    pose.spin = 60.0F * p * p;
    pose.body_lean = 25.0F * p;
    pose.arm_left_raise = kArmAtSide + 150.0F * p;
    pose.arm_right_raise = kArmAtSide + 150.0F * p;
    pose.leg_left_swing = 60.0F * p;
    pose.leg_right_swing = 60.0F * p;
    pose.bounce = 0.35F * p;
    return pose;
}

// A full turn is added over the cycle and wrapped below 360: p = 0.9 gives 384, which becomes 24,
// and p = 1 returns to 60.
FigurePose SaltoLoop(float p) {
    FigurePose pose;
    // Starts where the take-off ended (60) so the turn does not jump.
    pose.spin = std::fmod(60.0F + 360.0F * p, 360.0F);
    pose.body_lean = 30.0F;
    // Tucked: knees up, hands on the shins.
    pose.leg_left_swing = 60.0F;
    pose.leg_right_swing = 60.0F;
    pose.arm_left_raise = 40.0F;
    pose.arm_right_raise = 40.0F;
    pose.arm_left_swing = 60.0F;
    pose.arm_right_swing = 60.0F;
    pose.bounce = 0.35F + 0.05F * std::sin(kTau * p);
    return pose;
}

// Shared by the poses with a raised hand; an arm that is not raised hangs still at the side.
FigurePose Pyramid(float p, bool left_up, bool right_up) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    pose.arm_left_raise = left_up ? kArmUp + 4.0F * s : kArmAtSide;
    // The sign is opposite to the left arm's, so two raised arms sway the same way across the
    // body: at p = 0.25 they stand at 174 and 166.
    pose.arm_right_raise = right_up ? kArmUp - 4.0F * s : kArmAtSide;
    pose.body_lean = 1.0F * s;
    return pose;
}

FigurePose PyramidTwoHanded(float p) {
    return Pyramid(p, true, true);
}

FigurePose PyramidLeftHanded(float p) {
    return Pyramid(p, true, false);
}

FigurePose PyramidRightHanded(float p) {
    return Pyramid(p, false, true);
}

FigurePose PyramidNoHand(float p) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    // Holding the legs of the figures standing on the shoulders.
    pose.arm_left_raise = 15.0F;
    pose.arm_right_raise = 15.0F;
    pose.arm_left_swing = 70.0F + 2.0F * s;
    pose.arm_right_swing = 70.0F + 2.0F * s;
    pose.body_lean = 3.0F;
    return pose;
}

FigurePose Cheering(float p) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    // The raise swings between 110 and 170, with both arms together.
    pose.arm_left_raise = 140.0F + 30.0F * s;
    pose.arm_right_raise = 140.0F + 30.0F * s;
    pose.arm_left_swing = 10.0F;
    pose.arm_right_swing = 10.0F;
    pose.head_nod = -5.0F * s;
    // Hops only on the upbeat.
    pose.bounce = 0.06F * std::max(0.0F, s);
    return pose;
}

FigurePose Drumming(float p) {
    const float s = std::sin(kTau * p);
    FigurePose pose;
    pose.arm_left_raise = 20.0F;
    pose.arm_right_raise = 20.0F;
    // The arms strike in turn: 70 and 30 at p = 0.25, then 30 and 70 at p = 0.75. Only arm fields
    // are set, which suits a layer played over another motion.
    pose.arm_left_swing = 50.0F + 20.0F * s;
    pose.arm_right_swing = 50.0F - 20.0F * s;
    return pose;
}

}  // namespace

void RegisterCheerleaderMotions() {
    using engine::MotionLibrary;
    MotionLibrary::Register("Idle", {.pose = &Idle});
    MotionLibrary::Register("Run", {.pose = &Run});
    // Marked as not periodic because its last pose differs from its first; wrapping round would
    // snap the figure back to standing.
    MotionLibrary::Register("SaltoStart", {.pose = &SaltoStart, .periodic = false});
    MotionLibrary::Register("SaltoLoop", {.pose = &SaltoLoop});
    MotionLibrary::Register("PyramidTwoHanded", {.pose = &PyramidTwoHanded});
    MotionLibrary::Register("PyramidLeftHanded", {.pose = &PyramidLeftHanded});
    MotionLibrary::Register("PyramidRightHanded", {.pose = &PyramidRightHanded});
    MotionLibrary::Register("PyramidNoHand", {.pose = &PyramidNoHand});
    MotionLibrary::Register("Cheering", {.pose = &Cheering});
    MotionLibrary::Register("Drumming", {.pose = &Drumming});
}

}  // namespace gameplay
