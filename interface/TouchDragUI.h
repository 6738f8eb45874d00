#pragma once
// The tap-and-drag tutorial hand: a screen-space hand that enters, presses, optionally holds
// with a filling ring, drags to a target (and on along further drag segments), releases and
// leaves, then waits and repeats while its object is active.
//
// Positions are viewport points (0..1 across the screen; they may lie outside it), converted to
// screen pixels after every frame. Phase lengths are game seconds; every phase steps once a
// frame by the game frame time, from elapsed 0 while elapsed <= its length, then snaps to its
// end value. `DragPositions` are further drag segments after the main drag: the hand moves from
// the previous drag point to each in turn over the matching `DragDurations` entry (the main
// `DragDuration` where the list is shorter), with the drag's easing; release and exit then
// start from the last drag point.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"

class CTouchDragUI : public engine::Component {
    SCENE_COMPONENT(CTouchDragUI)
public:
    /// Where the hand enters from, viewport point.
    engine::Vec2 StartPosition{0.7F, -0.3F};
    /// Where it presses.
    engine::Vec2 TouchPosition{0.5F, 0.4F};
    /// Where the main drag ends.
    engine::Vec2 DragPosition{0.5F, 0.6F};
    /// Further drag segments after the main drag, and their lengths in seconds.
    std::vector<engine::Vec2> DragPositions;
    std::vector<float> DragDurations;
    /// Where it leaves to.
    engine::Vec2 EndPosition{0.7F, -0.4F};
    /// The four points in screen pixels, recomputed after every frame.
    engine::Vec2 StartPositionScreen{0.0F};
    engine::Vec2 TouchPositionScreen{0.0F};
    engine::Vec2 DragPositionScreen{0.0F};
    engine::Vec2 EndPositionScreen{0.0F};
    /// The hand element; unset: this object's own `UiRect`.
    engine::Ref<engine::UiRect> TouchDragTransform;
    /// The hold ring: a growing element and a filled image (needed with `TapAndHold`).
    engine::Ref<engine::SceneObject> GrowTransform;
    engine::Ref<engine::UiImage> FillImage;
    /// Show the hold ring during the hold phase.
    bool TapAndHold = false;
    float EnterDuration = 1.0F;
    float HoldDuration = 0.5F;
    float DragDuration = 1.0F;
    float ReleaseDuration = 0.2F;
    float ExitDuration = 0.5F;
    float WaitDuration = 1.0F;
    float ScaleDuration = 0.3F;
    /// The pressed size as a fraction of the normal size.
    float TouchScale = 0.7F;
    /// The hand's local scale on creation, and that × `TouchScale`.
    engine::Vec3 StartSize{1.0F};
    engine::Vec3 TouchSize{0.7F};
    /// The last created.
    static inline engine::Ref<CTouchDragUI> Instance;
    /// Trail particles while dragging: `DragParticles` (a `UiParticleEmitter` template) is
    /// cloned under the main camera before the first frame, simulating in its space.
    bool DragParticleEffect = false;
    engine::Ref<engine::SceneObject> DragParticles;
    engine::Ref<engine::UiParticleEmitter> DragParticleSystem;
    bool IsDragging = false;
    bool IsStopping = false;

    static void Bind(auto& b) {
        b.Field("StartPosition", &CTouchDragUI::StartPosition)
            .Field("TouchPosition", &CTouchDragUI::TouchPosition)
            .Field("DragPosition", &CTouchDragUI::DragPosition)
            .Field("DragPositions", &CTouchDragUI::DragPositions)
            .Field("DragDurations", &CTouchDragUI::DragDurations)
            .Field("EndPosition", &CTouchDragUI::EndPosition)
            .Field("TouchDragTransform", &CTouchDragUI::TouchDragTransform)
            .Field("GrowTransform", &CTouchDragUI::GrowTransform)
            .Field("FillImage", &CTouchDragUI::FillImage)
            .Field("TapAndHold", &CTouchDragUI::TapAndHold)
            .Field("EnterDuration", &CTouchDragUI::EnterDuration)
            .Field("HoldDuration", &CTouchDragUI::HoldDuration)
            .Field("DragDuration", &CTouchDragUI::DragDuration)
            .Field("ReleaseDuration", &CTouchDragUI::ReleaseDuration)
            .Field("ExitDuration", &CTouchDragUI::ExitDuration)
            .Field("WaitDuration", &CTouchDragUI::WaitDuration)
            .Field("ScaleDuration", &CTouchDragUI::ScaleDuration)
            .Field("TouchScale", &CTouchDragUI::TouchScale)
            .Field("DragParticleEffect", &CTouchDragUI::DragParticleEffect)
            .Field("DragParticles", &CTouchDragUI::DragParticles);
    }

    /// Activates the object, which starts the cycle (a pending stop is cancelled).
    void Play();
    /// Lets the current cycle finish, then deactivates the object.
    void Stop();
    /// Where the hand taps and where its drag ends, as world points (metres): through the main
    /// camera the tap becomes `TouchPosition`, the drag end `DragPosition` and `EndPosition`.
    virtual void SetDragPositions(const engine::Vec3& tap_pos_world_space,
                                  const engine::Vec3& drag_end_pos_world_space);

    /// The hand element (this object's `UiRect` when `TouchDragTransform` is unset).
    engine::UiRect* Hand() const;
    /// Seconds one cycle lasts by its phase lengths (without the per-phase frames and the wait).
    float CycleDurationSec() const;

protected:
    /// Records the sizes; a missing hand, or ring with `TapAndHold`, is a set-up error.
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAfterFrame() override;

private:
    engine::Routine RepeatCr();
    engine::Routine CycleCr();
    void UpdateScreenPoints();
    void SetHand(const engine::Vec2& screen_px, const engine::Vec3& scale);
    /// The ring's scale and the fill amount at `share`, both shown or hidden.
    void SetRing(float share, bool shown);
    static float Dt();

    engine::RoutineHandle repeat_;
    engine::Vec2 hand_screen_{0.0F};
};
