/*
 * Passes this component's enabled state on to the listed objects; `SetAll` looks up each reference
 * afresh on every call.
 */
#include "interface/EnableDisableTogether.h"

void CEnableDisableTogether::OnDisabled() {
    if (!IsBeingDestroyed()) {
        SetAll(false);
    }
}

void CEnableDisableTogether::SetAll(bool active) {
    for (const engine::Ref<engine::SceneObject>& ref : Objects) {
        engine::SceneObject* o = ref.Get();
        if (o != nullptr && !o->IsBeingDestroyed() && !o->IsAncestorOf(Object())) {
            o->SetActive(active);
        }
    }
}
