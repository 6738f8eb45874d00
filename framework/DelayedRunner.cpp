/*
 * Reads the callback only after the delay, so it may be set meanwhile.
 */
#include "framework/DelayedRunner.h"

#include "engine/routine/RoutineWait.h"

engine::Routine CDelayedRunner::RunCr() {
    co_await engine::WaitSeconds(DelatTimeSec);
    if (RunCallback) {
        RunCallback();
    }
}
