#pragma once
// Turns a value into a level number with hold times: the value picks the first entry whose
// range [MinVal, MaxVal) holds it, and that entry's level holds for at least its period
// before the value can move it to another.

#include <vector>

#include "library/TickTock.h"

/// One level: the range of values that select it and how long it holds once selected.
class CClampEntry {
public:
    /// The level reported while this entry is current.
    int Level = 0;
    /// Lowest value that selects the entry (included).
    float MinVal = 0.0F;
    /// Values from here up do not select the entry.
    float MaxVal = 0.0F;
    /// Game seconds the entry stays current once selected.
    float ClampPeriodSec = 0.0F;
    /// Runs from the moment the entry was last selected.
    CTickTock Timer;
};

class CClamp {
public:
    /// The levels in the order they are tried.
    std::vector<CClampEntry> Entries;
    /// Index into `Entries` of the current entry, -1 for none. (An index rather than a pointer
    /// so that adding levels never leaves it dangling.)
    int CurrClampEntry = -1;
    /// The level of the current entry.
    int NormalizedValue = 0;
    /// The value of the latest `Update`.
    float LastValue = 0.0F;

    /// Appends a level selected by values in [min_val, max_val) that holds for
    /// clamp_duration_sec game seconds.
    void AddLevel(int level, float min_val, float max_val, float clamp_duration_sec);
    /// Records `val`; when there is no current entry or its period is over, selects the first
    /// entry holding `val` and restarts its period. When none holds it, writes the debug error
    /// "Clamp Entry Not Found", clears the current entry and leaves `NormalizedValue` as it was.
    void Update(float val);
    /// The level of the current entry.
    int GetNormalizedValue() const { return NormalizedValue; }
    /// The value of the latest `Update`.
    float GetastValue() const { return LastValue; }
};
