#pragma once
/// A layout group: places the rectangles of its object's children in a row or a column.
///
/// Every active child with a `UiRect` takes part, in child order (a row runs left to right, a
/// column top to bottom), each at its own size (scale included), `Spacing` apart, inside the
/// group's rectangle less its padding. `ChildAlignment` places the whole run in that area and
/// each child across it. Children are moved (their offsets change; anchors and sizes stay).
/// The group arranges in its after-frame hook, late (after clips have animated sizes), so the
/// frame is drawn laid out; `Arrange` does it at once. Needs a `UiRect` on its own object.
/// Values are in the group's own pixels (before its scale).

#include "engine/core/EnumInfo.h"
#include "engine/scene/Component.h"

namespace engine {

/// Row or column.
ENGINE_ENUM(UiLayoutDirection, int, Horizontal = 0, Vertical = 1);

/// Where the children sit in the group's area.
ENGINE_ENUM(UiChildAlignment, int, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3,
            MiddleCenter = 4, MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8);

class UiLayoutGroup : public Component {
    SCENE_COMPONENT(UiLayoutGroup)
public:
    /// Row (left to right) or column (top to bottom).
    UiLayoutDirection Direction = UiLayoutDirection::Horizontal;
    /// Pixels between neighbours (may be negative to overlap).
    float Spacing = 0.0F;
    /// Pixels kept free inside the group's edges.
    float PaddingLeft = 0.0F;
    float PaddingRight = 0.0F;
    float PaddingTop = 0.0F;
    float PaddingBottom = 0.0F;
    /// Where the run of children sits in the padded area, and each child across the run.
    UiChildAlignment ChildAlignment = UiChildAlignment::UpperLeft;

    static void Bind(auto& b) {
        b.Field("Direction", &UiLayoutGroup::Direction)
            .Field("Spacing", &UiLayoutGroup::Spacing)
            .Field("PaddingLeft", &UiLayoutGroup::PaddingLeft)
            .Field("PaddingRight", &UiLayoutGroup::PaddingRight)
            .Field("PaddingTop", &UiLayoutGroup::PaddingTop)
            .Field("PaddingBottom", &UiLayoutGroup::PaddingBottom)
            .Field("ChildAlignment", &UiLayoutGroup::ChildAlignment);
    }

    /// Late: after other components' after-frame hooks (clips) changed sizes.
    int ExecutionOrder() const override { return 1000; }

    /// Places the children now. Does nothing without a `UiRect` on this object or while its
    /// scale is zero along an axis.
    void Arrange();

protected:
    void OnBeforeFirstFrame() override { Arrange(); }
    void OnAfterFrame() override { Arrange(); }
};

}  // namespace engine
