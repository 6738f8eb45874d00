#pragma once
// A spectator figure: plays "Cheering" from a random point of the clip so that neighbours do
// not move in step.

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CCrowd : public engine::Component {
    SCENE_COMPONENT(CCrowd)
public:
    /// The animator of the same scene object.
    engine::Ref<engine::Animator> mAnimator;

protected:
    /// Plays "Cheering" on layer 0 from a uniformly random normalised time.
    void OnBeforeFirstFrame() override;
};
