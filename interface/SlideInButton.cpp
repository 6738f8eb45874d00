/*
 * Moves a rectangle between its scene offset and one shifted by a multiple of its own size.
 * OnCreated derives both offsets, and SlideIn and SlideOut run the same routine in opposite
 * directions. The routine changes ButtonState only when a slide finishes, while sliding_ blocks a
 * second start.
 */
#include "interface/SlideInButton.h"

#include "interface/WidgetSetup.h"
#include "library/Easing.h"
#include "library/Time.h"

void CSlideInButton::OnCreated() {
    SlideInTransform = &widget_setup::RequireOwn<engine::UiRect>(*this);
    InPosition = SlideInTransform->Offset();
    Size = SlideInTransform->RectSize();
    // A 200 by 80 element with SlideVector (1, 0) gets an out offset 200 greater in x.
    OutPosition = InPosition + engine::Vec2(SlideVector.x * Size.x, SlideVector.y * Size.y);
}

void CSlideInButton::OnBeforeFirstFrame() {
    SlideInTransform->SetOffset(OutPosition);
}

void CSlideInButton::OnFrame() {
    if (TestIn) {
        TestIn = false;
        SlideIn();
    }
    if (TestOut) {
        TestOut = false;
        SlideOut();
    }
}

void CSlideInButton::OnDisabled() {
    // Disabling just this component leaves the flag set; clearing it then could let a second slide
    // start beside a running one.
    if (!Object().ActiveInHierarchy()) {
        sliding_ = false;
    }
}

void CSlideInButton::SlideIn() {
    if (ButtonState != EButtonState::Disabled || sliding_) {
        return;
    }
    StartRoutine(SlideCr(OutPosition, InPosition, kSlideInRate, true));
}

void CSlideInButton::SlideOut() {
    if (ButtonState != EButtonState::Enabled || sliding_) {
        return;
    }
    StartRoutine(SlideCr(InPosition, OutPosition, kSlideOutRate, false));
}

engine::Routine CSlideInButton::SlideCr(engine::Vec2 from, engine::Vec2 to, float rate, bool in) {
    sliding_ = true;
    float t = 0.0F;
    for (;;) {
        engine::UiRect* rect = SlideInTransform.Get();
        if (rect == nullptr) {
            sliding_ = false;
            co_return;
        }
        // The exact end is written one pass after t reaches 1, so a large frame step cannot leave
        // the element off target.
        if (t >= 1.0F) {
            rect->SetOffset(to);
            ButtonState = in ? EButtonState::Enabled : EButtonState::Disabled;
            sliding_ = false;
            co_return;
        }
        t += rate * CTime::GetInstance().GetDeltaTime();
        const float eased = in ? Easing::ElasticOutSmall(t) : Easing::InCubic(t);
        rect->SetOffset(from + (to - from) * eased);
        co_await engine::NextFrame();
    }
}
