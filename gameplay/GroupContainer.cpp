#include "gameplay/GroupContainer.h"

#include <utility>

#include "gameplay/GroupBase.h"

CGroupContainer::CGroupContainer(std::vector<engine::Ref<CGroupBase>> groups)
    : Groups(std::move(groups)) {}

CGroupBase* CGroupContainer::FindClosestGroup(const CGroupBase& /*reference_group*/) const {
    return nullptr;
}

CGroupBase* CGroupContainer::FindClosestGroupForFever(const CGroupBase& /*reference_group*/) const {
    return nullptr;
}

void CGroupContainer::SetClosestGroups() {}

void CGroupContainer::RemoveGroupFromContainer(CGroupBase& /*group*/) {}

void CGroupContainer::SortGroups() {}

std::vector<engine::Ref<CGroupBase>>& CGroupContainer::GetSortedGroupsBasedGroupCount() {
    SortGroups();
    return Groups;
}
