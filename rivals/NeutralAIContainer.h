#pragma once
// The level's neutral cheerleaders that can be absorbed now, and the closest of them to a
// group. It keeps and changes the very list the level processor collected (no copy).

#include <vector>

#include "engine/scene/Ref.h"

class CCheerleaderAINeutral;
class CCheerleaderBase;
class CGroupBase;

class CNeutralAIContainer {
public:
    /// Keeps `all_neutral_ai_list` (the level processor's `NeutralAIs`), which must outlive it.
    explicit CNeutralAIContainer(std::vector<engine::Ref<CCheerleaderBase>>& all_neutral_ai_list);

    /// The absorbable neutrals, every one a `CCheerleaderAINeutral`.
    std::vector<engine::Ref<CCheerleaderBase>>& NeutralAIs;
    /// More than this many members and the spawner stops.
    int MaxNeutralAICount = 50;

    /// Appends `ai` (no duplicate check). Not a `CCheerleaderAINeutral`: a programming error.
    void AddNewNeutralAI(CCheerleaderBase& ai);
    /// Removes the first occurrence of `ai`; nothing when absent. Same type requirement.
    void RemoveNeutralAIFromContainer(CCheerleaderBase& ai);
    std::vector<engine::Ref<CCheerleaderBase>>& GetNeutralAIs() { return NeutralAIs; }
    /// More than `MaxNeutralAICount` members.
    bool IsReachedMaxNeutralAICount() const;
    /// The registered neutral closest to `reference_group` (squared 3D distance, ties to the
    /// earlier one), valid for the current frame; nullptr when the list is empty.
    CCheerleaderAINeutral* FindClosestAI(const CGroupBase& reference_group) const;
};
