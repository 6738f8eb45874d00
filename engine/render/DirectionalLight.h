#pragma once
/// Sunlight: parallel rays along its object's forward axis (+z), plus an ambient term that
/// lights faces turned away. The renderer uses the first enabled one; with none, a soft light
/// from above and behind the camera's usual side.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
    SCENE_COMPONENT(DirectionalLight)
public:
    /// Colour of the direct light (alpha unused).
    Color LightColor{1.0F, 0.97F, 0.92F, 1.0F};
    /// Multiplies `LightColor`; 0 leaves only the ambient light.
    float Intensity = 0.75F;
    /// Light reaching every face whatever its direction (alpha unused).
    Color AmbientColor{0.42F, 0.44F, 0.5F, 1.0F};

    static void Bind(auto& b) {
        b.Field("LightColor", &DirectionalLight::LightColor)
            .Field("Intensity", &DirectionalLight::Intensity)
            .Field("AmbientColor", &DirectionalLight::AmbientColor);
    }

    /// World direction the light travels in (unit length).
    Vec3 Direction() const;
};

}  // namespace engine
