// The GL renderer drawn offscreen: what covers the screen, blending, culling, the UI list,
// and identical pictures run to run.

#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::Color;
using engine::Vec3;

class GlRendererTest : public testing_support::RenderFixture {
protected:
    engine::MeshRenderer* AddBox(const char* name, const Vec3& at, const Color& color,
                                 float size = 1.0F) {
        engine::SceneObject* obj = app_.World().CreateObject(name);
        obj->GetTransform().SetPosition(at);
        obj->GetTransform().SetLocalScale(Vec3(size));
        auto* r = obj->AddComponent<engine::MeshRenderer>();
        r->SetMaterial(0, engine::Material::Create(name, color));
        return r;
    }
};

TEST_F(GlRendererTest, RedBoxInFrontOfTheCameraCoversTheCentre) {
    AddBox("Red", Vec3(0, 0, 5), Color(1, 0, 0, 1));
    const engine::Image image = Render();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Color centre = image.PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.x, 0.3F);
    EXPECT_LT(centre.y, 0.05F);
    EXPECT_LT(centre.z, 0.05F);
    const Color corner = image.PixelAt(0, 0);
    const Color sky = engine::RenderSettings{}.SkyColor;
    EXPECT_NEAR(corner.z, sky.z, 0.01F);
    EXPECT_EQ(renderer_->LastStats().objects_drawn, 1);
}

}  // namespace
