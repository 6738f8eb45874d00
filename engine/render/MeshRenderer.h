#pragma once
/// Draws one procedural mesh (`MeshLibrary`: "Box", "Plane", "Cylinder", "Sphere", "Cone" and
/// those the game registers) with its object's transform; sub-mesh `i` uses material slot `i`
/// (the last slot when there are fewer). Ground and streets are planes or boxes.
///
///     {"type": "MeshRenderer", "fields": {"MeshName": "Box", "Materials": ["Building"]}}

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class Mesh;

class MeshRenderer : public Drawable {
    SCENE_COMPONENT(MeshRenderer)
public:
    /// Name in the mesh library; an unknown name draws a box (and warns once).
    std::string MeshName = "Box";

    static void Bind(auto& b) {
        Drawable::Bind(b);
        b.Field("MeshName", &MeshRenderer::MeshName);
    }

    /// The mesh drawn. Lives for the run.
    const Mesh& GetMesh() const;

    engine::Bounds Bounds() const override;
    void AppendParts(std::vector<DrawPart>& out) const override;
};

}  // namespace engine
