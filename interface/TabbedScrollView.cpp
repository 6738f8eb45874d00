/*
 * Shows one of several scroll views at a time and switches between them with generated tab
 * buttons. OnCreated collects the views in child order and then makes one button per view, so the
 * same index addresses a view, its button and the tab number in both signals. SelectTab is the
 * single place where the selection changes, whether from a click, from code or on enabling.
 */
#include "interface/TabbedScrollView.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiText.h"
#include "interface/WidgetSetup.h"
#include "library/FrameworkErrors.h"

void CTabbedScrollView::OnCreated() {
    widget_setup::Require(*this, Container, "Container");
    for (engine::SceneObject* child : Container->Children()) {
        auto* view = child->GetComponent<CShowcasedScrollview>();
        if (view == nullptr) {
            throw CSetupError(widget_setup::Where(*this) + ": view '" + child->Path() +
                              "' has no CShowcasedScrollview");
        }
        // The size before the view is appended is its index; the handler keeps a copy to report
        // which tab an item belongs to.
        const int tab = static_cast<int>(Views.size());
        view->ItemSelected.Connect(*this, [this, tab](int id) { ItemSelected.Emit(tab, id); });
        Views.emplace_back(view);
    }
    // A single view needs no switching, so the bar and the button template are required only from
    // two views on.
    if (Views.size() >= 2) {
        widget_setup::Require(*this, TabBar, "TabBar");
        widget_setup::Require(*this, TabButtonTemplate, "TabButtonTemplate");
        if (TabButtonTemplate->GetComponent<CRoadButton>() == nullptr) {
            throw CSetupError(widget_setup::Where(*this) + ": TabButtonTemplate '" +
                              TabButtonTemplate->Path() + "' has no CRoadButton");
        }
        MakeTabButtons();
    }
}

void CTabbedScrollView::MakeTabButtons() {
    // An existing layout group is reused, but its direction, spacing and alignment are
    // overwritten.
    auto* row = TabBar->GetComponent<engine::UiLayoutGroup>();
    if (row == nullptr) {
        row = TabBar->AddComponent<engine::UiLayoutGroup>();
    }
    row->Direction = engine::UiLayoutDirection::Horizontal;
    row->Spacing = kTabSpacing;
    row->ChildAlignment = engine::UiChildAlignment::MiddleCenter;
    for (std::size_t i = 0; i < Views.size(); ++i) {
        engine::SceneObject* tab = GetWorld().Clone(*TabButtonTemplate, TabBar.Get());
        const engine::SceneObject& view = Views[i]->Object();
        tab->SetName("Tab" + std::to_string(i));
        tab->SetActive(true);
        if (auto* caption = tab->GetComponentInChildren<engine::UiText>(true)) {
            caption->Text = Views[i]->ViewName.empty() ? view.Name() : Views[i]->ViewName;
        }
        auto* button = tab->GetComponent<CRoadButton>();
        // Captured by value, because the click handler outlives the loop variable.
        const int index = static_cast<int>(i);
        button->Clicked.Connect(*this, [this, index] { SelectTab(index); });
        TabButtons.emplace_back(button);
    }
}

void CTabbedScrollView::OnEnabled() {
    // Each enabling returns to the first tab; without views the call just returns false.
    SelectTab(0);
}

bool CTabbedScrollView::SelectTab(int tab) {
    if (tab < 0 || static_cast<std::size_t>(tab) >= Views.size()) {
        return false;
    }
    SelectedTab = tab;
    for (std::size_t i = 0; i < Views.size(); ++i) {
        const bool selected = static_cast<int>(i) == tab;
        if (CShowcasedScrollview* view = Views[i].Get()) {
            view->Object().SetActive(selected);
        }
        // With one view there are no buttons, so this list can be shorter than Views.
        if (i < TabButtons.size()) {
            if (CRoadButton* button = TabButtons[i].Get()) {
                // The selected tab's button is switched off and the others back on.
                button->SetInteractable(!selected);
            }
        }
    }
    // Emitted after views and buttons are updated, so listeners see the new state; selecting the
    // current tab again emits too.
    TabSelected.Emit(tab);
    return true;
}
