#pragma once
// Item menus under tabs: one `CShowcasedScrollview` per child of `Container`, one shown at a
// time.
//
// On creation, with at least two views, it clones `TabButtonTemplate` (an inactive object with
// a `CRoadButton`; its first text, if any, is captioned with the view's name) once per view
// under `TabBar`, which is made a horizontal row, spacing 10, centred. Selecting a tab shows
// only its view and makes only its tab button non-interactive; tab 0 is selected whenever the
// component is enabled. `TabSelected` reports each tab selection; `ItemSelected` reports the
// item selections of every view with the view's tab index.
//
// Required: `Container`, each of its children with a `CShowcasedScrollview`, and with two views
// or more `TabBar` and `TabButtonTemplate` (`CSetupError` naming the object otherwise).

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/RoadButton.h"
#include "interface/ShowcasedScrollview.h"

class CTabbedScrollView : public engine::Component {
    SCENE_COMPONENT(CTabbedScrollView)
public:
    /// Pixels between tab buttons.
    static constexpr float kTabSpacing = 10.0F;

    /// Its children are the views.
    engine::Ref<engine::SceneObject> Container;
    /// The row the tab buttons are made in.
    engine::Ref<engine::SceneObject> TabBar;
    /// Cloned once per view.
    engine::Ref<engine::SceneObject> TabButtonTemplate;
    /// The shown view's index.
    int SelectedTab = 0;
    /// The views, in child order, and their tab buttons (none with fewer than two views).
    std::vector<engine::Ref<CShowcasedScrollview>> Views;
    std::vector<engine::Ref<CRoadButton>> TabButtons;
    /// Emitted with the tab index of every tab selection.
    engine::Signal<int> TabSelected;
    /// Emitted with the tab index and the item id of every item selection in a view.
    engine::Signal<int, int> ItemSelected;

    static void Bind(auto& b) {
        b.Field("Container", &CTabbedScrollView::Container)
            .Field("TabBar", &CTabbedScrollView::TabBar)
            .Field("TabButtonTemplate", &CTabbedScrollView::TabButtonTemplate);
    }

    /// Shows view `tab` only and emits `TabSelected`; false (nothing changes) for an index with
    /// no view.
    bool SelectTab(int tab);

protected:
    void OnCreated() override;
    /// Selects tab 0.
    void OnEnabled() override;

private:
    void MakeTabButtons();
};
