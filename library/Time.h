#pragma once
// The process-wide time source whose zero can be reset. Readings are game time (scaled) minus the
// time of the last `Zeroize`. Before a runtime exists every clock reads 0.

class CTime {
public:
    /// The one instance, created on first use and never replaced.
    static CTime& GetInstance();

    /// Game time of the last `Zeroize`.
    static inline float StartUpTime = 0.0F;

    /// Makes the current game time the new zero.
    void Zeroize();
    /// Game seconds since the last `Zeroize`.
    float GetTime() const;
    /// The frame time (scaled) in seconds.
    float GetDeltaTime() const;
    /// `GetTime() - ref_time`.
    float GetTimeDiff(float ref_time) const { return GetTime() - ref_time; }
    /// True when strictly more than `elp_duration` seconds passed since `ref_time`.
    bool ElpTime(float ref_time, float elp_duration) const {
        return GetTime() - ref_time > elp_duration;
    }
    /// As `ElpTime` with the duration in milliseconds, compared in double precision.
    bool ElpTimeMs(float ref_time, float elp_duration_ms) const {
        return static_cast<double>(GetTime() - ref_time) >
               static_cast<double>(elp_duration_ms) * 0.001;
    }
    /// Real seconds since the application started.
    float GetTimeFromStartup() const;
    /// Physics steps per second (1 / the fixed step).
    float GetFreq() const;

private:
    CTime() = default;
};
