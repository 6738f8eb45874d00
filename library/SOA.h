#pragma once
// The event hub: process-wide publish/subscribe by integer subject key, through static
// operations over one instance created on first use. Delivery is synchronous, in subscription
// order, on the main thread. The subjects are built at start-up by `CSubjectCreator`.
//
//     CSOA::Subscribe(CGameSubjects::AdsStatus, *this, true);   // from a component's hook
//     CObserverArgs args;
//     CSOA::Publish(CGameSubjects::GameStarted, args);
//
// A key without a subject raises `CKeyNotFoundError` from `Subscribe`, `Publish` and
// `Unsubscribe`.

#include <memory>

#include "library/SubjectContainer.h"

class CObserverArgs;
class IObserver;
class ISubject;

class CSOA {
public:
    /// The hub, created (with an empty container) on first use and never replaced.
    static CSOA& Instance();

    /// The subjects.
    CSubjectContainer Container;

    /// Registers `subject` under `key`; an existing key keeps its first subject, which is
    /// returned (see `CSubjectContainer::AddSubject`). Valid until `Reset`.
    static ISubject* AddSubject(int key, std::shared_ptr<ISubject> subject);
    /// Drops every subject and so every subscription, scene-scoped or not.
    static void Reset();
    /// Subscribes `subscriber` to the subject under `subject_key`.
    static void Subscribe(int subject_key, IObserver& subscriber,
                          bool unsubscribe_when_scene_unload);
    /// Delivers `args` to every observer of the subject under `subject_key`; `args.Key` is set
    /// to the key. Returns after the last observer; an observer's error reaches the caller.
    static void Publish(int subject_key, CObserverArgs& args);
    /// The same for a temporary record.
    static void Publish(int subject_key, CObserverArgs&& args) { Publish(subject_key, args); }
    /// Removes `observer` from the subject under `subject_key`.
    static void Unsubscribe(int subject_key, IObserver& observer);
    /// Drops every scene-scoped subscription of every subject. Called when a scene is torn down.
    static void OnSceneDestroyed();

private:
    CSOA() = default;
};
