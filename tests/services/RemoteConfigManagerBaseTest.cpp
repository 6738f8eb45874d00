// The remote-config manager: binding its provider, loading, and publishing only while the
// application allows it (retried every frame until then, delivered once).

#include "services/RemoteConfigManagerBase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/IRemoteConfigImplementor.h"
#include "services/NativeAppReviewImplementor.h"
#include "support/TestApp.h"

namespace {

using service_test::RemoteConfigObserver;
using testing_support::TestApp;

/// Keeps the load callbacks it is handed, so a test decides when loading finishes.
class FakeRemoteConfigProvider : public engine::Component, public IRemoteConfigImplementor {
    SCENE_COMPONENT(FakeRemoteConfigProvider)
public:
    // Callbacks are stored and not run, so their number also tells how often loading was
    // requested. They stay with the provider and can be called after the manager is gone.
    std::vector<RemoteConfigInitCallback> callbacks;
    int name_requests = 0;

    void StartLoad(RemoteConfigInitCallback callback) override {
        callbacks.push_back(std::move(callback));
    }
    void LoadRemoteConfigData(CRemoteConfigParamBase& existing_class) override {
        // Only the first dimension is written, so a 42 in a published set must have come from the
        // provider.
        existing_class.CustomDimension1 = 42;
    }
    std::string GetImplementorSpecificExperimentName() override {
        ++name_requests;
        return "fake_b";
    }
};

/// A game's manager: copies the custom dimensions, fills the current set from the provider
/// when it has loaded and publishes it under the provider's experiment name.
class GameRemoteConfigManager : public CRemoteConfigManagerBase {
    SCENE_COMPONENT(GameRemoteConfigManager)
public:
    void CopyFromTo(const CRemoteConfigParamBase& from, CRemoteConfigParamBase& to) override {
        // Fields are copied one by one through the base type. The manager relies on this both for
        // its initial values and for simulated updates, so a dimension left out here would keep
        // its old value in the target set.
        to.CustomDimension1 = from.CustomDimension1;
        to.CustomDimension2 = from.CustomDimension2;
        to.CustomDimension3 = from.CustomDimension3;
    }
    void LoadRemoteData() override {
        // The order matters: the current set is filled before it is published, as observers
        // receive that very set. The result of publishing is ignored because a refused publish is
        // retried by the base on later frames. A bound provider is required, since it is used
        // without a check.
        CRemoteConfigManagerBase::LoadRemoteData();
        RemoteConfigImplementorIF->LoadRemoteConfigData(CurrentRemoteConfigParam);
        PublishRemoteData();
    }
    std::string GenerateExperimentName(const CRemoteConfigParamBase& /*param*/) override {
        return RemoteConfigImplementorIF->GetImplementorSpecificExperimentName();
    }
};

class RemoteConfigManagerTest : public service_test::ServiceHubTest {
protected:
    void SetUp() override {
        ServiceHubTest::SetUp();
        // The observer belongs to the fixture while each test creates its app locally, so it
        // outlives the app and can collect reports from several apps in one test.
        CSOA::Subscribe(CGameSubjects::RemoteConfigDataLoaded, observer, false);
    }

    /// Loads a scene with one object "Services" carrying the fake provider and a manager of
    /// type `manager_type` with the given fields (JSON members, without braces).
    static CRemoteConfigManagerBase* LoadManager(TestApp& app, std::string_view manager_type,
                                                 std::string_view fields) {
        // The types are registered before loading because the scene text refers to them by name.
        app.Rt().Registry().Add<FakeRemoteConfigProvider>();
        app.Rt().Registry().Add<CRemoteConfigManagerBase>();
        app.Rt().Registry().Add<GameRemoteConfigManager>();
        // The type and the fields are pasted in as they are, so both must already be valid JSON
        // text. The value "Services" for RemoteConfigProvider names the object created here, which
        // carries the provider next to the manager.
        app.LoadScene(R"({"objects": [{"name": "Services", "components": [
            {"type": "FakeRemoteConfigProvider"},
            {"type": ")" +
                      std::string(manager_type) + R"(", "fields": {)" + std::string(fields) +
                      "}}]}]}");
        return CRemoteConfigManagerBase::Instance.Get();
    }
    static FakeRemoteConfigProvider* Provider(TestApp& app) {
        // Looks the object up anew on each call and expects it to exist, so it can be used only
        // while "Services" is in the world.
        return app.World().FindObject("Services")->GetComponent<FakeRemoteConfigProvider>();
    }

    RemoteConfigObserver observer;
};

TEST_F(RemoteConfigManagerTest, RefusedPublishIsRetriedEveryFrameAndDeliveredOnceWhenAllowed) {
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "CRemoteConfigManagerBase", R"("RemoteConfigProvider": "Services")");
    ASSERT_NE(manager, nullptr);
    app.RunFrames(2);

    EXPECT_FALSE(manager->PublishRemoteData());
    EXPECT_TRUE(manager->EnableLateRemoteDataPublish);
    app.RunFrames(5);
    EXPECT_TRUE(observer.received.empty());
    EXPECT_TRUE(manager->EnableLateRemoteDataPublish);

    manager->SetCanPublishRemoteConfigData(true);
    // Read before any further frame runs, so the delivery can be tied to exactly the next one.
    // Five frames follow, to show that no second delivery comes after it.
    const std::int64_t allowed_in = app.Rt().GetClock().FrameCount();
    app.RunFrames(5);
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].frame, allowed_in + 1);
    // Comparing addresses shows that observers are handed the manager's own current set and not a
    // copy.
    EXPECT_EQ(observer.received[0].param, &manager->GetRemoteConfigParam());
    EXPECT_EQ(observer.received[0].experiment_name, "");
    EXPECT_FALSE(manager->EnableLateRemoteDataPublish);
    EXPECT_EQ(Provider(app)->name_requests, 1);

    // Allowed: at once, and nothing is left to retry.
    EXPECT_TRUE(manager->PublishRemoteData());
    EXPECT_EQ(observer.received.size(), 2U);
    app.RunFrames(3);
    EXPECT_EQ(observer.received.size(), 2U);
}

// The game manager is used here because its CopyFromTo carries the dimensions from the simulated
// set into the current one. The second dimension is left alone and arrives as -1, its value when
// the scene gives no initial set.
TEST_F(RemoteConfigManagerTest, SimulatedUpdatePublishesTheSimulatedSetOnTheNextFrame) {
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "GameRemoteConfigManager", R"("RemoteConfigProvider": "Services")");
    app.RunFrames(1);
    manager->SetCanPublishRemoteConfigData(true);
    manager->GetSimulatedRemoteConfigParam().CustomDimension1 = 7;
    manager->GetSimulatedRemoteConfigParam().CustomDimension3 = 9;
    manager->SimulateConfigDataUpdate = true;
    const std::int64_t set_in = app.Rt().GetClock().FrameCount();
    EXPECT_TRUE(observer.received.empty());

    app.RunFrames(4);
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].frame, set_in + 1);
    EXPECT_EQ(observer.received[0].values.CustomDimension1, 7);
    EXPECT_EQ(observer.received[0].values.CustomDimension2, -1);
    EXPECT_EQ(observer.received[0].values.CustomDimension3, 9);
    EXPECT_EQ(manager->GetRemoteConfigParam().CustomDimension1, 7);
    EXPECT_FALSE(manager->SimulateConfigDataUpdate);
}

TEST_F(RemoteConfigManagerTest, SimulatedUpdateWhileForbiddenClearsTheTriggerAndWaits) {
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "GameRemoteConfigManager", R"("RemoteConfigProvider": "Services")");
    app.RunFrames(1);
    manager->GetSimulatedRemoteConfigParam().CustomDimension2 = 5;
    manager->SimulateConfigDataUpdate = true;
    // The simulated values reach the current set and the trigger is cleared although publishing is
    // forbidden. Only the delivery is held back, and it needs no new trigger once it is allowed.
    app.RunFrames(3);
    EXPECT_FALSE(manager->SimulateConfigDataUpdate);
    EXPECT_TRUE(observer.received.empty());
    EXPECT_EQ(manager->GetRemoteConfigParam().CustomDimension2, 5);

    manager->SetCanPublishRemoteConfigData(true);
    app.RunFrames(3);
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].values.CustomDimension2, 5);
}

TEST_F(RemoteConfigManagerTest, CreationBindsTheProviderResetsToDefaultsAndSurvivesSceneLoads) {
    TestApp app;
    CRemoteConfigManagerBase* manager = LoadManager(app, "GameRemoteConfigManager", R"(
        "RemoteConfigProvider": "Services",
        "InitialRemoteConfigParam": {"CustomDimension1": 1, "CustomDimension2": 2,
                                     "CustomDimension3": 3})");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->RemoteConfigImplementorIF.Get(), Provider(app));
    // Both sets start from InitialRemoteConfigParam. Three different values would expose a
    // dimension that was skipped or swapped while copying.
    for (const CRemoteConfigParamBase* p :
         {&manager->GetRemoteConfigParam(), &manager->GetSimulatedRemoteConfigParam()}) {
        EXPECT_EQ(p->CustomDimension1, 1);
        EXPECT_EQ(p->CustomDimension2, 2);
        EXPECT_EQ(p->CustomDimension3, 3);
    }

    // The new scene has no "Services" object, so manager and provider can only be there because
    // they were carried over from the old scene.
    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    app.RunFrames(2);
    EXPECT_EQ(CRemoteConfigManagerBase::Instance.Get(), manager);
    EXPECT_NE(manager->RemoteConfigImplementorIF.Get(), nullptr);
}

TEST_F(RemoteConfigManagerTest, WithoutProviderNothingLoadsAndTheManagerGoesWithItsScene) {
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "CRemoteConfigManagerBase", R"("RemoteConfingEnabled": true)");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->RemoteConfigImplementorIF.Get(), nullptr);
    app.RunFrames(2);
    EXPECT_TRUE(Provider(app)->callbacks.empty());
    manager->SetCanPublishRemoteConfigData(true);
    EXPECT_TRUE(manager->PublishRemoteData());
    EXPECT_EQ(observer.received.size(), 1U);

    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    EXPECT_EQ(CRemoteConfigManagerBase::Instance.Get(), nullptr);
}

TEST_F(RemoteConfigManagerTest, ProviderThatIsNoRemoteConfigImplementorIsASetupError) {
    TestApp app;
    app.Rt().Registry().Add<CNativeAppReviewImplementor>();
    app.Rt().Registry().Add<CRemoteConfigManagerBase>();
    // The named object exists but carries no component of the required interface. The error is
    // raised during loading itself, before a frame has run.
    EXPECT_THROW(app.World().LoadSceneFromText(R"({"objects": [{"name": "Services", "components": [
        {"type": "CNativeAppReviewImplementor"},
        {"type": "CRemoteConfigManagerBase", "fields": {"RemoteConfigProvider": "Services"}}]}]})",
                                               "setup.json"),
                 CSetupError);
}

TEST_F(RemoteConfigManagerTest, LoadingStartsBeforeTheFirstFrameOnlyWhenEnabled) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        TestApp app;
        LoadManager(app, "CRemoteConfigManagerBase",
                    std::string(R"("RemoteConfigProvider": "Services", "RemoteConfingEnabled": )") +
                        (enabled ? "true" : "false"));
        // Loading the scene alone requests nothing. Three frames later there is one request and
        // not three, so it is made once and not on every frame.
        EXPECT_TRUE(Provider(app)->callbacks.empty());
        app.RunFrames(3);
        EXPECT_EQ(Provider(app)->callbacks.size(), enabled ? 1U : 0U);
    }
}

TEST_F(RemoteConfigManagerTest, BaseLoadingPublishesNothingWhileAGameManagerFillsAndPublishes) {
    {
        // The inner block destroys the first app before the second is created. Both halves share
        // the observer, so the second depends on the first having delivered nothing.
        TestApp app;
        CRemoteConfigManagerBase* manager =
            LoadManager(app, "CRemoteConfigManagerBase",
                        R"("RemoteConfigProvider": "Services", "RemoteConfingEnabled": true)");
        // Publishing is allowed before the callback runs, so the silence that follows is due to
        // the base's loading step and not to a refusal.
        manager->SetCanPublishRemoteConfigData(true);
        app.RunFrames(1);
        ASSERT_EQ(Provider(app)->callbacks.size(), 1U);
        Provider(app)->callbacks[0]();
        app.RunFrames(2);
        EXPECT_TRUE(observer.received.empty());
        EXPECT_EQ(manager->GetRemoteConfigParam().CustomDimension1, -1);
    }
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "GameRemoteConfigManager",
                    R"("RemoteConfigProvider": "Services", "RemoteConfingEnabled": true)");
    app.RunFrames(1);
    // The callback runs the game manager's loading step at once: 42 is stored and the publish is
    // refused. The frame after permission delivers it, with the experiment name taken from the
    // provider.
    Provider(app)->callbacks[0]();
    EXPECT_TRUE(observer.received.empty());  // not allowed yet
    manager->SetCanPublishRemoteConfigData(true);
    app.RunFrames(1);
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].values.CustomDimension1, 42);
    EXPECT_EQ(observer.received[0].experiment_name, "fake_b");
}

TEST_F(RemoteConfigManagerTest, CallbackAfterTheManagerIsGoneDoesNothing) {
    TestApp app;
    CRemoteConfigManagerBase* manager =
        LoadManager(app, "GameRemoteConfigManager",
                    R"("RemoteConfigProvider": "Services", "RemoteConfingEnabled": true)");
    // Permission is given first, so that a callback which still reached the manager would deliver
    // something and fail the test.
    manager->SetCanPublishRemoteConfigData(true);
    app.RunFrames(1);
    manager->Destroy();
    // One frame lets the destruction take effect, which the check on Instance confirms. Only the
    // component is destroyed; its object and the provider with the stored callback remain.
    app.RunFrames(1);
    ASSERT_EQ(CRemoteConfigManagerBase::Instance.Get(), nullptr);
    Provider(app)->callbacks[0]();
    EXPECT_TRUE(observer.received.empty());
}

}  // namespace
