/*
 * Looks up a mesh by name to give its world-space bounds and one draw part per sub-mesh, both
 * placed by the object's transform. The lookup is repeated on each call, so a changed `MeshName`
 * shows at the next one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Mesh& MeshRenderer::GetMesh() const {
    return MeshLibrary::Get(MeshName);
}

engine::Bounds MeshRenderer::Bounds() const {
    return TransformBounds(GetMesh().local_bounds, GetTransform().LocalToWorld());
}

void MeshRenderer::AppendParts(std::vector<DrawPart>& out) const {
    const Mesh& mesh = GetMesh();
    const Mat4 model = GetTransform().LocalToWorld();
    for (std::size_t i = 0; i < mesh.sub_meshes.size(); ++i) {
        DrawPart part{.mesh = &mesh, .sub_mesh = static_cast<std::uint32_t>(i), .model = model};
        PaintPart(part, mesh.sub_meshes[i].slot);
        out.push_back(part);
    }
}

}  // namespace engine
