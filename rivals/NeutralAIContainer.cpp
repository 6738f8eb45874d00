#include "rivals/NeutralAIContainer.h"

#include "gameplay/GroupBase.h"
#include "rivals/CheerleaderAINeutral.h"

CNeutralAIContainer::CNeutralAIContainer(
    std::vector<engine::Ref<CCheerleaderBase>>& all_neutral_ai_list)
    : NeutralAIs(all_neutral_ai_list) {}

void CNeutralAIContainer::AddNewNeutralAI(CCheerleaderBase& /*ai*/) {}

void CNeutralAIContainer::RemoveNeutralAIFromContainer(CCheerleaderBase& /*ai*/) {}

bool CNeutralAIContainer::IsReachedMaxNeutralAICount() const {
    return false;
}

CCheerleaderAINeutral* CNeutralAIContainer::FindClosestAI(
    const CGroupBase& /*reference_group*/) const {
    return nullptr;
}
