#pragma once
// Tints the particles of an absorb effect in its group's colour. Sits on the absorb effect's
// template.

#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CAbsorbEffectController : public engine::Component {
    SCENE_COMPONENT(CAbsorbEffectController)
public:
    /// Per-scene setting: the particle systems to tint.
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;

    static void Bind(auto& b) {
        b.Field("ParticleSystems", &CAbsorbEffectController::ParticleSystems);
    }

    /// Sets the start colour of every particle system in `ParticleSystems` to `color`.
    void SetParticleColors(const engine::Color& color);
};
