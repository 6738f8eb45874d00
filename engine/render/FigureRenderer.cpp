#include "engine/render/FigureRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FigureRig.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

const Color kDefaultSkin(0.96F, 0.78F, 0.64F, 1.0F);

// Hair without its own material: the main colour, darker and a little warmer.
Color HairFrom(const Color& main) {
    return Color(main.x * 0.42F, main.y * 0.3F, main.z * 0.22F, main.w);
}

}  // namespace

FigurePose FigureRenderer::CurrentPose() const {
    if (const auto* source = Object().GetComponentInParent<PoseSource>()) {
        return source->CurrentPose();
    }
    return FigurePose{};
}

Mat4 FigureRenderer::FigureToWorld() const {
    const float s = (Height > 0.0F ? Height : FigureRig::kHeight) / FigureRig::kHeight;
    return GetTransform().LocalToWorld() * glm::scale(Mat4(1.0F), Vec3(s));
}

engine::Bounds FigureRenderer::Bounds() const {
    return TransformBounds(FigureRig::PoseBounds(CurrentPose()), FigureToWorld());
}

void FigureRenderer::AppendParts(std::vector<DrawPart>& out) const {
    const FigurePose pose = CurrentPose();
    const Mat4 to_world = FigureToWorld();
    const auto placed = FigureRig::Place(pose);
    const auto& parts = FigureRig::Parts();
    DrawPart slot_paint[3];
    PaintPart(slot_paint[0], 0);
    if (MaterialCount() > 1) {
        PaintPart(slot_paint[1], 1);
    } else {
        slot_paint[1].color = kDefaultSkin;
    }
    if (MaterialCount() > 2) {
        PaintPart(slot_paint[2], 2);
    } else {
        slot_paint[2] = slot_paint[1];
        slot_paint[2].color = HairFrom(slot_paint[1].color);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        DrawPart part = slot_paint[parts[i].slot];
        part.mesh = &MeshLibrary::Get(parts[i].mesh);
        part.sub_mesh = 0;
        part.model = to_world * placed[i];
        out.push_back(part);
    }
}

}  // namespace engine
