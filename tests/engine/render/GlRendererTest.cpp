// The GL renderer drawn offscreen: what covers the screen, blending order, culling, the UI
// list (exact rectangles, scissors, uploads once per texture version), and identical pictures
// run to run.

#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::Vec3;

class GlRendererTest : public testing_support::RenderFixture {
protected:
    // Uses name for both the object and its material, so a test can fetch the object again with
    // FindObject. The object owns the renderer that is returned.
    engine::MeshRenderer* AddMesh(const char* name, const char* mesh, const Vec3& at,
                                  const Color& color, const Vec3& scale = Vec3(1.0F)) {
        engine::SceneObject* obj = app_->World().CreateObject(name);
        obj->GetTransform().SetPosition(at);
        obj->GetTransform().SetLocalScale(scale);
        auto* r = obj->AddComponent<engine::MeshRenderer>();
        r->MeshName = mesh;
        r->SetMaterial(0, engine::Material::Create(name, color));
        return r;
    }
    // Compares red, green and blue only, since Vec3 drops alpha. The default tolerance of 0.02 is
    // about five steps of an 8-bit channel.
    static bool Near(const Color& a, const Color& b, float tolerance = 0.02F) {
        return glm::all(glm::lessThanEqual(glm::abs(Vec3(a) - Vec3(b)), Vec3(tolerance)));
    }
    // Taken from a default RenderSettings, so it is the expected background only in tests that add
    // no settings object of their own.
    const Color kSky = engine::RenderSettings{}.SkyColor;
};

TEST_F(GlRendererTest, RedBoxInFrontOfTheCameraCoversTheCentreOverTheSky) {
    AddMesh("Red", "Box", Vec3(0, 0, 5), Color(1, 0, 0, 1));
    const Image image = Render();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Color centre = image.PixelAt(kWidth / 2, kHeight / 2);
    // Only asks for red to dominate, which leaves the exact shade of the lit face open.
    EXPECT_GT(centre.x, 0.3F);
    EXPECT_LT(centre.y, 0.02F);
    EXPECT_LT(centre.z, 0.02F);
    EXPECT_TRUE(Near(image.PixelAt(0, 0), kSky));
    EXPECT_EQ(renderer_->LastStats().objects_drawn, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer_->LastStats().triangles, 12);
}

TEST_F(GlRendererTest, SkyColourAndGroundPlaneSeenFromAbove) {
    // A plane has one side: drawn only when faces wound outward count as front faces.
    app_->World().CreateObject("Settings")->AddComponent<engine::RenderSettings>()->SkyColor =
        Color(0.1F, 0.2F, 0.3F, 1.0F);
    AddMesh("Ground", "Plane", Vec3(0, 0, 10), Color(0, 1, 0, 1), Vec3(50, 1, 50));
    camera_->GetTransform().SetPosition(Vec3(0, 3, 0));
    camera_->GetTransform().SetEulerAngles(Vec3(20, 0, 0));  // pitched down
    const Image image = Render();
    // One row in from the edge. The bottom of the picture looks down on the plane, while row 1
    // near the top must still show the sky.
    const Color bottom = image.PixelAt(kWidth / 2, kHeight - 2);
    EXPECT_GT(bottom.y, 0.3F);
    EXPECT_LT(bottom.x, 0.02F);
    EXPECT_TRUE(Near(image.PixelAt(kWidth / 2, 1), Color(0.1F, 0.2F, 0.3F, 1.0F)));
    // From below the plane shows nothing.
    camera_->GetTransform().SetPosition(Vec3(0, -3, 0));
    camera_->GetTransform().SetEulerAngles(Vec3(-20, 0, 0));
    // The camera now looks up at the plane's back, so this row shows sky only because back faces
    // are culled.
    EXPECT_TRUE(Near(Render().PixelAt(kWidth / 2, 1), Color(0.1F, 0.2F, 0.3F, 1.0F)));
}

TEST_F(GlRendererTest, TransparentSurfacesBlendOverOpaqueOnesWhateverTheirOrder) {
    // Created first and nearest: still drawn after the opaque box behind it.
    AddMesh("Glass", "Box", Vec3(0, 0, 3), Color(0, 0, 1, 0.5F));
    AddMesh("Red", "Box", Vec3(0, 0, 6), Color(1, 0, 0, 1), Vec3(3));
    // Half-transparent blue over red must leave some of both. Were the glass drawn first, the box
    // behind would either fail the depth test, losing the red, or paint over the glass, losing the
    // blue.
    const Color centre = Render().PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.x, 0.15F);  // the red box shows through
    EXPECT_GT(centre.z, 0.15F);  // tinted blue
    EXPECT_LT(centre.y, 0.02F);

    // Alpha 1 with the flag set blends too; alpha 1 without it hides the box behind.
    auto* glass = app_->World().FindObject("Glass")->GetComponent<engine::MeshRenderer>();
    // Changes only this renderer's copy of the material. At alpha 1 the glass becomes opaque and
    // its depth hides the red box, so the red at the centre drops to almost nothing.
    glass->GetMaterialInstance(0).SetColor(Color(0, 0, 1, 1));
    EXPECT_LT(Render().PixelAt(kWidth / 2, kHeight / 2).x, 0.02F);
}

TEST_F(GlRendererTest, ObjectsOutsideTheViewAreCulledAndDisabledOnesSkipped) {
    AddMesh("Seen", "Box", Vec3(0, 0, 5), Color(1, 0, 0, 1));
    AddMesh("Behind", "Box", Vec3(0, 0, -5), Color(0, 1, 0, 1));
    // At x = -40 and z = 5 the sphere is about 83 degrees off the view direction, well outside the
    // picture although it is in front of the camera.
    AddMesh("FarLeft", "Sphere", Vec3(-40, 0, 5), Color(0, 1, 0, 1));
    AddMesh("Off", "Box", Vec3(0, 1, 5), Color(0, 0, 1, 1))->SetEnabled(false);
    Render();
    EXPECT_EQ(renderer_->LastStats().objects_drawn, 1);
    // Counts "Behind" and "FarLeft". The disabled box appears in neither count, so it is dropped
    // before the visibility test, and the 12 triangles below are those of "Seen" alone.
    EXPECT_EQ(renderer_->LastStats().objects_culled, 2);
    EXPECT_EQ(renderer_->LastStats().triangles, 12);
}

TEST_F(GlRendererTest, ParticlesAreDrawnAsBlendedDiscs) {
    engine::SceneObject* fx = app_->World().CreateObject("Fx");
    fx->GetTransform().SetPosition(Vec3(0, 0, 4));
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    system->PlayOnEnable = false;
    // With no speed and no gravity the particles stay where they spawn, in front of the camera, so
    // the five overlap at the centre of the screen.
    system->StartSpeed = 0.0F;
    system->Gravity = Vec3(0.0F);
    system->StartSize = 1.5F;
    system->StartColor = Color(1, 1, 0, 1);
    system->Bursts = {{.TimeSec = 0.0F, .Count = 5}};
    system->Play();
    const Image image = Render();
    EXPECT_EQ(renderer_->LastStats().particles, 5);
    const Color centre = image.PixelAt(kWidth / 2, kHeight / 2);
    // The discs have soft blending but full alpha at work here, so the stacked yellow must cover
    // the sky almost entirely at the centre.
    EXPECT_GT(centre.x, 0.9F);
    EXPECT_GT(centre.y, 0.9F);
    EXPECT_LT(centre.z, 0.1F);
}

TEST_F(GlRendererTest, UiQuadFillsExactlyItsRectangleAndScissorsCut) {
    engine::UiDrawList list;
    list.screen_size_px = Vec2(kWidth, kHeight);
    // Appends one rectangle as four corners, starting at lo and going round, and two triangles.
    // Positions are in pixels with y up, and clip holds x, y, width and height, where a negative
    // size means no clipping.
    auto quad = [&list](Vec2 lo, Vec2 hi, const Color& c, engine::Vec4 clip,
                        const engine::UiTexture* texture = nullptr) {
        // Indices count from the start of the whole list, so each quad offsets them by the
        // vertices already there. The second quad has base 4 and first 6, and adds 4, 5, 6, 4, 6,
        // 7.
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        list.vertices.push_back({lo, Vec2(0, 0), c});
        list.vertices.push_back({Vec2(hi.x, lo.y), Vec2(1, 0), c});
        list.vertices.push_back({hi, Vec2(1, 1), c});
        list.vertices.push_back({Vec2(lo.x, hi.y), Vec2(0, 1), c});
        list.indices.insert(list.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({texture, first, 6, clip});
    };
    // Pixels 10..39 across and 20..59 up from the bottom.
    quad(Vec2(10, 20), Vec2(40, 60), Color(1, 0, 0, 1), engine::Vec4(0, 0, -1, -1));
    // A quad across the whole screen, clipped to 50..59 across, 5..14 up.
    quad(Vec2(0, 0), Vec2(kWidth, kHeight), Color(0, 0, 1, 1), engine::Vec4(50, 5, 10, 10));

    Render();  // no camera: the sky alone
    // Drawn over the finished scene. The image returned by Render was taken before this call, so
    // the pixels have to be read again afterwards.
    renderer_->DrawUi(list, Vec2(kWidth, kHeight));
    const Image image = context_->ReadPixels();
    // Flips the row, because the list counts y from the bottom and PixelAt from the top: y_up = 0
    // is row kHeight - 1.
    auto at = [&](int x, int y_up) { return image.PixelAt(x, kHeight - 1 - y_up); };
    const Color red(1, 0, 0, 1);
    const Color blue(0, 0, 1, 1);
    // Probes the last pixel inside and the first one outside each edge. A pixel is filled when its
    // centre is inside: 39.5 lies below the right edge at 40, so column 39 is red, while column 40
    // has its centre at 40.5 and stays sky.
    EXPECT_TRUE(Near(at(10, 20), red));
    EXPECT_TRUE(Near(at(39, 59), red));
    EXPECT_TRUE(Near(at(9, 30), kSky));
    EXPECT_TRUE(Near(at(40, 30), kSky));
    EXPECT_TRUE(Near(at(20, 19), kSky));
    EXPECT_TRUE(Near(at(20, 60), kSky));
    EXPECT_TRUE(Near(at(50, 5), blue));
    EXPECT_TRUE(Near(at(59, 14), blue));
    EXPECT_TRUE(Near(at(49, 10), kSky));
    EXPECT_TRUE(Near(at(60, 10), kSky));
    EXPECT_TRUE(Near(at(55, 15), kSky));
    // Two triangles for each quad. The clipped one counts in full, as the scissor cuts pixels and
    // not triangles.
    EXPECT_EQ(renderer_->LastStats().ui_triangles, 4);
}

TEST_F(GlRendererTest, UiTexturesUploadOncePerVersion) {
    engine::UiTexture texture{.width = 2, .height = 1, .rgba = {0, 255, 0, 255, 0, 255, 0, 255}};
    engine::UiDrawList list;
    // One triangle over the lower right half of the screen. The pixel read below, two in from the
    // right and bottom edges, lies inside it, and white vertices leave the texture's colour
    // unchanged.
    list.vertices = {{Vec2(0, 0), Vec2(0, 0), Color(1)},
                     {Vec2(kWidth, 0), Vec2(1, 0), Color(1)},
                     {Vec2(kWidth, kHeight), Vec2(1, 1), Color(1)}};
    list.indices = {0, 1, 2};
    // The command holds the texture's address, so the new bytes and version set below reach the
    // renderer without rebuilding the list.
    list.commands = {{&texture, 0, 3}};
    auto draw = [&] {
        renderer_->DrawUi(list, Vec2(kWidth, kHeight));
        return renderer_->LastStats().ui_texture_uploads;
    };
    EXPECT_EQ(draw(), 1);
    EXPECT_EQ(draw(), 0);
    EXPECT_GT(context_->ReadPixels().PixelAt(kWidth - 2, kHeight - 2).y, 0.9F);
    texture.rgba = {255, 0, 255, 255, 255, 0, 255, 255};
    // The version tells the renderer that the bytes have changed; drawing again with the same
    // version uploads nothing, as the second draw shows.
    ++texture.version;
    EXPECT_EQ(draw(), 1);
    const Color c = context_->ReadPixels().PixelAt(kWidth - 2, kHeight - 2);
    EXPECT_GT(c.x, 0.9F);
    EXPECT_LT(c.y, 0.1F);
}

TEST_F(GlRendererTest, PicturesAreIdenticalRunToRun) {
    // Builds the same world each time it is called: a camera, five figures side by side from x =
    // -2 to 2, and an emitter. The figures have alpha 0.8, so they are blended and a change in
    // their drawing order could show in the pixels.
    auto build = [](testing_support::TestApp& app) {
        app.Rt().SetScreenSize(Vec2(kWidth, kHeight));
        engine::SceneObject* cam = app.World().CreateObject("Camera");
        cam->AddComponent<engine::Camera>();
        cam->GetTransform().SetPosition(Vec3(0, 2, -4));
        cam->GetTransform().LookAt(Vec3(0, 1, 2));
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* f = app.World().CreateObject("Figure");
            f->GetTransform().SetPosition(Vec3(-2.0F + static_cast<float>(i), 0, 2));
            f->AddComponent<engine::FigureRenderer>()->SetMaterial(
                0, engine::Material::Create("Group", Color(0.2F, 0.4F, 1.0F, 0.8F)));
        }
        auto* fx = app.World().CreateObject("Fx")->AddComponent<engine::ParticleSystem>();
        fx->GetTransform().SetPosition(Vec3(0, 1, 3));
        fx->EmissionRate = 100.0F;
        // Time has to pass before the picture is taken, or the emitter would have no particles to
        // draw; the particle count is checked below.
        app.RunFrames(12);
    };
    // The fixture's world goes first, and the inner scope ends before the second TestApp starts,
    // so two worlds never exist at once.
    app_.reset();
    Image first;
    {
        testing_support::TestApp app;
        build(app);
        renderer_->Draw(app.World(), Vec2(kWidth, kHeight));
        first = context_->ReadPixels();
        // Draws the same world again with no frame run in between, which shows that drawing leaves
        // nothing behind that alters the next picture.
        renderer_->Draw(app.World(), Vec2(kWidth, kHeight));
        EXPECT_EQ(first.rgba, context_->ReadPixels().rgba);
        EXPECT_GT(renderer_->LastStats().particles, 0);
        EXPECT_EQ(renderer_->LastStats().objects_drawn, 5);
    }
    // A second run from scratch, with a renderer of its own.
    renderer_.reset();
    std::string error;
    // Starts with no cached uploads, so the match below cannot come from state kept by the first
    // renderer.
    renderer_ = engine::GlRenderer::Create(error);
    ASSERT_NE(renderer_, nullptr) << error;
    testing_support::TestApp app;
    build(app);
    renderer_->Draw(app.World(), Vec2(kWidth, kHeight));
    EXPECT_EQ(first.rgba, context_->ReadPixels().rgba);
}

}  // namespace
