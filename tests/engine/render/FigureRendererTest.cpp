// Figures drawn from the game's cheerleader rig: posed by the pose source on their object or an
// ancestor, with the pompons where the pose puts them on screen, and bounds that hold every
// pose; an unknown rig draws nothing.

#include "engine/render/FigureRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FigurePose.h"
#include "engine/render/FigureRig.h"
#include "engine/render/FigureRigLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "gameplay/CheerleaderContent.h"

namespace {

using engine::Color;
using engine::FigurePose;
using engine::Vec3;

// Component and pose source in one: a test writes pose directly and the figure reads it back
// through CurrentPose, with no animation clock in between. The reference handed out is to this
// component's own field, so it is good only while the component lives.
class HeldPose : public engine::Component, public engine::PoseSource {
public:
    FigurePose pose;
    const FigurePose& CurrentPose() const override { return pose; }
    std::string CurrentStateName() const override { return "Held"; }
};

FigurePose Arms(float left_raise, float right_raise) {
    FigurePose p;
    p.arm_left_raise = left_raise;
    p.arm_right_raise = right_raise;
    return p;
}

class FigureRendererTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base SetUp returns from that function only. Without this check the
        // code below would go on and use app_ and camera_ in a skipped test.
        if (IsSkipped()) {
            return;
        }
        // Black sky, so that background pixels pass neither colour test in Measure.
        app_->World().CreateObject("Settings")->AddComponent<engine::RenderSettings>()->SkyColor =
            Color(0, 0, 0, 1);
        camera_->GetTransform().SetPosition(Vec3(0, 1.1F, 0));
        // The animator sits on the parent, the renderer on a child: the pose is found above.
        engine::SceneObject* root = app_->World().CreateObject("Cheerleader");
        root->GetTransform().SetPosition(Vec3(0, 0, 3.5F));
        root->GetTransform().SetEulerAngles(Vec3(0, 180, 0));  // facing the camera
        pose_ = root->AddComponent<HeldPose>();
        engine::SceneObject* body = app_->World().CreateObject("Body", root);
        figure_ = body->AddComponent<engine::FigureRenderer>();
        // Slot 0 colours the pompons, slot 1 the skin and slot 2 the hair. Pure green and pure
        // blue let Measure tell pompons from hair by the dominant channel.
        figure_->SetMaterial(0, engine::Material::Create("Group", Color(0, 1, 0, 1)));
        figure_->SetMaterial(1, engine::Material::Create("Skin", Color(1, 0.8F, 0.6F, 1)));
        figure_->SetMaterial(2, engine::Material::Create("Hair", Color(0, 0, 1, 1)));
    }

    struct Tops {
        int head = -1;         // first row from the top with hair (the crown)
        int pompon_left = -1;  // first row with pompon colour on the figure's left side
        int pompon_right = -1;
    };

    // Renders one frame and finds the topmost row of each colour. Rows count down from the top of
    // the image, so a smaller number is higher on screen, and -1 means the colour was not seen at
    // all.
    Tops Measure() {
        const engine::Image image = Render();
        // Which screen half is the figure's left: project its left shoulder.
        const engine::Mat4 to_world = figure_->FigureToWorld();
        const Vec3 left_shoulder = Vec3(to_world * engine::Vec4(-0.3F, 1.3F, 0.0F, 1.0F));
        const float mid_x = camera_->WorldToScreenPoint(figure_->GetTransform().Position()).x;
        // The figure is turned to face the camera, which can put its left on either screen half.
        // Projecting a point at x = -0.3 in figure space settles it from the transforms instead of
        // assuming a side.
        const bool left_on_right = camera_->WorldToScreenPoint(left_shoulder).x > mid_x;
        Tops tops;
        // Scans from the bottom row up and overwrites on each hit, so the last value written is
        // the topmost row.
        for (int y = image.height - 1; y >= 0; --y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.PixelAt(x, y);
                // One channel has to be more than twice each of the others, which holds at any
                // brightness above 0.1. The skin colour (1, 0.8, 0.6) fails both tests: 0.8 is not
                // above 2 * 1, nor 0.6 above 2 * 0.8.
                const bool green = c.y > 0.1F && c.y > 2.0F * c.x && c.y > 2.0F * c.z;
                const bool head = c.z > 0.1F && c.z > 2.0F * c.y && c.z > 2.0F * c.x;
                if (head) {
                    tops.head = y;
                }
                if (green) {
                    // A green pixel belongs to the left pompon when it lies on the same side of
                    // mid_x as the left shoulder. If the shoulder projects to the right, pixels
                    // with x > mid_x count as left and the rest as right.
                    const bool on_right = static_cast<float>(x) > mid_x;
                    (on_right == left_on_right ? tops.pompon_left : tops.pompon_right) = y;
                }
            }
        }
        return tops;
    }

    HeldPose* pose_ = nullptr;
    engine::FigureRenderer* figure_ = nullptr;
};

TEST_F(FigureRendererTest, RaisedArmsPutPomponPixelsAboveTheHead) {
    struct Case {
        const char* name;
        FigurePose pose;
        bool left_up;
        bool right_up;
    };
    const Case cases[] = {
        {"rest", FigurePose{}, false, false},      {"two-handed", Arms(170, 170), true, true},
        {"left hand", Arms(170, 10), true, false}, {"right hand", Arms(10, 170), false, true},
        {"no hand", Arms(70, 70), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pose_->pose = c.pose;
        const Tops tops = Measure();
        ASSERT_GE(tops.head, 0);
        // Checked before the comparisons below: an unseen pompon stays at -1, which is less than
        // any head row and would pass for a raised arm.
        ASSERT_GE(tops.pompon_left, 0);
        ASSERT_GE(tops.pompon_right, 0);
        EXPECT_EQ(tops.pompon_left < tops.head, c.left_up);
        EXPECT_EQ(tops.pompon_right < tops.head, c.right_up);
    }
}

TEST_F(FigureRendererTest, WithoutAPoseSourceTheFigureStandsAtRestAndHeightScalesIt) {
    // pose_ is not used again in this test after this call.
    pose_->Destroy();
    app_->RunFrames(1);
    EXPECT_EQ(figure_->CurrentPose().arm_left_raise, FigurePose{}.arm_left_raise);
    const Tops rest = Measure();
    figure_->Height = 0.85F;
    const Tops small = Measure();
    EXPECT_GT(small.head, rest.head);  // lower on screen: smaller figure, same feet
    // The figure counts as one drawn object, however many parts it is made of.
    EXPECT_EQ(renderer_->LastStats().objects_drawn, 1);
}

TEST_F(FigureRendererTest, AFarFigureDrawsCoarseMeshesAndANearOneIsUnchanged) {
    auto* settings = app_->World().FindFirst<engine::RenderSettings>();
    struct Shot {
        engine::Image image;
        engine::RenderStats stats;
    };
    // Moves the figure's parent, since the renderer sits on the child, then renders with the given
    // threshold. The two shots taken at one distance differ in the threshold alone. A threshold of
    // 0 turns coarse meshes off, as no figure is less than 0 pixels tall.
    auto shoot = [&](float distance, float low_detail_below_px) {
        figure_->Object().Parent()->GetTransform().SetPosition(Vec3(0, 0, distance));
        settings->LowDetailBelowPx = low_detail_below_px;
        Shot shot{Render(), {}};
        // Read after Render, because LastStats describes the latest draw.
        shot.stats = renderer_->LastStats();
        return shot;
    };
    const float default_px = engine::RenderSettings::kLowDetailBelowPx;
    const Shot near = shoot(3.5F, default_px);  // about 80 pixels tall
    const Shot near_full = shoot(3.5F, 0.0F);
    EXPECT_EQ(near.stats.objects_low_detail, 0);
    EXPECT_EQ(near.stats.triangles, near_full.stats.triangles);
    // Equal byte for byte: above the threshold the setting must not touch the picture.
    EXPECT_TRUE(near.image.rgba == near_full.image.rgba);

    const Shot far = shoot(12.0F, default_px);  // about 25 pixels tall
    const Shot far_full = shoot(12.0F, 0.0F);
    EXPECT_EQ(far.stats.objects_low_detail, 1);
    EXPECT_EQ(far_full.stats.objects_low_detail, 0);
    EXPECT_EQ(far_full.stats.triangles, near.stats.triangles);
    // Integer form of "under three quarters": if the near figure had 1000 triangles, the far one
    // would need fewer than 750.
    EXPECT_LT(far.stats.triangles * 4, near.stats.triangles * 3);
    // Still the same figure: its colours cover about as many pixels.
    auto count = [](const engine::Image& image, auto is) {
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                n += is(image.PixelAt(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    auto green = [](const Color& c) { return c.y > 0.1F && c.y > 2.0F * c.x && c.y > 2.0F * c.z; };
    auto any = [](const Color& c) { return c.x + c.y + c.z > 0.1F; };  // not the black sky
    // The unary plus turns each lambda into a plain function pointer. The two lambdas have
    // different types, and a braced list in a range-for needs a single one.
    for (auto is : {+green, +any}) {
        const int coarse = count(far.image, is);
        const int full = count(far_full.image, is);
        EXPECT_GT(full, 0);
        // Allows a quarter of the full count plus two pixels, so 40 pixels may differ by 12. The
        // fixed two keep the limit from getting too tight when few pixels are covered.
        EXPECT_NEAR(coarse, full, 0.25 * full + 2);
    }
}

TEST(FigureRigTest, AnUnknownRigDrawsNothingAndWarnsOnce) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Robot");
    obj->GetTransform().SetPosition(Vec3(1, 0, 2));
    auto* figure = obj->AddComponent<engine::FigureRenderer>();
    figure->Rig = "Robot";
    std::vector<engine::DrawPart> parts;
    figure->AppendParts(parts);
    // A second call, and the Bounds call below, must not repeat the warning, as a renderer with a
    // bad rig name would otherwise log in every frame.
    figure->AppendParts(parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(figure->Bounds().extents, Vec3(0));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        app.Logs().Has(engine::LogLevel::Warning,
                       "FigureRenderer on 'Robot': no figure rig 'Robot'; it draws nothing"));
}

TEST(FigureRigTest, BoundsHoldEveryPartInAnyPose) {
    FigurePose run;
    run.leg_left_swing = 45;
    run.leg_right_swing = -45;
    run.arm_left_swing = -60;
    run.arm_right_swing = 60;
    run.body_lean = 20;
    // Both arms straight up on a turned and lifted body, which moves the box off its resting
    // centre as well as widening it.
    FigurePose flip = Arms(180, 180);
    flip.spin = 135;
    flip.bounce = 1.2F;
    gameplay::RegisterCheerleaderContent();
    const engine::FigureRig* rig = engine::FigureRigLibrary::Find("Figure");
    ASSERT_NE(rig, nullptr);
    // Returns one matrix per rig part, in part order. rig->place writes through a bare pointer, so
    // the vector has to be sized to the part count first.
    auto place = [&](const FigurePose& pose) {
        std::vector<engine::Mat4> placed(rig->parts.size());
        rig->place(pose, placed.data());
        return placed;
    };
    for (const FigurePose& pose : {FigurePose{}, run, flip, Arms(180, 0)}) {
        const engine::Bounds b = rig->bounds(pose);
        for (const engine::Mat4& m : place(pose)) {
            // Every corner of the part's unit mesh box.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local((corner & 1) ? 0.5F : -0.5F, (corner & 2) ? 0.5F : -0.5F,
                                 (corner & 4) ? 0.5F : -0.5F);
                const Vec3 p = Vec3(m * engine::Vec4(local, 1.0F));
                // Compared with no tolerance: a part that sticks out even slightly could be culled
                // while still in view.
                EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p - b.center), b.extents)));
            }
        }
    }
    // Standing height: the crown of the head near 1.7 m, the feet at 0.
    const auto rest = place(FigurePose{});
    // Unit meshes reach from -0.5 to 0.5, so local y = 0.5 is the top of the hair, and -0.5 below
    // is the sole end of the leg.
    const float crown = Vec3(rest[rig->PartIndex("Hair")] * engine::Vec4(0, 0.5F, 0, 1)).y;
    const float foot = Vec3(rest[rig->PartIndex("LegLeft")] * engine::Vec4(0, -0.5F, 0, 1)).y;
    EXPECT_NEAR(crown, 1.7F, 0.05F);
    EXPECT_NEAR(foot, 0.0F, 1e-4F);
}

}  // namespace
