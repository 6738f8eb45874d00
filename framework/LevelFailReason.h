#pragma once
// Why a level was failed and when.

class CLevelFailReason {
public:
    /// Code 0 at 0 s.
    CLevelFailReason() = default;
    /// A reason with its code and time.
    CLevelFailReason(int fail_reason, float fail_time_sec)
        : FailReason(fail_reason), FailTimeSec(fail_time_sec) {}

    /// A reason code defined by the game.
    int FailReason = 0;
    /// Seconds since the level start.
    float FailTimeSec = 0.0F;
};
