#pragma once
// Calls a callback after a delay of game time, through its timed routine `RunCr`.
//
// `Run` does nothing: it does not start the routine. Start it on this same component
// (`runner->StartRoutine(runner->RunCr())`), so that it stops when the runner goes.

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class CDelayedRunner : public engine::Component {
    SCENE_COMPONENT(CDelayedRunner)
public:
    /// Called once the delay is over; an empty callback is skipped. Not a scene setting.
    std::function<void()> RunCallback;
    /// The delay in game seconds (scaled time; 0 or less: the next frame).
    float DelatTimeSec = 0.0F;

    /// Scene settings: `DelatTimeSec`.
    static void Bind(auto& b) { b.Field("DelatTimeSec", &CDelayedRunner::DelatTimeSec); }

    /// Does nothing.
    void Run() {}
    /// Waits `DelatTimeSec` of game time, then calls `RunCallback`.
    engine::Routine RunCr();
};
