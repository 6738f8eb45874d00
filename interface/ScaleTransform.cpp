/*
 * Scales the object in a coroutine that advances once per frame and finally calls an optional
 * callback. Each call starts a routine with its own stopwatch, so overlapping scales write to the
 * same transform.
 */
#include "interface/ScaleTransform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "library/Easing.h"
#include "library/TickTock.h"

void CScaleTransform::Scale(const engine::Vec3& from, const engine::Vec3& to, float duration_sec) {
    StartRoutine(CrScale(from, to, duration_sec));
}

// Takes the vectors by value: the coroutine outlives the call, and references could dangle after
// the first suspension.
engine::Routine CScaleTransform::CrScale(engine::Vec3 from, engine::Vec3 to, float duration_sec) {
    CTickTock timer;
    for (;;) {
        // A zero duration would give 0 / 0 (NaN) on the first frame: treat it as done.
        const float p = duration_sec > 0.0F ? timer.Tock() / duration_sec : 2.0F;
        // At exactly 1 the eased step still runs, and completion waits for a later frame.
        if (p > 1.0F) {
            GetTransform().SetLocalScale(to);
            if (CTransformHelpersCallbacks* callbacks = TransformHelpersCallbacks.Get()) {
                if (callbacks->OnCompleteCallBack) {
                    callbacks->OnCompleteCallBack();
                }
            }
            co_return;
        }
        const float k = std::clamp(Easing::OutInCubic(p), 0.0F, 1.0F);
        GetTransform().SetLocalScale(from + (to - from) * k);
        co_await engine::NextFrame();
    }
}
