#pragma once
// The game's level object: finds the level's groups, neutrals and waypoints among its
// descendants by tag ("PlayerGroup", "AIGroup", "AINeutral", "WayPoint") and hands them to the
// level processor when the level becomes the active one.
//
// Loading the level checks that it can be played, and a level that cannot stops the scene load
// with a `CSetupError` naming the scene file and the level: its processor must be a
// `CProductSpecificLevelProcessor`; its first active "PlayerGroup" object must carry a
// `CPlayerGroup`; it needs at least two active waypoints (a neutral always walks on to a
// waypoint other than its own); and the game manager must be a `CProductSpecificGameManager`
// whose template container has the level type's entry with a neutral (a
// `CCheerleaderAINeutral`) at position 0 and the pompon pickup at position 1. Position 2, the
// fever projectile, is not required yet: fever mode does not exist so far.

#include <cstddef>
#include <string>

#include "engine/scene/Ref.h"
#include "framework/LevelObject.h"

class CProductSpecificLevelProcessor;

class CProductSpecificLevelObject : public CLevelObject {
    SCENE_COMPONENT(CProductSpecificLevelObject)
public:
    /// The tags of the level's content, cached in this order.
    static constexpr const char* kPlayerGroupTag = "PlayerGroup";
    static constexpr const char* kAIGroupTag = "AIGroup";
    static constexpr const char* kAINeutralTag = "AINeutral";
    static constexpr const char* kWayPointTag = "WayPoint";
    /// Fewest waypoints a level must have.
    static constexpr std::size_t kMinWayPointCount = 2;
    /// Positions in the level type's entry of the game manager's template container.
    static constexpr std::size_t kNeutralTemplatePosition = 0;
    static constexpr std::size_t kPomponTemplatePosition = 1;

    /// The level processor on the same scene object, taken by `LoadLevelObjects`.
    engine::Ref<CProductSpecificLevelProcessor> LevelProcessor;

    /// The base's cache, the checks above (`CSetupError`, nothing kept), the level processor,
    /// then the game's tags in that order (active descendants, depth first).
    void LoadLevelObjects() override;
    /// The base (camera rig), then the game manager's level processor and the processor's
    /// lists.
    void MakeActive(CGameManagerBase& game_manager) override;
    /// Only the base.
    void DisposeAllLevelSpecificGarbage() override;

private:
    /// The scene file (or scene) and this level, for messages.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& what) const;
    /// The scene's game manager (the level manager's, else the first found), or nullptr.
    CGameManagerBase* FindGameManager() const;
    void CheckLevelContent() const;
    /// An object tagged "AIGroup" carries a `CAIGroup`, a navigation agent and an absorbing
    /// controller, and has a `CCheerleaderAIEnemy` leader among its descendants.
    void CheckAIGroup(const engine::SceneObject& rival) const;
    void CheckGameManager(const CProductSpecificLevelProcessor& processor) const;
};
