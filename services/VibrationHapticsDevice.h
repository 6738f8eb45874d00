#pragma once
// A haptics device that plays each kind as a vibration of a phone through its browser
// (`navigator.vibrate`): the length of the kind's rumble pattern, since a phone has one motor.
//
// Browser build only: elsewhere, and where the page has no `navigator.vibrate` (a desktop
// browser without it, or node running the tests), `TryCreate` gives no device.

#include <memory>

#include "services/IHapticsDevice.h"

class CVibrationHapticsDevice : public IHapticsDevice {
public:
    /// A device when the page can vibrate, else nullptr (with a message in the debug log).
    static std::unique_ptr<CVibrationHapticsDevice> TryCreate();

    /// Starts the vibration of `type` (replacing one still running); nothing for `None`.
    void Play(EHapticTypes type) override;

private:
    CVibrationHapticsDevice() = default;
};
