/*
 * Sets an image's fill or alpha, either at once or over time along `Curve`. Both lerps work alike:
 * the public method checks the image and starts a routine, which advances `t` from 0 to 1 by delta
 * time times `Speed` and then runs `CallMethods`. With `Speed` at 0 or below the value is set
 * directly and no callbacks run.
 */
#include "interface/ImageLerp.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

engine::UiImage& CImageLerp::RequireImage() const {
    engine::UiImage* image = m_Image.Get();
    if (image == nullptr) {
        throw CSetupError("CImageLerp on '" + Object().Path() + "': m_Image is not set");
    }
    return *image;
}

void CImageLerp::CallAll() const {
    // A copy: a callback may change the list.
    const std::vector<std::function<void()>> calls = CallMethods;
    for (const auto& call : calls) {
        // Calling an empty `std::function` would throw, so empty entries are skipped.
        if (call) {
            call();
        }
    }
}

void CImageLerp::SetFillAmount(float value) {
    RequireImage().SetFillAmount(value);
}

void CImageLerp::LerpFillAmount(float value) {
    // Checked before the routine starts, because `CrLerpFill` reads the start value without a null
    // test.
    engine::UiImage& image = RequireImage();
    if (Speed > 0.0F) {
        RoutineLerpFill = StartRoutine(CrLerpFill(value));
    } else {
        image.SetFillAmount(value);
    }
}

void CImageLerp::StopLerpFillAmount() {
    // Leaves the fill where it is and runs no callbacks.
    StopRoutine(RoutineLerpFill);
}

void CImageLerp::SetColorAlpha(float value) {
    engine::UiImage& image = RequireImage();
    image.ImageColor.w = value;
}

void CImageLerp::LerpColorAlpha(float value) {
    engine::UiImage& image = RequireImage();
    if (Speed > 0.0F) {
        RoutineLerpAlpha = StartRoutine(CrLerpAlpha(value));
    } else {
        image.ImageColor.w = value;
    }
}

void CImageLerp::StopLerpColorAlpha() {
    StopRoutine(RoutineLerpAlpha);
}

engine::Routine CImageLerp::CrLerpFill(float value) {
    const float from = m_Image.Get()->FillAmount();
    float t = 0.0F;
    for (;;) {
        // Tested after the wait, so callbacks run one frame after the final value was set.
        if (t >= 1.0F) {
            CallAll();
            co_return;
        }
        engine::UiImage* image = m_Image.Get();
        if (image == nullptr) {
            co_return;
        }
        // `Speed` 2 takes half a second: frames of 0.1 s add 0.2 each, so five steps reach 1.
        t = std::min(t + CTime::GetInstance().GetDeltaTime() * Speed, 1.0F);
        image->SetFillAmount(from + (value - from) * Curve.Evaluate(t));
        co_await engine::NextFrame();
    }
}

engine::Routine CImageLerp::CrLerpAlpha(float value) {
    const engine::Color start = m_Image.Get()->ImageColor;
    const float from = start.w;
    float t = 0.0F;
    for (;;) {
        if (t >= 1.0F) {
            CallAll();
            co_return;
        }
        engine::UiImage* image = m_Image.Get();
        if (image == nullptr) {
            co_return;
        }
        t = std::min(t + CTime::GetInstance().GetDeltaTime() * Speed, 1.0F);
        // Red, green and blue come from the start colour, so changes made to them during the lerp
        // are overwritten.
        image->ImageColor =
            engine::Color(start.x, start.y, start.z, from + (value - from) * Curve.Evaluate(t));
        co_await engine::NextFrame();
    }
}
