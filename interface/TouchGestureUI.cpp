/*
 * Plays the step list with coroutines that advance once per frame. GestureCr walks the steps
 * through loop_ and step_ and writes the hand through ApplyStep, while the hold ring, the title's
 * blinking and the return of released trail particles run in routines of their own. A trail
 * particle goes from ParticlePool to CurrentParticle, then to ParticlesPending until it has faded,
 * and back to the pool. OnCreated has to run first, since it fills the pool and works out
 * ScreenToViewport for the swipe test. StopImmediate is the common way out for a press, a swipe
 * and disabling.
 */
#include "interface/TouchGestureUI.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "interface/TouchTutorialSpace.h"
#include "library/Easing.h"

namespace {

using Flag = ETouchGestureActionType;

// A null object gives a null emitter, so callers can pass a Ref's Get() without checking it first.
engine::UiParticleEmitter* TrailOf(engine::SceneObject* particle) {
    return particle != nullptr ? particle->GetComponentInChildren<engine::UiParticleEmitter>(true)
                               : nullptr;
}

}  // namespace

float CTouchGestureUI::Dt() const {
    const engine::Clock& clock = engine::Runtime::Current()->GetClock();
    return UseUnScaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
}

// Walks the whole step list up front, so a missing reference is reported with the index of the
// step that needs it. AttachParticle relies on this: it clones ParticlesTemplate without a null
// check of its own.
void CTouchGestureUI::OnCreated() {
    if (TouchTransform.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(*this, "TouchTransform is not set");
    }
    for (std::size_t i = 0; i < GestureActions.size(); ++i) {
        const CTouchGestureAction& a = GestureActions[i];
        const std::string step = "step " + std::to_string(i) + " ";
        if (a.Has(Flag::SetAlpha) && TouchAlpha.Get() == nullptr) {
            CTouchTutorialSpace::SetupError(*this, step + "fades but TouchAlpha is not set");
        }
        if (a.Has(Flag::HoldEffect) && (HoldFill.Get() == nullptr || HoldDilate.Get() == nullptr)) {
            CTouchTutorialSpace::SetupError(*this,
                                            step + "holds but HoldFill or HoldDilate is not set");
        }
        if (a.Has(Flag::ParticleOn) &&
            (TrailOf(ParticlesTemplate.Get()) == nullptr || ParticlesParent.Get() == nullptr)) {
            CTouchTutorialSpace::SetupError(
                *this,
                step + "needs ParticlesTemplate with a UiParticleEmitter and ParticlesParent");
        }
        if (a.Has(Flag::TouchEffect) && TouchEffect.Get() == nullptr) {
            CTouchTutorialSpace::SetupError(*this, step + "bursts but TouchEffect is not set");
        }
        if ((a.Has(Flag::TextOn) || a.Has(Flag::OverrideText)) && Title.Get() == nullptr) {
            CTouchTutorialSpace::SetupError(*this, step + "uses the title but Title is not set");
        }
    }
    // The template itself is the first pool entry and the loop starts at 1, so a ParticlePoolCount
    // of 3 gives the template plus two clones. AttachParticle switches a particle on when it takes
    // it.
    if (engine::SceneObject* templ = ParticlesTemplate.Get();
        templ != nullptr && ParticlesParent.Get() != nullptr) {
        templ->SetActive(false);
        ParticlePool.emplace_back(templ);
        for (int i = 1; i < ParticlePoolCount; ++i) {
            engine::SceneObject* clone = GetWorld().Clone(*templ, ParticlesParent.Get());
            clone->GetTransform().SetLocalPosition(engine::Vec3(0.0F));
            ParticlePool.emplace_back(clone);
        }
    }
    ShowRing(false);
    CTouchTutorialSpace::Show(&TouchTransform->Object(), false);
    TitleOnOff(ShowTitleOnCreate);
    const engine::Vec2 screen = CTouchTutorialSpace::ScreenSize();
    // Computed once here, so swipe lengths compare with the screen size at creation. On a 1920 x
    // 1080 screen the diagonal is about 2203 pixels, and a StopOnSwipeLength of 0.1 means a little
    // over 220 pixels.
    ScreenToViewport = 1.0F / std::sqrt(screen.x * screen.x + screen.y * screen.y);
}

// PlayOnCreate takes effect on every enabling. OnDisabled has ended the gesture by then, so a
// re-enabled component starts again from the first step.
void CTouchGestureUI::OnEnabled() {
    if (PlayOnCreate) {
        Play();
    }
}

void CTouchGestureUI::OnDisabled() {
    StopImmediate();
}

bool CTouchGestureUI::IsPlaying() const {
    return gesture_exists_;
}

void CTouchGestureUI::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (ShowTitleOnCreate) {
        TitleOnOff(true);
    }
    CTouchTutorialSpace::Show(&TouchTransform->Object(), true);
    // During a gesture only the routine is replaced: loop_, step_, from_ and from_scale_ stay, so
    // the new routine replays the current step from that step's own starting point.
    if (gesture_exists_) {
        StopRoutine(gesture_);
    } else {
        loop_ = 0;
        step_ = 0;
    }
    // Set before the routine starts, so that a GestureCr that ends at once, as with a LoopLimit of
    // 0, has the last word and leaves it false.
    gesture_exists_ = true;
    gesture_ = StartRoutine(GestureCr());
    // PendingCr outlives a gesture that ends by itself, so it may still be running here; a second
    // one would walk the same list.
    if (!GetWorld().Routines().IsRunning(pending_)) {
        pending_ = StartRoutine(PendingCr());
    }
}

void CTouchGestureUI::StopImmediate() {
    StopRoutine(gesture_);
    gesture_exists_ = false;
    StopRoutine(ring_);
    ShowRing(false);
    if (engine::UiParticleEmitter* trail = TrailOf(CurrentParticle.Get())) {
        trail->StopEmitting();
    }
    // Moves the attached particle into ParticlesPending first, so that ReturnAllPending clears and
    // hides it together with those still fading.
    DetachParticle();
    ReturnAllPending();
    StopRoutine(pending_);
    if (engine::UiRect* hand = TouchTransform.Get()) {
        hand->Object().SetActive(false);
    }
    TitleOnOff(false);
    TouchDetected = false;
}

void CTouchGestureUI::TitleOnOff(bool title_on) {
    engine::UiText* title = Title.Get();
    if (title == nullptr) {
        return;
    }
    title_shown_ = title_on;
    title->Object().SetActive(title_on);
    // BlinkCr keeps running while the title is hidden, so it is started only when none is running;
    // two of them would both write the title's alpha.
    if (title_on && TitleAlpha.Get() != nullptr && TitleBlinkSpeed > 0.0F &&
        !GetWorld().Routines().IsRunning(blink_)) {
        blink_ = StartRoutine(BlinkCr());
    }
}

engine::Vec2 CTouchGestureUI::StepScreenPoint(const CTouchGestureAction& step) const {
    if (const engine::SceneObject* at = step.ScenePosition.Get()) {
        return CTouchTutorialSpace::ViewportToScreen(
            CTouchTutorialSpace::WorldToViewport(at->GetTransform().Position()));
    }
    return CTouchTutorialSpace::ViewportToScreen(step.Position);
}

void CTouchGestureUI::ShowRing(bool on) {
    CTouchTutorialSpace::Show(HoldDilate.Get(), on);
    CTouchTutorialSpace::Show(HoldFill.Get() != nullptr ? &HoldFill->Object() : nullptr, on);
}

// Keeps a particle that is already attached, so a replayed step or a second ParticleOn step
// continues the same trail.
void CTouchGestureUI::AttachParticle() {
    if (CurrentParticle.Get() != nullptr) {
        return;
    }
    engine::SceneObject* particle = nullptr;
    // Discards pool entries whose object no longer exists until a live one turns up.
    while (!ParticlePool.empty() && particle == nullptr) {
        particle = ParticlePool.back().Get();
        ParticlePool.pop_back();
    }
    if (particle == nullptr) {
        // The pool count is a starting size, not a limit: a clone made here joins the pool later
        // through ReturnToPool.
        particle = GetWorld().Clone(*ParticlesTemplate, ParticlesParent.Get());
    }
    // Placed at the hand before it is shown and played, because pooled particles rest at the
    // parent's origin.
    CTouchTutorialSpace::MoveTo(*particle, CTouchTutorialSpace::PointOf(TouchTransform->Object()));
    particle->SetActive(true);
    if (engine::UiParticleEmitter* trail = TrailOf(particle)) {
        trail->Play();
    }
    CurrentParticle = particle;
}

// Stops the emission but leaves the particles already out to fade; PendingCr pools the object when
// its count reaches zero. Calling it with nothing attached does nothing.
void CTouchGestureUI::DetachParticle() {
    engine::SceneObject* particle = CurrentParticle.Get();
    CurrentParticle.Reset();
    if (particle == nullptr) {
        return;
    }
    if (engine::UiParticleEmitter* trail = TrailOf(particle)) {
        trail->StopEmitting();
    }
    particle->SetParent(ParticlesParent.Get());
    ParticlesPending.emplace_back(particle);
}

// Clears leftover particles so that the next use starts blank. The caller must also take the entry
// out of ParticlesPending, or the object would sit in both lists and could be pooled twice.
void CTouchGestureUI::ReturnToPool(engine::SceneObject& particle) {
    if (engine::UiParticleEmitter* trail = TrailOf(&particle)) {
        trail->Clear();
    }
    particle.GetTransform().SetLocalPosition(engine::Vec3(0.0F));
    particle.SetActive(false);
    ParticlePool.emplace_back(&particle);
}

void CTouchGestureUI::ReturnAllPending() {
    for (const engine::Ref<engine::SceneObject>& p : ParticlesPending) {
        if (engine::SceneObject* particle = p.Get()) {
            ReturnToPool(*particle);
        }
    }
    ParticlesPending.clear();
}

void CTouchGestureUI::OnFrame() {
    engine::Input& input = engine::Runtime::Current()->GetInput();
    if (!gesture_exists_ || !input.RawPointerWentDown()) {
        return;
    }
    if (StopOnTouch) {
        StopImmediate();
        return;
    }
    // Written as a negated comparison so that zero, the default -1 and NaN all switch the swipe
    // test off.
    if (!(StopOnSwipeLength > 0.0F)) {
        return;
    }
    const engine::Vec2 at = input.PointerDownPosition();
    // The first press only records the starting point; each later press is measured against that
    // same point, not against the press before it.
    if (!TouchDetected) {
        TouchDetected = true;
        TouchStartPosition = at;
    } else if (glm::length(at - TouchStartPosition) * ScreenToViewport > StopOnSwipeLength) {
        StopImmediate();
    }
}

// Uses the caller's fixed start and end values rather than the hand's current state, so errors do
// not build up over frames. An attached trail particle follows the hand on Move steps.
void CTouchGestureUI::ApplyStep(const CTouchGestureAction& step, const engine::Vec2& target,
                                const engine::Vec2& target_scale, float start_alpha, float e) {
    engine::UiRect* h = TouchTransform.Get();
    if (h == nullptr) {
        return;
    }
    const float share = std::clamp(e, 0.0F, 1.0F);
    if (step.Has(Flag::Move)) {
        CTouchTutorialSpace::PlaceElement(*h, glm::mix(from_, target, share));
        if (engine::SceneObject* particle = CurrentParticle.Get()) {
            CTouchTutorialSpace::MoveTo(*particle, CTouchTutorialSpace::PointOf(h->Object()));
        }
    }
    if (step.Has(Flag::Scale)) {
        h->GetTransform().SetLocalScale(
            engine::Vec3(glm::mix(from_scale_, target_scale, share), 1.0F));
    }
    if (step.Has(Flag::SetAlpha) && TouchAlpha.Get() != nullptr) {
        // std::clamp needs its lower bound first, and a fade can run either way. Fading from 1 to
        // 0 gives lo 0 and hi 1, and e of 0.25 sets an alpha of 0.75.
        const float lo = std::min(start_alpha, step.Alpha);
        const float hi = std::max(start_alpha, step.Alpha);
        TouchAlpha->SetAlpha(std::clamp(start_alpha + (step.Alpha - start_alpha) * e, lo, hi));
    }
}

engine::Routine CTouchGestureUI::GestureCr() {
    for (; loop_ < LoopLimit; ++loop_, step_ = 0) {
        // Each pass begins from the first step's own position and scale, so a Move there places
        // the hand at once instead of sliding it from where the last pass ended. A replay of a
        // later step skips this and keeps its start.
        if (step_ == 0 && !GestureActions.empty()) {
            from_ = StepScreenPoint(GestureActions.front());
            from_scale_ = GestureActions.front().Scale;
        }
        for (; step_ < GestureActions.size(); ++step_) {
            // Copied, because a reference into GestureActions would dangle if the vector changed
            // while the routine waits for a frame.
            const CTouchGestureAction step = GestureActions[step_];
            engine::UiRect* hand = TouchTransform.Get();
            if (hand == nullptr) {
                co_return;
            }
            if (step.Has(Flag::ParticleOn)) {
                AttachParticle();
            }
            if (step.Has(Flag::TextOn)) {
                TitleOnOff(true);
            }
            if (step.Has(Flag::OverrideText) && Title.Get() != nullptr) {
                Title->Text = step.OverrideText;
            }
            if (step.Has(Flag::HoldEffect)) {
                // A ring left from an earlier step is stopped first, or both routines would write
                // the same fill and scale.
                StopRoutine(ring_);
                ring_ = StartRoutine(HoldRingCr(step.Duration));
            }
            // The target is resolved once per step, so a ScenePosition object that moves during
            // the step is not followed. Without Move or Scale the previous value is carried on to
            // the next step.
            const engine::Vec2 target = step.Has(Flag::Move) ? StepScreenPoint(step) : from_;
            const engine::Vec2 target_scale = step.Has(Flag::Scale) ? step.Scale : from_scale_;
            const float start_alpha = TouchAlpha.Get() != nullptr ? TouchAlpha->Alpha() : 1.0F;
            // Time is added before the step is applied, so even a Duration of 0 takes a frame.
            // With a Duration of 1 and frames of 0.25 s the loop runs five times, the last at t =
            // 1.25, which the min caps at 1.
            for (float t = 0.0F; t <= step.Duration;) {
                t += Dt();
                // The last frame overshoots the duration: ease at most the whole way.
                ApplyStep(step, target, target_scale, start_alpha,
                          Easing::InOutCubic(
                              std::min(CTouchTutorialSpace::Progress(t, step.Duration), 1.0F)));
                co_await engine::NextFrame();
            }
            ApplyStep(step, target, target_scale, start_alpha, 1.0F);
            // Advanced only after the step has finished; a Play() in the middle of a step
            // therefore still finds that step's start here.
            from_ = target;
            from_scale_ = target_scale;
            if (step.Has(Flag::TouchEffect)) {
                if (engine::UiParticleEmitter* burst = TouchEffect.Get();
                    burst != nullptr && TouchTransform.Get() != nullptr) {
                    CTouchTutorialSpace::MoveTo(
                        burst->Object(), CTouchTutorialSpace::PointOf(TouchTransform->Object()));
                    burst->EmitOne();
                }
            }
            // Released after the final ApplyStep, so the trail reaches the end point.
            if (step.Has(Flag::ParticleOff)) {
                DetachParticle();
            }
            if (step.Has(Flag::TextOff)) {
                TitleOnOff(false);
            }
        }
        // Iterates over a copy, so a callback may add to or clear CallMethods without invalidating
        // the loop.
        for (const auto& call : std::vector<std::function<void()>>(CallMethods)) {
            if (call) {
                call();
            }
        }
        if (OnTouchGestureMainLoopCompletedCallback) {
            OnTouchGestureMainLoopCompletedCallback();
        }
    }
    // A gesture that ends by itself hides the title but leaves the hand where it stopped. Clearing
    // the flag makes the next Play() start from the first step.
    TitleOnOff(false);
    gesture_exists_ = false;
}

engine::Routine CTouchGestureUI::HoldRingCr(float duration) {
    // Also catches negative and NaN durations and keeps the division below away from zero.
    if (!(duration > 0.0F)) {
        ShowRing(false);
        co_return;
    }
    // Both parts are emptied before the ring is shown, so the fill of an earlier hold does not
    // flash up.
    if (HoldDilate.Get() != nullptr) {
        HoldDilate->GetTransform().SetLocalScale(engine::Vec3(0.0F));
    }
    if (HoldFill.Get() != nullptr) {
        HoldFill->SetFillAmount(0.0F);
    }
    ShowRing(true);
    for (float t = 0.0F; t < duration;) {
        co_await engine::NextFrame();
        t += Dt();
        // The cap covers the last frame's overshoot. With a duration of 2, t = 0.5 gives a quarter
        // ring.
        const float share = std::min(t / duration, 1.0F);
        if (HoldDilate.Get() != nullptr) {
            HoldDilate->GetTransform().SetLocalScale(engine::Vec3(share));
        }
        if (HoldFill.Get() != nullptr) {
            HoldFill->SetFillAmount(share);
        }
    }
    ShowRing(false);
}

engine::Routine CTouchGestureUI::PendingCr() {
    while (true) {
        co_await engine::NextFrame();
        // The index advances only past entries that stay, since erase moves the next one into the
        // same slot. Entries whose object is gone are dropped, and objects without an emitter are
        // pooled at once.
        for (std::size_t i = 0; i < ParticlesPending.size();) {
            engine::SceneObject* particle = ParticlesPending[i].Get();
            const engine::UiParticleEmitter* trail = TrailOf(particle);
            if (particle != nullptr && trail != nullptr && trail->ParticleCount() > 0) {
                ++i;
                continue;
            }
            ParticlesPending.erase(ParticlesPending.begin() + static_cast<std::ptrdiff_t>(i));
            if (particle != nullptr) {
                ReturnToPool(*particle);
            }
        }
    }
}

// Runs the alpha up and down between 0 and 1, resting at each end. With a speed of 2 a ramp takes
// half a second.
engine::Routine CTouchGestureUI::BlinkCr() {
    float alpha = 0.0F;
    bool rising = true;
    while (true) {
        co_await engine::NextFrame();
        engine::UiCanvasGroup* group = TitleAlpha.Get();
        if (group == nullptr) {
            co_return;
        }
        if (!title_shown_) {
            continue;  // paused while the title is hidden
        }
        alpha += (rising ? 1.0F : -1.0F) * Dt() * TitleBlinkSpeed;
        alpha = std::clamp(alpha, 0.0F, 1.0F);
        group->SetAlpha(alpha);
        if ((rising && alpha >= 1.0F) || (!rising && alpha <= 0.0F)) {
            rising = !rising;
            // Only time with the title shown counts towards the rest, so hiding it pauses the rest
            // as well.
            for (float rest = 0.0F; rest < TitleBlinkInterval;) {
                co_await engine::NextFrame();
                if (title_shown_) {
                    rest += Dt();
                }
            }
        }
    }
}
