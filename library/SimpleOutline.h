#pragma once
// An outline around the drawn figures under one scene object: hands its width and colour to
// every `engine::Drawable` on the object and its descendants (the renderer draws them). Only
// the colour changes during play; the width is a per-scene setting.
//
//     {"type": "CSimpleOutline", "fields": {"OutlineWidth": 0.04, "OutlineColor": [1, 1, 1, 1]}}

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CSimpleOutline : public engine::Component {
    SCENE_COMPONENT(CSimpleOutline)
public:
    /// Width of the outline, metres (before the drawables' scale); 0 draws none.
    float OutlineWidth = 0.03F;
    /// Colour of the outline.
    engine::Color OutlineColor{1.0F, 1.0F, 1.0F, 1.0F};

    static void Bind(auto& b) {
        b.Field("OutlineWidth", &CSimpleOutline::OutlineWidth)
            .Field("OutlineColor", &CSimpleOutline::OutlineColor);
    }

    /// Sets the colour and hands it to the drawables at once (when enabled and active).
    void SetOutlineColor(const engine::Color& color);
    const engine::Color& GetOutlineColor() const { return OutlineColor; }
    /// Hands `OutlineWidth` and `OutlineColor` to every drawable under the object, the
    /// inactive ones included (so that a part shown later is outlined too).
    void Apply() const;

protected:
    /// Outlines the drawables.
    void OnEnabled() override { Apply(); }
    /// Takes the outline off again (width 0).
    void OnDisabled() override;

private:
    void Write(float width) const;
};
