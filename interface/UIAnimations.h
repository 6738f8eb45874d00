#pragma once
// Frame-driven animations of one interface element on five independent channels: uniform scale
// (`m_RectTransform`), counter text (`m_Text`), image fill and image colour (`m_Image`) and group
// alpha (`m_CanvasGroup`). Each channel runs at most one animation: starting one stops the
// channel's running animation without its end callback. An animation takes about 1 / speed
// seconds: on the frame of the call and on every later frame its progress t grows by the frame
// time (scaled, from `CTime`) times the speed and the eased value for t is applied (t may end a
// little above 1; the curve is evaluated there); on the first frame that begins with t >= 1 the
// exact end value is applied and the channel's end callback is called. With time paused, or a
// speed of 0 or less, an animation does not advance and runs until it is replaced or its object
// is deactivated; a stopped animation restores nothing and calls no callback.
//
// Failures: a target that is not set is a set-up error (`CSetupError`, raised by the operation
// that needs it; the channel is left as it was). A target destroyed while an animation runs
// ends that animation quietly, without its callback.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "library/Easing.h"

/// A callback with no arguments and no result that may hold several chained callbacks, called in
/// the order they were added. Copying copies the chain.
class OnUIAnimationFinishedDelegate {
public:
    using Callback = std::function<void()>;

    /// No callback.
    OnUIAnimationFinishedDelegate() = default;
    /// No callback.
    OnUIAnimationFinishedDelegate(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    /// One callback: anything callable with no arguments (an empty `std::function` gives none).
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, OnUIAnimationFinishedDelegate> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_v<std::decay_t<F>&>)
        OnUIAnimationFinishedDelegate(F&& callback) {  // NOLINT(google-explicit-constructor)
        Callback cb(std::forward<F>(callback));
        if (cb) {
            callbacks_.push_back(std::move(cb));
        }
    }

    /// Chains the callbacks of `other` after these.
    void Add(const OnUIAnimationFinishedDelegate& other);
    /// Removes every callback.
    void Reset() { callbacks_.clear(); }
    /// True when at least one callback is held.
    bool IsSet() const { return !callbacks_.empty(); }
    explicit operator bool() const { return IsSet(); }
    /// Number of chained callbacks.
    std::size_t Count() const { return callbacks_.size(); }
    /// Calls every callback in order. The chain is copied first, so a callback may change the
    /// slot it was called from.
    void Invoke() const;

private:
    std::vector<Callback> callbacks_;
};

class CUIAnimations : public engine::Component {
    SCENE_COMPONENT(CUIAnimations)
public:
    /// Target of the scale channel (its transform's local scale).
    engine::Ref<engine::UiRect> m_RectTransform;
    /// The scale channel's routine (none or finished when idle).
    engine::RoutineHandle ScaleRoutine;
    /// Called when a scale animation ends.
    OnUIAnimationFinishedDelegate OnScaleAnimationFinished;
    /// Target of the counter channel.
    engine::Ref<engine::UiText> m_Text;
    /// The counter channel's routine.
    engine::RoutineHandle TextRoutine;
    /// The value the counter was last asked to reach by `AnimateCounterText(to)`.
    std::int32_t CounterTextVal = 0;
    /// Called when a counter animation ends.
    OnUIAnimationFinishedDelegate OnTextAnimationFinished;
    /// Target of the fill and colour channels.
    engine::Ref<engine::UiImage> m_Image;
    /// The fill channel's routine.
    engine::RoutineHandle FillAmountRoutine;
    /// The colour channel's routine.
    engine::RoutineHandle ColorRoutine;
    /// Called when a fill animation ends.
    OnUIAnimationFinishedDelegate OnFillAnimationFinished;
    /// Called when a colour animation ends.
    OnUIAnimationFinishedDelegate OnColorAnimationFinished;
    /// Target of the group alpha channel (alpha of a whole panel).
    engine::Ref<engine::UiCanvasGroup> m_CanvasGroup;
    /// The group alpha channel's routine.
    engine::RoutineHandle GroupAlphaRoutine;
    /// Called when a group alpha animation ends.
    OnUIAnimationFinishedDelegate OnGroupAlphaAnimationFinished;

    static void Bind(auto& b) {
        b.Field("m_RectTransform", &CUIAnimations::m_RectTransform)
            .Field("m_Text", &CUIAnimations::m_Text)
            .Field("m_Image", &CUIAnimations::m_Image)
            .Field("m_CanvasGroup", &CUIAnimations::m_CanvasGroup);
    }

    /// Group alpha from `from` to `to` in a straight line, `speed` progress per second.
    void GroupAlphaFromToLinear(float from, float to, float speed);
    /// Uniform scale from `from` to `to` along `easing` (required: an empty one raises
    /// `CNotSupportedError` and changes nothing), `speed` progress per second.
    void ScaleFromTo(float from, float to, float speed, const EasingFunction& easing);
    /// Uniform scale from `from` to `to` in a straight line.
    void ScaleFromToLinear(float from, float to, float speed);
    /// Uniform scale from `from` to `to` along `Easing::ElasticOutSmall`.
    void ScaleFromToElasticOut(float from, float to, float speed);
    /// Uniform scale down from 1 to `scale` in about 1/15 s, then springing back to 1 in about
    /// 0.83 s; one animation, one end callback.
    void ScaleDownUpElastic(float scale);
    /// Uniform scale from 0 to 1 along `Easing::ElasticOutSmall` at 0.8 progress per second.
    void ScaleZeroOneElastic();
    /// Counts from `CounterTextVal` to `to` and makes `to` the new `CounterTextVal` at once;
    /// does nothing when `to` equals `CounterTextVal`.
    void AnimateCounterText(std::int32_t to);
    /// Counts from `from` to `to` along `Easing::InOutCubic` at 1.5 progress per second,
    /// showing whole numbers (halves away from zero); ends showing `to` in decimal.
    void AnimateCounterText(std::int32_t from, std::int32_t to);
    /// `FillImageElastic(0, 1, 1.5)`.
    void FillImageZeroOne();
    /// Fill amount from `from` to `to` along `Easing::ElasticOutSmall` (the image clamps the
    /// overshoot to 0..1).
    void FillImageElastic(float from, float to, float speed);
    /// `FillImageInCubicSmall(1, 0, 3)`: empties the fill in about 1/3 s, slowly at first.
    void FillImageOneZero();
    /// Fill amount from `from` to `to`: to + (from - to) × OutCubicSmall(1 - t), a slow start
    /// and a fast finish.
    void FillImageInCubicSmall(float from, float to, float speed);
    /// Fill amount from `from` to `to` in a straight line.
    void FillImageFromToLinear(float from, float to, float speed);
    /// Image colour from its current colour to `to`, each component in a straight line.
    void ColorCurrentToLinear(const engine::Color& to, float speed);
    /// Image colour from `from` to `to`, each component in a straight line.
    void ColorFromToLinear(const engine::Color& from, const engine::Color& to, float speed);

    /// End callbacks of each channel: set replaces the callback, add chains after the existing
    /// ones, reset clears. A callback stays registered after it fires.
    void SetOnScaleAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void AddOnScaleAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void ResetOnScaleAnimationFinished();
    void SetOnTextAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void AddOnTextAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void ResetOnTextAnimationFinished();
    void SetOnFillAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void AddOnFillAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void ResetOnFillAnimationFinished();
    void SetOnColorAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void AddOnColorAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void ResetOnColorAnimationFinished();
    void SetOnGroupAlphaAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void AddOnGroupAlphaAnimationFinished(const OnUIAnimationFinishedDelegate& callback);
    void ResetOnGroupAlphaAnimationFinished();

private:
    /// Applies the value for progress t; false when the target is gone.
    using StepFn = std::function<bool(float t)>;
    /// Applies the end value; false when the target is gone.
    using EndFn = std::function<bool()>;
    using Slot = OnUIAnimationFinishedDelegate CUIAnimations::*;

    /// One animation of a channel (the three steps every operation follows).
    engine::Routine CrChannel(float speed, StepFn step, EndFn end, Slot finished);
    engine::Routine CrScaleDownUpElastic(float scale);
    /// Stops the channel's routine and starts `routine` in its place.
    void StartChannel(engine::RoutineHandle& channel, engine::Routine routine);
    void StartScale(float from, float to, float speed, EasingFunction easing);
    void StartFill(float speed, std::function<float(float t)> value, float to);
    /// Sets the uniform local scale of `m_RectTransform`; false when it is gone.
    bool SetScale(float scale);
    /// Raises `CSetupError` when `target` is not set.
    void Require(bool target, const char* field) const;
};
