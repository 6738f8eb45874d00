#pragma once
// The component on each level's scene object (tagged "Level"). It caches the level's tagged
// content when the level manager loads the levels and hands the level's camera rig to the game
// manager when its level becomes the active one. The game's level object derives from it, calls
// the base first and caches its own tags.

#include "engine/scene/Component.h"
#include "library/TaggedObjectCacher.h"

class CGameManagerBase;

class CLevelObject : public engine::Component {
    SCENE_COMPONENT(CLevelObject)
public:
    /// A restart of this level reloads the whole scene.
    bool RequireSceneReloadAtRestart = true;
    /// The level's tagged descendants; made afresh by `LoadLevelObjects`.
    CTaggedObjectCacher TaggedObjectCacher;

    static void Bind(auto& b) {
        b.Field("RequireSceneReloadAtRestart", &CLevelObject::RequireSceneReloadAtRestart);
    }

    /// Makes a new tagged-object cache and caches the level's descendants tagged "RigCamera"
    /// (active themselves, depth first).
    virtual void LoadLevelObjects();
    /// Hands the camera rig of the first cached "RigCamera" object to `game_manager`
    /// (`SetCamRigCamera`). Without any cached "RigCamera" object it raises `std::out_of_range`;
    /// a "RigCamera" object without a camera rig is a set-up error (`CSetupError`). Either way
    /// nothing is handed over.
    virtual void MakeActive(CGameManagerBase& game_manager);
    /// Clears what a play of the level left behind; nothing in the base.
    virtual void DisposeAllLevelSpecificGarbage() {}
};
