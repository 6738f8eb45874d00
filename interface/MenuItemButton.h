#pragma once
// An item of an item menu (a scroll view of items to choose, e.g. skins): a `CRoadButton` with
// an id, a selected marker, an unlocked picture or a set of locked objects, and a price.
//
// `Id` -1 (the default) means its position among its siblings, taken on creation. A click
// emits `ItemClicked` with the id (after `Clicked` and the scene action). The marker, picture,
// locked objects and price text are optional; what is set shows the item's state.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "interface/RoadButton.h"

class CMenuItemButton : public CRoadButton {
    SCENE_COMPONENT(CMenuItemButton)
public:
    /// The item's id; -1: its sibling index (set on creation).
    int Id = -1;
    /// Shown while the item is selected.
    engine::Ref<engine::SceneObject> SelectedMarker;
    /// The item's picture, shown while unlocked (a showcase shows it too).
    engine::Ref<engine::UiImage> UnlockedImage;
    /// Shown while locked.
    std::vector<engine::Ref<engine::SceneObject>> LockedObjects;
    /// Shows `Price`.
    engine::Ref<engine::UiText> PriceText;
    int Price = 250;
    bool IsLocked = false;
    /// Emitted with `Id` on every click.
    engine::Signal<int> ItemClicked;

    static void Bind(auto& b) {
        CRoadButton::Bind(b);
        b.Field("Id", &CMenuItemButton::Id)
            .Field("SelectedMarker", &CMenuItemButton::SelectedMarker)
            .Field("UnlockedImage", &CMenuItemButton::UnlockedImage)
            .Field("LockedObjects", &CMenuItemButton::LockedObjects)
            .Field("PriceText", &CMenuItemButton::PriceText)
            .Field("Price", &CMenuItemButton::Price)
            .Field("IsLocked", &CMenuItemButton::IsLocked);
    }

    /// `Id`, or the sibling index while it is -1 (the same before and after creation).
    int ResolvedId() const;
    /// Shows or hides the selected marker.
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    /// Shows the picture (unlocked) or the locked objects.
    void SetLocked(bool locked);
    void OnClick() override;

protected:
    void OnCreated() override;

private:
    bool selected_ = false;
};
