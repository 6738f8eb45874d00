/*
 * Keeps two percentages, the one shown and the one aimed at. Pickups raise only the target, and
 * the frame step moves the shown value after it, so the fill image and the game manager see a
 * gradual rise. The icon pulse is a separate routine, guarded by a flag that the disabling step
 * must also clear.
 */
#include "rivals/FeverController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/Transform.h"
#include "framework/GameManagerBase.h"
#include "library/Easing.h"
#include "library/Time.h"

namespace {

// Length of the icon pulse, game seconds.
constexpr float kPulseSec = 0.1F;

}  // namespace

void CFeverController::AddFever(float fever_delta_percent) {
    TargetFeverPercent += fever_delta_percent;
    if (!IsScaleCrRunning) {
        StartRoutine(ScaleUpDownCr());
    }
}

void CFeverController::UseFever() {
    // Both values go to zero together; with the target left standing, the next frame would start
    // filling again.
    CurrentFeverPercent = 0.0F;
    TargetFeverPercent = 0.0F;
}

void CFeverController::SetFillImage() {
    if (engine::UiImage* fill = FillImage.Get()) {
        fill->SetFillAmount(CurrentFeverPercent * 0.01F);
    }
}

engine::Routine CFeverController::ScaleUpDownCr() {
    IsScaleCrRunning = true;
    const engine::SceneObject* icon = PomponImage.Get();
    if (icon == nullptr) {
        IsScaleCrRunning = false;
        co_return;
    }
    // The icon may go while the pulse runs: the handle reads none then.
    const engine::Ref<engine::SceneObject> icon_ref(PomponImage);
    const engine::Vec3 start = icon->GetTransform().LocalScale();
    // Kept in a member because a routine stopped by `OnDisabled` never reaches its own restoring
    // step.
    pulse_rest_scale_ = start;
    float elapsed = 0.0F;
    while (elapsed < kPulseSec) {
        elapsed += CTime::GetInstance().GetDeltaTime();
        if (engine::SceneObject* o = icon_ref.Get()) {
            // The last step can pass 1: 0.096 s plus a 0.016 s frame gives 1.12. The write after
            // the loop restores the exact size.
            o->GetTransform().SetLocalScale(start + (2.0F * start - start) *
                                                        Easing::OutCubicSmall(elapsed / kPulseSec));
        }
        co_await engine::NextFrame();
    }
    if (engine::SceneObject* o = icon_ref.Get()) {
        o->GetTransform().SetLocalScale(start);
    }
    IsScaleCrRunning = false;
}

void CFeverController::DumpState(nlohmann::json& out) const {
    out["percent"] = CurrentFeverPercent;
    out["target"] = TargetFeverPercent;
}

void CFeverController::OnCreated() {
    Instance = this;
}

void CFeverController::OnDisabled() {
    if (!IsScaleCrRunning) {
        return;
    }
    StopAllRoutines();
    if (engine::SceneObject* icon = PomponImage.Get()) {
        icon->GetTransform().SetLocalScale(pulse_rest_scale_);
    }
    IsScaleCrRunning = false;
}

void CFeverController::OnFrame() {
    // Clamping before display hides any excess: with a target of 130 the value may step past 100
    // below, but is cut back before it is shown.
    CurrentFeverPercent = std::clamp(CurrentFeverPercent, 0.0F, 100.0F);
    SetFillImage();
    if (CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
        manager->SetFeverModePercent(CurrentFeverPercent);
    }
    if (CurrentFeverPercent < TargetFeverPercent) {
        CurrentFeverPercent +=
            MaxFeverPercent / FeverFillDurationSec * CTime::GetInstance().GetDeltaTime();
        CurrentFeverPercent = std::clamp(CurrentFeverPercent, 0.0F, TargetFeverPercent);
    }
}
