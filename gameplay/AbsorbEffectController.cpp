/*
 * Writes one colour into the start colour of each listed particle system whose reference still
 * resolves.
 */
#include "gameplay/AbsorbEffectController.h"

void CAbsorbEffectController::SetParticleColors(const engine::Color& color) {
    for (const engine::Ref<engine::ParticleSystem>& system : ParticleSystems) {
        if (engine::ParticleSystem* particles = system.Get()) {
            particles->StartColor = color;
        }
    }
}
