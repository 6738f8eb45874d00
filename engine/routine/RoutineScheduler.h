#pragma once
// TEMPORARY STUB (replaced by the routine module)
#include "engine/routine/Routine.h"
namespace engine {
class Clock;
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock&) {}
    RoutineHandle Start(Routine, std::uint64_t) { return {}; }
    void Stop(RoutineHandle) {}
    void StopOwnedBy(std::uint64_t) {}
    void StopAll() {}
    void ResumeDue() {}
    void ResumeEndOfFrame() {}
};
}
