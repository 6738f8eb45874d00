// The hub's static operations and its subject container: lookups, registration, resets and
// scene teardown across all subjects.

#include "library/SOA.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "engine/core/Log.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/Subject.h"

using hub_test::HubTest;
using hub_test::NamedObserver;
using Journal = std::vector<std::string>;

namespace {

/// A subject whose registration fails.
class FailingSubject : public CSubject {
public:
    // Throwing here makes AddSubject fail partway through, when it gives the subject its key.
    void SetKey(int /*val*/) override { throw std::runtime_error("no key wanted"); }
};

TEST_F(HubTest, AKeyWithoutASubjectRaisesKeyNotFound) {
    NamedObserver a{"a", journal};
    // Key 1 is registered so that the hub is not empty; the calls below fail because of key 2
    // itself.
    CSOA::AddSubject(1, std::make_shared<CSubject>());
    const std::vector<std::function<void()>> calls = {
        [&] { CSOA::Publish(2, CObserverArgs{}); },
        [&] { CSOA::Subscribe(2, a, false); },
        [&] { CSOA::Unsubscribe(2, a); },
        [&] { CSOA::Instance().Container.SubscribeToSubject(2, a); },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), CKeyNotFoundError);
    }
    // A subject without observers is a valid target, and publishing to it does nothing.
    EXPECT_NO_THROW(CSOA::Publish(1, CObserverArgs{}));
}

TEST_F(HubTest, PublishReachesTheKeysObserversWithTheKeyInTheRecord) {
    NamedObserver a{"a", journal};
    NamedObserver b{"b", journal};
    CSOA::AddSubject(CGameSubjects::GameStarted, std::make_shared<CSubject>());
    CSOA::AddSubject(CGameSubjects::AdsStatus, std::make_shared<CSubject>());
    CSOA::Subscribe(CGameSubjects::GameStarted, a, false);
    CSOA::Subscribe(CGameSubjects::AdsStatus, b, true);
    CObserverArgs args;
    // The record starts with the wrong key on purpose. The observer must still see GameStarted,
    // which proves that Publish sets the key of the record it delivers.
    args.Key = CGameSubjects::AdsStatus;
    CSOA::Publish(CGameSubjects::GameStarted, args);
    EXPECT_EQ(journal, Journal{"a"});
    EXPECT_EQ(a.keys, std::vector<int>{CGameSubjects::GameStarted});

    CSOA::Unsubscribe(CGameSubjects::GameStarted, a);
    CSOA::Publish(CGameSubjects::GameStarted, args);
    // The journal still holds the single entry from the first publish, so nothing arrived after
    // Unsubscribe.
    EXPECT_EQ(journal, Journal{"a"});
}

TEST_F(HubTest, AddingASubjectForAnExistingKeyKeepsTheFirstAndItsObservers) {
    NamedObserver a{"a", journal};
    auto first = std::make_shared<CSubject>();
    // AddSubject returns the subject that is registered under the key, which need not be the one
    // passed in. Callers should go on with the result.
    EXPECT_EQ(CSOA::AddSubject(5, first), first.get());
    CSOA::Subscribe(5, a, false);

    auto second = std::make_shared<CSubject>();
    EXPECT_EQ(CSOA::AddSubject(5, second), first.get());
    // A key of 0 here and 5 on the first subject shows that SetKey is called only on a subject
    // that gets registered.
    EXPECT_EQ(second->GetKey(), 0);  // the ignored one is not touched
    CSOA::Publish(5, CObserverArgs{});
    EXPECT_EQ(journal, Journal{"a"});
    EXPECT_EQ(first->GetKey(), 5);
}

TEST_F(HubTest, AFailedRegistrationIsLoggedAndLeavesTheKeyFree) {
    engine::LogCapture log;
    // A null subject is reported through the log and a null result, not by an exception. The text
    // joins the cause and the key without a space, hence "given4".
    EXPECT_EQ(CSOA::AddSubject(4, nullptr), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Message, "Subject Creation error during at no subject given4"));
    // The exception from SetKey does not reach the caller; its text becomes the cause in the log.
    EXPECT_EQ(CSOA::AddSubject(12, std::make_shared<FailingSubject>()), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Message, "Subject Creation error during at no key wanted12"));
    // Neither failure may leave a half-registered entry behind, so both keys still count as
    // unknown.
    EXPECT_THROW(CSOA::Publish(4, CObserverArgs{}), CKeyNotFoundError);
    EXPECT_THROW(CSOA::Publish(12, CObserverArgs{}), CKeyNotFoundError);

    // The key can still be registered properly.
    EXPECT_NE(CSOA::AddSubject(12, std::make_shared<CSubject>()), nullptr);
}

TEST_F(HubTest, SceneTeardownDropsScopedSubscriptionsOfEverySubject) {
    NamedObserver kept{"kept", journal};
    NamedObserver scoped{"scoped", journal};
    NamedObserver by_container{"container", journal};
    for (int key : {1, 2}) {
        CSOA::AddSubject(key, std::make_shared<CSubject>());
        // The last argument of Subscribe marks the subscription as scene-scoped: true ends with
        // the scene, false outlives it.
        CSOA::Subscribe(key, scoped, true);
        CSOA::Subscribe(key, kept, false);
    }
    // The container's own subscribe is scene-scoped.
    CSOA::Instance().Container.SubscribeToSubject(2, by_container);

    CSOA::OnSceneDestroyed();
    CSOA::Publish(1, CObserverArgs{});
    CSOA::Publish(2, CObserverArgs{});
    // One "kept" comes from each key. Both subjects survive the teardown, otherwise the publishes
    // would throw.
    EXPECT_EQ(journal, (Journal{"kept", "kept"}));
}

TEST_F(HubTest, ResetAndRemoveAllObserversDropEverySubscription) {
    NamedObserver a{"a", journal};
    CSOA::AddSubject(1, std::make_shared<CSubject>());
    CSOA::AddSubject(2, std::make_shared<CSubject>());
    CSOA::Subscribe(1, a, false);
    CSOA::Subscribe(2, a, false);
    // This drops the observers but keeps the subjects, so the publishes below find their keys and
    // reach nobody.
    CSOA::Instance().Container.RemoveAllObservers();
    CSOA::Publish(1, CObserverArgs{});
    CSOA::Publish(2, CObserverArgs{});
    EXPECT_TRUE(journal.empty());

    CSOA::Subscribe(1, a, false);
    // Reset goes further and drops the subjects too, so key 1 is unknown until it is added again.
    // The new subject starts without the old observers.
    CSOA::Reset();
    EXPECT_THROW(CSOA::Publish(1, CObserverArgs{}), CKeyNotFoundError);
    CSOA::AddSubject(1, std::make_shared<CSubject>());
    CSOA::Publish(1, CObserverArgs{});
    EXPECT_TRUE(journal.empty());
}

TEST_F(HubTest, AResetByAnObserverLetsTheCurrentDeliveryFinish) {
    NamedObserver a{"a", journal};
    NamedObserver b{"b", journal};
    CSOA::AddSubject(3, std::make_shared<CSubject>());
    CSOA::Subscribe(3, a, false);
    CSOA::Subscribe(3, b, false);
    // The first observer empties the hub while its own subject is still delivering. The subject
    // and its list of observers have to last until b has been called; only the next publish finds
    // the key gone.
    a.action = [](CObserverArgs&) { CSOA::Reset(); };
    CSOA::Publish(3, CObserverArgs{});
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    EXPECT_THROW(CSOA::Publish(3, CObserverArgs{}), CKeyNotFoundError);
}

}  // namespace
