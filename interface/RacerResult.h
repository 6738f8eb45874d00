#pragma once
// One racer's line of a race result: its place, name, flag picture and score, and whether it is
// the player.

#include <string>
#include <utility>

class CRacerResult {
public:
    /// True for the player's own line.
    bool IsPlayer = false;
    /// 1 for the winner.
    int Place = 0;
    /// The racer's name as shown.
    std::string RacerName;
    /// Name of the flag picture in the assets; empty shows the flag image's plain colour.
    std::string CountyFlag;
    /// The racer's score (for groups: their size).
    int Score = 0;

    CRacerResult() = default;
    CRacerResult(int place, std::string name, std::string flag, int score, bool is_player)
        : IsPlayer(is_player),
          Place(place),
          RacerName(std::move(name)),
          CountyFlag(std::move(flag)),
          Score(score) {}
};
