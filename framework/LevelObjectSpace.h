#pragma once
// A level named by its scene object.

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CGameManagerBase;

class CLevelObjectSpace {
public:
    std::string LevelSceneObjectName;
    engine::Ref<engine::SceneObject> LevelSceneObject;

    static void Bind(auto& b) {
        b.Field("LevelSceneObjectName", &CLevelObjectSpace::LevelSceneObjectName)
            .Field("LevelSceneObject", &CLevelObjectSpace::LevelSceneObject);
    }

    /// Looks up the level object component of `LevelSceneObject`; nothing else happens.
    void LoadLevelObjects(CGameManagerBase& game_manager);
    /// Activates or deactivates `LevelSceneObject` (nothing when it is gone).
    void SetActive(bool is_active);
};
