/*
 * Reads the running application's clocks, looking the runtime up again on every call so that no
 * pointer to a clock outlives it.
 */
#include "library/Time.h"

#include "engine/app/Runtime.h"

namespace {
const engine::Clock* ClockOrNull() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt == nullptr ? nullptr : &rt->GetClock();
}
}  // namespace

CTime& CTime::GetInstance() {
    static CTime instance;
    return instance;
}

void CTime::Zeroize() {
    // Readings stored before this call belong to the old zero. A stored 50 compared with a new
    // reading of 0 gives -50 elapsed seconds.
    const engine::Clock* c = ClockOrNull();
    StartUpTime = c == nullptr ? 0.0F : static_cast<float>(c->GameTime());
}

float CTime::GetTime() const {
    const engine::Clock* c = ClockOrNull();
    return (c == nullptr ? 0.0F : static_cast<float>(c->GameTime())) - StartUpTime;
}

float CTime::GetDeltaTime() const {
    const engine::Clock* c = ClockOrNull();
    return c == nullptr ? 0.0F : c->DeltaTime();
}

float CTime::GetTimeFromStartup() const {
    const engine::Clock* c = ClockOrNull();
    return c == nullptr ? 0.0F : static_cast<float>(c->RealTime());
}

float CTime::GetFreq() const {
    const engine::Clock* c = ClockOrNull();
    // Without a runtime the default settings supply the step; 0, as used in the other readings,
    // would be a division by zero.
    const float step = c == nullptr ? engine::ClockSettings{}.fixed_step_sec : c->FixedStep();
    return 1.0F / step;
}
