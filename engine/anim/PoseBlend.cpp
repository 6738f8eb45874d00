/*
 * Mixes two poses field by field: BlendPoses copies the starting pose, then overwrites the fields
 * of the selected channels. Plain fields go through a linear mix, while spin goes through MixAngle
 * because it wraps at 360 degrees.
 */
#include "engine/anim/PoseBlend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Blends angles in degrees the shorter way round; the result stays in [0, 360).
float MixAngle(float a, float b, float t) {
    // From 10 to 350 the difference is 340, which becomes -20, so the turn runs back through 0. A
    // difference of exactly 180 keeps its sign.
    float d = std::fmod(b - a, 360.0F);
    if (d > 180.0F) {
        d -= 360.0F;
    } else if (d < -180.0F) {
        d += 360.0F;
    }
    // fmod keeps the sign of its input: 10 - 20 * 0.75 gives -5, which the next step lifts to 355.
    float r = std::fmod(a + d * t, 360.0F);
    if (r < 0.0F) {
        r += 360.0F;
    }
    return r;
}

}  // namespace

FigurePose BlendPoses(const FigurePose& from, const FigurePose& to, float t,
                      std::uint32_t channels) {
    t = std::clamp(t, 0.0F, 1.0F);
    FigurePose out = from;
    if ((channels & kChannelArms) != 0U) {
        out.arm_left_raise = Mix(from.arm_left_raise, to.arm_left_raise, t);
        out.arm_right_raise = Mix(from.arm_right_raise, to.arm_right_raise, t);
        out.arm_left_swing = Mix(from.arm_left_swing, to.arm_left_swing, t);
        out.arm_right_swing = Mix(from.arm_right_swing, to.arm_right_swing, t);
    }
    if ((channels & kChannelLegs) != 0U) {
        out.leg_left_swing = Mix(from.leg_left_swing, to.leg_left_swing, t);
        out.leg_right_swing = Mix(from.leg_right_swing, to.leg_right_swing, t);
    }
    if ((channels & kChannelBody) != 0U) {
        out.body_lean = Mix(from.body_lean, to.body_lean, t);
        out.head_nod = Mix(from.head_nod, to.head_nod, t);
    }
    if ((channels & kChannelRoot) != 0U) {
        // Exact ends, so a finished blend shows the target's spin as it is (not 360 for 0).
        out.spin = t >= 1.0F ? to.spin : (t <= 0.0F ? from.spin : MixAngle(from.spin, to.spin, t));
        out.bounce = Mix(from.bounce, to.bounce, t);
    }
    return out;
}

}  // namespace engine
