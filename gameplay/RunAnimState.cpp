#include "gameplay/RunAnimState.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

namespace {

// The drumming layer of a bandsman's animator.
constexpr int kDrummingLayer = 1;
// The level's item key index of a bandsman level.
constexpr int kBandsmanItemKeyIndex = 1;

bool IsBandsmanLevel() {
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    return level != nullptr && level->GetLevelKeyIndex() == kBandsmanItemKeyIndex;
}

}  // namespace

void CRunAnimState::OnStateEnter(engine::Animator& animator) {
    if (IsBandsmanLevel()) {
        animator.SetLayerWeight(kDrummingLayer, 1.0F);
    }
}

void CRunAnimState::OnStateExit(engine::Animator& animator) {
    if (IsBandsmanLevel()) {
        animator.SetLayerWeight(kDrummingLayer, 0.0F);
    }
}

void CRunAnimState::OnCreated() {
    engine::Animator* animator = Object().GetComponent<engine::Animator>();
    mAnimator = animator;
    if (animator != nullptr) {
        // The hooks belong to this component: the animator drops them once it is destroyed.
        HookId = animator->AddStateHook(
            RunStateName, 0, *this, [this](engine::Animator& a) { OnStateEnter(a); },
            [this](engine::Animator& a) { OnStateExit(a); });
    }
}
