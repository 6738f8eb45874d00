/*
 * Builds one indicator per living group in a single constructor pass. The template and the parent
 * are checked first, so a setup error is thrown before the first clone exists. Groups that are
 * gone leave no gap, so an index in PlayerIndicators can differ from the index in groups.
 */
#include "rivals/PlayerIndicatorManager.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "gameplay/GroupBase.h"
#include "library/FrameworkErrors.h"
#include "rivals/PlayerIndicator.h"

CPlayerIndicatorManager::CPlayerIndicatorManager(const std::vector<engine::Ref<CGroupBase>>& groups,
                                                 CProductSpecificGamePlayUI& ui) {
    engine::SceneObject& owner = ui.Object();
    const engine::SceneObject* tmpl = ui.IndicatorTemplate.Get();
    // Throws on every call, so the code after a check can rely on what was tested.
    const auto fail = [&owner](const std::string& what) {
        throw CSetupError("CPlayerIndicatorManager for the gameplay UI on '" + owner.Path() +
                          "': " + what);
    };
    if (tmpl == nullptr) {
        fail("IndicatorTemplate is not set");
    }
    if (tmpl->GetComponent<CPlayerIndicator>() == nullptr) {
        fail("IndicatorTemplate '" + tmpl->Path() + "' has no CPlayerIndicator on its root");
    }
    constexpr std::size_t kIndicatorParentIndex = 2;
    if (owner.ChildCount() <= kIndicatorParentIndex) {
        fail("the indicators go under its third child, and it has " +
             std::to_string(owner.ChildCount()));
    }
    engine::SceneObject* parent = owner.Child(kIndicatorParentIndex);
    for (const engine::Ref<CGroupBase>& ref : groups) {
        CGroupBase* group = ref.Get();
        if (group == nullptr) {
            continue;
        }
        engine::SceneObject* clone = owner.GetWorld().Clone(*tmpl, parent);
        // With living groups A, B and C, the clones end up in the order C, B, A.
        clone->SetSiblingIndex(0);
        // Not null, since the component was found on the template's root.
        auto* indicator = clone->GetComponent<CPlayerIndicator>();
        indicator->SetAttachedGroup(*group);
        PlayerIndicators.emplace_back(indicator);
    }
}
