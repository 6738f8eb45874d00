#include "framework/LevelObjectSpace.h"

#include "framework/LevelObject.h"

void CLevelObjectSpace::LoadLevelObjects(CGameManagerBase& /*game_manager*/) {
    if (engine::SceneObject* obj = LevelSceneObject.Get()) {
        // The lookup is all this record does; the level object itself loads nothing here.
        (void)obj->GetComponent<CLevelObject>();
    }
}

void CLevelObjectSpace::SetActive(bool is_active) {
    if (engine::SceneObject* obj = LevelSceneObject.Get()) {
        obj->SetActive(is_active);
    }
}
