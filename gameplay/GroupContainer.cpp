#include "gameplay/GroupContainer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/Transform.h"
#include "gameplay/GroupBase.h"

namespace {

float SquaredDistance(const CGroupBase& a, const CGroupBase& b) {
    const engine::Vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return glm::dot(d, d);
}

// A destroyed group counts as empty, so that it sorts first and never wins.
int SizeOf(const engine::Ref<CGroupBase>& group) {
    const CGroupBase* g = group.Get();
    return g == nullptr ? 0 : g->GetGroupCount();
}

}  // namespace

CGroupContainer::CGroupContainer(std::vector<engine::Ref<CGroupBase>> groups)
    : Groups(std::move(groups)) {}

CGroupBase* CGroupContainer::FindClosestGroup(const CGroupBase& reference_group) const {
    CGroupBase* best = nullptr;
    float best_distance = 0.0F;
    for (const engine::Ref<CGroupBase>& ref : Groups) {
        CGroupBase* group = ref.Get();
        if (group == nullptr || group == &reference_group) {
            continue;
        }
        const float distance = SquaredDistance(*group, reference_group);
        // Strictly closer only: of two groups at the same distance the earlier one stays.
        if (best == nullptr || distance < best_distance) {
            best = group;
            best_distance = distance;
        }
    }
    return best;
}

CGroupBase* CGroupContainer::FindClosestGroupForFever(const CGroupBase& reference_group) const {
    CGroupBase* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (const engine::Ref<CGroupBase>& ref : Groups) {
        CGroupBase* group = ref.Get();
        if (group == nullptr || group == &reference_group) {
            continue;
        }
        const float distance = SquaredDistance(*group, reference_group);
        if (distance < best_distance && group->IsProperTargetForFever() && !group->IsOffScreen()) {
            best = group;
            best_distance = distance;
        }
    }
    return best;
}

void CGroupContainer::SetClosestGroups() {
    for (const engine::Ref<CGroupBase>& ref : Groups) {
        if (CGroupBase* group = ref.Get()) {
            group->SetClosestGroup(FindClosestGroup(*group));
        }
    }
}

void CGroupContainer::RemoveGroupFromContainer(CGroupBase& group) {
    const auto it = std::find(Groups.begin(), Groups.end(), engine::Ref<CGroupBase>(&group));
    if (it != Groups.end()) {
        Groups.erase(it);
    }
}

void CGroupContainer::SortGroups() {
    // Not stable on purpose: a swap can carry a group past others of its size, so the order of
    // equal sizes (and a tie for the largest) depends on the order left by earlier sorts.
    const std::size_t n = Groups.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t m = i;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (SizeOf(Groups[j]) < SizeOf(Groups[m])) {
                m = j;
            }
        }
        std::swap(Groups[m], Groups[i]);
    }
}

std::vector<engine::Ref<CGroupBase>>& CGroupContainer::GetSortedGroupsBasedGroupCount() {
    SortGroups();
    return Groups;
}
