#pragma once
// What the gameplay UI needs of a race progress bar: the racers' places along it.

#include <vector>

class IProgressBarController {
public:
    virtual ~IProgressBarController() = default;
    /// Places racer i at `normalized_positions[i]`: 0 at the bar's left end, 1 at its right end;
    /// position 0 is the player.
    virtual void SetRacerPositions(const std::vector<float>& normalized_positions) = 0;
};
