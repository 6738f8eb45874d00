/*
 * Owns the hub's subjects in a map from key to shared pointer. Registration reports a standard
 * exception to the log and returns null, whereas lookup throws for an unknown key, and so do the
 * keyed calls built on it. The bulk operations walk the map directly and leave the subjects
 * registered.
 */
#include "library/SubjectContainer.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "library/FrameworkErrors.h"
#include "library/Subject.h"

namespace {
void ReportCreationError(const std::string& what, int key) {
    // Text and key are joined without a separator: key 7 with no subject ends in "no subject
    // given7".
    engine::Log::Message("Subject Creation error during at " + what + std::to_string(key));
}
}  // namespace

ISubject* CSubjectContainer::AddSubject(int key, std::shared_ptr<ISubject> subject) {
    // Tested before the pointer, so a repeated key returns its first subject even when the new
    // pointer is empty, and logs nothing.
    if (const auto it = Subjects.find(key); it != Subjects.end()) {
        return it->second.get();
    }
    if (!subject) {
        ReportCreationError("no subject given", key);
        return nullptr;
    }
    try {
        ISubject* added = Subjects.emplace(key, std::move(subject)).first->second.get();
        try {
            added->SetKey(key);
        } catch (...) {
            // A subject that does not know its key would stamp publishes wrongly: leave it out.
            Subjects.erase(key);
            // Passes to the outer handler, which logs a standard exception; an error of another
            // type goes on to the caller.
            throw;
        }
        return added;
    } catch (const std::exception& e) {
        ReportCreationError(e.what(), key);
        return nullptr;
    }
}

std::shared_ptr<ISubject> CSubjectContainer::GetSubject(int key) const {
    const auto it = Subjects.find(key);
    if (it == Subjects.end()) {
        throw CKeyNotFoundError("no subject under key " + std::to_string(key));
    }
    return it->second;
}

void CSubjectContainer::Unsubscribe(int key, IObserver& observer) {
    GetSubject(key)->Unsubscribe(observer);
}

void CSubjectContainer::SubscribeToSubject(int key, IObserver& observer) {
    GetSubject(key)->Subscribe(observer, true);
}

void CSubjectContainer::RemoveAllObservers() {
    for (auto& [key, subject] : Subjects) {
        subject->RemoveAllObservers();
    }
}

void CSubjectContainer::UnsubscribeAllSceneDependentSubscribers() {
    for (auto& [key, subject] : Subjects) {
        if (auto* s = dynamic_cast<CSubject*>(subject.get())) {
            s->UnsubscribeAllSceneDependentSubscribers();
        }
    }
}
