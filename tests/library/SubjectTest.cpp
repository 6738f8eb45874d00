// One subject: delivery order, the record's key, repeated subscriptions, scene teardown,
// errors raised by observers and list changes during a delivery.

#include "library/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "library/ObserverArgs.h"
#include "support/TestApp.h"

using hub_test::NamedObserver;
using Journal = std::vector<std::string>;

namespace {

// Gives each test one subject with key 7 and three observers that write their names to a shared
// journal. Members are built in the order written, so journal must stay above the observers that
// are handed it.
struct SubjectTest : ::testing::Test {
    CSubject subject;
    Journal journal;
    NamedObserver a{"a", journal};
    NamedObserver b{"b", journal};
    NamedObserver c{"c", journal};
    SubjectTest() { subject.SetKey(7); }
};

TEST_F(SubjectTest, DeliversOneRecordInSubscriptionOrderStampedWithTheSubjectKey) {
    subject.Subscribe(b, false);
    subject.Subscribe(a, true);
    subject.Subscribe(c, false);
    CObserverArgs args;
    args.Key = 99;  // whatever the publisher left in it
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"b", "a", "c"}));
    for (const NamedObserver* o : {&a, &b, &c}) {
        EXPECT_EQ(o->keys, std::vector<int>{7});
        // Same address for all three: the publisher's own record is passed along, not a copy,
        // which is why the key 99 is overwritten in place.
        EXPECT_EQ(o->records, std::vector<const CObserverArgs*>{&args});
    }
    EXPECT_EQ(subject.GetKey(), 7);
}

TEST_F(SubjectTest, ASecondSubscriptionIsIgnoredAndKeepsTheFirstFlag) {
    engine::LogCapture log;
    subject.Subscribe(a, false);
    subject.Subscribe(a, true);
    EXPECT_TRUE(log.Has(engine::LogLevel::Message, "Already Added Observer"));
    EXPECT_EQ(subject.GetObserverCount(), 1U);

    // The first call's false still holds, so this leaves a subscribed; had the second call's true
    // replaced it, the journal would be empty.
    subject.UnsubscribeAllSceneDependentSubscribers();
    CObserverArgs args;
    subject.Notify(args);
    EXPECT_EQ(journal, Journal{"a"});
}

TEST_F(SubjectTest, SceneTeardownDropsOnlyTheFlaggedSubscriptions) {
    subject.Subscribe(a, true);
    subject.Subscribe(b, false);
    subject.Subscribe(c, true);
    subject.UnsubscribeAllSceneDependentSubscribers();
    CObserverArgs args;
    subject.Notify(args);
    EXPECT_EQ(journal, Journal{"b"});
    EXPECT_EQ(subject.GetObserverCount(), 1U);
}

TEST_F(SubjectTest, UnsubscribeRemovesThatObserverAndIgnoresOneNotSubscribed) {
    subject.Subscribe(a, false);
    subject.Subscribe(b, false);
    // c was not subscribed, so this must change nothing and leave a and b in place.
    subject.Unsubscribe(c);
    subject.Unsubscribe(a);
    CObserverArgs args;
    subject.Notify(args);
    EXPECT_EQ(journal, Journal{"b"});

    // Re-subscribing after an unsubscribe appends at the end.
    subject.Subscribe(a, false);
    journal.clear();
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"b", "a"}));

    subject.RemoveAllObservers();
    journal.clear();
    subject.Notify(args);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SubjectTest, AnObserverErrorEndsTheDeliveryAndReachesThePublisher) {
    subject.Subscribe(a, false);
    subject.Subscribe(b, false);
    subject.Subscribe(c, false);
    // The journal entry is written before the action runs, so b is listed although it throws,
    // while c is not reached.
    b.action = [](CObserverArgs&) { throw std::runtime_error("bad record"); };
    CObserverArgs args;
    EXPECT_THROW(subject.Notify(args), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"a", "b"}));

    // The subject is intact afterwards: removals are applied again at once.
    b.action = nullptr;
    subject.Unsubscribe(a);
    journal.clear();
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"b", "c"}));
}

// A removal in mid-delivery counts at once, even for an observer still waiting its turn, while an
// addition waits for the next delivery. So the first round gives a, b, and the second a, d.
TEST_F(SubjectTest, ChangesMadeDuringADeliveryAreSafe) {
    NamedObserver d{"d", journal};
    subject.Subscribe(a, false);
    subject.Subscribe(b, false);
    subject.Subscribe(c, false);
    // a drops c (later in the list) and adds d; b drops itself.
    bool changed = false;
    a.action = [&](CObserverArgs&) {
        // Limits the change to the first delivery, since a is called again in the second.
        if (!changed) {
            changed = true;
            subject.Unsubscribe(c);
            subject.Subscribe(d, false);
        }
    };
    b.action = [&](CObserverArgs&) { subject.Unsubscribe(b); };
    CObserverArgs args;
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"a", "b"}));

    journal.clear();
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"a", "d"}));

    // A publish from inside a delivery, then everything dropped from inside it.
    int depth = 0;
    a.action = [&](CObserverArgs& obj) {
        // Only the outermost call publishes again; without the depth test a would call itself
        // without end. The inner delivery adds a and d, then the list is emptied, so the outer one
        // no longer reaches d: a, a, d in all.
        if (depth++ == 0) {
            subject.Notify(obj);
            subject.RemoveAllObservers();
        }
    };
    journal.clear();
    subject.Notify(args);
    EXPECT_EQ(journal, (Journal{"a", "a", "d"}));
    EXPECT_EQ(subject.GetObserverCount(), 0U);
}

TEST(SubjectComponentTest, ADestroyedComponentIsNoLongerCalled) {
    testing_support::TestApp app;
    CSubject subject;
    int received = 0;
    auto* observer =
        app.World().CreateObject("Listener")->AddComponent<hub_test::ObserverComponent>();
    // The counter lives in the test, so it can still be read after the component is gone.
    observer->received = &received;
    subject.Subscribe(*observer, false);
    CObserverArgs args;
    subject.Notify(args);
    EXPECT_EQ(received, 1);

    observer->Object().Destroy();
    // Lets the frame finish the destruction; observer must not be used after this.
    app.RunFrames(1);
    subject.Notify(args);
    EXPECT_EQ(received, 1);
    // The subject dropped the entry without an Unsubscribe call from the test.
    EXPECT_EQ(subject.GetObserverCount(), 0U);

    // A new component (possibly at the old address) subscribes afresh.
    auto* next = app.World().CreateObject("Next")->AddComponent<hub_test::ObserverComponent>();
    next->received = &received;
    subject.Subscribe(*next, false);
    subject.Notify(args);
    EXPECT_EQ(received, 2);
}

}  // namespace
