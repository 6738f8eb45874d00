// The frame-rate analyser: measurements over a real-time period, the device level decided once
// from the first average, measuring switched on and off, and frame-rate classes.

#include "services/PerformanceAnalyzerBase.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/AnalyticsManager.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using Level = EPerformanceAnayzerPerformanceLevel;
using State = EPerformanceAnalyzerState;
using testing_support::TestApp;
using testing_support::TestAppOptions;

/// Counts the adjustments (the base's log lines still run) and lets a test step the state
/// machine by hand.
class CountingAnalyzer : public CPerformanceAnalyzerBase {
    SCENE_COMPONENT(CountingAnalyzer)
public:
    int low = 0;
    int mid = 0;
    int high = 0;
    int set_start_calls = 0;

    using CPerformanceAnalyzerBase::OnFrame;

    // Each override counts first and then calls the base, so the base's own effect, the logged
    // message, is still there for the tests that count log lines. Dropping the base call would
    // leave the counters right and the log checks failing.
    void AdjustLowEndPerformance() override {
        ++low;
        CPerformanceAnalyzerBase::AdjustLowEndPerformance();
    }
    void AdjustMidPerformance() override {
        ++mid;
        CPerformanceAnalyzerBase::AdjustMidPerformance();
    }
    void AdjustHighEndPerformance() override {
        ++high;
        CPerformanceAnalyzerBase::AdjustHighEndPerformance();
    }
    // Counting here shows whether a stop went through the virtual operation or whether the flag
    // was written directly. The base call has to stay, since it is what changes the flag.
    void SetPerformanceAnalyzerStart(bool val) override {
        ++set_start_calls;
        CPerformanceAnalyzerBase::SetPerformanceAnalyzerStart(val);
    }
};

/// The analytics hub, recording the frame-rate reports it is handed.
class RecordingHub : public CAnalyticsManager {
    SCENE_COMPONENT(RecordingHub)
public:
    struct Report {
        float average;
        EFPSClass average_class;
        EFPSClass min_class;
        EFPSClass max_class;
    };
    std::vector<Report> reports;

    void LogFPS(float average_fps, EFPSClass ave_fps_class, EFPSClass min_fps_class,
                EFPSClass max_fps_class) override {
        // The braces fill Report by position: average, then the classes of the average, the
        // minimum and the maximum. Reordering the struct's three class fields would still compile
        // but mix them up. The base is not called, so no analytics back end is needed to record a
        // report.
        reports.push_back({average_fps, ave_fps_class, min_fps_class, max_fps_class});
    }
};

/// Slow frames up to a second are taken as they are.
TestAppOptions SlowFramesAllowed() {
    TestAppOptions options;
    // The longest frames used with these options, 0.5 s and 0.25 s, must reach the clock uncut: an
    // expected start time of 0.56 s and an expected minimum of 4 frames per second depend on them.
    options.clock.max_frame_delta_sec = 1.0F;
    return options;
}

/// Frame time that makes a measurement of `period_sec` end after exactly `frames` frames (so
/// its average is frames / period), half a frame clear of either boundary.
double FrameTimeFor(int frames, float period_sec) {
    // For 20 frames in 1 s the frame time is 1 / 19.5, about 0.0513 s. After 19 frames 0.974 s
    // have passed, after 20 frames 1.026 s, so rounding can't move the end to a neighbouring
    // frame. The frame count must be at least 1 for the result to be positive.
    return static_cast<double>(period_sec) / (frames - 0.5);
}

/// A headless run with one analyser on a root object and, unless asked otherwise, an analytics
/// hub. One run exists at a time.
struct AnalyzerRun {
    // Declared first, so that the app exists before the constructor body creates objects in its
    // world. The two pointers below refer to components living in that world and are of use only
    // as long as the app is.
    TestApp app{SlowFramesAllowed()};
    CountingAnalyzer* analyzer = nullptr;
    RecordingHub* hub = nullptr;

    explicit AnalyzerRun(bool with_hub = true) {
        app.Rt().Registry().Add<CPerformanceAnalyzerBase>();
        analyzer = app.World().CreateObject("Analyzer")->AddComponent<CountingAnalyzer>();
        if (with_hub) {
            hub = app.World().CreateObject("Analytics")->AddComponent<RecordingHub>();
        }
    }
    // Needs a run created with a hub; without one the pointer is null and is dereferenced here.
    std::size_t Reports() const { return hub->reports.size(); }

    /// Runs `frames` frames of `frame_sec` real seconds each.
    void Frames(int frames, double frame_sec) {
        for (int i = 0; i < frames; ++i) {
            app.Rt().Frame(frame_sec);
        }
    }
    /// With measuring allowed and the analyser waiting: one whole measurement averaging
    /// `frames` / `MeasurementPeriodSec`, its evaluation included (frames + 2 engine frames).
    void MeasureFrames(int frames) {
        // The period is read at this point, so a test has to set MeasurementPeriodSec before
        // calling. The same frame time serves for the starting and the evaluating frame, neither
        // of which counts towards the average.
        const double dt = FrameTimeFor(frames, analyzer->MeasurementPeriodSec);
        app.Rt().Frame(dt);  // starts the measurement
        // A failing ASSERT leaves only this helper, not the test that called it. The state checks
        // after each phase therefore show which step went wrong, while the caller's own
        // expectations still run afterwards.
        ASSERT_EQ(analyzer->State, State::Measure);
        Frames(frames, dt);
        ASSERT_EQ(analyzer->State, State::End);
        app.Rt().Frame(dt);  // evaluates it
        ASSERT_EQ(analyzer->State, State::Wait);
    }
    /// One whole measurement averaging `fps` over a 1 s period.
    void MeasureAverage(int fps) {
        // With a period of one second the frame count equals the average, so MeasureAverage(42)
        // runs 44 engine frames and yields 42. The period stays at 1 s afterwards.
        analyzer->MeasurementPeriodSec = 1.0F;
        MeasureFrames(fps);
    }
};

// Every TEST_F gets a fresh app, analyser and hub through the default argument of the AnalyzerRun
// constructor. Tests that need several runs, or no hub, use plain TEST and build their own
// AnalyzerRun.
class PerformanceAnalyzerTest : public ::testing::Test, protected AnalyzerRun {};

// Values on both sides of a bound pin down which band owns it: nextafter gives the largest float
// below 10, which must still be in the 5 to 10 band, while 10 itself moves up. Negative values,
// negative infinity and NaN are expected in the lowest band, and huge values and infinity in the
// open top one.
TEST(PerformanceAnalyzerClassTest, BandsIncludeTheirLowerBoundAndExcludeTheUpper) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float fps;
        EFPSClass expected;
    } cases[] = {
        {59.99F, EFPSClass::FPS_GET55LT60},
        {60.0F, EFPSClass::FPS_GET60LT75},
        {99.9F, EFPSClass::FPS_GET75LT100},
        {100.0F, EFPSClass::FPS_GET100},
        {0.0F, EFPSClass::FPS_GET0LT5},
        {4.999F, EFPSClass::FPS_GET0LT5},
        {5.0F, EFPSClass::FPS_GET5LT10},
        {std::nextafter(10.0F, 0.0F), EFPSClass::FPS_GET5LT10},
        {10.0F, EFPSClass::FPS_GET10LT15},
        {42.0F, EFPSClass::FPS_GET40LT45},
        {74.99F, EFPSClass::FPS_GET60LT75},
        {75.0F, EFPSClass::FPS_GET75LT100},
        {1.0e9F, EFPSClass::FPS_GET100},
        {std::numeric_limits<float>::max(), EFPSClass::FPS_GET100},
        {inf, EFPSClass::FPS_GET100},
        {-0.001F, EFPSClass::FPS_GET0LT5},
        {std::numeric_limits<float>::lowest(), EFPSClass::FPS_GET0LT5},
        {-inf, EFPSClass::FPS_GET0LT5},
        {nan, EFPSClass::FPS_GET0LT5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPerformanceAnalyzerBase::ComputeFpsClass(c.fps), c.expected) << c.fps;
    }
}

TEST_F(PerformanceAnalyzerTest, MeasuresFramesOverThePeriodInRealTime) {
    // Game time runs at half speed: the readings stay in real time.
    app.Rt().GetClock().SetTimeScale(0.5F);
    // Three default frames of 0.02 s pass before measuring is allowed, so the start frame and
    // start time can't be mistaken for zero-based values.
    app.RunFrames(3);
    analyzer->SetPerformanceAnalyzerStart(true);
    app.Rt().Frame(0.5);  // frame 4 starts the measurement, at 0.06 + 0.5 real seconds
    EXPECT_EQ(analyzer->StartFrameCount, 4);
    EXPECT_FLOAT_EQ(analyzer->StartTimeSec, 0.56F);
    // The extremes start at the opposite ends of the float range, so the first sampled frame
    // replaces both. The starting frame is not a sample itself: at 0.5 s it would be 2 frames per
    // second, yet the minimum found below is 4.
    EXPECT_EQ(analyzer->MinFPS, std::numeric_limits<float>::max());
    EXPECT_EQ(analyzer->MaxFPS, std::numeric_limits<float>::lowest());

    // Two seconds of frames at 50, 4 and 200 frames per second.
    Frames(10, 0.02);
    // One slow frame gives 1 / 0.25 = 4 and one fast frame 1 / 0.005 = 200, placed among frames of
    // 50 so that minimum and maximum each have a single source.
    Frames(1, 0.25);
    Frames(1, 0.005);
    Frames(77, 0.02);  // 1.995 s so far
    EXPECT_EQ(analyzer->State, State::Measure);
    EXPECT_FLOAT_EQ(analyzer->MinFPS, 4.0F);
    EXPECT_FLOAT_EQ(analyzer->MaxFPS, 200.0F);
    Frames(1, 0.02);  // frame 94: 2.015 s
    EXPECT_EQ(analyzer->State, State::End);
    EXPECT_EQ(analyzer->EndFrameCount, 94);
    // The average is the frame count over the nominal period: 94 - 4 = 90 frames over 2 s is 45.
    // Dividing by the 2.015 s that really passed would give about 44.7.
    EXPECT_FLOAT_EQ(analyzer->AverageFPS, 90.0F / 2.0F);
    // The frame that completes the period is not sampled.
    EXPECT_FLOAT_EQ(analyzer->MaxFPS, 200.0F);
    // Reaching End already fills in the average, but the measurement counts as available, and is
    // reported, only once the next frame has evaluated it.
    EXPECT_FALSE(analyzer->GetHasAverageFPSMeasurement());

    EXPECT_EQ(Reports(), 0U);

    app.Rt().Frame(0.02);
    EXPECT_EQ(analyzer->State, State::Wait);
    EXPECT_TRUE(analyzer->GetHasAverageFPSMeasurement());
    EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Mid);  // 45 in [30, 50)
    ASSERT_EQ(Reports(), 1U);
    EXPECT_FLOAT_EQ(hub->reports[0].average, 45.0F);
    EXPECT_EQ(hub->reports[0].average_class, EFPSClass::FPS_GET45LT50);
    EXPECT_EQ(hub->reports[0].min_class, EFPSClass::FPS_GET0LT5);
    EXPECT_EQ(hub->reports[0].max_class, EFPSClass::FPS_GET100);
}

// The average divides a whole number of frames by the period, so long periods are what make
// fractions possible: 5999 frames over 100 s are 59.99, and 999 over 10 s are 99.9. One analyser
// serves all rows, which also shows that reports continue after the level is decided.
TEST_F(PerformanceAnalyzerTest, AveragesAtTheClassBoundariesAreReportedInTheirClass) {
    const struct {
        int frames;
        float period_sec;
        float average;
        EFPSClass expected;
    } cases[] = {
        {5999, 100.0F, 59.99F, EFPSClass::FPS_GET55LT60},
        {600, 10.0F, 60.0F, EFPSClass::FPS_GET60LT75},
        {999, 10.0F, 99.9F, EFPSClass::FPS_GET75LT100},
        {1000, 10.0F, 100.0F, EFPSClass::FPS_GET100},
    };
    analyzer->SetPerformanceAnalyzerStart(true);
    for (const auto& c : cases) {
        analyzer->MeasurementPeriodSec = c.period_sec;
        // Cleared for each row so that index 0 is the report of this row and the count can be
        // checked against one.
        hub->reports.clear();
        MeasureFrames(c.frames);
        ASSERT_EQ(Reports(), 1U) << c.frames;
        EXPECT_FLOAT_EQ(hub->reports[0].average, c.average) << c.frames;
        EXPECT_EQ(hub->reports[0].average_class, c.expected) << c.frames;
    }
}

TEST(PerformanceAnalyzerLevelTest, FirstAverageDecidesTheLevelOnce) {
    const struct {
        int first_fps;
        Level expected;
        int low, mid, high;
        const char* message;
    } cases[] = {
        {20, Level::Low, 1, 0, 0, "LowEndPerformance detected"},
        {42, Level::Mid, 0, 1, 0, "MidPerformance detected"},
        {60, Level::High, 0, 0, 1, "HighEndPerformance detected"},
        {1200, Level::Undefined, 0, 0, 0, nullptr},  // in no range: nothing is decided
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_fps);
        // A new run for each row, because an analyser decides its level once and would carry the
        // first row's decision into the next.
        AnalyzerRun run;
        CountingAnalyzer& a = *run.analyzer;
        // Default ranges: [0, 30), [30, 50), [50, 1000).
        a.SetPerformanceAnalyzerStart(true);
        run.MeasureAverage(c.first_fps);
        EXPECT_EQ(a.GetLastPerformanceLevel(), c.expected);
        EXPECT_TRUE(a.GetHasAverageFPSMeasurement());

        // Later averages in other ranges change nothing.
        for (int fps : {25, 45, 90}) {
            // For the 1200 row this shows that a first average outside the ranges uses up the
            // decision as well: 25, 45 and 90 would each match a range, yet the level stays
            // Undefined and no adjustment runs.
            run.MeasureAverage(fps);
            EXPECT_FLOAT_EQ(a.AverageFPS, static_cast<float>(fps));
        }
        EXPECT_EQ(a.GetLastPerformanceLevel(), c.expected);
        EXPECT_EQ(a.low, c.low);
        EXPECT_EQ(a.mid, c.mid);
        EXPECT_EQ(a.high, c.high);
        // An adjustment logs one message, so the count equals the number of adjustments: one for a
        // decided level, none for the 1200 row.
        EXPECT_EQ(run.app.Logs().Count(LogLevel::Message), c.message != nullptr ? 1 : 0);
        if (c.message != nullptr) {
            EXPECT_TRUE(run.app.Logs().Has(LogLevel::Message, c.message));
        }
        // Every measurement is reported, the later ones too.
        ASSERT_EQ(run.Reports(), 4U);
        EXPECT_EQ(run.hub->reports[0].average_class,
                  CPerformanceAnalyzerBase::ComputeFpsClass(static_cast<float>(c.first_fps)));
        EXPECT_EQ(run.hub->reports[3].average_class, EFPSClass::FPS_GET75LT100);
    }
}

TEST(PerformanceAnalyzerLevelTest, WithoutAnAnalyticsHubTheLevelIsStillDecided) {
    AnalyzerRun run(/*with_hub=*/false);
    run.analyzer->SetPerformanceAnalyzerStart(true);
    run.MeasureAverage(42);
    // An average of 60 alone would mean High. The level remaining Mid shows that the decision is
    // final even when there is no hub to report to.
    run.MeasureAverage(60);
    EXPECT_EQ(run.analyzer->GetLastPerformanceLevel(), Level::Mid);
    EXPECT_EQ(run.analyzer->mid, 1);
}

TEST(PerformanceAnalyzerAnalyticsTest, TheHubForwardsTheReportToItsBackEnds) {
    std::vector<std::string> journal;  // outlives the run, whose back-end writes on quit
    AnalyzerRun run(/*with_hub=*/false);
    auto* back_end =
        run.app.World().CreateObject("Sdk")->AddComponent<analytics_test::JournalBackEnd>();
    back_end->journal = &journal;
    engine::SceneObject* hub_object = run.app.World().CreateObject("Analytics");
    // The hub object is inactive while the component is added and its provider assigned, so the
    // hub becomes active with the provider already in place. Adding it to an active object would
    // bring it up before the link exists.
    hub_object->SetActive(false);
    auto* hub = hub_object->AddComponent<CAnalyticsManager>();
    hub->AnalyticsProvider = back_end;
    hub_object->SetActive(true);

    run.analyzer->SetPerformanceAnalyzerStart(true);
    run.analyzer->MeasurementPeriodSec = 1.0F;
    const double dt = FrameTimeFor(42, 1.0F);
    // 44 frames are one starting, 42 measured and one evaluating frame. The reported average is 42
    // / 1 s, slightly above the 41.5 of the single frames, and both fall into the 40 to 45 class.
    run.Frames(44, dt);
    // No scene manager: level and real level are -1. Every frame ran at 41.5 per second.
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0], "A:LogFPS(-1,-1,42,FPS_GET40LT45,FPS_GET40LT45,FPS_GET40LT45)");
}

TEST_F(PerformanceAnalyzerTest, WithoutTheCheckTheLevelIsDecidedButNotAdjusted) {
    analyzer->EvaluatePerformanceCheck = false;
    analyzer->SetPerformanceAnalyzerStart(true);
    MeasureAverage(42);
    EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Mid);
    // The flag holds back the adjustments and with them the log message. Choosing the level and
    // reporting to the hub don't depend on it.
    EXPECT_EQ(analyzer->low + analyzer->mid + analyzer->high, 0);
    EXPECT_EQ(app.Logs().Count(LogLevel::Message), 0);
    EXPECT_EQ(Reports(), 1U);
}

TEST_F(PerformanceAnalyzerTest, TheFirstMatchingRangeWins) {
    // An average of 15 lies in all three ranges, so only their order can decide. The position in
    // the list gives the level: first Low, second Mid, third High.
    analyzer->LowToHighEndMinMaxFPSParams = {{.MinFpsIncluded = 0.0F, .MaxFpsExcluded = 20.0F},
                                             {.MinFpsIncluded = 10.0F, .MaxFpsExcluded = 40.0F},
                                             {.MinFpsIncluded = 10.0F, .MaxFpsExcluded = 99.0F}};
    analyzer->SetPerformanceAnalyzerStart(true);
    MeasureAverage(15);
    EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Low);
}

TEST(PerformanceAnalyzerSceneTest, SettingsComeFromTheSceneFile) {
    TestApp app(SlowFramesAllowed());
    app.Rt().Registry().Add<CPerformanceAnalyzerBase>();
    app.LoadScene(R"({"objects": [{"name": "Analyzer", "components": [{
        "type": "CPerformanceAnalyzerBase", "fields": {
            "EvaluatePerformanceCheck": false,
            "MeasurementPeriodSec": 0.5,
            "LowToHighEndMinMaxFPSParams": [
                {"MinFpsIncluded": 0, "MaxFpsExcluded": 10},
                {"MinFpsIncluded": 10, "MaxFpsExcluded": 20}]}}]}]})");
    CPerformanceAnalyzerBase* loaded = CPerformanceAnalyzerBase::Instance.Get();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->LowToHighEndMinMaxFPSParams.size(), 2U);
    loaded->SetPerformanceAnalyzerStart(true);
    // 9 frames in half a second: 18 frames per second, the second range.
    for (int i = 0; i < 11; ++i) {
        app.Rt().Frame(FrameTimeFor(9, 0.5F));
    }
    EXPECT_FLOAT_EQ(loaded->AverageFPS, 18.0F);
    EXPECT_EQ(loaded->GetLastPerformanceLevel(), Level::Mid);
    EXPECT_EQ(app.Logs().Count(LogLevel::Message), 0);
}

TEST_F(PerformanceAnalyzerTest, WhileAllowedMeasuresOneAfterAnother) {
    analyzer->SetPerformanceAnalyzerStart(true);
    analyzer->MeasurementPeriodSec = 1.0F;
    const double dt = FrameTimeFor(40, 1.0F);
    // Each measurement: a starting frame, 40 measured frames, an evaluating frame.
    Frames(3 * 42, dt);
    EXPECT_EQ(analyzer->State, State::Wait);
    EXPECT_EQ(analyzer->StartFrameCount, 2 * 42 + 1);
    EXPECT_EQ(analyzer->EndFrameCount, 2 * 42 + 41);
    app.Rt().Frame(dt);
    EXPECT_EQ(analyzer->State, State::Measure);
    EXPECT_EQ(analyzer->StartFrameCount, 3 * 42 + 1);
    EXPECT_EQ(analyzer->mid, 1);
    EXPECT_EQ(Reports(), 3U);
}

TEST_F(PerformanceAnalyzerTest, StoppingHalfwayDropsTheMeasurement) {
    // Both ways callers switch measuring: the operation and the flag itself.
    for (bool through_operation : {true, false}) {
        SCOPED_TRACE(through_operation);
        analyzer->SetPerformanceAnalyzerStart(true);
        analyzer->MeasurementPeriodSec = 1.0F;
        const double dt = FrameTimeFor(42, 1.0F);
        // One starting frame and 19 of the 42 measured ones, so the stop comes well inside the
        // period. The second pass relies on the first having left no measurement, level or report
        // behind.
        Frames(20, dt);
        ASSERT_EQ(analyzer->State, State::Measure);
        if (through_operation) {
            analyzer->SetPerformanceAnalyzerStart(false);
        } else {
            analyzer->StartPerformanceMeasure = false;
        }
        app.Rt().Frame(dt);
        EXPECT_EQ(analyzer->State, State::Wait);
        // A hundred frames last about 2.4 s, more than twice the period, so a measurement that had
        // secretly kept running would have finished and shown up in the checks below.
        Frames(100, dt);  // stays waiting
        EXPECT_EQ(analyzer->State, State::Wait);
        EXPECT_FALSE(analyzer->GetHasAverageFPSMeasurement());
        EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Undefined);
        EXPECT_EQ(Reports(), 0U);
    }

    // Allowed again: a whole new period is measured from then on.
    analyzer->SetPerformanceAnalyzerStart(true);
    MeasureAverage(42);
    EXPECT_FLOAT_EQ(analyzer->AverageFPS, 42.0F);
    EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Mid);
    EXPECT_EQ(Reports(), 1U);
}

TEST_F(PerformanceAnalyzerTest, StoppingWhenThePeriodHasRunOutDropsItToo) {
    analyzer->SetPerformanceAnalyzerStart(true);
    analyzer->MeasurementPeriodSec = 1.0F;
    const double dt = FrameTimeFor(20, 1.0F);
    // One starting and 20 measured frames bring the analyser to End with the evaluation still due
    // on the next frame. That frame must find measuring forbidden; otherwise an average of 20
    // would decide Low and be reported.
    Frames(21, dt);
    ASSERT_EQ(analyzer->State, State::End);
    analyzer->SetPerformanceAnalyzerStart(false);
    app.Rt().Frame(dt);
    EXPECT_EQ(analyzer->State, State::Wait);
    EXPECT_FALSE(analyzer->GetHasAverageFPSMeasurement());
    EXPECT_EQ(analyzer->low, 0);
    EXPECT_EQ(Reports(), 0U);

    // The first measurement that is evaluated still decides the level.
    analyzer->SetPerformanceAnalyzerStart(true);
    MeasureAverage(42);
    EXPECT_EQ(analyzer->GetLastPerformanceLevel(), Level::Mid);
    EXPECT_EQ(analyzer->mid, 1);
    ASSERT_EQ(Reports(), 1U);
    EXPECT_FLOAT_EQ(hub->reports[0].average, 42.0F);
}

// The rows build on each other: the runtime is still paused when the "resumed" row begins, and
// still unfocused when "focus regained" begins. Both rows expect measuring to start in that
// condition. Changing the order would turn a row into a notification without a change of state.
TEST_F(PerformanceAnalyzerTest, PauseResumeAndFocusChangesStopMeasuring) {
    const struct {
        const char* name;
        void (*send)(engine::Runtime&);
    } cases[] = {
        {"paused", [](engine::Runtime& rt) { rt.SetPaused(true); }},
        {"resumed", [](engine::Runtime& rt) { rt.SetPaused(false); }},
        {"focus lost", [](engine::Runtime& rt) { rt.SetFocused(false); }},
        {"focus regained", [](engine::Runtime& rt) { rt.SetFocused(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analyzer->SetPerformanceAnalyzerStart(true);
        // Reset after the enabling call, which counts too, so that the single call expected below
        // comes from the notification.
        analyzer->set_start_calls = 0;
        Frames(10, 0.02);
        ASSERT_EQ(analyzer->State, State::Measure);
        c.send(app.Rt());
        EXPECT_FALSE(analyzer->StartPerformanceMeasure);
        EXPECT_EQ(analyzer->set_start_calls, 1);  // through the overridable operation
        // 200 frames of 0.02 s are 4 s, twice the default period, enough for any measurement still
        // running to complete.
        Frames(200, 0.02);
        EXPECT_EQ(analyzer->State, State::Wait);
        EXPECT_FALSE(analyzer->GetHasAverageFPSMeasurement());
        EXPECT_EQ(Reports(), 0U);
    }
}

TEST_F(PerformanceAnalyzerTest, SwitchedOffItDoesNotStep) {
    analyzer->Enabled = false;
    // Permission given while the component is disabled is kept, though nothing acts on it: one
    // frame after enabling, the measurement starts without a second call.
    analyzer->SetPerformanceAnalyzerStart(true);
    Frames(200, 0.02);
    EXPECT_EQ(analyzer->State, State::Wait);
    EXPECT_FALSE(analyzer->GetHasAverageFPSMeasurement());
    analyzer->Enabled = true;
    app.Rt().Frame(0.02);
    EXPECT_EQ(analyzer->State, State::Measure);
}

TEST_F(PerformanceAnalyzerTest, AStateOutsideTheEnumerationIsNotImplemented) {
    analyzer->State = static_cast<State>(7);
    // OnFrame is called directly so that the exception arrives at the check without passing
    // through the engine's frame loop. The unknown state is left as it was, not reset to Wait.
    EXPECT_THROW(analyzer->OnFrame(), CNotImplementedError);
    EXPECT_EQ(static_cast<int>(analyzer->State), 7);
}

TEST(PerformanceAnalyzerInstanceTest, TheFirstAnalyzerServesAndSurvivesSceneLoads) {
    TestApp app;
    app.Rt().Registry().Add<CPerformanceAnalyzerBase>();
    app.LoadScene(R"({"objects": [
        {"name": "First", "components": [{"type": "CPerformanceAnalyzerBase"}]},
        {"name": "Second", "components": [{"type": "CPerformanceAnalyzerBase"}]}]})");
    CPerformanceAnalyzerBase* first = CPerformanceAnalyzerBase::Instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "First");
    first->SetPerformanceAnalyzerStart(true);
    // The first of these frames starts a measurement and only 0.08 s of it pass, so it is still
    // open when the next scene is loaded.
    app.RunFrames(5);

    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    EXPECT_EQ(CPerformanceAnalyzerBase::Instance.Get(), first);
    EXPECT_EQ(app.World().FindObject("Second"), nullptr);
    // The running measurement goes on across the load.
    app.RunFrames(200);
    EXPECT_TRUE(first->GetHasAverageFPSMeasurement());
}

}  // namespace
