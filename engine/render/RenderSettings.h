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

    static void Bind(auto& b) { b.Field("SkyColor", &RenderSettings::SkyColor); }
};

}  // namespace engine
