#pragma once
// Sizes a vertical list to its content, once, before the first frame: its object gets a
// vertical `engine::UiLayoutGroup` (`Spacing` apart, centred across, from the top; an existing
// group is made so), the rectangle's height becomes what the active children and the spacing
// and padding need, and the children are placed. Needs a `UiRect` on its own object
// (`CSetupError` naming the object otherwise).

#include "engine/scene/Component.h"

class CVerticalLayoutManager : public engine::Component {
    SCENE_COMPONENT(CVerticalLayoutManager)
public:
    float Spacing = 10.0F;

    static void Bind(auto& b) { b.Field("Spacing", &CVerticalLayoutManager::Spacing); }

    /// Sizes and places now.
    void Layout();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Layout(); }
};
