#pragma once
// Plays haptic effects for the vibration manager. Implemented by a component, named in the
// manager's `VibrationImplemtorMono`.

#include "services/HapticTypes.h"

class IVibrationImplementor {
public:
    virtual ~IVibrationImplementor() = default;
    /// Plays one effect of kind `type`. Does not report whether the device played it.
    virtual void Haptic(EHapticTypes type) = 0;
};
