/*
 * Shows and hides a list of objects by two separate means: their active flag, written when a
 * setter is called, and their local scale, rewritten after every frame from `IsVisible`. A scale
 * that other code gives a listed object therefore lasts only until the next such pass. Setters may
 * be called before creation, which then records the scales but leaves the visibility alone.
 */
#include "interface/ObjectVisibilityController.h"

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"

void CObjectVisibilityController::OnCreated() {
    ObjectListInitialPositions.clear();
    for (const auto& ref : ObjectList) {
        const engine::SceneObject* obj = ref.Get();
        // An unset entry still gets a value, so that both lists keep the same indices for
        // `OnAfterFrame`.
        ObjectListInitialPositions.push_back(obj != nullptr ? obj->GetTransform().LocalScale()
                                                            : engine::Vec3(1.0F));
    }
    created_ = true;
    if (!set_before_creation_) {
        SetIsVisible(InitialVisibility);
    }
}

void CObjectVisibilityController::SetIsVisible(bool val) {
    // Latches: one call before creation keeps it true, and later calls cannot clear it.
    set_before_creation_ = set_before_creation_ || !created_;
    IsVisible = val;
    SetActiveAll(val);
}

void CObjectVisibilityController::SetIsVisibleAtGamePlay(bool val) {
    set_before_creation_ = set_before_creation_ || !created_;
    SetActiveAll(val);
    // With `val` and the override both true, the objects are active but stay at zero scale.
    IsVisible = val && !OverrideGamePlayVisibility;
}

void CObjectVisibilityController::OnFrame() {
    if (!ProcessUserInput) {
        return;
    }
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt == nullptr) {
        return;
    }
    const engine::Input& input = rt->GetInput();
    if (input.KeyboardAttached() && input.KeyHeld(engine::Key::RightShift) &&
        input.KeyWentDown(engine::Key::O)) {
        // Flips the flag alone: `OnAfterFrame` then changes the scale, and the objects' active
        // state stays as it was.
        IsVisible = !IsVisible;
    }
}

void CObjectVisibilityController::OnAfterFrame() {
    for (std::size_t i = 0; i < ObjectList.size(); ++i) {
        engine::SceneObject* obj = ObjectList[i].Get();
        if (obj == nullptr) {
            continue;
        }
        // Entries added after creation have no recorded scale: they keep one.
        const engine::Vec3 shown = i < ObjectListInitialPositions.size()
                                       ? ObjectListInitialPositions[i]
                                       : engine::Vec3(1.0F);
        obj->GetTransform().SetLocalScale(IsVisible ? shown : engine::Vec3(0.0F));
    }
}

void CObjectVisibilityController::SetActiveAll(bool active) {
    for (const auto& ref : ObjectList) {
        if (engine::SceneObject* obj = ref.Get()) {
            obj->SetActive(active);
        }
    }
}
