// The subject creator: the keys it builds, the time it zeroes, its survival across scene loads,
// its reset of the hub and its place in the start-up order.

#include "framework/SubjectCreator.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/HubTestSupport.h"
#include "library/SOA.h"
#include "library/Time.h"
#include "support/TestApp.h"

using hub_test::HubTest;
using hub_test::NamedObserver;
using testing_support::TestApp;

namespace {

/// Subscribes itself to `GameStarted` in its creation hook.
class EarlySubscriber : public hub_test::ObserverComponent {
    SCENE_COMPONENT(EarlySubscriber)
public:
    int count = 0;
    // Points the base's `received` at this object's own counter, which the ordering test reads
    // after one publish.
    EarlySubscriber() { received = &count; }

protected:
    // A creator running after this hook would drop the subscription, and `count` would stay 0.
    void OnCreated() override { CSOA::Subscribe(CGameSubjects::GameStarted, *this, true); }
};

TEST_F(HubTest, CreatorBuildsKeysOneTo256) {
    TestApp app;
    app.World().CreateObject("Hub")->AddComponent<CSubjectCreator>();
    NamedObserver a{"a", journal};
    // Both ends of the key range and two keys between them; the loop further down takes the
    // nearest keys outside it, 0 and 257, where publishing throws.
    for (int key : {1, 128, 200, 256}) {
        CSOA::Subscribe(key, a, false);
        CSOA::Publish(key, CObserverArgs{});
    }
    EXPECT_EQ(a.keys, (std::vector<int>{1, 128, 200, 256}));
    for (int key : {0, -1, 257, 300}) {
        EXPECT_THROW(CSOA::Publish(key, CObserverArgs{}), CKeyNotFoundError) << key;
    }
}

TEST_F(HubTest, CreatorZeroesTimeAndSurvivesSceneLoads) {
    TestApp app;
    app.RunFrames(10);
    // Leaves the clock at 5 frames when the creator arrives. `StartUpTime` is still expected to be
    // 15 frames (0.3 s), so it counts the whole run and not just the time since the last zeroing.
    CTime::GetInstance().Zeroize();
    app.RunFrames(5);
    auto* creator = app.World().CreateObject("Hub")->AddComponent<CSubjectCreator>();
    EXPECT_FLOAT_EQ(CTime::GetInstance().GetTime(), 0.0F);
    EXPECT_FLOAT_EQ(CTime::StartUpTime, 15 * 0.02F);

    const engine::Ref<CSubjectCreator> ref(creator);
    // The new scene holds no creator, so the reference can only stay valid if the old object was
    // carried over, and the publish below only works if its keys are still there.
    app.LoadScene(R"({"objects": [{"name": "Level"}]})");
    app.RunFrames(1);
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_TRUE(ref->Object().SurvivesSceneLoads());
    EXPECT_NO_THROW(CSOA::Publish(CGameSubjects::GameStarted, CObserverArgs{}));
}

TEST_F(HubTest, AFurtherCreatorDropsEverySubscription) {
    TestApp app;
    app.World().CreateObject("Hub")->AddComponent<CSubjectCreator>();
    NamedObserver a{"a", journal};
    CSOA::Subscribe(CGameSubjects::RemoteConfigDataLoaded, a, false);
    app.World().CreateObject("Hub2")->AddComponent<CSubjectCreator>();
    // The second creator has built the keys anew, so this publish finds its key and does not
    // throw; it just reaches nobody.
    CSOA::Publish(CGameSubjects::RemoteConfigDataLoaded, CObserverArgs{});
    EXPECT_TRUE(journal.empty());
}

TEST_F(HubTest, CreatorIsCreatedBeforeTheSubscribersOfItsScene) {
    TestApp app;
    app.Rt().Registry().Add<CSubjectCreator>();
    app.Rt().Registry().Add<EarlySubscriber>();
    // The subscriber comes first in the file; the creator's execution order puts it ahead.
    app.LoadScene(R"({"objects": [
      {"name": "Listener", "components": [{"type": "EarlySubscriber"}]},
      {"name": "Hub", "components": [{"type": "CSubjectCreator"}]}]})");
    auto* listener = app.World().FindObject("Listener")->GetComponent<EarlySubscriber>();
    ASSERT_NE(listener, nullptr);
    CSOA::Publish(CGameSubjects::GameStarted, CObserverArgs{});
    // One publish, one delivery: the subscription made in the creation hook outlived the hub's
    // set-up.
    EXPECT_EQ(listener->count, 1);
}

}  // namespace
