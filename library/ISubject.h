#pragma once
// A subject of the event hub: an ordered list of observers that every publish reaches.

class IObserver;
class CObserverArgs;

class ISubject {
public:
    virtual ~ISubject() = default;
    /// Adds `observer` at the end of the list. `unsubscribe_when_scene_unload` drops the
    /// subscription at the next scene teardown. A second subscription of the same observer is
    /// ignored.
    virtual void Subscribe(IObserver& observer, bool unsubscribe_when_scene_unload) = 0;
    /// Removes the observer's subscription; an observer that is not subscribed is ignored.
    virtual void Unsubscribe(IObserver& observer) = 0;
    /// Sets the key under which the subject is registered.
    virtual void SetKey(int val) = 0;
    /// Sets `args.Key` to the subject's key and hands the same record to every observer in
    /// subscription order; returns after the last one. An error raised by an observer ends the
    /// delivery and reaches the caller.
    virtual void Notify(CObserverArgs& args) = 0;
    /// Drops every subscription.
    virtual void RemoveAllObservers() = 0;
};
