#pragma once
// A timed life for an effect object: an optional scale animation, then, after `LifeTimeSec`
// game seconds, a callback and the end of the object (disposed of through the object pool, or
// destroyed) or of this component alone.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "interface/LifeTimeNotifierDelegate.h"
#include "library/TickTock.h"

/// Every frame, with t = seconds on `Timer` (game time, started before the first frame):
/// 1. t >= `LifeTimeSec`: `LifeTimeNotifier` (if set) gets the object; then with
///    `DestroyObjectWhenFinished` the object is disposed of through the object pool
///    (`UseObjectPoolingSystem`: deactivated at once and parked, never handed out again; a plain
///    destroy without a pool in the scene) or destroyed; without it the local scale is set to
///    `EndScale` (when `ScaleTimeSec` > 0) and only this component is destroyed.
/// 2. Otherwise, when `ScaleTimeSec` > 0: local scale = `StartScale` + (`EndScale` -
///    `StartScale`) × clamp01(t / `ScaleTimeSec`).
class CLifeController : public engine::Component {
    SCENE_COMPONENT(CLifeController)
public:
    /// End the object (true) or only this component (false).
    bool DestroyObjectWhenFinished = true;
    /// Game seconds before the end.
    float LifeTimeSec = 0.0F;
    /// Game seconds of the scale animation; 0 or less: no scale animation.
    float ScaleTimeSec = -1.0F;
    /// Local scale at the start and at the end of the scale animation.
    engine::Vec3 StartScale{1.0F};
    engine::Vec3 EndScale{1.0F};
    /// Called with the object when its life ends. Not a setting (not cloned).
    LifeTimeNotifierDelegate LifeTimeNotifier;
    /// Started before the first frame.
    CTickTock Timer;
    /// Dispose of the object through the object pool rather than destroying it.
    bool UseObjectPoolingSystem = true;

    static void Bind(auto& b) {
        b.Field("DestroyObjectWhenFinished", &CLifeController::DestroyObjectWhenFinished)
            .Field("LifeTimeSec", &CLifeController::LifeTimeSec)
            .Field("ScaleTimeSec", &CLifeController::ScaleTimeSec)
            .Field("StartScale", &CLifeController::StartScale)
            .Field("EndScale", &CLifeController::EndScale)
            .Field("UseObjectPoolingSystem", &CLifeController::UseObjectPoolingSystem);
    }

protected:
    /// Starts `Timer`.
    void OnBeforeFirstFrame() override;
    /// The steps above.
    void OnFrame() override;
};
