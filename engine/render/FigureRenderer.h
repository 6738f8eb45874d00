#pragma once
/// Draws a cheerleader figure from parts (two legs, skirt, body, head with hair and ponytail,
/// two arms, two pompons), posed by the `PoseSource` on its object or an ancestor (the
/// animator), or standing at rest when there is none. Its feet are at the object's position;
/// it faces the object's forward axis (+z).
///
/// Material slots: 0 = the character material (skirt, body, pompons: the group's colour),
/// 1 = the main material (skin, legs, arms; a skin colour when missing), 2 = hair (optional:
/// slot 1 darkened without it).
///
///     {"type": "FigureRenderer", "fields": {"Materials": ["GroupRed", "Skin", "Hair"]}}

#include "engine/anim/FigurePose.h"
#include "engine/render/Drawable.h"

namespace engine {

class FigureRenderer : public Drawable {
    POMPON_COMPONENT(FigureRenderer)
public:
    /// Standing height in metres; the parts scale with it. Above 0.
    float Height = 1.7F;

    static void Bind(auto& b) {
        Drawable::Bind(b);
        b.Field("Height", &FigureRenderer::Height);
    }

    /// The pose drawn now: the pose source's on this object or an ancestor, else the rest pose.
    FigurePose CurrentPose() const;
    /// Figure frame (feet at the origin, 1.7 m tall) to world.
    Mat4 FigureToWorld() const;

    engine::Bounds Bounds() const override;
    void AppendParts(std::vector<DrawPart>& out) const override;
};

}  // namespace engine
