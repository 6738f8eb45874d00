#pragma once
/// Draws a figure from posed parts: the figure rig named by `Rig` (`FigureRigLibrary`, which
/// the game fills) gives the parts and where they go, the `PoseSource` on the object or an
/// ancestor (the animator) gives the pose, or the figure stands at rest when there is none.
/// Its feet are at the object's position; it faces the object's forward axis (+z). An unknown
/// rig is a warning (once per renderer and name), and nothing is drawn.
///
/// Material slots of the parts: 0 = the character material (the group's colour), 1 = the main
/// material (a skin colour when missing), 2 = a third colour (optional: slot 1 darkened
/// without it).
///
///     {"type": "FigureRenderer", "fields": {"Materials": ["GroupRed", "Skin", "Hair"]}}

#include <string>

#include "engine/anim/FigurePose.h"
#include "engine/render/Drawable.h"

namespace engine {

struct FigureRig;

class FigureRenderer : public Drawable {
    SCENE_COMPONENT(FigureRenderer)
public:
    /// Standing height of a figure whose rig is unknown.
    static constexpr float kDefaultHeight = 1.7F;

    /// Name of the figure rig to draw.
    std::string Rig = "Figure";
    /// Standing height in metres; the rig's parts scale with it. Above 0 (else the rig's own).
    float Height = kDefaultHeight;

    static void Bind(auto& b) {
        Drawable::Bind(b);
        b.Field("Rig", &FigureRenderer::Rig).Field("Height", &FigureRenderer::Height);
    }

    /// The pose drawn now: the pose source's on this object or an ancestor, else the rest pose.
    FigurePose CurrentPose() const;
    /// Figure frame (feet at the origin, the rig's height) to world.
    Mat4 FigureToWorld() const;
    /// The rig named by `Rig`, or nullptr (with the warning).
    const FigureRig* FindRig() const;

    engine::Bounds Bounds() const override;
    void AppendParts(std::vector<DrawPart>& out) const override;

private:
    mutable const FigureRig* rig_ = nullptr;
    // The name `rig_` was looked up for (a rig once found stays for the run).
    mutable std::string rig_name_;
    mutable bool rig_looked_up_ = false;
};

}  // namespace engine
