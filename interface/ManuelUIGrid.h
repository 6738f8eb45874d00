#pragma once
// Places objects on evenly spaced anchors, once, before the first frame: the active children
// (with a `UiRect`), in child order, row by row from the top left, on a grid of `Columns` x
// rows (enough rows for all) whose outer anchors lie `Offset` inside the rectangle's edges (a
// single column or row sits in the middle). Each child is anchored to an area `AnchorSize`
// wide and high around its grid point, at its own size, with no offset. `Columns` below 1
// counts as 1; `Offset` is clamped to 0..0.5 and `AnchorSize` to 0..1.

#include "engine/scene/Component.h"

class CManuelUIGrid : public engine::Component {
    SCENE_COMPONENT(CManuelUIGrid)
public:
    int Columns = 3;
    float Offset = 0.1F;
    float AnchorSize = 0.01F;

    static void Bind(auto& b) {
        b.Field("Columns", &CManuelUIGrid::Columns)
            .Field("Offset", &CManuelUIGrid::Offset)
            .Field("AnchorSize", &CManuelUIGrid::AnchorSize);
    }

    /// Places now.
    void Place();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Place(); }
};
