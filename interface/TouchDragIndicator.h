#pragma once
// The press-and-drag cycle of the tap-and-drag hand drawn as one particle of a particle emitter
// between four scene points: it enters from the start point growing, shrinks as it presses at
// the tap point, holds, drags to the drag point, grows back, waits 0.2 s and leaves to the end
// point shrinking away; then its particle dies.
//
// The emitter (a `UiParticleEmitter` in `World` space, looping with a burst of one) sets the
// pace: after every frame, while it emits, a cycle starts when it holds a particle and none
// runs, and is marked over when the particle is gone. Phase lengths are game seconds.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiParticleEmitter.h"

class CTouchDragIndicator : public engine::Component {
    SCENE_COMPONENT(CTouchDragIndicator)
public:
    /// The emitter whose first particle is the hand (default: this object's).
    engine::Ref<engine::UiParticleEmitter> HandParticleSystem;
    /// The four scene points (required).
    engine::Ref<engine::SceneObject> StartPosition;
    engine::Ref<engine::SceneObject> TapPosition;
    engine::Ref<engine::SceneObject> DragPosition;
    engine::Ref<engine::SceneObject> EndPosition;
    float EnterDuration = 1.0F;
    float HoldDuration = 0.5F;
    float DragDuration = 1.0F;
    float ExitDuration = 0.5F;
    float WaitDuration = 1.0F;
    float ScaleDuration = 0.3F;
    /// The pressed size: a fraction of `StartSize` as set, the size itself from the first frame.
    float ScaleSize = 0.7F;
    bool IsPlaying = false;
    /// The emitter's start size, taken before the first frame.
    float StartSize = 0.0F;

    static void Bind(auto& b) {
        b.Field("HandParticleSystem", &CTouchDragIndicator::HandParticleSystem)
            .Field("StartPosition", &CTouchDragIndicator::StartPosition)
            .Field("TapPosition", &CTouchDragIndicator::TapPosition)
            .Field("DragPosition", &CTouchDragIndicator::DragPosition)
            .Field("EndPosition", &CTouchDragIndicator::EndPosition)
            .Field("EnterDuration", &CTouchDragIndicator::EnterDuration)
            .Field("HoldDuration", &CTouchDragIndicator::HoldDuration)
            .Field("DragDuration", &CTouchDragIndicator::DragDuration)
            .Field("ExitDuration", &CTouchDragIndicator::ExitDuration)
            .Field("WaitDuration", &CTouchDragIndicator::WaitDuration)
            .Field("ScaleDuration", &CTouchDragIndicator::ScaleDuration)
            .Field("ScaleSize", &CTouchDragIndicator::ScaleSize);
    }

protected:
    /// A missing emitter or point is a set-up error.
    void OnCreated() override;
    /// Sets the particle lifetime and the emitter's duration from the phases; takes the sizes.
    void OnBeforeFirstFrame() override;
    void OnAfterFrame() override;

private:
    engine::Routine CycleCr();

    engine::RoutineHandle cycle_;
};
