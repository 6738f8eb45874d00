#pragma once
// Sits on the fail animation of the level end; the animation calls `OnAnimationFinished` when
// it ends.

#include "engine/scene/Component.h"

class CGameEndWithFailAnimationEventListner : public engine::Component {
    SCENE_COMPONENT(CGameEndWithFailAnimationEventListner)
public:
    /// Nothing follows a failed level's animation.
    void OnAnimationFinished() {}
};
