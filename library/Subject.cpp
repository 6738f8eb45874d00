#include "library/Subject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"

bool CSubject::IsLive(const CObserverContainer& c) {
    return c.Observer != nullptr && (!c.IsComponent || c.Owner.Get() != nullptr);
}

void CSubject::Compact() {
    if (delivering_ > 0) {
        return;
    }
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [](const CObserverContainer& c) { return !IsLive(c); }),
                    observers.end());
}

void CSubject::Subscribe(IObserver& observer, bool unsubscribe_when_scene_unload) {
    // Dropped entries go first: a destroyed component's address may be reused by a new one.
    Compact();
    for (const CObserverContainer& c : observers) {
        if (c.Observer == &observer && IsLive(c)) {
            engine::Log::Message("Already Added Observer");
            return;
        }
    }
    CObserverContainer entry;
    entry.Observer = &observer;
    entry.UnsubscribeWhenSceneUnload = unsubscribe_when_scene_unload;
    if (auto* component = dynamic_cast<engine::Component*>(&observer)) {
        entry.IsComponent = true;
        entry.Owner = component;
    }
    observers.push_back(entry);
}

void CSubject::Unsubscribe(IObserver& observer) {
    for (CObserverContainer& c : observers) {
        if (c.Observer == &observer && IsLive(c)) {
            c.Observer = nullptr;
            break;
        }
    }
    Compact();
}

void CSubject::Notify(CObserverArgs& args) {
    args.SetKey(SubjectKey);
    // The depth counter keeps entries in place while observers run, so that they may change
    // the list; the guard restores it when an observer's error ends the delivery.
    struct DeliveryScope {
        CSubject& subject;
        explicit DeliveryScope(CSubject& s) : subject(s) { ++subject.delivering_; }
        ~DeliveryScope() {
            --subject.delivering_;
            subject.Compact();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;
    } scope(*this);

    // Observers subscribed during this delivery wait for the next publish.
    const std::size_t count = observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsLive(observers[i])) {
            continue;
        }
        // Read the pointer before the call: the call may grow (and move) the list.
        IObserver* observer = observers[i].Observer;
        observer->UpdateObserver(args);
    }
}

void CSubject::RemoveAllObservers() {
    for (CObserverContainer& c : observers) {
        c.Observer = nullptr;
    }
    Compact();
}

void CSubject::UnsubscribeAllSceneDependentSubscribers() {
    for (CObserverContainer& c : observers) {
        if (c.UnsubscribeWhenSceneUnload) {
            c.Observer = nullptr;
        }
    }
    Compact();
}

std::size_t CSubject::GetObserverCount() const {
    return static_cast<std::size_t>(std::count_if(observers.begin(), observers.end(), IsLive));
}
