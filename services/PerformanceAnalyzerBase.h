#pragma once
// The frame-rate analyser. While the application allows it (`StartPerformanceMeasure`), it
// measures the average, lowest and highest frame rate over `MeasurementPeriodSec` real seconds,
// one measurement after another. The first completed measurement of the run decides the
// device's performance level (low, mid or high end, from `LowToHighEndMinMaxFPSParams`) and,
// with `EvaluatePerformanceCheck`, runs the matching adjustment, which a game overrides to set
// its quality; every completed measurement goes to the analytics hub in frame-rate classes.
//
// Who allows measuring: the application core once the main menu is up, until a level ends;
// scene progression stops it when it loads the next scene; the analyser itself stops it when the
// application is paused or resumed, or loses or regains focus.
//
// Frame rates come from the engine clock's real (unscaled) frame time and real time, so that a
// time scale (slow motion, a game paused by scaling time to 0) does not change the reading. The
// clock clamps a frame's real time to `ClockSettings::max_frame_delta_sec`, so stalls longer than
// that read as that long.

#include <cstdint>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/FPSClass.h"

/// The analyser's state machine, stepped once per frame.
ENGINE_ENUM(EPerformanceAnalyzerState, int,
            /// Idle until measuring is allowed.
            Wait = 0,
            /// A measurement is running.
            Measure = 1,
            /// A measurement has completed; it is evaluated on this step.
            End = 2);

/// The device's performance level, decided once per run.
ENGINE_ENUM(EPerformanceAnayzerPerformanceLevel, int, Low = 0, Mid = 1, High = 2,
            /// Not decided (yet): no measurement has been evaluated, or the first average fell in
            /// no range.
            Undefined = 10);

/// A range of frame rates in frames per second: `MinFpsIncluded` <= fps < `MaxFpsExcluded`.
struct CFPSMinMaxVal {
    /// Lowest frame rate in the range (included).
    float MinFpsIncluded = 0.0F;
    /// First frame rate above the range (excluded).
    float MaxFpsExcluded = 0.0F;

    /// The fields, for scene files.
    static void Bind(auto& b) {
        b.Field("MinFpsIncluded", &CFPSMinMaxVal::MinFpsIncluded)
            .Field("MaxFpsExcluded", &CFPSMinMaxVal::MaxFpsExcluded);
    }
};

class CPerformanceAnalyzerBase : public engine::Component {
    SCENE_COMPONENT(CPerformanceAnalyzerBase)
public:
    /// Per-scene setting: step the state machine every frame. Off: the analyser stays where it
    /// is; a measurement running then goes on when it is switched back on, with the frames and
    /// time in between counted (stop measuring first to avoid that).
    bool Enabled = true;
    /// Per-scene setting: run the adjustment of the level decided by the first measurement.
    bool EvaluatePerformanceCheck = true;
    /// The first analyser created; none once it is destroyed.
    static inline engine::Ref<CPerformanceAnalyzerBase> Instance;
    /// Per-scene setting: length of one measurement in real seconds (should be > 0).
    float MeasurementPeriodSec = 2.0F;
    /// Measuring is allowed now. Others may write it directly or through
    /// `SetPerformanceAnalyzerStart`.
    bool StartPerformanceMeasure = false;
    /// Per-scene setting: the frame-rate ranges of low, mid and high end devices, in that order.
    /// The first range holding the average decides; entries past the third decide nothing.
    std::vector<CFPSMinMaxVal> LowToHighEndMinMaxFPSParams{
        {.MinFpsIncluded = 0.0F, .MaxFpsExcluded = 30.0F},
        {.MinFpsIncluded = 30.0F, .MaxFpsExcluded = 50.0F},
        {.MinFpsIncluded = 50.0F, .MaxFpsExcluded = 1000.0F}};
    /// Average frame rate of the last completed measurement: frames counted over the period,
    /// divided by `MeasurementPeriodSec`.
    float AverageFPS = 0.0F;
    /// Lowest frame rate of a single frame in the current or last measurement (the largest float
    /// until a frame has been seen).
    float MinFPS = 0.0F;
    /// Highest frame rate of a single frame in the current or last measurement (the most
    /// negative float until a frame has been seen).
    float MaxFPS = 0.0F;
    /// Real time in seconds at the start of the current or last measurement.
    float StartTimeSec = 0.0F;
    /// Engine frame count at the start of the current or last measurement.
    std::int32_t StartFrameCount = 0;
    /// Engine frame count at the end of the last completed measurement.
    std::int32_t EndFrameCount = 0;
    /// The level decided for this run.
    EPerformanceAnayzerPerformanceLevel LastPerformanceResult =
        EPerformanceAnayzerPerformanceLevel::Undefined;
    /// A measurement has been completed and evaluated.
    bool HasAverageFPSMeasurement = false;
    /// Where the state machine is.
    EPerformanceAnalyzerState State = EPerformanceAnalyzerState::Wait;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("Enabled", &CPerformanceAnalyzerBase::Enabled)
            .Field("EvaluatePerformanceCheck", &CPerformanceAnalyzerBase::EvaluatePerformanceCheck)
            .Field("MeasurementPeriodSec", &CPerformanceAnalyzerBase::MeasurementPeriodSec)
            .Field("LowToHighEndMinMaxFPSParams",
                   &CPerformanceAnalyzerBase::LowToHighEndMinMaxFPSParams);
    }

protected:
    /// The first analyser becomes `Instance` and keeps its object across scene loads (put it on
    /// a root object); a later one does nothing.
    void OnCreated() override;
    /// With `Enabled`: one step of the state machine. A `State` outside its enumeration raises
    /// `CNotImplementedError` and stays as it is.
    void OnFrame() override;

public:
    /// Decides the performance level from `AverageFPS` if no measurement was evaluated before
    /// (running the adjustment with `EvaluatePerformanceCheck`), marks a measurement as done and
    /// reports it to the analytics hub when there is one.
    virtual void EvaluatePerformance();
    /// The high-end adjustment; the base writes "HighEndPerformance detected" to the debug log.
    virtual void AdjustHighEndPerformance();
    /// The mid-range adjustment; the base writes "MidPerformance detected" to the debug log.
    virtual void AdjustMidPerformance();
    /// The low-end adjustment; the base writes "LowEndPerformance detected" to the debug log.
    virtual void AdjustLowEndPerformance();

    /// Allows (true) or stops (false) measuring. Stopping drops a running measurement.
    virtual void SetPerformanceAnalyzerStart(bool val) { StartPerformanceMeasure = val; }
    /// A measurement has been completed and evaluated.
    bool GetHasAverageFPSMeasurement() const { return HasAverageFPSMeasurement; }
    /// The level decided for this run (`Undefined` until then).
    EPerformanceAnayzerPerformanceLevel GetLastPerformanceLevel() const {
        return LastPerformanceResult;
    }

    /// The class of a frame rate `fps` (frames per second): bands tested from the lowest up,
    /// lower bound included and upper bound excluded; 100 and above gives `FPS_GET100`,
    /// anything below 0 and not-a-number gives `FPS_GET0LT5`.
    static EFPSClass ComputeFpsClass(float fps);

protected:
    /// Stops measuring: a pause or a resume makes the running measurement meaningless.
    void OnApplicationPause(bool paused) override;
    /// Stops measuring on a loss or regain of focus, for the same reason.
    void OnApplicationFocus(bool focused) override;
};
