#pragma once
/// Where each part of a cheerleader figure goes for a pose: the figure's own frame (x to its
/// right, y up, z forward, feet at the origin), standing 1.7 m tall. `FigureRenderer` draws
/// the parts; tests and tools can read the places without drawing.

#include <array>
#include <string_view>

#include "engine/anim/FigurePose.h"
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

namespace engine {

enum class FigurePart {
    LegLeft,
    LegRight,
    Skirt,
    Body,
    Head,
    Hair,
    Ponytail,
    ArmLeft,
    ArmRight,
    PomponLeft,
    PomponRight,
};

struct FigurePartInfo {
    FigurePart part = FigurePart::Body;
    /// Mesh library name.
    std::string_view mesh;
    /// 0 = the character material, 1 = the main material, 2 = hair (slot 1 darkened when the
    /// renderer has no third slot).
    int slot = 0;
};

class FigureRig {
public:
    static constexpr int kPartCount = 11;
    /// Standing height of the rest pose in metres (feet to the crown of the head).
    static constexpr float kHeight = 1.7F;

    /// The parts, in drawing order, with their meshes and slots.
    static const std::array<FigurePartInfo, kPartCount>& Parts();
    /// Mesh-to-figure matrices of every part (same order as `Parts`) for `pose`.
    static std::array<Mat4, kPartCount> Place(const FigurePose& pose);
    /// A box in the figure frame holding every part in any pose.
    static engine::Bounds PoseBounds(const FigurePose& pose);
    /// Centre of a part in the figure frame.
    static Vec3 PartCentre(const FigurePose& pose, FigurePart part);
};

}  // namespace engine
