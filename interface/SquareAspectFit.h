#pragma once
// Keeps its rectangle square, every frame: both sides become the smaller of its width and
// height. Needs a `UiRect` on its own object (`CSetupError` naming the object otherwise).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

class CSquareAspectFit : public engine::Component {
    SCENE_COMPONENT(CSquareAspectFit)
public:
    engine::Ref<engine::UiRect> Rect;

    /// Squares the rectangle now.
    void Fit();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Fit(); }
    void OnFrame() override { Fit(); }
};
