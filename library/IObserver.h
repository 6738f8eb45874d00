#pragma once
// Receives what is published to the subjects it subscribed to.

class CObserverArgs;

class IObserver {
public:
    virtual ~IObserver() = default;
    /// Called synchronously for every publish to a subscribed subject. `obj.Key` is the subject's
    /// key; the record is the derived type that key carries.
    virtual void UpdateObserver(CObserverArgs& obj) = 0;
};
