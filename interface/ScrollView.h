#pragma once
// An item menu: the `CMenuItemButton`s under `Content`, by id, exactly one of them selected.
//
// On creation it collects the item buttons below `Content` (inactive ones too, in depth-first
// order). A second button with an id already taken is left out, with the debug log error
// "Duplicate button Id: " + id + " , on tab: " + `ViewName`. Then `SelectedId` is selected
// when there is such an item, else the first collected one. A click on an item selects it;
// every selection (also the first) is forwarded to `ItemSelected` with the id. `Content` gets
// a vertical `engine::UiContentSizeFitter` on creation when it has none, so the list is as tall
// as its items.
//
// Required: `Content` (`CSetupError` naming the object otherwise). `ViewName` defaults to the
// object's name.

#include <map>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/MenuItemButton.h"

class CScrollView : public engine::Component {
    SCENE_COMPONENT(CScrollView)
public:
    /// Parent (at any depth) of the item buttons.
    engine::Ref<engine::SceneObject> Content;
    /// Names the view in messages; empty: the object's name (set on creation).
    std::string ViewName;
    /// The selected item's id; -1 before any item was selected.
    int SelectedId = -1;
    /// Emitted with the id of every selection.
    engine::Signal<int> ItemSelected;

    static void Bind(auto& b) {
        b.Field("Content", &CScrollView::Content)
            .Field("ViewName", &CScrollView::ViewName)
            .Field("SelectedId", &CScrollView::SelectedId);
    }

    /// Selects the item `id` (its marker on, every other off) and emits `ItemSelected`; an id
    /// with no item does nothing. False then.
    bool Select(int id);
    /// The item `id`, or nullptr.
    CMenuItemButton* Item(int id) const;
    /// The collected items by id.
    const std::map<int, engine::Ref<CMenuItemButton>>& Items() const { return items_; }

protected:
    void OnCreated() override;
    /// After a selection, before `ItemSelected` (a showcase shows the picture).
    virtual void OnItemSelected(CMenuItemButton& /*item*/) {}

private:
    std::map<int, engine::Ref<CMenuItemButton>> items_;
};
