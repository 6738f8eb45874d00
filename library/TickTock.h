#pragma once
// A stopwatch over `CTime` with periodic and random-interval tests.

enum class ERandomWaitState { Init = 0, Wait = 1 };

class CTickTock {
public:
    /// Starts running at once.
    CTickTock();

    /// The `CTime` reading of the last `Tick`.
    float RefTime = 0.0F;
    float RandomWaitTime = 0.0F;
    ERandomWaitState RandomWaitState = ERandomWaitState::Init;

    /// Restarts the stopwatch; returns the new reference time.
    float Tick();
    /// Seconds since the last `Tick`.
    float Tock() const;
    /// True (and restarts) once `period` seconds have passed; the next period counts from this
    /// detection, so late detections are not caught up.
    bool TockPeriodic(float period);
    /// A wait of a fresh random length in [min_time, max_time] each cycle: false while waiting,
    /// true on the one call that finds it over; the call after that starts the next wait.
    bool RandomWait(float min_time, float max_time);
    float GetRefTime() const { return RefTime; }
    /// Makes any `Tock` report a huge elapsed time.
    void CreatedSinceTheBegining();
};
