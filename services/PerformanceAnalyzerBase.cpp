/*
 * Steps a small state machine once per frame to measure frame rate, then turns the result into a
 * device level and an analytics report. Data flows through public fields: the waiting step stores
 * the start time and frame count, the measuring step fills the average, lowest and highest rates,
 * and the closing step evaluates them. Permission to measure is a flag that the steps poll, so
 * clearing it takes effect on the next enabled frame rather than at once. Pause and focus events
 * only clear that flag and leave the state to the frame step.
 */
#include "services/PerformanceAnalyzerBase.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/AnalyticsManager.h"

namespace {

// A half-open range of frame rates. Neighbouring bands share a bound, so a rate on the boundary
// belongs to the upper band only: 30.0 fails 30 < 30 in the band from 25 and matches the band from
// 30.
struct FpsBand {
    float min_included;
    float max_excluded;
    EFPSClass fps_class;
};

// Every class below 100, lowest first.
constexpr std::array<FpsBand, 14> kFpsBands{{
    {0.0F, 5.0F, EFPSClass::FPS_GET0LT5},
    {5.0F, 10.0F, EFPSClass::FPS_GET5LT10},
    {10.0F, 15.0F, EFPSClass::FPS_GET10LT15},
    {15.0F, 20.0F, EFPSClass::FPS_GET15LT20},
    {20.0F, 25.0F, EFPSClass::FPS_GET20LT25},
    {25.0F, 30.0F, EFPSClass::FPS_GET25LT30},
    {30.0F, 35.0F, EFPSClass::FPS_GET30LT35},
    {35.0F, 40.0F, EFPSClass::FPS_GET35LT40},
    {40.0F, 45.0F, EFPSClass::FPS_GET40LT45},
    {45.0F, 50.0F, EFPSClass::FPS_GET45LT50},
    {50.0F, 55.0F, EFPSClass::FPS_GET50LT55},
    {55.0F, 60.0F, EFPSClass::FPS_GET55LT60},
    {60.0F, 75.0F, EFPSClass::FPS_GET60LT75},
    {75.0F, 100.0F, EFPSClass::FPS_GET75LT100},
}};

}  // namespace

void CPerformanceAnalyzerBase::OnCreated() {
    if (Instance.Get() != nullptr) {
        return;
    }
    Instance = this;
    Object().KeepAcrossSceneLoads();
}

void CPerformanceAnalyzerBase::OnFrame() {
    if (!Enabled) {
        return;
    }
    const engine::Clock& clock = engine::Runtime::Current()->GetClock();
    switch (State) {
        case EPerformanceAnalyzerState::Wait:
            if (StartPerformanceMeasure) {
                StartTimeSec = static_cast<float>(clock.RealTime());
                StartFrameCount = static_cast<std::int32_t>(clock.FrameCount());
                // The extremes start inverted, so the first frame with a positive length replaces
                // both.
                MinFPS = std::numeric_limits<float>::max();
                MaxFPS = std::numeric_limits<float>::lowest();
                State = EPerformanceAnalyzerState::Measure;
            }
            break;
        case EPerformanceAnalyzerState::Measure: {
            EPerformanceAnalyzerState next = EPerformanceAnalyzerState::Measure;
            // The frame that reaches the period closes the measurement and is not sampled for the
            // lowest and highest rates.
            if (clock.RealTime() - static_cast<double>(StartTimeSec) >=
                static_cast<double>(MeasurementPeriodSec)) {
                EndFrameCount = static_cast<std::int32_t>(clock.FrameCount());
                // With the default period of 2 seconds, frame counts 100 at the start and 220 at
                // the end give 120 / 2 = 60.
                AverageFPS =
                    static_cast<float>(EndFrameCount - StartFrameCount) / MeasurementPeriodSec;
                next = EPerformanceAnalyzerState::End;
            } else {
                // A frame of no length has no rate; the clock reports one only for a negative
                // or zero real delta.
                const float frame_sec = clock.UnscaledDeltaTime();
                if (frame_sec > 0.0F) {
                    const float fps = 1.0F / frame_sec;
                    MinFPS = std::fmin(MinFPS, fps);
                    MaxFPS = std::fmax(MaxFPS, fps);
                }
            }
            // Checked last so that a stop also overrides a period that ran out on this same frame;
            // the average is then stored but never evaluated.
            if (!StartPerformanceMeasure) {
                next = EPerformanceAnalyzerState::Wait;
            }
            State = next;
            break;
        }
        case EPerformanceAnalyzerState::End:
            // A measurement stopped after its period ran out is dropped like one stopped
            // halfway: it is neither reported nor counted as the run's first, so the level is
            // still decided by the first measurement that is evaluated.
            if (StartPerformanceMeasure) {
                // Must run before the flag below is set, because the evaluation reads that flag to
                // recognise the first measurement. Setting it here as well covers an override that
                // does not set it.
                EvaluatePerformance();
                HasAverageFPSMeasurement = true;
            }
            // If measuring is still allowed, the next step starts a new measurement with fresh
            // start values.
            State = EPerformanceAnalyzerState::Wait;
            break;
        default:
            throw CNotImplementedError("CPerformanceAnalyzerBase: state " +
                                       std::to_string(static_cast<int>(State)) +
                                       " is not implemented");
    }
}

void CPerformanceAnalyzerBase::EvaluatePerformance() {
    std::size_t i = 0;
    // Without a matching range the index ends at the list's size. With the default ranges, an
    // average of 30 skips the first and stops at index 1, the mid level.
    while (i < LowToHighEndMinMaxFPSParams.size() &&
           !(LowToHighEndMinMaxFPSParams[i].MinFpsIncluded <= AverageFPS &&
             AverageFPS < LowToHighEndMinMaxFPSParams[i].MaxFpsExcluded)) {
        ++i;
    }
    if (!HasAverageFPSMeasurement) {
        switch (i) {
            case 0:
                LastPerformanceResult = EPerformanceAnayzerPerformanceLevel::Low;
                if (EvaluatePerformanceCheck) {
                    AdjustLowEndPerformance();
                }
                break;
            case 1:
                LastPerformanceResult = EPerformanceAnayzerPerformanceLevel::Mid;
                if (EvaluatePerformanceCheck) {
                    AdjustMidPerformance();
                }
                break;
            case 2:
                LastPerformanceResult = EPerformanceAnayzerPerformanceLevel::High;
                if (EvaluatePerformanceCheck) {
                    AdjustHighEndPerformance();
                }
                break;
            // The level stays as it was, yet the measurement still counts as the first below, so
            // later ones do not decide it either.
            default:
                break;
        }
    }
    HasAverageFPSMeasurement = true;
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        // The average goes out both as a number and as a class, the extremes as classes only. If
        // no frame was sampled, the starting extremes are classified: the lowest as 100 and above,
        // the highest as the bottom class.
        analytics->LogFPS(AverageFPS, ComputeFpsClass(AverageFPS), ComputeFpsClass(MinFPS),
                          ComputeFpsClass(MaxFPS));
    }
}

void CPerformanceAnalyzerBase::AdjustHighEndPerformance() {
    engine::Log::Message("HighEndPerformance detected");
}

void CPerformanceAnalyzerBase::AdjustMidPerformance() {
    engine::Log::Message("MidPerformance detected");
}

void CPerformanceAnalyzerBase::AdjustLowEndPerformance() {
    engine::Log::Message("LowEndPerformance detected");
}

// Not-a-number fails every comparison here, so it passes the loop and the upper test and reaches
// the final return.
EFPSClass CPerformanceAnalyzerBase::ComputeFpsClass(float fps) {
    for (const FpsBand& band : kFpsBands) {
        if (band.min_included <= fps && fps < band.max_excluded) {
            return band.fps_class;
        }
    }
    if (fps >= 100.0F) {
        return EFPSClass::FPS_GET100;
    }
    // Below 0, or not a number.
    return EFPSClass::FPS_GET0LT5;
}

// Going through the virtual setter lets an override see this stop too. Nothing here allows
// measuring again after a resume; the flag has to be set anew.
void CPerformanceAnalyzerBase::OnApplicationPause(bool /*paused*/) {
    SetPerformanceAnalyzerStart(false);
}

void CPerformanceAnalyzerBase::OnApplicationFocus(bool /*focused*/) {
    SetPerformanceAnalyzerStart(false);
}
