#pragma once
// Sizes its rectangle once, before the first frame, as a share of its parent's rectangle,
// keeping its aspect ratio: `HeightRatio` x the parent's height sets the height,
// `WidthRatio` x the parent's width the width (-1: not set). With both set the smaller of the two
// sizes is taken, so it fits both; with neither nothing changes. Ratios below 0 other than -1
// count as 0. Needs a `UiRect` on its own object (`CSetupError` naming the object otherwise).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

class CUIScaler : public engine::Component {
    SCENE_COMPONENT(CUIScaler)
public:
    float HeightRatio = -1.0F;
    float WidthRatio = -1.0F;
    engine::Ref<engine::UiRect> Rect;

    static void Bind(auto& b) {
        b.Field("HeightRatio", &CUIScaler::HeightRatio).Field("WidthRatio", &CUIScaler::WidthRatio);
    }

    /// Sizes the rectangle now.
    void Scale();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Scale(); }
};
