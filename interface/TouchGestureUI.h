#pragma once
// A scripted touch gesture: a screen-space hand that plays its steps (move, scale, fade, trail
// particle, hold ring, touch burst, title text) `LoopLimit` times, with a blinking title and
// optional stop on the player's touch or swipe.
//
// Steps ease with `InOutCubic` over their `Duration`, stepping by the frame time (game time, or
// real time with `UseUnScaledTime`) and ending exactly on their targets. `Play()` while a gesture
// is under way restarts the step it was in; otherwise the gesture starts from its first step.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "interface/TouchGestureAction.h"

/// Called after every pass over the steps.
using OnGestureMainLoopCompletedDelegte = std::function<void()>;

class CTouchGestureUI : public engine::Component {
    SCENE_COMPONENT(CTouchGestureUI)
public:
    /// The hand element (required) and its canvas group (required by `SetAlpha` steps).
    engine::Ref<engine::UiRect> TouchTransform;
    engine::Ref<engine::UiCanvasGroup> TouchAlpha;
    /// The hold ring: a filled image and a growing element (required by `HoldEffect` steps).
    engine::Ref<engine::UiImage> HoldFill;
    engine::Ref<engine::SceneObject> HoldDilate;
    /// Trail particle template (its first `UiParticleEmitter` is the trail) and the parent of
    /// its pooled clones (required by `ParticleOn` steps).
    engine::Ref<engine::SceneObject> ParticlesTemplate;
    engine::Ref<engine::SceneObject> ParticlesParent;
    /// The burst emitter (required by `TouchEffect` steps).
    engine::Ref<engine::UiParticleEmitter> TouchEffect;
    /// The title and its canvas group (optional).
    engine::Ref<engine::UiText> Title;
    engine::Ref<engine::UiCanvasGroup> TitleAlpha;
    bool ShowTitleOnCreate = false;
    /// Alpha per second of the title's blinking; -1 (or 0): no blinking.
    float TitleBlinkSpeed = -1.0F;
    /// Seconds the title rests at full and at no alpha.
    float TitleBlinkInterval = 0.0F;
    /// Stop at the first press.
    bool StopOnTouch = false;
    /// Stop when a later press lies farther from the first than this share of the screen's
    /// diagonal; -1: off.
    float StopOnSwipeLength = -1.0F;
    bool PlayOnCreate = false;
    /// Passes over the steps.
    int LoopLimit = 1;
    OnGestureMainLoopCompletedDelegte OnTouchGestureMainLoopCompletedCallback;
    bool UseUnScaledTime = false;
    std::vector<CTouchGestureAction> GestureActions{CTouchGestureAction{}};
    int ParticlePoolCount = 3;
    /// The attached trail particle, the free pool and the released ones still fading.
    engine::Ref<engine::SceneObject> CurrentParticle;
    std::vector<engine::Ref<engine::SceneObject>> ParticlePool;
    std::vector<engine::Ref<engine::SceneObject>> ParticlesPending;
    bool TouchDetected = false;
    engine::Vec2 TouchStartPosition{0.0F};
    /// 1 / the screen diagonal in pixels.
    float ScreenToViewport = 0.0F;
    /// Called after every pass, before the delegate.
    std::vector<std::function<void()>> CallMethods;

    static void Bind(auto& b) {
        b.Field("TouchTransform", &CTouchGestureUI::TouchTransform)
            .Field("TouchAlpha", &CTouchGestureUI::TouchAlpha)
            .Field("HoldFill", &CTouchGestureUI::HoldFill)
            .Field("HoldDilate", &CTouchGestureUI::HoldDilate)
            .Field("ParticlesTemplate", &CTouchGestureUI::ParticlesTemplate)
            .Field("ParticlesParent", &CTouchGestureUI::ParticlesParent)
            .Field("TouchEffect", &CTouchGestureUI::TouchEffect)
            .Field("Title", &CTouchGestureUI::Title)
            .Field("TitleAlpha", &CTouchGestureUI::TitleAlpha)
            .Field("ShowTitleOnCreate", &CTouchGestureUI::ShowTitleOnCreate)
            .Field("TitleBlinkSpeed", &CTouchGestureUI::TitleBlinkSpeed)
            .Field("TitleBlinkInterval", &CTouchGestureUI::TitleBlinkInterval)
            .Field("StopOnTouch", &CTouchGestureUI::StopOnTouch)
            .Field("StopOnSwipeLength", &CTouchGestureUI::StopOnSwipeLength)
            .Field("PlayOnCreate", &CTouchGestureUI::PlayOnCreate)
            .Field("LoopLimit", &CTouchGestureUI::LoopLimit)
            .Field("UseUnScaledTime", &CTouchGestureUI::UseUnScaledTime)
            .Field("GestureActions", &CTouchGestureUI::GestureActions)
            .Field("ParticlePoolCount", &CTouchGestureUI::ParticlePoolCount);
    }

    /// Shows the title (with `ShowTitleOnCreate`) and the hand and plays the gesture.
    void Play();
    /// `StopImmediate()`.
    void Stop() { StopImmediate(); }
    /// Stops the gesture and hides hand, title and particles at once.
    void StopImmediate();
    /// Shows or hides the title (hiding pauses its blinking).
    void TitleOnOff(bool title_on);
    /// True while the gesture routine runs.
    bool IsPlaying() const;

protected:
    /// Checks the references the steps need (set-up errors), builds the particle pool and
    /// hides the ring and the hand.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::Routine GestureCr();
    /// One frame of `step` at eased progress `e`: position, scale and alpha by its flags.
    void ApplyStep(const CTouchGestureAction& step, const engine::Vec2& target,
                   const engine::Vec2& target_scale, float start_alpha, float e);
    engine::Routine HoldRingCr(float duration);
    engine::Routine PendingCr();
    engine::Routine BlinkCr();
    float Dt() const;
    engine::Vec2 StepScreenPoint(const CTouchGestureAction& step) const;
    void AttachParticle();
    void DetachParticle();
    void ReturnToPool(engine::SceneObject& particle);
    void ReturnAllPending();
    void ShowRing(bool on);

    engine::RoutineHandle gesture_;
    engine::RoutineHandle ring_;
    engine::RoutineHandle pending_;
    engine::RoutineHandle blink_;
    bool gesture_exists_ = false;
    int loop_ = 0;  // where the gesture is, so that Play() can restart its step
    std::size_t step_ = 0;
    engine::Vec2 from_{0.0F};
    engine::Vec2 from_scale_{1.0F};
    bool title_shown_ = false;
};
