#pragma once
// A scroll view that also shows the selected item's picture: on every selection `ShowcaseImage`
// takes the sprite and colour of the item's `UnlockedImage` (an item without one leaves the
// showcase as it was).
//
// Required: `ShowcaseImage` and, as for every scroll view, `Content`.

#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "interface/ScrollView.h"

class CShowcasedScrollview : public CScrollView {
    SCENE_COMPONENT(CShowcasedScrollview)
public:
    /// Shows the selected item's picture.
    engine::Ref<engine::UiImage> ShowcaseImage;

    static void Bind(auto& b) {
        CScrollView::Bind(b);
        b.Field("ShowcaseImage", &CShowcasedScrollview::ShowcaseImage);
    }

protected:
    void OnCreated() override;
    void OnItemSelected(CMenuItemButton& item) override;
};
