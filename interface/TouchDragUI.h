#pragma once
// The tap-and-drag tutorial hand. Only what the gameplay UI calls is here so far; the hand's
// cycle comes with the rest of the tutorial hands.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CTouchDragUI : public engine::Component {
    SCENE_COMPONENT(CTouchDragUI)
public:
    /// Where the hand taps and where its drag ends, as world points (metres). Nothing yet.
    virtual void SetDragPositions(const engine::Vec3& /*tap_pos_world_space*/,
                                  const engine::Vec3& /*drag_end_pos_world_space*/) {}
};
