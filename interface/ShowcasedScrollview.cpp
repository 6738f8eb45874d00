#include "interface/ShowcasedScrollview.h"

#include "interface/WidgetSetup.h"

void CShowcasedScrollview::OnCreated() {
    // Before the items are collected: the first selection already shows its picture.
    widget_setup::Require(*this, ShowcaseImage, "ShowcaseImage");
    CScrollView::OnCreated();
}

void CShowcasedScrollview::OnItemSelected(CMenuItemButton& item) {
    engine::UiImage* showcase = ShowcaseImage.Get();
    const engine::UiImage* picture = item.UnlockedImage.Get();
    if (showcase == nullptr || picture == nullptr) {
        return;
    }
    showcase->Sprite = picture->Sprite;
    showcase->ImageColor = picture->ImageColor;
}
