/*
 * Works directly on a list that belongs to someone else, so additions and removals here show up
 * there at once. Both operations check the type before they touch the list, and a wrong type
 * leaves it unchanged. The search for the closest neutral is a plain scan that relies on list
 * order for ties.
 */
#include "rivals/NeutralAIContainer.h"

#include <algorithm>
#include <string>

#include "engine/core/Quoted.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupBase.h"
#include "library/FrameworkErrors.h"
#include "rivals/CheerleaderAINeutral.h"

namespace {

// Only neutrals belong in the container; anything else is a programming error.
void RequireNeutral(const CCheerleaderBase& ai, const char* operation) {
    if (dynamic_cast<const CCheerleaderAINeutral*>(&ai) == nullptr) {
        throw CTypeMismatchError(
            std::string("CNeutralAIContainer::") + operation + ": " + std::string(ai.TypeName()) +
            " on " + engine::Quoted(ai.Object().Path()) + " is not a CCheerleaderAINeutral");
    }
}

}  // namespace

CNeutralAIContainer::CNeutralAIContainer(
    std::vector<engine::Ref<CCheerleaderBase>>& all_neutral_ai_list)
    : NeutralAIs(all_neutral_ai_list) {}

void CNeutralAIContainer::AddNewNeutralAI(CCheerleaderBase& ai) {
    RequireNeutral(ai, "AddNewNeutralAI");
    NeutralAIs.emplace_back(&ai);
}

void CNeutralAIContainer::RemoveNeutralAIFromContainer(CCheerleaderBase& ai) {
    RequireNeutral(ai, "RemoveNeutralAIFromContainer");
    const auto it = std::find_if(NeutralAIs.begin(), NeutralAIs.end(),
                                 [&](const engine::Ref<CCheerleaderBase>& entry) {
                                     return entry.GetHandle() == ai.GetHandle();
                                 });
    if (it != NeutralAIs.end()) {
        // Erasing keeps the order of the remaining entries, which decides ties in FindClosestAI.
        // It also shifts them, so this must not be called from inside a loop over the same list.
        NeutralAIs.erase(it);
    }
}

bool CNeutralAIContainer::IsReachedMaxNeutralAICount() const {
    // Strictly more: with the default of 50, a list of 50 still gives false and 51 gives true.
    // Entries whose neutral was destroyed count until they are removed.
    return static_cast<int>(NeutralAIs.size()) > MaxNeutralAICount;
}

CCheerleaderAINeutral* CNeutralAIContainer::FindClosestAI(const CGroupBase& reference_group) const {
    const engine::Vec3 from = reference_group.GetTransform().Position();
    CCheerleaderAINeutral* best = nullptr;
    float best_sq = 0.0F;
    for (const engine::Ref<CCheerleaderBase>& entry : NeutralAIs) {
        // A neutral destroyed with its scene object reads as none and is passed over.
        auto* neutral = dynamic_cast<CCheerleaderAINeutral*>(entry.Get());
        if (neutral == nullptr) {
            continue;
        }
        const engine::Vec3 d = neutral->GetTransform().Position() - from;
        const float sq = glm::dot(d, d);
        // Strictly smaller: of two at the same distance the earlier one stays.
        if (best == nullptr || sq < best_sq) {
            best = neutral;
            best_sq = sq;
        }
    }
    return best;
}
