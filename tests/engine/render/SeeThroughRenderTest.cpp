// A see-through surface drawn offscreen: only its side facing the camera blends over what
// stands behind it; its inner faces do not darken the picture.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vec3;

// A unit box with an inner wall across its middle, facing the same way as its front: a
// building with a floor or partition inside, whose inner face lies in the view behind the front.
engine::Mesh MakeBoxWithInnerWall() {
    engine::Mesh m;
    const float h = 0.5F;
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z, the front
    m.AddQuad({-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0});      // the inner wall
    m.EndSubMesh(0);
    return m;
}

class SeeThroughRenderTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::MeshLibrary::Register("BoxWithInnerWall", &MakeBoxWithInnerWall);
        engine::SceneObject* wall = app_->World().CreateObject("Wall");
        wall->GetTransform().SetPosition(Vec3(0, 0, 9));
        wall->GetTransform().SetLocalScale(Vec3(6));
        auto* wall_renderer = wall->AddComponent<engine::MeshRenderer>();
        wall_renderer->SetMaterial(0, engine::Material::Create("Wall", Color(1, 0, 0, 1)));
        building_ = app_->World().CreateObject("Building")->AddComponent<engine::MeshRenderer>();
        building_->GetTransform().SetPosition(Vec3(0, 0, 4));
        building_->GetTransform().SetLocalScale(Vec3(2));
        building_->SetMaterial(0, engine::Material::Create("SeeThrough", Color(0, 0, 1, 0.5F)));
    }
    Color CentreWith(const char* mesh) {
        building_->MeshName = mesh;
        return Render().PixelAt(kWidth / 2, kHeight / 2);
    }
    engine::MeshRenderer* building_ = nullptr;
};

TEST_F(SeeThroughRenderTest, InnerFacesDoNotShowThroughTheFront) {
    const Color plain = CentreWith("Box");
    const Color walled = CentreWith("BoxWithInnerWall");
    // The red wall behind shows through, tinted by one layer of blue, not two.
    EXPECT_GT(walled.x, 0.15F);
    EXPECT_GT(walled.z, 0.15F);
    EXPECT_NEAR(walled.x, plain.x, 0.01F);
    EXPECT_NEAR(walled.z, plain.z, 0.01F);
}

TEST_F(SeeThroughRenderTest, ANearerSeeThroughSurfaceStillBlendsOverAFartherOne) {
    const Color one = CentreWith("Box");
    engine::SceneObject* front = app_->World().CreateObject("Front");
    front->GetTransform().SetPosition(Vec3(0, 0, 2));
    auto* front_renderer = front->AddComponent<engine::MeshRenderer>();
    front_renderer->SetMaterial(0, engine::Material::Create("FrontGlass", Color(0, 1, 0, 0.5F)));
    const Color two = Render().PixelAt(kWidth / 2, kHeight / 2);
    // Both layers count: the green one in front and, through it, the blue one and the red wall.
    EXPECT_GT(two.y, 0.15F);
    EXPECT_GT(two.z, 0.05F);
    EXPECT_LT(two.x, one.x);
    EXPECT_GT(two.x, 0.05F);
}

}  // namespace
