// Signals: listeners called in connection order, connections that end with their owner
// component (after the frame of its destruction) or with their scoped connection, changes to
// the listeners while an emit walks them, exceptions, and a signal that goes first.

#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using Journal = std::vector<std::string>;

/// An owner that does nothing itself.
class Owner : public engine::Component {};

class SignalTest : public ::testing::Test {
protected:
    Owner* MakeOwner(const char* name, engine::SceneObject* parent = nullptr) {
        return app.World().CreateObject(name, parent)->AddComponent<Owner>();
    }
    /// A listener that writes `name` into the journal.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { journal.push_back(name); };
    }
    /// Emits `signal` and returns what was called.
    Journal EmitOnce(engine::Signal<>& signal) {
        journal.clear();
        signal.Emit();
        return journal;
    }

    testing_support::TestApp app;
    Journal journal;
};

TEST_F(SignalTest, ListenersRunInConnectionOrderWithTheEmittedArguments) {
    engine::Signal<int, const std::string&> signal;
    EXPECT_FALSE(signal.HasListeners());
    signal.Emit(0, "nobody");  // no listener: nothing happens

    Owner* first = MakeOwner("First");
    Owner* third = MakeOwner("Third");
    Journal calls;
    auto note = [&calls](const char* who) {
        return [&calls, who](int n, const std::string& s) {
            calls.push_back(std::string(who) + ":" + std::to_string(n) + s);
        };
    };
    signal.Connect(*first, note("first"));
    const engine::Connection second = signal.Connect(note("second"));
    signal.Connect(*third, note("third"));
    const engine::Connection empty = signal.Connect(nullptr);  // an empty listener: none
    EXPECT_FALSE(empty.Connected());
    EXPECT_EQ(signal.ListenerCount(), 3U);

    signal.Emit(7, "x");
    signal.Emit(8, "y");
    EXPECT_EQ(calls,
              (Journal{"first:7x", "second:7x", "third:7x", "first:8y", "second:8y", "third:8y"}));
}

TEST_F(SignalTest, AConnectionEndsWithItsOwnerAfterTheFrameOfItsDestruction) {
    struct Case {
        const char* name;
        std::function<void(Owner&)> end;
    };
    const Case cases[] = {
        {"the component is destroyed", [](Owner& o) { o.Destroy(); }},
        {"its object is destroyed", [](Owner& o) { o.Object().Destroy(); }},
        {"its parent is destroyed", [](Owner& o) { o.Object().Parent()->Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Signal<> signal;
        Owner* owner = MakeOwner("Owner", app.World().CreateObject("Parent"));
        Owner* other = MakeOwner("Other");
        signal.Connect(*owner, Note("owner"));
        signal.Connect(*other, Note("other"));
        c.end(*owner);
        // Destruction waits for the end of the frame: the owner is valid and still listens.
        EXPECT_EQ(EmitOnce(signal), (Journal{"owner", "other"}));
        app.RunFrames(1);
        EXPECT_EQ(EmitOnce(signal), Journal{"other"});
        EXPECT_EQ(signal.ListenerCount(), 1U);
        other->Object().Destroy();
        app.RunFrames(1);
    }

    // A scene load ends the connections of everything in the old scene at once.
    engine::Signal<> signal;
    signal.Connect(*MakeOwner("InTheOldScene"), Note("old"));
    app.LoadScene(R"({"objects": []})");
    EXPECT_EQ(EmitOnce(signal), Journal{});
    EXPECT_FALSE(signal.HasListeners());
}

TEST_F(SignalTest, ChangesDuringAnEmitTable) {
    // Three listeners: a (owned by A), b (a scoped connection), c (owned by C). The first, a,
    // changes something during the first emit; the second emit follows the end of the frame.
    struct Fixture {
        engine::Signal<> signal;
        Owner* a = nullptr;
        Owner* c = nullptr;
        engine::Connection b;
    };
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        Journal first;
        Journal second;
    };
    const Case cases[] = {
        {"nothing", [](Fixture&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"a disconnects b, which is not called later in the same emit",
         [](Fixture& f) { f.b.Disconnect(); },
         {"a", "c"},
         {"a", "c"}},
        {"a disconnects its own owner",
         [](Fixture& f) { f.signal.Disconnect(*f.a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a disconnects everything", [](Fixture& f) { f.signal.DisconnectAll(); }, {"a"}, {}},
        {"a connects d, first called by the next emit",
         [this](Fixture& f) { f.signal.Connect(*f.a, Note("d")); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"a destroys its own owner, which stays valid to the end of the frame",
         [](Fixture& f) { f.a->Object().Destroy(); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a destroys the owner of c",
         [](Fixture& f) { f.c->Destroy(); },
         {"a", "b", "c"},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.a = MakeOwner("A");
        f.c = MakeOwner("C");
        bool changed = false;
        f.signal.Connect(*f.a, [this, &c, &f, &changed] {
            journal.push_back("a");
            if (!changed) {
                changed = true;
                c.change(f);
            }
        });
        f.b = f.signal.Connect(Note("b"));
        f.signal.Connect(*f.c, Note("c"));

        EXPECT_EQ(EmitOnce(f.signal), c.first);
        app.RunFrames(1);
        EXPECT_EQ(EmitOnce(f.signal), c.second);
        EXPECT_EQ(f.signal.ListenerCount(), c.second.size());
    }
}

TEST_F(SignalTest, AListenerMayEmitTheSameSignalAgain) {
    engine::Signal<int> signal;
    Journal calls;
    Owner* owner = MakeOwner("Owner");
    signal.Connect(*owner, [&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            // Connected inside the outer emit: called by the inner one, not by the outer.
            signal.Connect(*owner,
                           [&calls](int d) { calls.push_back("late" + std::to_string(d)); });
            signal.Emit(1);
        }
    });
    signal.Emit(0);
    EXPECT_EQ(calls, (Journal{"outer0", "outer1", "late1"}));
    EXPECT_EQ(signal.ListenerCount(), 2U);
}

TEST_F(SignalTest, AListenersExceptionReachesTheEmitterAndTheSignalStaysUsable) {
    engine::Signal<> signal;
    Owner* owner = MakeOwner("Owner");
    bool fail = true;
    signal.Connect(*owner, Note("before"));
    signal.Connect(*owner, [&fail] {
        if (fail) {
            throw std::runtime_error("listener failed");
        }
    });
    engine::Connection after = signal.Connect(Note("after"));
    EXPECT_THROW(signal.Emit(), std::runtime_error);
    EXPECT_EQ(journal, Journal{"before"});  // the listeners after it were not called

    // The signal left its emit: ended connections are dropped again, and emits run in full.
    after.Disconnect();
    EXPECT_EQ(signal.ListenerCount(), 2U);
    fail = false;
    signal.Connect(*owner, Note("new"));
    EXPECT_EQ(EmitOnce(signal), (Journal{"before", "new"}));
}

TEST_F(SignalTest, ASignalDestroyedBeforeItsConnectionsLeavesThemDisconnected) {
    auto signal = std::make_unique<engine::Signal<>>();
    engine::Connection kept = signal->Connect(Note("kept"));
    engine::Connection moved_away = signal->Connect(Note("moved"));
    signal->Connect(*MakeOwner("Owner"), Note("owned"));
    EXPECT_TRUE(kept.Connected());
    signal.reset();
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // nothing left to end
    engine::Connection taken = std::move(moved_away);
    EXPECT_FALSE(taken.Connected());
    // Both end here, after their signal, without touching it.
}

TEST_F(SignalTest, AScopedConnectionEndsWithItsObjectAndMovesWithIt) {
    engine::Signal<> signal;
    {
        engine::Connection scoped = signal.Connect(Note("scoped"));
        EXPECT_EQ(EmitOnce(signal), Journal{"scoped"});
    }
    EXPECT_EQ(EmitOnce(signal), Journal{});
    EXPECT_FALSE(signal.HasListeners());

    engine::Connection first = signal.Connect(Note("first"));
    engine::Connection holder = std::move(first);
    EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_TRUE(holder.Connected());
    EXPECT_EQ(EmitOnce(signal), Journal{"first"});
    // Assigning ends the connection held before.
    holder = signal.Connect(Note("second"));
    EXPECT_EQ(EmitOnce(signal), Journal{"second"});
    holder.Disconnect();
    EXPECT_FALSE(holder.Connected());
    EXPECT_EQ(EmitOnce(signal), Journal{});
}

}  // namespace
