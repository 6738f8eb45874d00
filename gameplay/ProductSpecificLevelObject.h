#pragma once
// The game's level object: finds the level's groups, neutrals and waypoints among its
// descendants by tag ("PlayerGroup", "AIGroup", "AINeutral", "WayPoint") and hands them to the
// level processor when the level becomes the active one.

#include "engine/scene/Ref.h"
#include "framework/LevelObject.h"

class CProductSpecificLevelProcessor;

class CProductSpecificLevelObject : public CLevelObject {
    SCENE_COMPONENT(CProductSpecificLevelObject)
public:
    /// The level processor on the same scene object, taken by `LoadLevelObjects`.
    engine::Ref<CProductSpecificLevelProcessor> LevelProcessor;

    /// The base's cache, the level processor, then the game's tags in that order.
    void LoadLevelObjects() override;
    /// The base (camera rig), then the game manager's level processor and the processor's
    /// lists.
    void MakeActive(CGameManagerBase& game_manager) override;
    /// Only the base.
    void DisposeAllLevelSpecificGarbage() override;
};
