// The error manager: the bounded reason list, sending to analytics (present or not), the time
// of a reason without one, and its single instance across scene loads.

#include "framework/ErrorManagerBase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "library/Time.h"
#include "services/AnalyticsManager.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

/// Records the fail reasons it is given.
class RecordingAnalytics : public CAnalyticsManager {
public:
    // Pairs of reason code and fail time in call order, so a comparison checks the order of
    // sending too.
    std::vector<std::pair<int, float>> fail_reasons;
    void LogFailReason(int fail_reason, float fail_time_sec) override {
        fail_reasons.emplace_back(fail_reason, fail_time_sec);
    }
};

// Copies the codes in list order, oldest first, so one comparison covers both which reasons were
// kept and their order.
std::vector<int> Codes(const CErrorManagerBase& m) {
    std::vector<int> out;
    for (const CLevelFailReason& r : m.FailReasons) {
        out.push_back(r.FailReason);
    }
    return out;
}

// Members are initialised in declaration order: app has to stay above manager, whose initialiser
// already uses the app's world.
struct ErrorManagerTest : ::testing::Test {
    TestApp app;
    CErrorManagerBase* manager =
        app.World().CreateObject("Errors")->AddComponent<CErrorManagerBase>();
};

TEST_F(ErrorManagerTest, TheListKeepsTheMostRecentReasons) {
    struct Case {
        int max_count;
        int added;
        std::vector<int> kept;
    };
    // With a limit of 10, adding codes 1 to 11 drops only code 1; with a limit of 3, codes 1 to 5
    // leave 3, 4 and 5. A limit of 0 still keeps the newest reason, so the list is not empty after
    // an add and back() below is valid.
    for (const Case& c : {Case{10, 11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, Case{10, 3, {1, 2, 3}},
                          Case{3, 5, {3, 4, 5}}, Case{0, 2, {2}}}) {
        // All cases share one manager, so reasons left by the previous case have to go before the
        // limit changes.
        manager->ResetLevelFailReasonList();
        manager->MaxLevelFailReasonCount = c.max_count;
        for (int code = 1; code <= c.added; ++code) {
            // Each time is half its code, which ties the time to its reason: after five adds the
            // last entry has to read 2.5 s.
            manager->AddLevelFailReason(code, 0.5F * static_cast<float>(code));
        }
        EXPECT_EQ(Codes(*manager), c.kept) << c.max_count << " " << c.added;
        EXPECT_EQ(manager->FailReasons.back().FailTimeSec, 0.5F * static_cast<float>(c.added));
    }
}

TEST_F(ErrorManagerTest, SendingWithoutAnAnalyticsHubStillEmptiesTheList) {
    ASSERT_EQ(CAnalyticsManager::AnalyticsManagerInstance.Get(), nullptr);
    manager->AddLevelFailReason(4, 1.0F);
    manager->SendFailReasonsToAnalyticsAndResetFailReasonList();
    EXPECT_TRUE(manager->FailReasons.empty());
}

TEST_F(ErrorManagerTest, SendingHandsEveryReasonToTheHubOldestFirst) {
    auto* analytics = app.World().CreateObject("Analytics")->AddComponent<RecordingAnalytics>();
    // Creating the recording subclass is enough to make it the hub's instance, through which the
    // manager sends.
    ASSERT_EQ(CAnalyticsManager::AnalyticsManagerInstance.Get(), analytics);
    manager->AddLevelFailReason(7, 12.5F);
    manager->AddLevelFailReason(3, 20.0F);
    manager->SendFailReasonsToAnalyticsAndResetFailReasonList();
    EXPECT_EQ(analytics->fail_reasons,
              (std::vector<std::pair<int, float>>{{7, 12.5F}, {3, 20.0F}}));
    EXPECT_TRUE(manager->FailReasons.empty());
    // The list is already empty, so a second send must not repeat the two reasons.
    manager->SendFailReasonsToAnalyticsAndResetFailReasonList();
    EXPECT_EQ(analytics->fail_reasons.size(), 2U);
}

TEST_F(ErrorManagerTest, AReasonWithoutATimeTakesTheRealTimeSinceStart) {
    app.RunFrames(10);
    app.Rt().GetClock().SetTimeScale(0.0F);  // game time stops, real time goes on
    app.RunFrames(10);
    manager->AddLevelFailReason(9);
    ASSERT_EQ(manager->FailReasons.size(), 1U);
    // All 20 frames count, 0.4 s. Game time would give only 0.2 s, as it stood still for the last
    // ten.
    EXPECT_FLOAT_EQ(manager->FailReasons[0].FailTimeSec, 20 * 0.02F);
}

TEST_F(ErrorManagerTest, TheFirstManagerIsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(CErrorManagerBase::Instance.Get(), manager);
    auto* later = app.World().CreateObject("Errors2")->AddComponent<CErrorManagerBase>();
    EXPECT_EQ(CErrorManagerBase::Instance.Get(), manager);

    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    app.RunFrames(1);
    // The loaded scene has no error manager of its own, so the instance can only be the one
    // carried over.
    ASSERT_EQ(CErrorManagerBase::Instance.Get(), manager);
    EXPECT_TRUE(manager->Object().SurvivesSceneLoads());

    // Once the first is gone the instance reads none; the next one created takes its place.
    manager->Object().Destroy();
    app.RunFrames(1);
    // The second manager, created while the first was alive, is not promoted when the first goes.
    EXPECT_EQ(CErrorManagerBase::Instance.Get(), nullptr);
    auto* next = app.World().CreateObject("Errors3")->AddComponent<CErrorManagerBase>();
    EXPECT_EQ(CErrorManagerBase::Instance.Get(), next);
    (void)later;
}

}  // namespace
