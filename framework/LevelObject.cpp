/*
 * Caches a level's camera rig objects at load time and passes the first one's rig to the game
 * manager on activation. LoadLevelObjects must run before MakeActive, which searches only the
 * cache.
 */
#include "framework/LevelObject.h"

#include "engine/camera/CameraRig.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/ItemTags.h"
#include "library/FrameworkErrors.h"

void CLevelObject::LoadLevelObjects() {
    // Starting from an empty cache keeps a repeated load from adding to earlier entries.
    TaggedObjectCacher = CTaggedObjectCacher{};
    TaggedObjectCacher.CacheChildGameObjectsForGivenTag(Object(), CItemTags::RigCamera);
}

void CLevelObject::MakeActive(CGameManagerBase& game_manager) {
    engine::SceneObject* rig_object =
        TaggedObjectCacher.GetGameObjectAtForGivenTag(CItemTags::RigCamera, 0);
    engine::CameraRig* rig =
        rig_object == nullptr ? nullptr : rig_object->GetComponent<engine::CameraRig>();
    if (rig == nullptr) {
        throw CSetupError("CLevelObject on " + Object().Path() +
                          ": the \"RigCamera\" object has no camera rig");
    }
    game_manager.SetCamRigCamera(rig);
}
