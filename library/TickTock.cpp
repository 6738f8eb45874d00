/*
 * Measures elapsed game time by keeping one reference reading of the shared clock and subtracting
 * it from later readings. `TockPeriodic` and `RandomWait` are polled by the caller and both move
 * `RefTime`, so one object can serve just one of them at a time.
 */
#include "library/TickTock.h"

#include <limits>

#include "engine/app/Runtime.h"
#include "library/Time.h"

CTickTock::CTickTock() : RefTime(CTime::GetInstance().GetTime()) {}

float CTickTock::Tick() {
    RefTime = CTime::GetInstance().GetTime();
    return RefTime;
}

float CTickTock::Tock() const {
    return CTime::GetInstance().GetTime() - RefTime;
}

bool CTickTock::TockPeriodic(float period) {
    if (Tock() >= period) {
        Tick();
        return true;
    }
    return false;
}

bool CTickTock::RandomWait(float min_time, float max_time) {
    switch (RandomWaitState) {
        case ERandomWaitState::Init: {
            engine::Runtime* rt = engine::Runtime::Current();
            RandomWaitTime = rt == nullptr ? min_time : rt->GetRandom().Range(min_time, max_time);
            Tick();
            RandomWaitState = ERandomWaitState::Wait;
            return false;
        }
        case ERandomWaitState::Wait:
            if (Tock() >= RandomWaitTime) {
                RandomWaitState = ERandomWaitState::Init;
                return true;
            }
            return false;
    }
    return false;
}

void CTickTock::CreatedSinceTheBegining() {
    // `lowest()` is the most negative finite float, so a later subtraction gives a huge positive
    // time, not infinity.
    RefTime = std::numeric_limits<float>::lowest();
}
