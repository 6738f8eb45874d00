#include "gameplay/CheerleaderMeshes.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace gameplay {

namespace {

using engine::Mesh;
using engine::Vec3;

Mesh MakeSkirt() {
    return engine::LatheMesh({{0.5F, -0.5F}, {0.275F, 0.5F}}, 9, true);
}

Mesh MakePompon() {
    // A ball whose every face rises to a tuft point: reads as a fluffy pompon at a distance.
    Mesh ball = engine::LatheMesh(engine::SphereProfile(4), 6, false);
    for (engine::MeshVertex& v : ball.vertices) {
        v.position *= 0.8F;
    }
    Mesh m;
    for (std::size_t i = 0; i + 2 < ball.indices.size(); i += 3) {
        const Vec3 a = ball.vertices[ball.indices[i]].position;
        const Vec3 b = ball.vertices[ball.indices[i + 1]].position;
        const Vec3 c = ball.vertices[ball.indices[i + 2]].position;
        const Vec3 mid = (a + b + c) / 3.0F;
        const Vec3 tip = glm::normalize(mid) * 0.5F;
        m.AddTriangle(a, b, tip);
        m.AddTriangle(b, c, tip);
        m.AddTriangle(c, a, tip);
    }
    m.EndSubMesh(0);
    return m;
}

Mesh MakeDrum() {
    Mesh m;
    // The shell between two rims that stand out a little; the heads close the rims.
    m.AddLathe({{0.47F, -0.22F}, {0.47F, 0.22F}}, 14, false, false);
    m.EndSubMesh(0);
    m.AddLathe({{0.5F, -0.3F}, {0.5F, -0.22F}, {0.47F, -0.22F}}, 14, true, false);
    m.AddLathe({{0.47F, 0.22F}, {0.5F, 0.22F}, {0.5F, 0.3F}}, 14, false, true);
    m.EndSubMesh(1);
    return m;
}

// Figure parts whose ends are always hidden, or too small to need the detail.
Mesh MakeLimb() {
    return engine::LatheMesh({{0.5F, -0.5F}, {0.5F, 0.5F}}, 6, false);
}

Mesh MakeBead() {
    return engine::LatheMesh(engine::SphereProfile(4), 6, false);
}

}  // namespace

void RegisterCheerleaderMeshes() {
    using engine::MeshLibrary;
    MeshLibrary::Register("Skirt", &MakeSkirt);
    MeshLibrary::Register("Pompon", &MakePompon);
    MeshLibrary::Register("Drum", &MakeDrum);
    MeshLibrary::Register("Limb", &MakeLimb);
    MeshLibrary::Register("Bead", &MakeBead);
}

}  // namespace gameplay
