// The social SDK's manager: the first one starts the SDK and reports the activation, every one
// survives scene loads, resuming reports another activation, and the routine that waits for
// the application id.

#include "services/SocialAnalyticsManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "services/AnalyticsSdks.h"
#include "services/RecordingSocialAppEventsSdk.h"

namespace {

using analytics_test::AnalyticsTest;
using nlohmann::json;

constexpr const char* kSocialFile = CRecordingSocialAppEventsSdk::kRelativePath;

// The two lines a start writes, in this order: the initialisation first, then the activation.
const json kInit = {{"call", "init"}};
const json kActivate = {{"call", "activate_app"}};

class SocialAnalyticsManagerTest : public AnalyticsTest {
protected:
    CSocialAnalyticsManager* Add(const char* name) {
        return app.World().CreateObject(name)->AddComponent<CSocialAnalyticsManager>();
    }
};

TEST_F(SocialAnalyticsManagerTest, TheFirstManagerStartsTheSdkAndEveryOneSurvivesSceneLoads) {
    CSocialAnalyticsManager* first = Add("Social1");
    EXPECT_EQ(CSocialAnalyticsManager::Instance.Get(), first);
    EXPECT_TRUE(CAnalyticsSdks::Social().IsInitialized());
    EXPECT_EQ(Recorded(kSocialFile), (std::vector<json>{kInit, kActivate}));

    // A later manager neither takes over Instance nor starts the SDK again, so the file keeps its
    // two lines.
    CSocialAnalyticsManager* second = Add("Social2");
    EXPECT_EQ(CSocialAnalyticsManager::Instance.Get(), first);
    EXPECT_EQ(Recorded(kSocialFile).size(), 2U);

    // The new scene does not contain the managers, so finding "Social2" afterwards shows that the
    // object was carried over and not created anew.
    app.LoadScene(R"({"objects": [{"name": "Next"}]})");
    EXPECT_EQ(CSocialAnalyticsManager::Instance.Get(), first);
    EXPECT_NE(app.World().FindObject("Social2"), nullptr);
    EXPECT_FALSE(second->IsBeingDestroyed());
}

TEST_F(SocialAnalyticsManagerTest, ResumingReportsAnActivationOnceAndPausingNothing) {
    Add("Social1");
    // The second manager is there to show that a resume is reported once and not once per manager:
    // three lines in the end, not four.
    Add("Social2");
    app.Rt().SetPaused(true);
    EXPECT_EQ(Recorded(kSocialFile).size(), 2U);
    app.Rt().SetPaused(false);
    EXPECT_EQ(Recorded(kSocialFile), (std::vector<json>{kInit, kActivate, kActivate}));
}

TEST_F(SocialAnalyticsManagerTest, AnAlreadyInitialisedSdkIsOnlyActivated) {
    // Writes the init line itself. A manager that did not check for this first would add a second
    // one before its activation.
    CAnalyticsSdks::Social().Init(nullptr);
    Add("Social1");
    EXPECT_EQ(Recorded(kSocialFile), (std::vector<json>{kInit, kActivate}));
}

TEST_F(SocialAnalyticsManagerTest, TheWaitingRoutineStartsTheSdkOnceItKnowsItsApplicationId) {
    CSocialAnalyticsManager* manager = Add("Social1");
    // An SDK that has not been initialised and does not know its application id yet.
    auto sdk = std::make_unique<CRecordingSocialAppEventsSdk>();
    // SetSocial takes the ownership, so this plain pointer is kept to steer the SDK afterwards; it
    // is good as long as that SDK stays installed.
    CRecordingSocialAppEventsSdk* late = sdk.get();
    late->SetHasAppId(false);
    // Installed after the manager has already started the previous SDK, which leaves the start of
    // this one to the routine alone.
    CAnalyticsSdks::SetSocial(std::move(sdk));
    const std::size_t before = Recorded(kSocialFile).size();

    manager->StartRoutine(manager->InitWhenAppIdKnownCr());
    app.RunFrames(3);
    EXPECT_EQ(Recorded(kSocialFile).size(), before);
    EXPECT_FALSE(late->IsInitialized());
    late->SetHasAppId(true);
    app.RunFrames(1);
    std::vector<json> lines = Recorded(kSocialFile);
    // Looks just at the lines added since `before`, because the manager's own start has written
    // the same two calls earlier.
    EXPECT_EQ(std::vector<json>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
              (std::vector<json>{kInit, kActivate}));
    // The routine has ended after its start; if it went on checking, further lines would appear in
    // these frames.
    app.RunFrames(3);
    EXPECT_EQ(Recorded(kSocialFile).size(), before + 2);
}

}  // namespace
