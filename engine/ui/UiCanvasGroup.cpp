/*
 * Fades a panel by multiplying the alphas of the enabled groups from an object up through its
 * ancestors.
 */
#include "engine/ui/UiCanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiValue.h"

namespace engine {

float UiCanvasGroup::Alpha() const {
    // Clamped on reading too, because a loaded value reaches alpha_ without SetAlpha.
    return ClampUiValue(alpha_, 0.0F, 1.0F);
}

void UiCanvasGroup::SetAlpha(float alpha) {
    alpha_ = ClampUiValue(alpha, 0.0F, 1.0F);
}

float UiCanvasGroup::EffectiveAlpha() const {
    float alpha = 1.0F;
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<UiCanvasGroup>();
        // A disabled group is skipped whole, so its IgnoreParentGroups does not end the walk
        // either.
        if (group == nullptr || !group->IsEnabled()) {
            continue;
        }
        alpha *= group->Alpha();
        if (group->IgnoreParentGroups) {
            break;
        }
    }
    return alpha;
}

}  // namespace engine
