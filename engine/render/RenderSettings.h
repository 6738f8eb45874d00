#pragma once
/// Scene-wide drawing settings; the renderer uses the first enabled one (defaults without).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSettings : public Component {
    SCENE_COMPONENT(RenderSettings)
public:
    /// What the screen is cleared to behind every object (alpha unused).
    Color SkyColor{0.53F, 0.78F, 0.95F, 1.0F};

    /// Default of `LowDetailBelowPx`: a figure of 1.7 m seen with a 60 degree view on a screen
    /// 960 pixels tall goes coarse beyond about 20 m.
    static constexpr float kLowDetailBelowPx = 72.0F;
    /// A drawable smaller than this on screen, in pixels, draws its parts with the meshes'
    /// coarse variants (`MeshLibrary::LowDetail`): its size is the longest side of its world
    /// box as it would show at the depth of the box's centre. 0 or less keeps full detail
    /// everywhere.
    float LowDetailBelowPx = kLowDetailBelowPx;

    static void Bind(auto& b) {
        b.Field("SkyColor", &RenderSettings::SkyColor)
            .Field("LowDetailBelowPx", &RenderSettings::LowDetailBelowPx);
    }
};

}  // namespace engine
