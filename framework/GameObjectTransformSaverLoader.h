#pragma once
// Snapshots of a scene object hierarchy's local transforms in "GameObjectHierarchy<Key>.xml"
// of the persistent-data folder, and their application to a hierarchy by object name.
//
// A hierarchy is listed breadth first: the object itself, its children in order, then their
// children, and so on (inactive objects included).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameObjectTransform.h"

class CGameObjectTransformSaverLoader : public engine::Component {
    SCENE_COMPONENT(CGameObjectTransformSaverLoader)
public:
    /// File names are this prefix, the decimal key and ".xml".
    static constexpr std::string_view kFileNamePrefix = "GameObjectHierarchy";

    /// Key of the last snapshot taken or loaded.
    int Key = 0;
    /// When true, `TargetObject` becomes this component's own object on creation.
    bool IsTargetObjectSelf = true;
    /// The hierarchy that snapshots are taken of and applied to by default.
    engine::Ref<engine::SceneObject> TargetObject;
    /// The records of the last `LoadSnapshot`; none before one or when it failed.
    std::optional<std::vector<CGameObjectTransform>> LastSnapshot;

    /// The settings (`LastSnapshot` is not one).
    static void Bind(auto& b) {
        b.Field("Key", &CGameObjectTransformSaverLoader::Key)
            .Field("IsTargetObjectSelf", &CGameObjectTransformSaverLoader::IsTargetObjectSelf)
            .Field("TargetObject", &CGameObjectTransformSaverLoader::TargetObject);
    }

    /// "GameObjectHierarchy" + decimal `key` + ".xml".
    static std::string SnapshotFileName(int key);

    /// `Key` = `key`; writes one record per object of `TargetObject`'s hierarchy (name, local
    /// Euler angles, local position, local scale) to the snapshot file of `key`, replacing it.
    /// False, with an error in the debug log, when there is no target or the write failed (the
    /// previous file then stays readable).
    bool TakeAndSaveSnapshot(int key);
    /// `Key` = `key`; `LastSnapshot` = the records of the snapshot file of `key`, or none (and
    /// "LoadSnapshot Failed" in the debug log) when it is missing or unreadable. Returns whether
    /// it was loaded.
    bool LoadSnapshot(int key);
    /// `AssignHierarchyToGameObject` on `TargetObject`.
    void AssignHierarchyTransform(int key, bool assign_local_rotation, bool assign_local_pos,
                                  bool assign_local_scale);
    /// Loads the snapshot of `key`, then gives every object of `target_object`'s hierarchy the
    /// chosen local values of the first record carrying its name. Objects without a record,
    /// and every object when the snapshot could not be loaded, keep their transforms. A null
    /// target logs the error "PoseSaverLoader.GetAnimationTransformSaverLoader" and does nothing.
    void AssignHierarchyToGameObject(int key, engine::SceneObject* target_object,
                                     bool assign_local_rotation, bool assign_local_pos,
                                     bool assign_local_scale);
    /// `LastSnapshot`. Valid until the next `LoadSnapshot`.
    const std::optional<std::vector<CGameObjectTransform>>& GetLastSnapshot() const {
        return LastSnapshot;
    }

protected:
    /// Takes the own object as the target when `IsTargetObjectSelf`.
    void OnCreated() override;
};
