/*
 * Keeps a registry of named builder functions and turns each into a mesh when it is first asked
 * for. `Register` stores only the function; `Find` runs it, fills in name and bounds and keeps the
 * result, and `Get` falls back to the box. `LowDetail` finds the entry again through the mesh's
 * own name and caches a clustered variant beside it. All of them share the one store behind
 * `TheStore`.
 */
#include "engine/render/MeshLibrary.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NamedRegistry.h"

namespace engine {

namespace {

// Four vertices a face, 24 in all, since each face needs its own normals.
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
    // Wound to face +y only; there is no underside.
    m.AddQuad({-0.5F, 0.0F, -0.5F}, {-0.5F, 0.0F, 0.5F}, {0.5F, 0.0F, 0.5F}, {0.5F, 0.0F, -0.5F});
    m.EndSubMesh(0);
    return m;
}

Mesh MakeCylinder() {
    return LatheMesh({{0.5F, -0.5F}, {0.5F, 0.5F}}, 10, true);
}

Mesh MakeSphere() {
    // No caps: the profile already closes at both poles.
    return LatheMesh(SphereProfile(6), 9, false);
}

Mesh MakeCone() {
    // Caps are asked for at both ends, but the tip has radius 0, so only the base gets one.
    return LatheMesh({{0.5F, -0.5F}, {0.0F, 0.5F}}, 10, true);
}

struct Entry {
    MeshLibrary::Builder build = nullptr;
    // Built on first use; never rebuilt, so pointers to it stay valid.
    std::unique_ptr<Mesh> mesh;
    // The coarse variant once looked for; null then means the mesh is its own.
    std::unique_ptr<Mesh> low_detail;
    bool low_detail_built = false;

    // Compares builders alone, so an entry whose mesh is already built still equals a fresh one
    // made with the same function.
    friend bool operator==(const Entry& a, const Entry& b) { return a.build == b.build; }
};

struct Store {
    NamedRegistry<Entry> meshes{"mesh"};
    std::set<std::string, std::less<>> warned;
};

Store& TheStore() {
    // A local static is set up on the first call, so a registration made during start-up still
    // finds the store ready with the engine's shapes.
    static Store store = [] {
        Store s;
        s.meshes.Add("Box", {.build = &MakeBox});
        s.meshes.Add("Plane", {.build = &MakePlane});
        s.meshes.Add("Cylinder", {.build = &MakeCylinder});
        s.meshes.Add("Sphere", {.build = &MakeSphere});
        s.meshes.Add("Cone", {.build = &MakeCone});
        return s;
    }();
    return store;
}

}  // namespace

bool MeshLibrary::Register(std::string name, Builder build) {
    if (build == nullptr) {
        Log::Warning("MeshLibrary: the mesh '" + name + "' has no builder and is left out");
        return false;
    }
    return TheStore().meshes.Add(std::move(name), {.build = build});
}

const Mesh* MeshLibrary::Find(std::string_view name) {
    Entry* e = TheStore().meshes.Find(name);
    if (e == nullptr) {
        return nullptr;
    }
    if (e->mesh == nullptr) {
        Mesh mesh = e->build();
        // `LowDetail` looks the entry up by this name, so it must match the registered one.
        mesh.name = std::string(name);
        mesh.ComputeBounds();
        e->mesh = std::make_unique<Mesh>(std::move(mesh));
    }
    return e->mesh.get();
}

const Mesh& MeshLibrary::Get(std::string_view name) {
    if (const Mesh* m = Find(name)) {
        return *m;
    }
    if (TheStore().warned.insert(std::string(name)).second) {
        Log::Warning("MeshLibrary: no mesh called \"" + std::string(name) + "\"; drawing a box");
    }
    // `TheStore` registers "Box" before anything can be looked up, so this result is dereferenced
    // without a check.
    return *Find("Box");
}

// May return its own argument, so for a mesh from elsewhere the reference lives only as long as
// that mesh.
const Mesh& MeshLibrary::LowDetail(const Mesh& mesh) {
    Entry* e = TheStore().meshes.Find(mesh.name);
    // The address is compared too: a mesh built elsewhere may carry a library name, and must not
    // get that entry's variant.
    if (e == nullptr || e->mesh.get() != &mesh) {
        return mesh;
    }
    if (!e->low_detail_built) {
        // Set before the outcome is known, so a mesh with no useful variant is clustered once and
        // not on each call.
        e->low_detail_built = true;
        Mesh low = ClusteredMesh(mesh, kLowDetailCells);
        // The box keeps its 12 triangles, above 0.9 * 12 = 10.8, and so stays its own variant. The
        // check for empty comes first because a result of 0 triangles would pass the share test.
        if (!low.indices.empty() && static_cast<float>(low.TriangleCount()) <=
                                        kLowDetailKeep * static_cast<float>(mesh.TriangleCount())) {
            low.name = mesh.name + std::string(kLowDetailSuffix);
            low.ComputeBounds();
            e->low_detail = std::make_unique<Mesh>(std::move(low));
        }
    }
    return e->low_detail != nullptr ? *e->low_detail : mesh;
}

}  // namespace engine
