#pragma once
// The level's groups (the AI groups in level order, then the player's group), with the
// closest-group searches and the ranking by size. Created by the level processor at the start
// of play; it holds the very list it was given and sorts it in place for every reader.

#include <vector>

#include "engine/scene/Ref.h"

class CGroupBase;

class CGroupContainer {
public:
    /// Takes over `groups`.
    explicit CGroupContainer(std::vector<engine::Ref<CGroupBase>> groups);

    /// All groups of the level.
    std::vector<engine::Ref<CGroupBase>> Groups;

    /// The group closest to `reference_group` (squared 3D distance, ties to the earlier one),
    /// valid for the current frame; nullptr when no other group exists.
    CGroupBase* FindClosestGroup(const CGroupBase& reference_group) const;
    /// The closest other group of 5 or more that is on screen; nullptr when there is none.
    CGroupBase* FindClosestGroupForFever(const CGroupBase& reference_group) const;
    /// Sets every group's closest group.
    void SetClosestGroups();
    /// Removes `group` from `Groups` (the level processor's group-death event).
    void RemoveGroupFromContainer(CGroupBase& group);
    std::vector<engine::Ref<CGroupBase>>& GetGroups() { return Groups; }
    /// Selection sort of `Groups` by size, ascending, in place: the largest is last.
    void SortGroups();
    /// `SortGroups`, then `Groups` itself.
    std::vector<engine::Ref<CGroupBase>>& GetSortedGroupsBasedGroupCount();
};
