/*
 * Forwards each static call to the container of one hub object, so a subject has to be added
 * before its key is used, and again after a reset.
 */
#include "library/SOA.h"

#include "library/ISubject.h"

CSOA& CSOA::Instance() {
    static CSOA instance;
    return instance;
}

ISubject* CSOA::AddSubject(int key, std::shared_ptr<ISubject> subject) {
    return Instance().Container.AddSubject(key, std::move(subject));
}

void CSOA::Reset() {
    Instance().Container.Reset();
}

void CSOA::Subscribe(int subject_key, IObserver& subscriber, bool unsubscribe_when_scene_unload) {
    // The lookup returns a temporary shared pointer that lives until the statement ends, which
    // keeps the subject alive throughout its own call.
    Instance()
        .Container.GetSubject(subject_key)
        ->Subscribe(subscriber, unsubscribe_when_scene_unload);
}

void CSOA::Publish(int subject_key, CObserverArgs& args) {
    // Holding the subject keeps it alive if an observer resets the hub during the delivery.
    const std::shared_ptr<ISubject> subject = Instance().Container.GetSubject(subject_key);
    subject->Notify(args);
}

void CSOA::Unsubscribe(int subject_key, IObserver& observer) {
    Instance().Container.Unsubscribe(subject_key, observer);
}

void CSOA::OnSceneDestroyed() {
    Instance().Container.UnsubscribeAllSceneDependentSubscribers();
}
