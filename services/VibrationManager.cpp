/*
 * Gates haptic requests by the vibration flag and hands those let through to one implementor. That
 * implementor is bound once, at creation; single and repeated effects both go through the stored
 * reference. The flag is tested only where a request comes in, so a repeat already running is not
 * cut short by a later switch-off.
 */
#include "services/VibrationManager.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/PrefKeyManager.h"

void CVibrationManager::OnCreated() {
    // Set before the checks below, so a manager without an implementor still becomes the instance.
    Instance = this;
    engine::Component* component = VibrationImplemtorMono.Get();
    if (component == nullptr) {
        return;
    }
    auto* implementor = dynamic_cast<IVibrationImplementor*>(component);
    if (implementor == nullptr) {
        throw CSetupError("CVibrationManager on " + Object().Path() + ": VibrationImplemtorMono (" +
                          std::string(component->TypeName()) + " on " + component->Object().Path() +
                          ") does not implement IVibrationImplementor");
    }
    VibrationImplementor = implementor;
}

void CVibrationManager::Haptic(EHapticTypes haptic_type) {
    if (VibrationOff) {
        return;
    }
    if (IVibrationImplementor* implementor = VibrationImplementor.Get()) {
        implementor->Haptic(haptic_type);
    }
}

void CVibrationManager::HapticRepeat(EHapticTypes haptic_type, int repeat_count,
                                     float one_shot_duration_sec) {
    if (VibrationOff) {
        return;
    }
    StartRoutine(HapticRepeatCr(haptic_type, repeat_count, one_shot_duration_sec));
}

engine::Routine CVibrationManager::HapticRepeatCr(EHapticTypes haptic_type, int repeat_count,
                                                  float one_shot_duration_sec) {
    for (int i = 0; i < repeat_count; ++i) {
        // The implementor is looked up each time: it may be gone by a later effect.
        if (IVibrationImplementor* implementor = VibrationImplementor.Get()) {
            implementor->Haptic(haptic_type);
        }
        // Also waits after the last effect: 3 effects at 0.2 s play at about 0, 0.2 and 0.4 s, and
        // the routine ends at 0.6 s.
        co_await engine::WaitSeconds(one_shot_duration_sec);
    }
}

void CVibrationManager::MakeInitialSettingsFromPlayerPrefs() {
    int off = 0;
    // A missing key clears the flag rather than keeping its value.
    VibrationOff = CPrefKeyManager::GetKeyVal(kVibrationOffKey, off) && off == 1;
}
