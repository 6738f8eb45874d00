#pragma once
// Plays haptic effects unless the player switched vibration off.
//
// Preference key "VibrationOff" (int): 1 = haptics off, 0 = on. The application core (or
// `MakeInitialSettingsFromPlayerPrefs`) copies it into `VibrationOff`; the settings screen
// writes it and sets `VibrationOff` at once.
//
// Scene file: `VibrationImplemtorMono` names the object whose first component is the
// implementor.

#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/HapticTypes.h"
#include "services/IVibrationImplementor.h"

class CVibrationManager : public engine::Component {
    SCENE_COMPONENT(CVibrationManager)
public:
    /// The preference key.
    static constexpr std::string_view kVibrationOffKey = "VibrationOff";

    /// Per-scene setting: the implementor, a component implementing `IVibrationImplementor`.
    /// Unset: effects are dropped.
    engine::Ref<engine::Component> VibrationImplemtorMono;
    /// The bound implementor (set on creation); none when unset or destroyed.
    engine::Ref<IVibrationImplementor> VibrationImplementor;
    /// The player switched haptics off.
    bool VibrationOff = false;
    /// The live manager, set on creation (a later one replaces an earlier one); none once it is
    /// destroyed.
    static inline engine::Ref<CVibrationManager> Instance;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("VibrationImplemtorMono", &CVibrationManager::VibrationImplemtorMono);
    }

    /// Plays one effect unless `VibrationOff`. Errors of the implementor (an unsupported
    /// value) reach the caller.
    void Haptic(EHapticTypes haptic_type);
    /// Unless `VibrationOff` (read now, not later): plays `repeat_count` effects, the first at
    /// once and then one every `one_shot_duration_sec` seconds of game time, from a timed
    /// routine of this component (it stops with the component's object). A count of 0 or less
    /// plays none.
    void HapticRepeat(EHapticTypes haptic_type, int repeat_count, float one_shot_duration_sec);
    /// `VibrationOff` = ("VibrationOff" exists and holds 1).
    void MakeInitialSettingsFromPlayerPrefs();

protected:
    /// Becomes `Instance` and binds the implementor (`CSetupError` when the component does not
    /// implement `IVibrationImplementor`).
    void OnCreated() override;

private:
    engine::Routine HapticRepeatCr(EHapticTypes haptic_type, int repeat_count,
                                   float one_shot_duration_sec);
};
