/*
 * Starts the cheering clip once, before the first frame, at a phase drawn from the runtime's
 * random source; without an animator nothing plays.
 */
#include "gameplay/Crowd.h"

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"

void CCrowd::OnBeforeFirstFrame() {
    engine::Animator* animator = Object().GetComponent<engine::Animator>();
    mAnimator = animator;
    if (animator != nullptr) {
        const float start = engine::Runtime::Current()->GetRandom().Range(0.0F, 1.0F);
        animator->Play("Cheering", 0, start);
    }
}
