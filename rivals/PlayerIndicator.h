#pragma once
// The marker of one group on the screen: its cheerleader count in the group's colour, following
// the group's screen position and kept inside the screen by a border when the group is not on
// it.
//
// Sits on the root of an indicator clone (a canvas element: a `engine::UiRect` on the same
// object, a `CSetupError` naming the object otherwise). Placement runs after every frame's
// updates: the group's position projected by the main camera, held `BorderSizePixel` inside
// each screen edge, approached by a fraction min(frame time x 10, 1) of the way each frame. A
// group behind the camera is placed on the screen edge on its own side (the side it lies to
// from the camera's view axis), never mirrored to the opposite one. Without a main camera or a
// group nothing moves.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class CGroupBase;

class CPlayerIndicator : public engine::Component {
    SCENE_COMPONENT(CPlayerIndicator)
public:
    /// Per-scene setting: shows the group's cheerleader count.
    engine::Ref<engine::UiText> GroupCountText;
    /// Per-scene settings: the marker and its arrow, tinted in the group's colour.
    engine::Ref<engine::UiImage> IndicatorImage;
    engine::Ref<engine::UiImage> IndicatorArrowImage;
    /// The group this indicator follows (`SetAttachedGroup`).
    engine::Ref<CGroupBase> AttachedGroup;
    /// The attached group's indicator colour.
    engine::Color IndicatorColor{1.0F};
    /// Per-scene setting: the least distance from every screen edge, screen pixels.
    float BorderSizePixel = 50.0F;

    static void Bind(auto& b) {
        b.Field("GroupCountText", &CPlayerIndicator::GroupCountText)
            .Field("IndicatorImage", &CPlayerIndicator::IndicatorImage)
            .Field("IndicatorArrowImage", &CPlayerIndicator::IndicatorArrowImage)
            .Field("BorderSizePixel", &CPlayerIndicator::BorderSizePixel);
    }

    /// Follows `group` from now on: `IndicatorColor` = its indicator colour, both images tinted
    /// with it (the unset ones skipped).
    void SetAttachedGroup(CGroupBase& group);
    CGroupBase* GetAttachedGroup() const;

    /// Where an indicator belongs for a group at `projected` (the camera's screen point: pixels,
    /// z the depth in front of the camera, negative behind it) on a screen of `screen_size`
    /// pixels: the point held `border` pixels inside every edge; for a point behind the camera,
    /// the point where the line from the screen's middle towards the group's side meets that
    /// border (straight down for a point right behind the camera). Screen pixels.
    static engine::Vec2 ScreenTarget(const engine::Vec3& projected, const engine::Vec2& screen_size,
                                     float border);

protected:
    /// The canvas element is required.
    void OnCreated() override;
    /// The count, then the placement step.
    void OnAfterFrame() override;
};
