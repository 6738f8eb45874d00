/*
 * Keeps the item's id, lock and selection state and mirrors them onto whichever optional objects
 * are set.
 */
#include "interface/MenuItemButton.h"

#include <string>

void CMenuItemButton::OnCreated() {
    CRoadButton::OnCreated();
    // Fixes the id now, so later changes in sibling order do not alter it.
    Id = ResolvedId();
    if (engine::UiText* text = PriceText.Get()) {
        text->Text = std::to_string(Price);
    }
    // Applies the stored states once, so the visible objects agree with them from the start.
    SetLocked(IsLocked);
    SetSelected(selected_);
}

int CMenuItemButton::ResolvedId() const {
    return Id == -1 ? static_cast<int>(Object().SiblingIndex()) : Id;
}

void CMenuItemButton::SetSelected(bool selected) {
    selected_ = selected;
    if (engine::SceneObject* marker = SelectedMarker.Get()) {
        marker->SetActive(selected);
    }
}

void CMenuItemButton::SetLocked(bool locked) {
    IsLocked = locked;
    if (engine::UiImage* image = UnlockedImage.Get()) {
        image->Object().SetActive(!locked);
    }
    for (const engine::Ref<engine::SceneObject>& ref : LockedObjects) {
        if (engine::SceneObject* o = ref.Get()) {
            o->SetActive(locked);
        }
    }
}

void CMenuItemButton::OnClick() {
    CRoadButton::OnClick();
    ItemClicked.Emit(ResolvedId());
}
