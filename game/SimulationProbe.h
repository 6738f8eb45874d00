#pragma once
// Watches one level's play for the balance simulator: when play starts, when the player's group
// first grows, and at the end of play the groups' sizes and the fever throws. It listens to the
// level's own events (`OnGameStarted`, `OnGameGameEnded`, the player's `OnGroupCountChange`); the
// game does nothing differently while it is watched.
//
//     game::SimulationProbe probe;
//     probe.Watch(level, runtime.GetClock());   // before the level starts
//     ... play the level ...
//     const game::SimulationProbe::Figures& f = probe.Result();

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"

class CProductSpecificLevelProcessor;

namespace engine {
class Clock;
}

namespace game {

class SimulationProbe {
public:
    struct Figures {
        /// Play started and ended while watched.
        bool started = false;
        bool ended = false;
        /// Game seconds from the start of play to the player's first absorb (a neutral or a
        /// member taken from a rival); negative when it never absorbed.
        double first_absorb_sec = -1.0;
        /// At the end of play: the player's group size, every rival's (AI groups in the level's
        /// order), the player's fever throws.
        int player_size = 0;
        std::vector<int> rival_sizes;
        int fever_throws = 0;
    };

    SimulationProbe() = default;
    SimulationProbe(const SimulationProbe&) = delete;
    SimulationProbe& operator=(const SimulationProbe&) = delete;

    /// Listens to `level` (not started yet) from now on, timing with `clock`; both must outlive
    /// the play (the connections end with this probe or with the level).
    void Watch(CProductSpecificLevelProcessor& level, const engine::Clock& clock);

    const Figures& Result() const { return figures_; }

private:
    void OnStarted();
    void OnEnded();

    engine::Ref<CProductSpecificLevelProcessor> level_;
    const engine::Clock* clock_ = nullptr;
    double start_sec_ = 0.0;
    Figures figures_;
    engine::Connection started_;
    engine::Connection ended_;
    engine::Connection grew_;
};

}  // namespace game
