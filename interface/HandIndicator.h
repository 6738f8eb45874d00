#pragma once
// Keeps a hand particle the same apparent size whatever its distance to the camera: on creation
// and every frame, the emitter's start size (and its live particles' size) becomes 0.15 × the
// distance from this object to the main camera, in metres.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiParticleEmitter.h"

class CHandIndicator : public engine::Component {
    SCENE_COMPONENT(CHandIndicator)
public:
    /// Size per metre of distance.
    static constexpr float kSizePerMetre = 0.15F;

    /// The hand particle's emitter (default: the first one on this object or below).
    engine::Ref<engine::UiParticleEmitter> HandParticle;

    static void Bind(auto& b) { b.Field("HandParticle", &CHandIndicator::HandParticle); }

protected:
    /// No emitter is a set-up error.
    void OnCreated() override;
    void OnFrame() override;

private:
    void FitSize();
};
