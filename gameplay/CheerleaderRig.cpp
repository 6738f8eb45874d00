#include "gameplay/CheerleaderRig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FigureRigLibrary.h"

namespace gameplay {

namespace {

using engine::FigurePose;
using engine::Mat4;
using engine::Vec3;

// Proportions in metres, for a figure 1.7 m tall.
constexpr float kHeight = 1.7F;
constexpr float kHipY = 0.86F;
constexpr float kHipX = 0.09F;
constexpr float kLegLength = 0.86F;
constexpr float kLegWidth = 0.13F;
constexpr float kWaistY = 0.98F;
constexpr float kBodyHeight = 0.42F;
constexpr float kShoulderX = 0.17F;
constexpr float kShoulderY = 0.36F;  // above the waist
constexpr float kArmLength = 0.56F;
constexpr float kArmWidth = 0.085F;
constexpr float kNeckY = 0.42F;  // above the waist
constexpr float kHeadSize = 0.26F;
constexpr float kPomponSize = 0.32F;
constexpr float kSpinCentreY = 0.9F;

const Vec3 kXAxis(1.0F, 0.0F, 0.0F);
const Vec3 kZAxis(0.0F, 0.0F, 1.0F);

Mat4 T(const Vec3& v) {
    return glm::translate(Mat4(1.0F), v);
}
Mat4 S(const Vec3& v) {
    return glm::scale(Mat4(1.0F), v);
}
Mat4 Rx(float deg) {
    return glm::rotate(Mat4(1.0F), glm::radians(deg), kXAxis);
}
Mat4 Rz(float deg) {
    return glm::rotate(Mat4(1.0F), glm::radians(deg), kZAxis);
}

// In the order of the parts in `CheerleaderRig`.
void Place(const FigurePose& p, Mat4* m) {
    // Whole figure: raised by the bounce, turned about its middle by the somersault (a
    // positive turn brings the head forward).
    const Mat4 root = T(Vec3(0.0F, p.bounce + kSpinCentreY, 0.0F)) * Rx(p.spin) *
                      T(Vec3(0.0F, -kSpinCentreY, 0.0F));
    // Limbs hang along -y; a forward swing brings the foot or hand to +z, a turn of -angle
    // about x. The right side is +x: raising the right arm turns it by +angle about z.
    auto leg = [&](float x, float swing) {
        return root * T(Vec3(x, kHipY, 0.0F)) * Rx(-swing) *
               T(Vec3(0.0F, -kLegLength * 0.5F, 0.0F)) * S(Vec3(kLegWidth, kLegLength, kLegWidth));
    };
    m[0] = leg(-kHipX, p.leg_left_swing);
    m[1] = leg(kHipX, p.leg_right_swing);
    m[2] = root * T(Vec3(0.0F, 0.87F, 0.0F)) * S(Vec3(0.5F, 0.27F, 0.44F));

    // Upper body turns about the waist: a positive lean brings the head forward.
    const Mat4 waist = root * T(Vec3(0.0F, kWaistY, 0.0F)) * Rx(p.body_lean);
    m[3] = waist * T(Vec3(0.0F, kBodyHeight * 0.45F, 0.0F)) * S(Vec3(0.27F, kBodyHeight, 0.19F));
    const Mat4 neck = waist * T(Vec3(0.0F, kNeckY, 0.0F)) * Rx(p.head_nod);
    m[4] = neck * T(Vec3(0.0F, kHeadSize * 0.5F, 0.01F)) *
           S(Vec3(kHeadSize * 0.9F, kHeadSize, kHeadSize * 0.95F));
    m[5] = neck * T(Vec3(0.0F, kHeadSize * 0.58F, -0.03F)) * S(Vec3(0.27F, 0.25F, 0.26F));
    m[6] = neck * T(Vec3(0.0F, kHeadSize * 0.55F, -0.17F)) * S(Vec3(0.11F, 0.16F, 0.11F));

    auto arm = [&](float side, float raise, float swing, float reach) {
        return waist * T(Vec3(side * kShoulderX, kShoulderY, 0.0F)) * Rz(side * raise) *
               Rx(-swing) * T(Vec3(0.0F, -reach, 0.0F));
    };
    const Vec3 arm_scale(kArmWidth, kArmLength, kArmWidth);
    m[7] = arm(-1.0F, p.arm_left_raise, p.arm_left_swing, kArmLength * 0.5F) * S(arm_scale);
    m[8] = arm(1.0F, p.arm_right_raise, p.arm_right_swing, kArmLength * 0.5F) * S(arm_scale);
    const float hand = kArmLength + kPomponSize * 0.25F;
    m[9] = arm(-1.0F, p.arm_left_raise, p.arm_left_swing, hand) * S(Vec3(kPomponSize));
    m[10] = arm(1.0F, p.arm_right_raise, p.arm_right_swing, hand) * S(Vec3(kPomponSize));
}

engine::Bounds PoseBounds(const FigurePose& pose) {
    // Every part lies within 1.3 m of the somersault centre, whatever the pose.
    return {Vec3(0.0F, kSpinCentreY + pose.bounce, 0.0F), Vec3(1.3F)};
}

}  // namespace

engine::FigureRig CheerleaderRig() {
    return engine::FigureRig{
        .height = kHeight,
        .parts =
            {
                {"LegLeft", "Limb", 1},
                {"LegRight", "Limb", 1},
                {"Skirt", "Skirt", 0},
                {"Body", "Cylinder", 0},
                {"Head", "Sphere", 1},
                {"Hair", "Sphere", 2},
                {"Ponytail", "Bead", 2},
                {"ArmLeft", "Limb", 1},
                {"ArmRight", "Limb", 1},
                {"PomponLeft", "Pompon", 0},
                {"PomponRight", "Pompon", 0},
            },
        .place = &Place,
        .bounds = &PoseBounds,
    };
}

void RegisterCheerleaderRig() {
    engine::FigureRigLibrary::Register(kCheerleaderRigName, CheerleaderRig());
}

}  // namespace gameplay
