#pragma once
// A timed scale of the object's own transform with a completion callback.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "interface/TransformHelpersCallbacks.h"

class CScaleTransform : public engine::Component {
    SCENE_COMPONENT(CScaleTransform)
public:
    /// Whose `OnCompleteCallBack` is called when a scale completes; may be none.
    engine::Ref<CTransformHelpersCallbacks> TransformHelpersCallbacks;

    static void Bind(auto& b) {
        b.Field("TransformHelpersCallbacks", &CScaleTransform::TransformHelpersCallbacks);
    }

    /// Scales the local scale from `from` to `to` over `duration_sec` game seconds, timed by a
    /// `CTickTock` stopwatch: every frame, with p = elapsed / `duration_sec`, scale = from +
    /// (to − from) × clamp01(OutInCubic(p)); the first frame with p > 1 sets exactly `to` and
    /// calls the completion callback (if both exist). A `duration_sec` of 0 or less completes on
    /// the frame of the call. A new scale does not stop a running one.
    void Scale(const engine::Vec3& from, const engine::Vec3& to, float duration_sec);

private:
    engine::Routine CrScale(engine::Vec3 from, engine::Vec3 to, float duration_sec);
};
