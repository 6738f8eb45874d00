/*
 * Gathers the item buttons into a map by id and keeps their markers in step with `SelectedId`.
 * Clicks and the initial choice both go through `Select`, which updates the markers, then calls
 * the hook, then emits the signal, so listeners find the new state in place.
 */
#include "interface/ScrollView.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiContentSizeFitter.h"
#include "interface/WidgetSetup.h"

void CScrollView::OnCreated() {
    widget_setup::Require(*this, Content, "Content");
    if (ViewName.empty()) {
        ViewName = Object().Name();
    }
    if (Content->GetComponent<engine::UiContentSizeFitter>() == nullptr) {
        Content->AddComponent<engine::UiContentSizeFitter>()->VerticalFit =
            engine::UiFitMode::PreferredSize;
    }
    std::vector<CMenuItemButton*> found;
    Content->GetComponentsInChildren<CMenuItemButton>(found, true);
    int first = -1;
    for (CMenuItemButton* button : found) {
        const int id = button->ResolvedId();
        // `emplace` keeps the button stored first; the later one is skipped before its click is
        // connected.
        if (!items_.emplace(id, button).second) {
            engine::Log::Error("Duplicate button Id: " + std::to_string(id) +
                               " , on tab: " + ViewName);
            continue;
        }
        if (first == -1) {
            first = id;
        }
        button->ItemClicked.Connect(*this, [this](int clicked) { Select(clicked); });
    }
    // With no items `first` is still -1, both calls return false and nothing is emitted.
    if (!Select(SelectedId)) {
        Select(first);
    }
}

CMenuItemButton* CScrollView::Item(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.Get();
}

bool CScrollView::Select(int id) {
    CMenuItemButton* chosen = Item(id);
    if (chosen == nullptr) {
        return false;
    }
    // Choosing the current item again is not filtered out: the hook and the signal run once more.
    SelectedId = id;
    for (const auto& [item_id, ref] : items_) {
        if (CMenuItemButton* item = ref.Get()) {
            item->SetSelected(item_id == id);
        }
    }
    OnItemSelected(*chosen);
    ItemSelected.Emit(id);
    return true;
}
