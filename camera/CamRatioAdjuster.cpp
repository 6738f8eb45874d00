#include "camera/CamRatioAdjuster.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"

void CCamRatioAdjuster::OnCreated() {
    Instance = this;
}

void CCamRatioAdjuster::AdjustCamRatio(engine::VirtualCamera* cam) {
    if (!EnableAdjuster) {
        return;
    }
    if (cam == nullptr) {
        engine::Log::Error("Cannot find virtual camera");
        return;
    }
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    if (screen.x <= 0.0F || screen.y <= 0.0F) {
        // No ratio to fit to; an infinite or undefined field of view would spoil the lens.
        return;
    }
    const float ratio = screen.y / screen.x;
    for (const COverridedAspectRatioEntity& entry : OverridedAspectRatioEntities) {
        if (entry.Contains(ratio)) {
            cam->Lens.FieldOfView = entry.FieldOfView;
            return;
        }
    }
    const engine::Camera* main = engine::Camera::Main();
    const bool orthographic = main != nullptr && main->Orthographic;
    const float ref_ratio =
        static_cast<float>(DefaultScreenHeight) / static_cast<float>(DefaultScreenWidth);
    switch (CamAdjusterMode) {
        case ECamAdjusterMode::WidthAndHeightRef:
            // An orthographic view scales its reference size the same way; the lens keeps the
            // value in its field of view.
            cam->Lens.FieldOfView =
                ratio * (orthographic ? DefaultCamSize : DefaultCamFOW) / ref_ratio;
            break;
        case ECamAdjusterMode::OnlyWidth:
            if (!orthographic) {
                cam->Lens.FieldOfView =
                    DefaultCamFOW * static_cast<float>(DefaultScreenWidth) / screen.x;
            }
            break;
        case ECamAdjusterMode::OnlyHeight:
            break;
    }
}
