#pragma once
// The level's group indicators: one clone of the gameplay UI's indicator template per group,
// made at the start of play and kept for the whole level (a group that lost everybody keeps its
// indicator).

#include <vector>

#include "engine/scene/Ref.h"

class CGroupBase;
class CPlayerIndicator;
class CProductSpecificGamePlayUI;

class CPlayerIndicatorManager {
public:
    /// For each group of `groups`, in order: a clone of `ui`'s `IndicatorTemplate` under `ui`'s
    /// third child (child index 2), moved to the first place among its siblings (so later
    /// indicators are drawn beneath earlier ones), attached to the group. Groups that are gone
    /// are skipped. Raises `CSetupError` naming the gameplay UI's object when the template is
    /// not set, has no `CPlayerIndicator` on its root, or the UI has fewer than three children.
    CPlayerIndicatorManager(const std::vector<engine::Ref<CGroupBase>>& groups,
                            CProductSpecificGamePlayUI& ui);

    /// The indicators in group order.
    std::vector<engine::Ref<CPlayerIndicator>> PlayerIndicators;
};
