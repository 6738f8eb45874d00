#pragma once
// A hand that follows the pointer and shows what the player does: tap (a finger with an
// expanding ring), touch (an open hand pressing) and grab (the hand closing to a fist), with a
// trail particle while dragging.
//
// The poses are requests that last one physics step: call `Touch()` or `Grab()` every physics
// step while the pose is to be held; the flags are cleared after every physics step, and an
// indicator without a request is hidden (unless a tap plays). Pressing Y taps (desktop test key,
// only with a keyboard). Pose progress runs by the game frame time.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"

class CTouchGrabIndicator : public engine::Component {
    SCENE_COMPONENT(CTouchGrabIndicator)
public:
    /// The indicator element (required; a descendant, not this object: it is hidden and shown).
    engine::Ref<engine::UiRect> TouchGrabUI;
    /// The pose pictures (required).
    engine::Ref<engine::UiImage> FistImage;
    engine::Ref<engine::UiImage> HandImage;
    engine::Ref<engine::UiImage> FingerImage;
    /// The finger element scaled by the tap (default: `FingerImage`'s object) and the ring
    /// (required).
    engine::Ref<engine::SceneObject> Finger;
    engine::Ref<engine::SceneObject> Ring;
    /// Optional element offset by the ring's outline distance (a shadow ring).
    engine::Ref<engine::UiRect> RingOutline;
    /// The ring's picture, coloured by the ring pose (required).
    engine::Ref<engine::UiImage> RingImage;
    /// The last created.
    static inline engine::Ref<CTouchGrabIndicator> Instance;
    bool IsTouch = false;
    bool IsGrab = false;
    bool IsTap = false;
    bool DragParticleEffect = false;
    bool IsDragging = false;
    /// Trail template (a `UiParticleEmitter`), cloned under the main camera before the first
    /// frame; the clone simulates in the camera's space.
    engine::Ref<engine::SceneObject> DragParticles;
    engine::Ref<engine::UiParticleEmitter> DragParticleSystem;
    /// The trail's target in world space and in the camera's local space.
    engine::Vec3 ParticlePosition{0.0F};
    engine::Vec3 ParticleLocalPosition{0.0F};
    /// The trail particle's velocity as measured from its last two targets, units per second
    /// (kept for the record: the particle itself sits on the target).
    engine::Vec3 ParticleVelocity{0.0F};
    /// Seconds since dragging ended.
    float KillTime = 0.0F;
    /// The outline distance of the ring pose (both axes).
    engine::Vec2 RingOutlineDistance{0.0F};
    /// The trail's emission settings, taken from its emitter at start.
    float StartLifetime = 1.0F;
    engine::Color StartColor{1.0F};
    float StartSize = 0.01F;

    static void Bind(auto& b) {
        b.Field("TouchGrabUI", &CTouchGrabIndicator::TouchGrabUI)
            .Field("FistImage", &CTouchGrabIndicator::FistImage)
            .Field("HandImage", &CTouchGrabIndicator::HandImage)
            .Field("FingerImage", &CTouchGrabIndicator::FingerImage)
            .Field("Finger", &CTouchGrabIndicator::Finger)
            .Field("Ring", &CTouchGrabIndicator::Ring)
            .Field("RingOutline", &CTouchGrabIndicator::RingOutline)
            .Field("RingImage", &CTouchGrabIndicator::RingImage)
            .Field("DragParticleEffect", &CTouchGrabIndicator::DragParticleEffect)
            .Field("DragParticles", &CTouchGrabIndicator::DragParticles);
    }

    /// Taps at the pointer.
    void Tap();
    /// Taps at `tab_screen_pos` (screen pixels).
    void Tap(const engine::Vec2& tab_screen_pos);
    /// The touch pose for this physics step.
    void Touch();
    /// The grab pose for this physics step.
    void Grab();
    /// True while the indicator is shown.
    bool IsShown() const;

protected:
    /// Checks the references (set-up errors) and hides the indicator.
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    engine::Routine TouchCr();
    engine::Routine GrabCr();
    engine::Routine TapCr();
    engine::Routine RingCr();
    void StepTrail(float dt);
    void ShowAt(const engine::Vec2& screen_px);
    engine::SceneObject& Indicator() const { return TouchGrabUI->Object(); }

    engine::RoutineHandle pose_;
    engine::RoutineHandle ring_;
    engine::Vec3 last_target_{0.0F};
};
