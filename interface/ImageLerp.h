#pragma once
// Curve-driven changes of an image's fill amount and colour alpha. A request with `Speed` > 0
// starts a routine that moves the value from where it is to the target along `Curve` (progress
// `Speed` per second, clamped at 1) and calls `CallMethods` when it gets there; with `Speed` <= 0
// the value is set at once. A new request does not stop a running routine: two routines on one
// value both write every frame until the older one ends. The Stop operations stop the last
// routine started. A missing `m_Image` raises `CSetupError`; an image destroyed while a routine
// runs ends that routine quietly.

#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiCurve.h"
#include "engine/ui/UiImage.h"

class CImageLerp : public engine::Component {
    SCENE_COMPONENT(CImageLerp)
public:
    /// Progress (0..1) to share of the way; by default keys (0, 0) and (1, 1) with flat slopes,
    /// a smooth ease in and out.
    engine::UiCurve Curve = engine::UiCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    /// The image whose fill and alpha change.
    engine::Ref<engine::UiImage> m_Image;
    /// Progress per second; 0 or less sets values at once.
    float Speed = 0.0F;
    /// Called in order when a routine reaches its target. Set from code (not a scene setting).
    std::vector<std::function<void()>> CallMethods;
    /// The last alpha routine started.
    engine::RoutineHandle RoutineLerpAlpha;
    /// The last fill routine started.
    engine::RoutineHandle RoutineLerpFill;

    static void Bind(auto& b) {
        b.Field("Curve", &CImageLerp::Curve)
            .Field("m_Image", &CImageLerp::m_Image)
            .Field("Speed", &CImageLerp::Speed);
    }

    /// Sets `Speed`.
    void SetSpeed(float speed) { Speed = speed; }
    /// Sets the fill amount at once (the image clamps it to 0..1).
    void SetFillAmount(float value);
    /// Moves the fill amount to `value` (see the header comment).
    void LerpFillAmount(float value);
    /// Stops the last fill routine started.
    void StopLerpFillAmount();
    /// Sets the alpha of the image colour at once, keeping red, green and blue.
    void SetColorAlpha(float value);
    /// Moves the alpha of the image colour to `value`, keeping the red, green and blue it had
    /// when the routine started.
    void LerpColorAlpha(float value);
    /// Stops the last alpha routine started.
    void StopLerpColorAlpha();

private:
    engine::Routine CrLerpFill(float value);
    engine::Routine CrLerpAlpha(float value);
    engine::UiImage& RequireImage() const;
    void CallAll() const;
};
