#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

bool TakesPart(const BoxCollider* c) {
    return c != nullptr && c->IsActiveAndEnabled() && !c->IsBeingDestroyed();
}

}  // namespace

void PhysicsWorld::Step(float dt_sec) {
    begun_.clear();
    Simulate(dt_sec, begun_);
    if (begun_.empty()) {
        return;
    }
    // Delivered from a list of our own, so that nothing a handler does can change it.
    std::vector<TriggerContact> contacts;
    contacts.swap(begun_);
    for (const TriggerContact& contact : contacts) {
        BoxCollider* a = contact.first.Get();
        BoxCollider* b = contact.second.Get();
        // A handler of an earlier contact may have switched one of them off: that contact is
        // forgotten, so it is not reported either.
        if (!TakesPart(a) || !TakesPart(b)) {
            continue;
        }
        // Both sides hear of a contact that began, even if the first side's handlers switch a
        // collider off; destroyed components are skipped by the delivery itself.
        a->GetWorld().DeliverTriggerContact(a->Object(), *b);
        if ((a = contact.first.Get()) != nullptr && (b = contact.second.Get()) != nullptr) {
            b->GetWorld().DeliverTriggerContact(b->Object(), *a);
        }
    }
    contacts.clear();
    begun_.swap(contacts);  // keeps the storage for the next step
}

}  // namespace engine
