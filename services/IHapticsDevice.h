#pragma once
// The device behind the haptics library implementor: what actually plays an effect.
// Backends: `CControllerRumbleHapticsDevice` (a game controller's rumble motors) and
// `CRecordingHapticsDevice` (keeps the list of played kinds; headless runs and tests).

#include "services/HapticTypes.h"

class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    /// Plays one effect of `type` (a kind 0..9, checked by the caller); `None` plays nothing
    /// perceptible. Fails softly: a device that went away plays nothing.
    virtual void Play(EHapticTypes type) = 0;
};
