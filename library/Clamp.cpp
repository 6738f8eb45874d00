/*
 * Maps a changing value to a level that cannot flicker: while the current entry's period runs, new
 * values are recorded but not looked up.
 */
#include "library/Clamp.h"

#include "library/Error.h"

void CClamp::AddLevel(int level, float min_val, float max_val, float clamp_duration_sec) {
    CClampEntry entry;
    entry.Level = level;
    entry.MinVal = min_val;
    entry.MaxVal = max_val;
    entry.ClampPeriodSec = clamp_duration_sec;
    Entries.push_back(entry);
}

void CClamp::Update(float val) {
    LastValue = val;
    const bool have_current =
        CurrClampEntry >= 0 && CurrClampEntry < static_cast<int>(Entries.size());
    // The order matters: index -1 must not reach `Entries`.
    if (!have_current ||
        Entries[CurrClampEntry].Timer.Tock() >= Entries[CurrClampEntry].ClampPeriodSec) {
        CurrClampEntry = -1;
        for (int i = 0; i < static_cast<int>(Entries.size()); ++i) {
            // Where ranges overlap, the entry added first wins.
            if (Entries[i].MinVal <= val && val < Entries[i].MaxVal) {
                CurrClampEntry = i;
                break;
            }
        }
        // With no current entry left, the next `Update` searches again without waiting.
        if (CurrClampEntry < 0) {
            CError::LogError("Clamp Entry Not Found");
            return;
        }
        Entries[CurrClampEntry].Timer.Tick();
    }
    NormalizedValue = Entries[CurrClampEntry].Level;
}
