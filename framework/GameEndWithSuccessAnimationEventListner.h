#pragma once
// Sits on the win animation of the level end; the animation calls `OnAnimationFinished` when
// it ends.

#include "engine/scene/Component.h"

class CGameEndWithSuccessAnimationEventListner : public engine::Component {
    SCENE_COMPONENT(CGameEndWithSuccessAnimationEventListner)
public:
    /// Tells the application core (`OnGameEndWithSuccessAnimationFinished`), when one lives.
    void OnAnimationFinished();
};
