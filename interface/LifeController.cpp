/*
 * Compares the time on one timer with the life and scale durations each frame, and either ends the
 * object or component or advances the scale.
 */
#include "interface/LifeController.h"

#include "engine/scene/SceneObject.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"

namespace {

float Clamp01(float v) {
    // Written as a negated test so that NaN also gives 0.
    if (!(v > 0.0F)) {
        return 0.0F;
    }
    return v < 1.0F ? v : 1.0F;
}

}  // namespace

void CLifeController::OnBeforeFirstFrame() {
    Timer.Tick();
}

void CLifeController::OnFrame() {
    const float t = Timer.Tock();
    engine::Transform& transform = GetTransform();
    if (t >= LifeTimeSec) {
        if (LifeTimeNotifier) {
            // A copy: the callback may replace this component's notifier.
            const LifeTimeNotifierDelegate notify = LifeTimeNotifier;
            // Runs before any disposal below, so the callback still gets a live object.
            notify(&Object());
        }
        if (DestroyObjectWhenFinished) {
            if (UseObjectPoolingSystem) {
                CGameUtil::Destroy(&Object(), CObjectPoolingSystem::Instance.Get());
            } else {
                Object().Destroy();
            }
        } else {
            if (ScaleTimeSec > 0.0F) {
                // The last animated frame may have stopped short of the end, for example at t =
                // 0.98 of 1 second.
                transform.SetLocalScale(EndScale);
            }
            Destroy();
        }
        return;
    }
    if (ScaleTimeSec > 0.0F) {
        transform.SetLocalScale(StartScale + (EndScale - StartScale) * Clamp01(t / ScaleTimeSec));
    }
}
