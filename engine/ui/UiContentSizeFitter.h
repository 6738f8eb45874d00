#pragma once
/// A content-size fitter: sizes its object's rectangle (`UiRect` on the same object) to what its
/// children need, along the axes it is asked to fit.
///
/// The preferred size is that of the children that take part in a layout (active, with a
/// `UiRect`, each at its own size times its local scale): with a `UiLayoutGroup` on the same
/// object, the run of children along its direction plus the spacing between them, the widest
/// child across it, and the group's padding; without one, the largest child along each axis.
/// No children: the padding alone (0 without a group).
///
/// It fits in its after-frame hook just before the layout group arranges (execution order
/// 999 against the group's 1000), so the frame is drawn fitted and arranged; `Fit` does it at
/// once. Sizes are in the object's own pixels (before its scale).

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

/// Whether an axis is left alone or set to the preferred size.
ENGINE_ENUM(UiFitMode, int, Unconstrained = 0, PreferredSize = 1);

class UiContentSizeFitter : public Component {
    SCENE_COMPONENT(UiContentSizeFitter)
public:
    UiFitMode HorizontalFit = UiFitMode::Unconstrained;
    UiFitMode VerticalFit = UiFitMode::Unconstrained;

    static void Bind(auto& b) {
        b.Field("HorizontalFit", &UiContentSizeFitter::HorizontalFit)
            .Field("VerticalFit", &UiContentSizeFitter::VerticalFit);
    }

    /// Just before the layout group (1000).
    int ExecutionOrder() const override { return 999; }

    /// The size `object`'s children need (see the header comment), in its own pixels.
    static Vec2 PreferredSize(const SceneObject& object);
    /// Sets the fitted axes of the rectangle to the preferred size now. Nothing without a
    /// `UiRect` on this object.
    void Fit();

protected:
    void OnBeforeFirstFrame() override { Fit(); }
    void OnAfterFrame() override { Fit(); }
};

}  // namespace engine
