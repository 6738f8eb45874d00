#pragma once
// Fits the field of view of a level's follow camera to the screen the game runs on. Levels are
// framed for a reference screen (1080 x 1920 portrait by default); on a taller or wider screen
// the field of view is scaled so the view keeps its width (and height), unless an override
// fixes it for the screen's aspect ratio.

#include <vector>

#include "camera/OverridedAspectRatioEntity.h"
#include "engine/core/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class VirtualCamera;
}

/// How the field of view follows the screen.
ENGINE_ENUM(ECamAdjusterMode, int,
            /// Scale with the screen's height-to-width ratio against the reference one.
            WidthAndHeightRef = 0,
            /// Scale with the screen width alone.
            OnlyWidth = 1,
            /// Leave the field of view as authored.
            OnlyHeight = 2);

class CCamRatioAdjuster : public engine::Component {
    SCENE_COMPONENT(CCamRatioAdjuster)
public:
    /// The live adjuster, set on creation; none once it is destroyed.
    static inline engine::Ref<CCamRatioAdjuster> Instance;

    /// When false, `AdjustCamRatio` does nothing.
    bool EnableAdjuster = true;
    ECamAdjusterMode CamAdjusterMode = ECamAdjusterMode::WidthAndHeightRef;
    /// Height of the reference screen, pixels.
    int DefaultScreenHeight = 1920;
    /// Width of the reference screen, pixels.
    int DefaultScreenWidth = 1080;
    /// Field of view the levels are framed with on the reference screen, degrees.
    float DefaultCamFOW = 60.0F;
    /// Reference value used in place of `DefaultCamFOW` when the main camera is orthographic.
    float DefaultCamSize = 10.0F;
    /// Overrides by screen aspect ratio, tested in list order; the first match wins.
    std::vector<COverridedAspectRatioEntity> OverridedAspectRatioEntities;

    static void Bind(auto& b) {
        b.Field("EnableAdjuster", &CCamRatioAdjuster::EnableAdjuster)
            .Field("CamAdjusterMode", &CCamRatioAdjuster::CamAdjusterMode)
            .Field("DefaultScreenHeight", &CCamRatioAdjuster::DefaultScreenHeight)
            .Field("DefaultScreenWidth", &CCamRatioAdjuster::DefaultScreenWidth)
            .Field("DefaultCamFOW", &CCamRatioAdjuster::DefaultCamFOW)
            .Field("DefaultCamSize", &CCamRatioAdjuster::DefaultCamSize)
            .Field("OverridedAspectRatioEntities",
                   &CCamRatioAdjuster::OverridedAspectRatioEntities);
    }

    /// Sets the lens field of view of `cam` (the camera rig's virtual camera) for the current
    /// screen (`engine::Camera::ScreenSize()`). Only the field of view is written. With `cam`
    /// null it writes the debug error "Cannot find virtual camera" and nothing else; a screen
    /// without area (a minimised window) leaves the lens unchanged.
    virtual void AdjustCamRatio(engine::VirtualCamera* cam);

protected:
    /// Becomes `Instance`.
    void OnCreated() override;
};
