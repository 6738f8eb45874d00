#pragma once
// One subject of the event hub: its key and its observers in subscription order.
//
// Observers are identified by address. An observer that is a component is also held by a weak
// handle: once the component is destroyed it is no longer called and its subscription is
// dropped, so a component that forgot to unsubscribe never receives a publish after its end.
// Any other observer must unsubscribe before it dies.
//
// Changing the list while a publish is being delivered is safe: an observer removed meanwhile is
// not called any more, one added meanwhile receives the next publish, not the current one.

#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"
#include "library/ISubject.h"

namespace engine {
class Component;
}

class CSubject : public ISubject {
public:
    /// The key under which the subject is registered.
    int SubjectKey = 0;
    /// Not used by the hub.
    bool IsResetable = false;

    /// Appends the observer unless it is already subscribed; a repeat leaves the debug log
    /// "Already Added Observer" and keeps the first subscription's flag.
    void Subscribe(IObserver& observer, bool unsubscribe_when_scene_unload) override;
    /// Removes the observer's subscription; an observer that is not subscribed is ignored.
    void Unsubscribe(IObserver& observer) override;
    /// Sets `SubjectKey`.
    void SetKey(int val) override { SubjectKey = val; }
    /// Delivers `args` (with `Key` set to `SubjectKey`) to every observer in subscription order.
    void Notify(CObserverArgs& args) override;
    /// Drops every subscription.
    void RemoveAllObservers() override;

    /// `SubjectKey`.
    int GetKey() const { return SubjectKey; }
    /// Drops every subscription made with `unsubscribe_when_scene_unload`; the others stay.
    void UnsubscribeAllSceneDependentSubscribers();
    /// Number of live subscriptions.
    std::size_t GetObserverCount() const;

private:
    struct CObserverContainer {
        IObserver* Observer = nullptr;  // null once unsubscribed (removed after the delivery)
        bool UnsubscribeWhenSceneUnload = false;
        bool IsComponent = false;
        engine::Ref<engine::Component> Owner;  // set when the observer is a component
    };

    static bool IsLive(const CObserverContainer& c);
    /// Erases dropped subscriptions, unless a delivery is walking the list.
    void Compact();

    std::vector<CObserverContainer> observers;
    int delivering_ = 0;  // nesting depth of Notify
};
