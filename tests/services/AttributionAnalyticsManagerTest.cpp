// The attribution manager: the first one starts the SDK before its first frame on an object of
// its own with the fixed configuration, once per run; the app token reaches the SDK and never a
// log or a file.

#include "services/AttributionAnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/AnalyticsSdks.h"
#include "services/AttributionSdkHost.h"
#include "services/RecordingAttributionSdk.h"

namespace {

using analytics_test::AllFileText;
using analytics_test::AnalyticsTest;
using nlohmann::json;

constexpr const char* kFile = CRecordingAttributionSdk::kRelativePath;
constexpr const char* kToken = "tok3n-Secr3t-9f2a";

/// Keeps the configuration it is started with, as a real SDK would.
class KeepingAttributionSdk : public IAttributionSdk {
public:
    std::vector<SAttributionConfig> starts;
    void Start(const SAttributionConfig& config) override { starts.push_back(config); }
    bool IsStarted() const override { return !starts.empty(); }
};

class AttributionTest : public AnalyticsTest {
protected:
    void LoadManagers(const std::string& token) {
        app.Rt().Registry().Add<CAttributionAnalyticsManager>();
        app.LoadScene(R"({"objects": [
            {"name": "Attribution", "components": [{"type": "CAttributionAnalyticsManager",
                "fields": {"AndroidAppToken": ")" +
                      token + R"(", "IOSAppToken": "ios-)" + token + R"("}}]},
            {"name": "Attribution2", "components": [{"type": "CAttributionAnalyticsManager"}]}]})");
    }
};

TEST_F(AttributionTest, TheFirstManagerStartsTheSdkOnceWithTheFixedConfiguration) {
    LoadManagers("abc");
    auto* first =
        app.World().FindObject("Attribution")->GetComponent<CAttributionAnalyticsManager>();
    EXPECT_EQ(CAttributionAnalyticsManager::Instance.Get(), first);
    EXPECT_FALSE(CAnalyticsSdks::Attribution().IsStarted());

    app.RunFrames(2);
    EXPECT_EQ(Recorded(kFile), (std::vector<json>{{{"call", "start"},
                                                   {"app_token_given", true},
                                                   {"environment", "production"},
                                                   {"allow_suppress_log_level", true},
                                                   {"log_level", "info"},
                                                   {"send_in_background", true}}}));
    engine::SceneObject* sdk_object = app.World().FindObject("AttributionSdk");
    ASSERT_NE(sdk_object, nullptr);
    EXPECT_NE(sdk_object->GetComponent<CAttributionSdkHost>(), nullptr);

    // The managers and the SDK's object survive a scene load; nothing starts again.
    app.LoadScene(R"({"objects": [{"name": "Next"}]})");
    app.RunFrames(2);
    EXPECT_EQ(CAttributionAnalyticsManager::Instance.Get(), first);
    EXPECT_NE(app.World().FindObject("Attribution2"), nullptr);
    EXPECT_EQ(app.World().FindObject("AttributionSdk"), sdk_object);
    EXPECT_EQ(Recorded(kFile).size(), 1U);
}

TEST_F(AttributionTest, TheAndroidTokenReachesTheSdkAndNoLogOrFile) {
    auto sdk = std::make_unique<KeepingAttributionSdk>();
    KeepingAttributionSdk* keeping = sdk.get();
    CAnalyticsSdks::SetAttribution(std::move(sdk));
    LoadManagers(kToken);
    app.RunFrames(2);
    ASSERT_EQ(keeping->starts.size(), 1U);
    EXPECT_EQ(keeping->starts[0].AppToken, kToken);

    // The recording stand-in, as the game runs it (replacing the keeping one ends it).
    const SAttributionConfig config = keeping->starts[0];
    CAnalyticsSdks::SetAttribution(nullptr);
    CAnalyticsSdks::Attribution().Start(config);
    EXPECT_EQ(Recorded(kFile).at(0).at("app_token_given"), true);

    app.Rt().Shutdown();
    for (const engine::LogEntry& e : app.Logs().Entries()) {
        EXPECT_EQ(e.text.find("tok3n"), std::string::npos) << e.text;
    }
    EXPECT_EQ(AllFileText(app.Data().Path()).find("tok3n"), std::string::npos);
}

TEST_F(AttributionTest, WithoutATokenTheStartSaysNoneWasGiven) {
    LoadManagers("");
    app.RunFrames(1);
    EXPECT_EQ(Recorded(kFile).at(0).at("app_token_given"), false);
}

}  // namespace
