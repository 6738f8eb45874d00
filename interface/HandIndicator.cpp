/*
 * Scales a particle emitter with its distance from the main camera, so that perspective does not
 * shrink it. `OnCreated` settles which emitter to use, an assigned one winning over a search, and
 * `FitSize` does the rest there and in each frame.
 */
#include "interface/HandIndicator.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interface/TouchTutorialSpace.h"

void CHandIndicator::OnCreated() {
    if (HandParticle.Get() == nullptr) {
        HandParticle = Object().GetComponentInChildren<engine::UiParticleEmitter>(true);
    }
    if (HandParticle.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(*this, "no UiParticleEmitter for HandParticle");
    }
    FitSize();
}

void CHandIndicator::OnFrame() {
    FitSize();
}

void CHandIndicator::FitSize() {
    engine::UiParticleEmitter* emitter = HandParticle.Get();
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the sizes stay as they were.
    if (emitter == nullptr || camera == nullptr) {
        return;
    }
    const float size =
        kSizePerMetre * glm::length(GetTransform().Position() - camera->GetTransform().Position());
    emitter->StartSize = size;
    // Particles already emitted are resized too: at 4 m each gets 0.6.
    for (int i = 0; i < emitter->ParticleCount(); ++i) {
        emitter->ParticleAt(i)->size = size;
    }
}
