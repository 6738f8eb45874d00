// The procedural meshes, the engine's and the game's: every name there, faces wound outward (the
// renderer culls back faces), sub-meshes covering the indices, and world bounds of turned,
// scaled renderers; registering names.

#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/CheerleaderContent.h"
#include "support/TestApp.h"

namespace {

using engine::Mesh;
using engine::MeshLibrary;
using engine::Vec3;

TEST(MeshLibraryTest, EveryMeshIsClosedOutwardAndCoveredBySubMeshes) {
    gameplay::RegisterCheerleaderContent();
    for (const char* name :
         {"Box", "Cylinder", "Sphere", "Cone", "Skirt", "Pompon", "Drum", "Bead"}) {
        SCOPED_TRACE(name);
        const Mesh* mesh = MeshLibrary::Find(name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->TriangleCount(), 0);
        EXPECT_LE(mesh->TriangleCount(), 600);  // low-poly: 300 figures must stay cheap
        // Sub-meshes must follow one another with no gap or overlap: each starts where the
        // previous one ended, and together they end at the last index.
        std::uint32_t covered = 0;
        for (const engine::SubMesh& s : mesh->sub_meshes) {
            EXPECT_EQ(s.first_index, covered);
            covered += s.index_count;
        }
        EXPECT_EQ(covered, mesh->indices.size());
        // Closed and wound outward: the signed volume is positive. Each face of a convex one
        // (all but the drum's rims; the pompon's tufts too) looks away from the centre.
        const bool convex = std::string_view(name) != "Drum";
        float volume = 0.0F;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vec3 a = mesh->vertices[mesh->indices[i]].position;
            const Vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
            const Vec3 c = mesh->vertices[mesh->indices[i + 2]].position;
            // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
            // surface the parts outside cancel and the sum is the enclosed volume, which comes out
            // negative if the faces are wound inward.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0F;
            const Vec3 wound = glm::cross(b - a, c - a);
            // A triangle with almost no area has no usable direction, so it is left out of the
            // facing test.
            if (!convex || glm::length(wound) < 1e-7F) {
                continue;
            }
            ASSERT_GT(glm::dot(wound, (a + b + c) / 3.0F - mesh->local_bounds.center), 0.0F)
                << "triangle " << i / 3;
        }
        EXPECT_GT(volume, 0.05F);
        // A mesh that fits the unit box holds at most a volume of 1, which the box itself reaches;
        // the margin is for rounding.
        EXPECT_LE(volume, 1.0F + 1e-5F);
        // Half the diagonal of a unit box is sqrt(3) / 2, about 0.866, so 0.9 accepts it and
        // rejects anything much larger.
        EXPECT_LE(glm::length(mesh->local_bounds.extents), 0.9F);
    }
    // The plane is open and encloses no volume, so only the direction of its normal is checked.
    const Mesh& plane = MeshLibrary::Get("Plane");
    EXPECT_GT(plane.vertices[0].normal.y, 0.99F);
}

// Same sum as in the test above: positive for a closed mesh wound outward, and 0 for one without
// triangles.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0F;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0F;
    }
    return volume;
}

TEST(MeshLibraryTest, CoarseVariantsKeepTheShapeAndSlotsWithFewerTriangles) {
    gameplay::RegisterCheerleaderContent();
    struct Case {
        const char* name;
        bool coarser;  // false: clustering saves too little, the mesh is its own variant
    };
    // The last three have too few triangles for clustering to pay off, so LowDetail must hand back
    // the mesh itself.
    const Case cases[] = {{"Sphere", true}, {"Pompon", true}, {"Cylinder", true}, {"Skirt", true},
                          {"Drum", true},   {"Box", false},   {"Limb", false},    {"Bead", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& full = MeshLibrary::Get(c.name);
        const Mesh& low = MeshLibrary::LowDetail(full);
        // The same address on a second call means the variant is kept, so it can be asked for on
        // every draw.
        EXPECT_EQ(&MeshLibrary::LowDetail(full), &low);  // built once
        if (!c.coarser) {
            EXPECT_EQ(&low, &full);
            continue;
        }
        ASSERT_NE(&low, &full);
        EXPECT_EQ(low.name, std::string(c.name) + "~low");
        // A coarse mesh is its own variant: there is one level below full detail and no further
        // one.
        EXPECT_EQ(&MeshLibrary::LowDetail(low), &low);
        // At least a tenth fewer triangles, in whole numbers: a mesh of 100 may keep 90 but not
        // 91.
        EXPECT_LE(low.TriangleCount() * 10, full.TriangleCount() * 9);
        ASSERT_EQ(low.sub_meshes.size(), full.sub_meshes.size());
        std::uint32_t covered = 0;
        for (std::size_t i = 0; i < low.sub_meshes.size(); ++i) {
            // The slots must match one for one, or the coarse figure would take its colours from
            // the wrong materials.
            EXPECT_EQ(low.sub_meshes[i].slot, full.sub_meshes[i].slot);
            EXPECT_EQ(low.sub_meshes[i].first_index, covered);
            EXPECT_GT(low.sub_meshes[i].index_count, 0U);
            covered += low.sub_meshes[i].index_count;
        }
        EXPECT_EQ(covered, low.indices.size());
        // Still wound outward and about as big: neither turned inside out nor collapsed.
        EXPECT_GT(SignedVolume(low), 0.5F * SignedVolume(full));
        // The two limits catch different faults: a mesh turned inside out has a negative volume
        // and fails the lower one, while one that has swollen fails this one.
        EXPECT_LT(SignedVolume(low), 1.1F * SignedVolume(full));
        EXPECT_LE(glm::length(low.local_bounds.extents),
                  glm::length(full.local_bounds.extents) + 1e-5F);
    }
    // A mesh the library did not build has no variant.
    const Mesh copy = MeshLibrary::Get("Sphere");
    EXPECT_EQ(&MeshLibrary::LowDetail(copy), &copy);
}

TEST(MeshLibraryTest, UnknownNamesDrawABoxAndWarnOnce) {
    testing_support::TestApp app;
    EXPECT_EQ(MeshLibrary::Find("Teapot"), nullptr);
    EXPECT_EQ(&MeshLibrary::Get("Teapot"), MeshLibrary::Find("Box"));
    // Repeated to show that the box comes back each time while the warning is given once. Find, by
    // contrast, returns null for an unknown name.
    EXPECT_EQ(&MeshLibrary::Get("Teapot"), MeshLibrary::Find("Box"));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 1);
}

// The profile points give radius and height. Keeping the radius at 0.5 and taking three steps
// round the axis makes a triangular prism.
engine::Mesh Prism() {
    return engine::LatheMesh({{0.5F, -0.5F}, {0.5F, 0.5F}}, 3, true);
}

// A second builder under a different function address; its radius shrinks to 0 at the top, so it
// makes a pointed shape.
engine::Mesh Wedge() {
    return engine::LatheMesh({{0.5F, -0.5F}, {0.0F, 0.5F}}, 3, true);
}

TEST(MeshLibraryTest, ANameIsTakenOnceAndTheSameBuilderMayComeAgain) {
    testing_support::TestApp app;
    EXPECT_TRUE(MeshLibrary::Register("TestPrism", &Prism));
    // The same name with the same builder is accepted without a warning, so content registration
    // may run more than once.
    EXPECT_TRUE(MeshLibrary::Register("TestPrism", &Prism));  // a second registration run
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);
    const Mesh* prism = MeshLibrary::Find("TestPrism");
    ASSERT_NE(prism, nullptr);
    EXPECT_EQ(prism->name, "TestPrism");
    EXPECT_EQ(prism->TriangleCount(), 12);  // 3 sides of 2, two caps of 3

    // Another builder for a taken name is refused, whether the name came from a test or from the
    // engine. The pointer check below shows that the mesh already handed out stays valid.
    EXPECT_FALSE(MeshLibrary::Register("TestPrism", &Wedge));
    EXPECT_FALSE(MeshLibrary::Register("Box", &Wedge));
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Warning,
                               "The mesh 'TestPrism' is registered already; the first stays"));
    EXPECT_EQ(MeshLibrary::Find("TestPrism"), prism);
    EXPECT_EQ(MeshLibrary::Find("Box")->TriangleCount(), 12);
}

TEST(MeshLibraryTest, RendererBoundsFollowTheTransform) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Street");
    obj->GetTransform().SetPosition(Vec3(1, 2, 3));
    obj->GetTransform().SetLocalScale(Vec3(4, 1, 2));
    obj->GetTransform().SetEulerAngles(Vec3(0, 90, 0));  // x and z swap
    auto* r = obj->AddComponent<engine::MeshRenderer>();
    const engine::Bounds b = r->Bounds();
    EXPECT_NEAR(glm::length(b.center - Vec3(1, 2, 3)), 0.0F, 1e-5F);
    // The unit box has half-sizes of 0.5, which the scale turns into (2, 0.5, 1). A quarter turn
    // about y swaps the first and last, giving (1, 0.5, 2).
    EXPECT_NEAR(glm::length(b.extents - Vec3(1, 0.5F, 2)), 0.0F, 1e-5F);
}

}  // namespace
