/*
 * Turns a rig and a pose into draw parts: the rig places its parts in the figure frame,
 * FigureToWorld scales and moves them, and each takes the paint of its slot. Bounds uses the same
 * pose and matrix, so the culling box follows what is drawn. Both go through FindRig, which caches
 * its answer in mutable members.
 */
#include "engine/render/FigureRenderer.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/FigureRig.h"
#include "engine/render/FigureRigLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

const Color kDefaultSkin(0.96F, 0.78F, 0.64F, 1.0F);

// The third colour without its own material: the main colour, darker and a little warmer.
Color DarkerFrom(const Color& main) {
    // Blue is cut most and red least, which gives the warmth: the default skin becomes about
    // (0.40, 0.23, 0.14).
    return Color(main.x * 0.42F, main.y * 0.3F, main.z * 0.22F, main.w);
}

}  // namespace

FigurePose FigureRenderer::CurrentPose() const {
    if (const auto* source = Object().GetComponentInParent<PoseSource>()) {
        return source->CurrentPose();
    }
    return FigurePose{};
}

const FigureRig* FigureRenderer::FindRig() const {
    // The flag covers an empty Rig, which would otherwise match the initial rig_name_ and never be
    // looked up. Misses are cached too, so the warning comes once per name.
    if (!rig_looked_up_ || rig_name_ != Rig) {
        rig_looked_up_ = true;
        rig_name_ = Rig;
        rig_ = FigureRigLibrary::Find(Rig);
        if (rig_ == nullptr) {
            Log::Warning("FigureRenderer on '" + Object().Path() + "': no figure rig '" + Rig +
                         "'; it draws nothing");
        }
    }
    return rig_;
}

Mat4 FigureRenderer::FigureToWorld() const {
    const FigureRig* rig = FindRig();
    const float rig_height = rig == nullptr ? kDefaultHeight : rig->height;
    // A 1.7 m rig with Height 0.85 is scaled by 0.5; with Height 0 it keeps its own size.
    const float s = (Height > 0.0F ? Height : rig_height) / rig_height;
    return GetTransform().LocalToWorld() * glm::scale(Mat4(1.0F), Vec3(s));
}

engine::Bounds FigureRenderer::Bounds() const {
    const FigureRig* rig = FindRig();
    if (rig == nullptr) {
        return {GetTransform().Position(), Vec3(0.0F)};
    }
    return TransformBounds(rig->bounds(CurrentPose()), FigureToWorld());
}

void FigureRenderer::AppendParts(std::vector<DrawPart>& out) const {
    const FigureRig* rig = FindRig();
    if (rig == nullptr) {
        return;
    }
    const FigurePose pose = CurrentPose();
    const Mat4 to_world = FigureToWorld();
    std::array<Mat4, FigureRig::kMaxParts> placed;
    rig->place(pose, placed.data());
    DrawPart slot_paint[3];
    PaintPart(slot_paint[0], 0);
    // Asked here because PaintPart would clamp a missing slot 1 to slot 0 and lose the skin
    // colour.
    if (MaterialCount() > 1) {
        PaintPart(slot_paint[1], 1);
    } else {
        // The outline of slot 0, the rest of a default part.
        slot_paint[1] = slot_paint[0];
        slot_paint[1].color = kDefaultSkin;
        slot_paint[1].transparent = false;
    }
    if (MaterialCount() > 2) {
        PaintPart(slot_paint[2], 2);
    } else {
        // Needs slot 1 settled first, be it a material or the default skin.
        slot_paint[2] = slot_paint[1];
        slot_paint[2].color = DarkerFrom(slot_paint[1].color);
    }
    for (std::size_t i = 0; i < rig->parts.size(); ++i) {
        // The index stays in 0..2 because FigureRigLibrary::Register refuses other slots.
        DrawPart part = slot_paint[rig->parts[i].slot];
        part.mesh = &MeshLibrary::Get(rig->parts[i].mesh);
        part.sub_mesh = 0;
        part.model = to_world * placed[i];
        out.push_back(part);
    }
}

}  // namespace engine
