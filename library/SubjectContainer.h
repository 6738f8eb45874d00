#pragma once
// The event hub's subjects by integer key.

#include <memory>
#include <unordered_map>

#include "library/ISubject.h"

class IObserver;

class CSubjectContainer {
public:
    /// The subjects by key. Shared so that a subject being delivered outlives a `Reset` made by
    /// one of its observers.
    std::unordered_map<int, std::shared_ptr<ISubject>> Subjects;

    /// Registers `subject` under `key` and calls its `SetKey(key)`. When the key is already
    /// present the subject registered first is kept and returned, and `subject` is ignored. On
    /// failure (no subject given, or an error while registering) the debug log receives
    /// "Subject Creation error during at " + the error's text + the decimal key, and nullptr is
    /// returned. The returned subject stays valid until `Reset`.
    ISubject* AddSubject(int key, std::shared_ptr<ISubject> subject);
    /// The subject under `key`. Throws `CKeyNotFoundError` when the key has none.
    std::shared_ptr<ISubject> GetSubject(int key) const;
    /// `Unsubscribe` on the subject under `key`. Throws `CKeyNotFoundError` when it has none.
    void Unsubscribe(int key, IObserver& observer);
    /// Subscribes with unsubscribe-on-scene-unload set. Throws `CKeyNotFoundError` when the key
    /// has no subject.
    void SubscribeToSubject(int key, IObserver& observer);
    /// Drops every subject, and so every subscription.
    void Reset() { Subjects.clear(); }
    /// `RemoveAllObservers` on every subject.
    void RemoveAllObservers();
    /// Drops the scene-scoped subscriptions of every subject (see
    /// `CSubject::UnsubscribeAllSceneDependentSubscribers`). Subjects of other types are skipped.
    void UnsubscribeAllSceneDependentSubscribers();
};
