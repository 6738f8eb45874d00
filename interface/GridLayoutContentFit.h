#pragma once
// Sizes a grid of square cells to its content, once, before the first frame: `Columns` cells a
// row across the rectangle's width, `Spacing` apart, each cell as wide as it is tall; the
// active children (with a `UiRect`), in child order, fill the cells row by row from the top
// left, each resized to its cell; the rectangle's height becomes that of the rows. `Columns`
// below 1 counts as 1. Needs a `UiRect` on its own object (`CSetupError` naming the object
// otherwise).

#include "engine/scene/Component.h"

class CGridLayoutContentFit : public engine::Component {
    SCENE_COMPONENT(CGridLayoutContentFit)
public:
    int Columns = 3;
    float Spacing = 10.0F;
    /// Side of a cell, set by `Layout`.
    float CellSize = 0.0F;

    static void Bind(auto& b) {
        b.Field("Columns", &CGridLayoutContentFit::Columns)
            .Field("Spacing", &CGridLayoutContentFit::Spacing);
    }

    /// Sizes and places now.
    void Layout();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Layout(); }
};
