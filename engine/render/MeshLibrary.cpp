#include "engine/render/MeshLibrary.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718F;

struct Ring {
    float radius;
    float y;
};

Vec3 OnRing(const Ring& r, float angle) {
    return {r.radius * std::cos(angle), r.y, r.radius * std::sin(angle)};
}

// Turns a profile (rings from the bottom up) about the y axis into flat faces; ends with a
// radius above zero get a flat cap.
void Lathe(Mesh& m, const std::vector<Ring>& rings, int sides, bool caps) {
    for (int s = 0; s < sides; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(sides);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            const Vec3 a = OnRing(rings[k], a0);
            const Vec3 b = OnRing(rings[k + 1], a0);
            const Vec3 c = OnRing(rings[k + 1], a1);
            const Vec3 d = OnRing(rings[k], a1);
            if (rings[k].radius <= 0.0F) {
                m.AddTriangle(a, b, c);
            } else if (rings[k + 1].radius <= 0.0F) {
                m.AddTriangle(a, b, d);
            } else {
                m.AddQuad(a, b, c, d);
            }
        }
        if (caps && rings.front().radius > 0.0F) {
            const Ring& r = rings.front();
            m.AddTriangle(Vec3(0.0F, r.y, 0.0F), OnRing(r, a0), OnRing(r, a1));
        }
        if (caps && rings.back().radius > 0.0F) {
            const Ring& r = rings.back();
            m.AddTriangle(Vec3(0.0F, r.y, 0.0F), OnRing(r, a1), OnRing(r, a0));
        }
    }
}

std::vector<Ring> SphereRings(int count) {
    std::vector<Ring> rings;
    for (int i = 0; i <= count; ++i) {
        const float t = kTau * 0.5F * static_cast<float>(i) / static_cast<float>(count);
        rings.push_back({i == 0 || i == count ? 0.0F : 0.5F * std::sin(t), -0.5F * std::cos(t)});
    }
    return rings;
}

Mesh MakeBox() {
    Mesh m;
    const float h = 0.5F;
    // Each face counter-clockwise seen from outside.
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
    m.EndSubMesh(0);
    return m;
}

Mesh MakePlane() {
    Mesh m;
    m.AddQuad({-0.5F, 0.0F, -0.5F}, {-0.5F, 0.0F, 0.5F}, {0.5F, 0.0F, 0.5F}, {0.5F, 0.0F, -0.5F});
    m.EndSubMesh(0);
    return m;
}

Mesh MakeLathe(const std::vector<Ring>& rings, int sides, bool caps) {
    Mesh m;
    Lathe(m, rings, sides, caps);
    m.EndSubMesh(0);
    return m;
}

Mesh MakePompon() {
    // A ball whose every face rises to a tuft point: reads as a fluffy pompon at a distance.
    Mesh ball = MakeLathe(SphereRings(6), 9, false);
    Mesh m;
    for (std::size_t i = 0; i + 2 < ball.indices.size(); i += 3) {
        const Vec3 a = ball.vertices[ball.indices[i]].position;
        const Vec3 b = ball.vertices[ball.indices[i + 1]].position;
        const Vec3 c = ball.vertices[ball.indices[i + 2]].position;
        const Vec3 mid = (a + b + c) / 3.0F;
        const Vec3 tip = glm::normalize(mid) * 0.62F;
        m.AddTriangle(a, b, tip);
        m.AddTriangle(b, c, tip);
        m.AddTriangle(c, a, tip);
    }
    m.EndSubMesh(0);
    return m;
}

Mesh MakeDrum() {
    Mesh m;
    Lathe(m, {{0.5F, -0.27F}, {0.5F, 0.27F}}, 14, false);
    m.EndSubMesh(0);
    Lathe(m, {{0.53F, -0.3F}, {0.53F, -0.22F}}, 14, true);
    Lathe(m, {{0.53F, 0.22F}, {0.53F, 0.3F}}, 14, true);
    m.EndSubMesh(1);
    return m;
}

struct Store {
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<const Mesh*> view;
    std::set<std::string, std::less<>> warned;

    void Put(std::string name, Mesh mesh) {
        mesh.name = std::move(name);
        mesh.ComputeBounds();
        meshes.push_back(std::make_unique<Mesh>(std::move(mesh)));
        view.push_back(meshes.back().get());
    }
};

Store& TheStore() {
    static Store store = [] {
        Store s;
        s.Put("Box", MakeBox());
        s.Put("Plane", MakePlane());
        s.Put("Cylinder", MakeLathe({{0.5F, -0.5F}, {0.5F, 0.5F}}, 10, true));
        s.Put("Sphere", MakeLathe(SphereRings(7), 10, false));
        s.Put("Cone", MakeLathe({{0.5F, -0.5F}, {0.0F, 0.5F}}, 10, true));
        s.Put("Skirt", MakeLathe({{0.5F, -0.5F}, {0.275F, 0.5F}}, 10, true));
        s.Put("Pompon", MakePompon());
        s.Put("Drum", MakeDrum());
        return s;
    }();
    return store;
}

}  // namespace

const Mesh* MeshLibrary::Find(std::string_view name) {
    for (const Mesh* m : TheStore().view) {
        if (m->name == name) {
            return m;
        }
    }
    return nullptr;
}

const Mesh& MeshLibrary::Get(std::string_view name) {
    if (const Mesh* m = Find(name)) {
        return *m;
    }
    if (TheStore().warned.insert(std::string(name)).second) {
        Log::Warning("MeshLibrary: no mesh called \"" + std::string(name) + "\"; drawing a box");
    }
    return *TheStore().view.front();
}

const std::vector<const Mesh*>& MeshLibrary::All() {
    return TheStore().view;
}

}  // namespace engine
