#pragma once
// The kinds of haptic effect the game plays.

#include "engine/core/EnumInfo.h"

/// A haptic effect's kind. Values outside 0..9 are not kinds (a haptics implementor rejects
/// them).
ENGINE_ENUM(EHapticTypes, int, Selection = 0, Success = 1, Warning = 2, Failure = 3,
            LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, RigidImpact = 7, SoftImpact = 8,
            None = 9);
