// Outlines drawn offscreen: a white sphere (and a figure) on a black sky, outlined in red, shows a
// red ring round its silhouette on every side and none over its face; a width of 0 draws none.

#include <gtest/gtest.h>

#include "engine/render/Drawable.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec3;

bool IsRed(const Color& c) {
    return c.x > 0.5F && c.y < 0.1F && c.z < 0.1F;
}
bool IsSky(const Color& c) {
    return c.x < 0.02F && c.y < 0.02F && c.z < 0.02F;
}

// Pixels of the outline colour met walking from `(x, y)` by `(dx, dy)` between the sky and the
// first pixel of anything else; -1 when the walk meets nothing but sky.
int RingWidth(const Image& image, int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < image.width && y < image.height && IsSky(image.PixelAt(x, y))) {
        x += dx;
        y += dy;
    }
    int red = 0;
    while (x >= 0 && y >= 0 && x < image.width && y < image.height && IsRed(image.PixelAt(x, y))) {
        ++red;
        x += dx;
        y += dy;
    }
    return x >= 0 && y >= 0 && x < image.width && y < image.height ? red : -1;
}

int CountRed(const Image& image) {
    int red = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            red += IsRed(image.PixelAt(x, y)) ? 1 : 0;
        }
    }
    return red;
}

class OutlineRenderTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        app_->World().CreateObject("Settings")->AddComponent<engine::RenderSettings>()->SkyColor =
            Color(0, 0, 0, 1);
        // Lit from the camera's side, so that the whole visible face is bright.
        white_ = engine::Material::Create("White", Color(1, 1, 1, 1));
    }

    engine::MeshRenderer* AddSphere(float outline_width) {
        engine::SceneObject* obj = app_->World().CreateObject("Ball");
        obj->GetTransform().SetPosition(Vec3(0, 0, 5));
        obj->GetTransform().SetLocalScale(Vec3(1.6F));
        auto* r = obj->AddComponent<engine::MeshRenderer>();
        r->MeshName = "Sphere";
        r->SetMaterial(0, white_);
        r->OutlineWidth = outline_width;
        r->OutlineColor = Color(1, 0, 0, 1);
        return r;
    }

    std::shared_ptr<engine::Material> white_;
};

TEST_F(OutlineRenderTest, AnOutlinedSphereHasARingOnEverySideAndNoneOverItsFace) {
    struct Case {
        const char* name;
        float width;
        int min_ring;  // pixels of red crossing the edge, on every side
        int max_ring;
    };
    // 5 m away in a 60 degree view 128 pixels high: 0.15 m is about 3.3 pixels.
    const Case cases[] = {
        {"0.15 m", 0.15F, 2, 5},
        {"0.3 m", 0.3F, 5, 9},
        {"none", 0.0F, 0, 0},
        {"negative counts as none", -0.2F, 0, 0},
    };
    engine::MeshRenderer* ball = AddSphere(0.0F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->OutlineWidth = c.width;
        const Image image = Render();
        const int cx = kWidth / 2;
        const int cy = kHeight / 2;
        const int sides[4] = {
            RingWidth(image, 0, cy, 1, 0), RingWidth(image, kWidth - 1, cy, -1, 0),
            RingWidth(image, cx, 0, 0, 1), RingWidth(image, cx, kHeight - 1, 0, -1)};
        for (const int ring : sides) {
            EXPECT_GE(ring, c.min_ring);
            EXPECT_LE(ring, c.max_ring);
        }
        // The sphere itself covers its shell: its face stays white.
        const Color centre = image.PixelAt(cx, cy);
        EXPECT_FALSE(IsRed(centre));
        EXPECT_GT(centre.x + centre.y + centre.z, 0.6F);
        if (c.max_ring == 0) {
            EXPECT_EQ(CountRed(image), 0);
        }
    }
}

TEST_F(OutlineRenderTest, AFigureIsOutlinedPartByPartAndDrawsTheSameWithoutAWidth) {
    engine::SceneObject* obj = app_->World().CreateObject("Cheerleader");
    obj->GetTransform().SetPosition(Vec3(0, -0.9F, 3.5F));
    obj->GetTransform().SetEulerAngles(Vec3(0, 180, 0));
    auto* figure = obj->AddComponent<engine::FigureRenderer>();
    figure->SetMaterial(0, white_);
    figure->OutlineColor = Color(1, 0, 0, 1);
    const Image plain = Render();
    const int plain_calls = renderer_->LastStats().draw_calls;
    EXPECT_EQ(CountRed(plain), 0);

    figure->OutlineWidth = 0.03F;
    const Image outlined = Render();
    EXPECT_GT(CountRed(outlined), 100);
    // A shell only adds a rim: every pixel of the figure drawn without it is still not red
    // unless it lay at the figure's edge.
    int covered_inside = 0;
    for (int y = 1; y + 1 < kHeight; ++y) {
        for (int x = 1; x + 1 < kWidth; ++x) {
            const bool inside = !IsSky(plain.PixelAt(x - 1, y)) &&
                                !IsSky(plain.PixelAt(x + 1, y)) &&
                                !IsSky(plain.PixelAt(x, y - 1)) &&
                                !IsSky(plain.PixelAt(x, y + 1)) && !IsSky(plain.PixelAt(x, y));
            covered_inside += inside && IsRed(outlined.PixelAt(x, y)) ? 1 : 0;
        }
    }
    EXPECT_LT(covered_inside, CountRed(outlined) / 4);
    EXPECT_GT(renderer_->LastStats().draw_calls, plain_calls);
}

}  // namespace
