#pragma once
// One racer's icon on the race progress bar.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

class CProgressbarRacer : public engine::Component {
    SCENE_COMPONENT(CProgressbarRacer)
public:
    /// The icon's own rectangle, taken before the first frame (or by the first `SetPosition`).
    engine::Ref<engine::UiRect> ThisRect;

    /// Both anchors of the icon's rectangle to (p, 0.5): p = 0 is the bar's left end, 1 its
    /// right end. Nothing without a rectangle.
    void SetPosition(float p);

protected:
    void OnBeforeFirstFrame() override;
};
