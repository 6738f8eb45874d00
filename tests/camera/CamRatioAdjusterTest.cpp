// The aspect-ratio adjuster: the field of view per screen, mode, override and camera kind; the
// missing camera; the settings as a scene file names them.

#include "camera/CamRatioAdjuster.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/TempDir.h"

namespace {

// Differs from every value the adjuster works out in the cases below, so a lens still at 45 shows
// that nothing was written.
constexpr float kAuthoredFov = 45.0F;

/// A headless runtime with a screen of the given size, a main camera, a virtual camera and an
/// adjuster.
class Screen {
public:
    explicit Screen(engine::Vec2 size_px)
        : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeSettings{
              .assets_dir = assets_.Path(), .data_dir = data_.Path(), .screen_size_px = size_px})) {
        engine::World& w = runtime_->GetWorld();
        main = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        cam = w.CreateObject("Follow Camera")->AddComponent<engine::VirtualCamera>();
        cam->Lens.FieldOfView = kAuthoredFov;
        adjuster = w.CreateObject("Adjuster")->AddComponent<CCamRatioAdjuster>();
    }
    engine::Runtime& Rt() { return *runtime_; }

    // Borrowed pointers: the objects live in the runtime's world, so they are valid no longer than
    // this Screen.
    engine::Camera* main = nullptr;
    engine::VirtualCamera* cam = nullptr;
    CCamRatioAdjuster* adjuster = nullptr;

private:
    // Declared ahead of the runtime: its construction reads their paths, and it is destroyed
    // first, while the directories still exist.
    testing_support::TempDir data_;
    testing_support::TempDir assets_;
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST(CamRatioAdjusterTest, FieldOfViewPerScreenModeAndOverride) {
    using M = ECamAdjusterMode;
    // Each entry is field of view, lower and upper limit of height / width. 2340 / 1080 = 2.167
    // lies within 1.9 to 2.2, 1920 / 1080 = 1.778 does not.
    const std::vector<COverridedAspectRatioEntity> tall_override{{65.0F, 1.9F, 2.2F}};
    // The last two share one range, which makes the order of the list decide between 70 and 80.
    const std::vector<COverridedAspectRatioEntity> two_overrides{
        {50.0F, 2.3F, 2.5F}, {70.0F, 1.7F, 1.8F}, {80.0F, 1.7F, 1.8F}};
    struct Case {
        const char* what;
        engine::Vec2 screen;
        M mode;
        std::vector<COverridedAspectRatioEntity> overrides;
        bool enabled;
        bool orthographic;
        float expected;
    };
    // The reference is 1080 x 1920 at 60 degrees or size 10. With both sides, the value grows with
    // height / width: 60 * 2340 / 1920 = 73.125 and 60 * 1620 / 1920 = 50.625 at the reference
    // width. With width only, it is 60 * 1080 / 720 = 90 whatever the height. Height only keeps
    // the authored value. An orthographic main camera uses the size instead: 10 * 2340 / 1920 =
    // 12.1875, while width only leaves the lens alone. A matching override wins over the mode's
    // own result.
    const std::vector<Case> cases{
        {"reference screen", {1080, 1920}, M::WidthAndHeightRef, {}, true, false, 60.0F},
        {"taller screen", {1080, 2340}, M::WidthAndHeightRef, {}, true, false, 73.125F},
        {"wider screen", {1080, 1620}, M::WidthAndHeightRef, {}, true, false, 50.625F},
        {"width only", {720, 1280}, M::OnlyWidth, {}, true, false, 90.0F},
        {"width only, any height", {720, 2000}, M::OnlyWidth, {}, true, false, 90.0F},
        {"height only", {1080, 2340}, M::OnlyHeight, {}, true, false, kAuthoredFov},
        {"override, both sides",
         {1080, 2340},
         M::WidthAndHeightRef,
         tall_override,
         true,
         false,
         65.0F},
        {"override, width only", {1080, 2340}, M::OnlyWidth, tall_override, true, false, 65.0F},
        {"override, height only", {1080, 2340}, M::OnlyHeight, tall_override, true, false, 65.0F},
        {"override out of range",
         {1080, 1920},
         M::WidthAndHeightRef,
         tall_override,
         true,
         false,
         60.0F},
        // 1920 / 1080 = 1.7778: the second entry is the first that holds it.
        {"first matching override", {1080, 1920}, M::OnlyHeight, two_overrides, true, false, 70.0F},
        {"limits included", {1000, 1900}, M::OnlyHeight, tall_override, true, false, 65.0F},
        {"disabled", {1080, 2340}, M::WidthAndHeightRef, tall_override, false, false, kAuthoredFov},
        {"orthographic, reference size",
         {1080, 2340},
         M::WidthAndHeightRef,
         {},
         true,
         true,
         12.1875F},
        {"orthographic, width only", {720, 1280}, M::OnlyWidth, {}, true, true, kAuthoredFov},
        {"orthographic, override", {1080, 2340}, M::OnlyWidth, tall_override, true, true, 65.0F},
    };
    for (const Case& c : cases) {
        // A new screen per case, so the lens starts at 45 again and no setting carries over.
        Screen s(c.screen);
        s.adjuster->CamAdjusterMode = c.mode;
        s.adjuster->OverridedAspectRatioEntities = c.overrides;
        s.adjuster->EnableAdjuster = c.enabled;
        // The projection is read from the main camera, while the result goes into the virtual
        // camera's lens, for an orthographic size too.
        s.main->Orthographic = c.orthographic;
        s.adjuster->AdjustCamRatio(s.cam);
        EXPECT_NEAR(s.cam->Lens.FieldOfView, c.expected, 1e-3F) << c.what;
        // Nothing but the field of view is written.
        EXPECT_FLOAT_EQ(s.cam->Lens.NearClipPlane, engine::CameraLens{}.NearClipPlane) << c.what;
        EXPECT_FLOAT_EQ(s.cam->Lens.FarClipPlane, engine::CameraLens{}.FarClipPlane) << c.what;
    }
}

TEST(CamRatioAdjusterTest, MissingCameraIsReportedAndAnEmptyScreenWritesNothing) {
    {
        Screen s({1080, 2340});
        engine::LogCapture log;
        s.adjuster->AdjustCamRatio(nullptr);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot find virtual camera"));
        // The enabled flag is tested before the camera: a disabled adjuster stays silent even for
        // a null one.
        s.adjuster->EnableAdjuster = false;
        log.Clear();
        s.adjuster->AdjustCamRatio(nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    // With a side of 0 there is no usable ratio; the lens must keep its authored value instead of
    // taking a 0 or an infinity.
    for (const engine::Vec2 size : {engine::Vec2{0, 1920}, engine::Vec2{1080, 0}}) {
        Screen s(size);
        s.adjuster->AdjustCamRatio(s.cam);
        EXPECT_FLOAT_EQ(s.cam->Lens.FieldOfView, kAuthoredFov);
    }
    // No main camera at all counts as a perspective one.
    Screen s({1080, 2340});
    s.main->Object().Destroy();
    // Lets the destruction take effect; s.main must not be used from here on.
    s.Rt().RunFrames(1);
    ASSERT_EQ(engine::Camera::Main(), nullptr);
    s.adjuster->AdjustCamRatio(s.cam);
    EXPECT_NEAR(s.cam->Lens.FieldOfView, 73.125F, 1e-3F);
}

TEST(CamRatioAdjusterTest, SceneFileSettingsAndInstance) {
    Screen s({1080, 2340});
    // The loader finds component types by name, so the type has to be registered before the scene
    // text is read.
    s.Rt().Registry().Add<CCamRatioAdjuster>();
    const engine::LoadResult r = s.Rt().GetWorld().LoadSceneFromText(
        R"({"objects": [{"name": "Camera Fit", "components": [{"type": "CCamRatioAdjuster",
            "fields": {"EnableAdjuster": true, "CamAdjusterMode": "OnlyWidth",
                       "DefaultScreenHeight": 2000, "DefaultScreenWidth": 1000,
                       "DefaultCamFOW": 50, "DefaultCamSize": 8,
                       "OverridedAspectRatioEntities": [
                         {"FieldOfView": 65, "MinFOVLimit": 1.9, "MaxFOVLimit": 2.2}]}}]}]})",
        "fit.json");
    ASSERT_TRUE(r.ok) << r.error;
    // The Screen already holds an adjuster of its own; the name check tells that Instance now
    // refers to the loaded one. The values checked differ from the defaults, so a field that was
    // skipped would show.
    CCamRatioAdjuster* loaded = CCamRatioAdjuster::Instance.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Object().Name(), "Camera Fit");
    EXPECT_EQ(loaded->CamAdjusterMode, ECamAdjusterMode::OnlyWidth);
    EXPECT_EQ(loaded->DefaultScreenHeight, 2000);
    EXPECT_EQ(loaded->DefaultScreenWidth, 1000);
    EXPECT_FLOAT_EQ(loaded->DefaultCamFOW, 50.0F);
    EXPECT_FLOAT_EQ(loaded->DefaultCamSize, 8.0F);
    ASSERT_EQ(loaded->OverridedAspectRatioEntities.size(), 1U);
    EXPECT_FLOAT_EQ(loaded->OverridedAspectRatioEntities[0].MaxFOVLimit, 2.2F);

    // The defaults of a new adjuster.
    const CCamRatioAdjuster fresh;
    EXPECT_TRUE(fresh.EnableAdjuster);
    EXPECT_EQ(fresh.CamAdjusterMode, ECamAdjusterMode::WidthAndHeightRef);
    EXPECT_EQ(fresh.DefaultScreenHeight, 1920);
    EXPECT_EQ(fresh.DefaultScreenWidth, 1080);
    EXPECT_FLOAT_EQ(fresh.DefaultCamFOW, 60.0F);
    EXPECT_FLOAT_EQ(fresh.DefaultCamSize, 10.0F);
}

}  // namespace
