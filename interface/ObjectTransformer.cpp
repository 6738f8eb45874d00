/*
 * Moves an object along a straight line, one step per frame, and ends it on arrival. A stopwatch
 * started before the first frame drives each step: until the time is up the object is placed,
 * after that the callback runs and the finishing step follows. One pair of static helpers hides
 * whether an object lives on the canvas or in the world.
 */
#include "interface/ObjectTransformer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasRect.h"
#include "engine/ui/UiRect.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"

engine::Vec3 CObjectTransformer::GetPosition(const engine::SceneObject& obj) {
    if (const auto* rect = obj.GetComponent<engine::UiRect>()) {
        const engine::Vec2 p = rect->CanvasPosition();
        return engine::Vec3(p.x, p.y, 0.0F);
    }
    return obj.GetTransform().Position();
}

void CObjectTransformer::SetPosition(engine::SceneObject& obj, const engine::Vec3& pos) {
    if (auto* rect = obj.GetComponent<engine::UiRect>()) {
        rect->SetCanvasPosition(engine::Vec2(pos.x, pos.y));
        return;
    }
    obj.GetTransform().SetPosition(pos);
}

void CObjectTransformer::OnBeforeFirstFrame() {
    Timer.Tick();
}

void CObjectTransformer::OnFrame() {
    if (Offset > 0.0F) {
        EndScale = 0.5F;
        EndOffset = engine::Vec3(Offset * 1.5F * engine::kCanvasReferenceWidth, 0.0F, 0.0F);
        // Zeroing it makes this conversion run once, so later frames keep the computed
        // `EndOffset`.
        Offset = 0.0F;
    }
    const float t = Timer.Tock();
    const float T = TravelTimeSec;
    // With `TravelTimeSec` 0 and no negative time the test fails, so t / T is never computed and
    // arrival is immediate.
    if (t < T) {
        const float k = std::clamp(t / T, 0.0F, 1.0F);
        // From x 0 to 100 with `EndOffset` 40, half way gives k = a = 0.5 and x = (100 - 20) * 0.5
        // = 40.
        const float a = 1.0F - t / T;
        SetPosition(Object(), StartPoint + (EndPoint - a * EndOffset - StartPoint) * k);
        if (EndScale != 1.0F) {
            const engine::Vec3 one(1.0F);
            GetTransform().SetLocalScale(one + (EndScale * one - one) * k);
        }
        return;
    }
    if (LifeTimeNotifier) {
        // A copy: the callback may replace this component's notifier.
        const LifeTimeNotifierDelegate notify = LifeTimeNotifier;
        notify(&Object());
    }
    Finish();
}

void CObjectTransformer::Finish() {
    if (!DestroyObjectWhenFinished) {
        Destroy();
        return;
    }
    if (UseObjectPoolingSystem) {
        CGameUtil::Destroy(&Object(), CObjectPoolingSystem::Instance.Get());
    } else {
        Object().Destroy();
    }
}
