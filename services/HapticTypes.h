#pragma once
// The kinds of haptic effect the game plays.

#include "engine/core/EnumInfo.h"

/// A haptic effect's kind. Values outside 0..9 are not kinds (a haptics implementor rejects
/// them).
enum class EHapticTypes : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// Names for scene files and debug dumps.
template <>
struct engine::EnumInfo<EHapticTypes> {
    static constexpr engine::EnumEntry kEntries[] = {
        {0, "Selection"},   {1, "Success"},      {2, "Warning"},     {3, "Failure"},
        {4, "LightImpact"}, {5, "MediumImpact"}, {6, "HeavyImpact"}, {7, "RigidImpact"},
        {8, "SoftImpact"},  {9, "None"}};
};
