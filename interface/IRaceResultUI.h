#pragma once
// What a level needs of a race result screen: show a ranking, hide it again.

#include <vector>

#include "interface/RacerResult.h"

class IRaceResultUI {
public:
    virtual ~IRaceResultUI() = default;
    /// Shows one row per result, in list order (the caller sorts), replacing any rows shown.
    virtual void ShowRaceResultUI(const std::vector<CRacerResult>& results) = 0;
    /// Removes the rows and hides the screen; harmless when it is not shown.
    virtual void HideRaceResultUI() = 0;
};
