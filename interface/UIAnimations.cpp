/*
 * Animates scale, counter text, image fill, image colour and group alpha of interface elements,
 * one routine per property. A public call checks its target, then hands `StartChannel` a routine
 * that replaces the one running on the same property; different properties run side by side. Apart
 * from the down-up scale, which has its own routine, they share `CrChannel`: a step function sets
 * the value for the progress t, an end function sets the exact final value, and then the
 * property's finish callbacks run. Targets are looked up again at each step, and a routine whose
 * target has gone ends without calling back.
 */
#include "interface/UIAnimations.h"

#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

namespace {
float FrameTime() {
    return CTime::GetInstance().GetDeltaTime();
}
// The identity easing, which lets a linear scale go through `StartScale` like the eased ones.
float Linear(float t) {
    return t;
}
}  // namespace

// Appends behind the existing callbacks and does not look for duplicates: a callback added twice
// runs twice.
void OnUIAnimationFinishedDelegate::Add(const OnUIAnimationFinishedDelegate& other) {
    callbacks_.insert(callbacks_.end(), other.callbacks_.begin(), other.callbacks_.end());
}

void OnUIAnimationFinishedDelegate::Invoke() const {
    // Runs over a copy, because a callback may set, add to or reset this same delegate; changing
    // the vector during the loop would invalidate its iterators. Such changes count from the next
    // call on.
    const std::vector<Callback> chain = callbacks_;
    for (const Callback& cb : chain) {
        cb();
    }
}

// ---- Channel plumbing ----

engine::Routine CUIAnimations::CrChannel(float speed, StepFn step, EndFn end, Slot finished) {
    // Progress grows by frame time times `speed`, so a run takes about 1 / `speed` seconds.
    // `speed` must be positive: at 0, t stays 0 and the routine goes on until it is replaced or
    // its target goes.
    float t = 0.0F;
    for (;;) {
        if (t >= 1.0F) {
            // `finished` is a pointer to a member, so the delegate is read here and not at the
            // start: callbacks set or reset while the animation runs still take effect.
            if (end()) {
                (this->*finished).Invoke();
            }
            co_return;
        }
        // t is raised before the step and is not clamped. At speed 1.5 with 0.25 s frames the
        // steps get 0.375, 0.75 and 1.125; the last can overshoot the target for one frame, until
        // `end` sets the exact value in the next.
        t += FrameTime() * speed;
        if (!step(t)) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Two phases in one routine, so that finish callbacks run once, after the spring back. The way
// down takes about 1/15 s and the way back about 0.83 s (1 / 1.2). Both blend between `scale` and
// 1.
engine::Routine CUIAnimations::CrScaleDownUpElastic(float scale) {
    const float start = 1.0F;
    float t = 0.0F;
    while (t < 1.0F) {
        t += FrameTime() * 15.0F;
        // The easing is fed 1 - t, so it plays backwards. With 0.02 s frames t is 0.3, 0.6, 0.9
        // and 1.2, and the last step passes it -0.2.
        if (!SetScale(scale + (start - scale) * Easing::OutCubicSmall(1.0F - t))) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The spring back starts in the frame that found the way down finished.
    t = 0.0F;
    // The same end rule as in `CrChannel`: a step may go past t = 1, then the next frame sets
    // exactly 1 and calls back.
    for (;;) {
        if (t >= 1.0F) {
            if (SetScale(1.0F)) {
                OnScaleAnimationFinished.Invoke();
            }
            co_return;
        }
        t += FrameTime() * 1.2F;
        if (!SetScale(scale + (1.0F - scale) * Easing::ElasticOutSmall(t))) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The old routine is stopped first, since two routines on one property would overwrite each
// other's values every frame. A replaced run reaches neither its end value nor its finish
// callbacks. The handle is cleared in between so that it does not name the stopped routine while
// the new one starts.
void CUIAnimations::StartChannel(engine::RoutineHandle& channel, engine::Routine routine) {
    StopRoutine(channel);
    channel = engine::RoutineHandle{};
    channel = StartRoutine(std::move(routine));
}

// Callers use this before `StartChannel`, so a missing target throws at the call and leaves a
// running animation alone.
void CUIAnimations::Require(bool target, const char* field) const {
    if (!target) {
        throw CSetupError("CUIAnimations on '" + Object().Path() + "': " + field + " is not set");
    }
}

// Sets the same scale on all three axes. False means that the element is gone, which tells the
// calling routine to end.
bool CUIAnimations::SetScale(float scale) {
    engine::UiRect* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return false;
    }
    rect->GetTransform().SetLocalScale(engine::Vec3(scale));
    return true;
}

// ---- Scale ----

void CUIAnimations::StartScale(float from, float to, float speed, EasingFunction easing) {
    Require(m_RectTransform.Get() != nullptr, "m_RectTransform");
    // The lambdas hold copies of the arguments, as they outlive this call. From 2 to 1, an eased
    // value of 0.25 gives 2 + (1 - 2) * 0.25 = 1.75.
    StartChannel(
        ScaleRoutine,
        CrChannel(
            speed,
            [this, from, to, easing](float t) { return SetScale(from + (to - from) * easing(t)); },
            [this, to] { return SetScale(to); }, &CUIAnimations::OnScaleAnimationFinished));
}

void CUIAnimations::ScaleFromTo(float from, float to, float speed, const EasingFunction& easing) {
    // An empty function would otherwise throw only when the routine first calls it, after the
    // running scale animation had already been stopped.
    if (!easing) {
        throw CNotSupportedError("CUIAnimations.ScaleFromTo needs an easing function");
    }
    StartScale(from, to, speed, easing);
}

void CUIAnimations::ScaleFromToLinear(float from, float to, float speed) {
    StartScale(from, to, speed, Linear);
}

void CUIAnimations::ScaleFromToElasticOut(float from, float to, float speed) {
    StartScale(from, to, speed, Easing::ElasticOutSmall);
}

void CUIAnimations::ScaleDownUpElastic(float scale) {
    Require(m_RectTransform.Get() != nullptr, "m_RectTransform");
    StartChannel(ScaleRoutine, CrScaleDownUpElastic(scale));
}

void CUIAnimations::ScaleZeroOneElastic() {
    // Speed 0.8 makes this last about 1.25 s.
    StartScale(0.0F, 1.0F, 0.8F, Easing::ElasticOutSmall);
}

// ---- Counter ----

void CUIAnimations::AnimateCounterText(std::int32_t to) {
    // `CounterTextVal` is the last requested target, not the number on screen, so repeating the
    // target of a running count lets it run on undisturbed.
    if (to == CounterTextVal) {
        return;
    }
    AnimateCounterText(CounterTextVal, to);
    // Stored after the call, so a throw for a missing text leaves the old value. A new target in
    // mid-count starts from the previous target: with 0 to 100 still running, a request for 200
    // counts from 100. The overload with two arguments does not touch this field.
    CounterTextVal = to;
}

void CUIAnimations::AnimateCounterText(std::int32_t from, std::int32_t to) {
    Require(m_Text.Get() != nullptr, "m_Text");
    // Differences are taken in float: two far-apart int32 values would overflow as integers.
    const float f = static_cast<float>(from);
    const float span = static_cast<float>(to) - f;
    StartChannel(TextRoutine,
                 CrChannel(
                     1.5F,
                     [this, f, span](float t) {
                         engine::UiText* text = m_Text.Get();
                         if (text == nullptr) {
                             return false;
                         }
                         // lround takes halves away from zero.
                         text->Text = std::to_string(std::lround(f + span * Easing::InOutCubic(t)));
                         return true;
                     },
                     [this, to] {
                         engine::UiText* text = m_Text.Get();
                         if (text == nullptr) {
                             return false;
                         }
                         // Written from the integer, because float cannot hold every int32:
                         // 16777217 would come out of the steps as 16777216.
                         text->Text = std::to_string(to);
                         return true;
                     },
                     &CUIAnimations::OnTextAnimationFinished));
}

// ---- Fill ----

void CUIAnimations::StartFill(float speed, std::function<float(float t)> value, float to) {
    // `value` maps the progress t to a fill amount. `to` is passed separately because the last
    // step may land beside it, through the easing or a t above 1.
    Require(m_Image.Get() != nullptr, "m_Image");
    StartChannel(FillAmountRoutine, CrChannel(
                                        speed,
                                        [this, value](float t) {
                                            engine::UiImage* image = m_Image.Get();
                                            if (image == nullptr) {
                                                return false;
                                            }
                                            image->SetFillAmount(value(t));
                                            return true;
                                        },
                                        [this, to] {
                                            engine::UiImage* image = m_Image.Get();
                                            if (image == nullptr) {
                                                return false;
                                            }
                                            image->SetFillAmount(to);
                                            return true;
                                        },
                                        &CUIAnimations::OnFillAnimationFinished));
}

void CUIAnimations::FillImageZeroOne() {
    // Takes about 2/3 s.
    FillImageElastic(0.0F, 1.0F, 1.5F);
}

void CUIAnimations::FillImageElastic(float from, float to, float speed) {
    StartFill(
        speed, [from, to](float t) { return from + (to - from) * Easing::ElasticOutSmall(t); }, to);
}

void CUIAnimations::FillImageOneZero() {
    FillImageInCubicSmall(1.0F, 0.0F, 3.0F);
}

void CUIAnimations::FillImageInCubicSmall(float from, float to, float speed) {
    // Feeding the easing 1 - t and swapping the ends mirrors its curve: the result equals from +
    // (to - from) * (1 - OutCubicSmall(1 - t)). From 1 to 0 it is simply OutCubicSmall(1 - t).
    StartFill(
        speed, [from, to](float t) { return to + (from - to) * Easing::OutCubicSmall(1.0F - t); },
        to);
}

void CUIAnimations::FillImageFromToLinear(float from, float to, float speed) {
    StartFill(
        speed, [from, to](float t) { return from + (to - from) * t; }, to);
}

// ---- Colour ----

void CUIAnimations::ColorCurrentToLinear(const engine::Color& to, float speed) {
    // Needed here as well as in the callee, since the next line already reads the image's colour.
    // Starting from the colour on show lets a fade that interrupts another continue without a
    // jump.
    Require(m_Image.Get() != nullptr, "m_Image");
    ColorFromToLinear(m_Image.Get()->ImageColor, to, speed);
}

void CUIAnimations::ColorFromToLinear(const engine::Color& from, const engine::Color& to,
                                      float speed) {
    Require(m_Image.Get() != nullptr, "m_Image");
    StartChannel(ColorRoutine, CrChannel(
                                   speed,
                                   [this, from, to](float t) {
                                       engine::UiImage* image = m_Image.Get();
                                       if (image == nullptr) {
                                           return false;
                                       }
                                       image->ImageColor = from + (to - from) * t;
                                       return true;
                                   },
                                   [this, to] {
                                       engine::UiImage* image = m_Image.Get();
                                       if (image == nullptr) {
                                           return false;
                                       }
                                       image->ImageColor = to;
                                       return true;
                                   },
                                   &CUIAnimations::OnColorAnimationFinished));
}

// ---- Group alpha ----

void CUIAnimations::GroupAlphaFromToLinear(float from, float to, float speed) {
    Require(m_CanvasGroup.Get() != nullptr, "m_CanvasGroup");
    StartChannel(GroupAlphaRoutine, CrChannel(
                                        speed,
                                        [this, from, to](float t) {
                                            engine::UiCanvasGroup* group = m_CanvasGroup.Get();
                                            if (group == nullptr) {
                                                return false;
                                            }
                                            // Fading from 1 to 0, a step at t = 1.1 passes -0.1 to
                                            // `SetAlpha`; the end function then sets exactly 0.
                                            group->SetAlpha(from + (to - from) * t);
                                            return true;
                                        },
                                        [this, to] {
                                            engine::UiCanvasGroup* group = m_CanvasGroup.Get();
                                            if (group == nullptr) {
                                                return false;
                                            }
                                            group->SetAlpha(to);
                                            return true;
                                        },
                                        &CUIAnimations::OnGroupAlphaAnimationFinished));
}

// ---- End callbacks ----

void CUIAnimations::SetOnScaleAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnScaleAnimationFinished = callback;
}
void CUIAnimations::AddOnScaleAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnScaleAnimationFinished.Add(callback);
}
// Resetting does not stop a running animation; it then finishes without calling back.
void CUIAnimations::ResetOnScaleAnimationFinished() {
    OnScaleAnimationFinished.Reset();
}

void CUIAnimations::SetOnTextAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnTextAnimationFinished = callback;
}
void CUIAnimations::AddOnTextAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnTextAnimationFinished.Add(callback);
}
void CUIAnimations::ResetOnTextAnimationFinished() {
    OnTextAnimationFinished.Reset();
}

void CUIAnimations::SetOnFillAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnFillAnimationFinished = callback;
}
void CUIAnimations::AddOnFillAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnFillAnimationFinished.Add(callback);
}
void CUIAnimations::ResetOnFillAnimationFinished() {
    OnFillAnimationFinished.Reset();
}

void CUIAnimations::SetOnColorAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnColorAnimationFinished = callback;
}
void CUIAnimations::AddOnColorAnimationFinished(const OnUIAnimationFinishedDelegate& callback) {
    OnColorAnimationFinished.Add(callback);
}
void CUIAnimations::ResetOnColorAnimationFinished() {
    OnColorAnimationFinished.Reset();
}

void CUIAnimations::SetOnGroupAlphaAnimationFinished(
    const OnUIAnimationFinishedDelegate& callback) {
    OnGroupAlphaAnimationFinished = callback;
}
void CUIAnimations::AddOnGroupAlphaAnimationFinished(
    const OnUIAnimationFinishedDelegate& callback) {
    OnGroupAlphaAnimationFinished.Add(callback);
}
void CUIAnimations::ResetOnGroupAlphaAnimationFinished() {
    OnGroupAlphaAnimationFinished.Reset();
}
