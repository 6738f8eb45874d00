#pragma once
// Turns the drumming layer (animator layer 1) on while the figure's animator is in its run
// state in a bandsman level, off when it leaves it. Sits on the figure next to its animator.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CRunAnimState : public engine::Component {
    SCENE_COMPONENT(CRunAnimState)
public:
    /// Per-scene setting: the run state of layer 0 that the hooks attach to.
    std::string RunStateName = "Run";
    /// The animator of the same scene object.
    engine::Ref<engine::Animator> mAnimator;
    /// The attached hook (0 = none).
    engine::Animator::StateHookId HookId = 0;

    static void Bind(auto& b) { b.Field("RunStateName", &CRunAnimState::RunStateName); }

    /// Entering the run state: layer 1 weight 1 in a bandsman level.
    void OnStateEnter(engine::Animator& animator);
    /// Leaving it: layer 1 weight 0 in a bandsman level.
    void OnStateExit(engine::Animator& animator);

protected:
    /// Attaches the hooks to the animator's run state.
    void OnCreated() override;
};
