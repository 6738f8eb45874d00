// The engine vendor's analytics host: the first manager is the instance and begins the
// service's session; every manager survives scene loads.

#include "services/EngineAnalyticsManager.h"

#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "services/RecordingEngineAnalyticsSdk.h"

namespace {

using analytics_test::AnalyticsTest;
using nlohmann::json;

TEST_F(AnalyticsTest, EngineAnalyticsTheFirstManagerBeginsOneSessionAndAllSurviveSceneLoads) {
    auto* first = app.World().CreateObject("Engine1")->AddComponent<CEngineAnalyticsManager>();
    app.World().CreateObject("Engine2")->AddComponent<CEngineAnalyticsManager>();
    EXPECT_EQ(CEngineAnalyticsManager::Instance.Get(), first);
    app.Rt().SetPaused(true);
    app.Rt().SetPaused(false);
    app.LoadScene(R"({"objects": [{"name": "Next"}]})");
    app.RunFrames(2);
    EXPECT_EQ(CEngineAnalyticsManager::Instance.Get(), first);
    EXPECT_NE(app.World().FindObject("Engine2"), nullptr);
    EXPECT_EQ(Recorded(CRecordingEngineAnalyticsSdk::kRelativePath),
              (std::vector<json>{{{"call", "session_start"}}}));
}

}  // namespace
