/*
 * Copies the local transforms of a whole object tree into a list of records, stores that list in a
 * file chosen by key, and later puts the values back on a tree by matching names. Saving and
 * applying walk the tree through the same breadth-first listing. Applying reloads the file each
 * time, so it replaces `LastSnapshot` and `Key` as a side effect.
 */
#include "framework/GameObjectTransformSaverLoader.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "framework/NonvolatileAccessor.h"

namespace {

using Snapshot = std::vector<CGameObjectTransform>;

// The object, then its children in order, then theirs: breadth first.
std::vector<engine::SceneObject*> ListHierarchy(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> objects{&root};
    // The list doubles as the work queue: children appended here are visited later by the same
    // loop. It goes by index because `push_back` may reallocate and would invalidate iterators. A
    // root with children A and B, where A has child C, gives root, A, B, C.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (engine::SceneObject* child : objects[i]->Children()) {
            objects.push_back(child);
        }
    }
    return objects;
}

// Adding +0 turns -0 into 0, so an unturned axis is written "0".
engine::Vec3 WithoutNegativeZero(engine::Vec3 v) {
    return v + engine::Vec3(0.0F);
}

}  // namespace

std::string CGameObjectTransformSaverLoader::SnapshotFileName(int key) {
    return std::string(kFileNamePrefix) + std::to_string(key) + ".xml";
}

void CGameObjectTransformSaverLoader::OnCreated() {
    if (IsTargetObjectSelf) {
        TargetObject = &Object();
    }
}

bool CGameObjectTransformSaverLoader::TakeAndSaveSnapshot(int key) {
    // Set before the target check, so `Key` changes even when nothing is saved.
    Key = key;
    engine::SceneObject* target = TargetObject.Get();
    if (target == nullptr) {
        engine::Log::Error("CGameObjectTransformSaverLoader.TakeAndSaveSnapshot: no target object");
        return false;
    }
    Snapshot records;
    for (engine::SceneObject* object : ListHierarchy(*target)) {
        const engine::Transform& t = object->GetTransform();
        records.push_back({.Name = object->Name(),
                           .EulerAnglesDeg = WithoutNegativeZero(t.LocalEulerAngles()),
                           .Position = t.LocalPosition(),
                           .LocalScale = t.LocalScale()});
    }
    return CNonvolatileAccessor<Snapshot>().Write(records, SnapshotFileName(Key));
}

bool CGameObjectTransformSaverLoader::LoadSnapshot(int key) {
    Key = key;
    bool is_loaded = false;
    // Assigned whether or not the read succeeds, so records of an earlier key do not survive a
    // failed load.
    LastSnapshot = CNonvolatileAccessor<Snapshot>().ReadAbsoulteFromStreamingAsset(
        SnapshotFileName(Key), is_loaded);
    if (!is_loaded) {
        engine::Log::Message("LoadSnapshot Failed");
    }
    return is_loaded;
}

void CGameObjectTransformSaverLoader::AssignHierarchyTransform(int key, bool assign_local_rotation,
                                                               bool assign_local_pos,
                                                               bool assign_local_scale) {
    AssignHierarchyToGameObject(key, TargetObject.Get(), assign_local_rotation, assign_local_pos,
                                assign_local_scale);
}

void CGameObjectTransformSaverLoader::AssignHierarchyToGameObject(
    int key, engine::SceneObject* target_object, bool assign_local_rotation, bool assign_local_pos,
    bool assign_local_scale) {
    // Returning before the load leaves `Key` and `LastSnapshot` as they were.
    if (target_object == nullptr) {
        engine::Log::Error("PoseSaverLoader.GetAnimationTransformSaverLoader");
        return;
    }
    LoadSnapshot(key);
    // Stands in for the result of `LoadSnapshot`, which is ignored above.
    if (!LastSnapshot.has_value()) {
        return;
    }
    for (engine::SceneObject* object : ListHierarchy(*target_object)) {
        const CGameObjectTransform* record = nullptr;
        // The search starts from the first record for each object and stops at the first match.
        // Objects sharing a name therefore all get the same values: with two saved objects called
        // "Arm", both receive the record of the one listed first.
        for (const CGameObjectTransform& candidate : *LastSnapshot) {
            if (candidate.Name == object->Name()) {
                record = &candidate;
                break;
            }
        }
        if (record == nullptr) {
            continue;
        }
        engine::Transform& t = object->GetTransform();
        if (assign_local_rotation) {
            t.SetLocalEulerAngles(record->EulerAnglesDeg);
        }
        if (assign_local_pos) {
            t.SetLocalPosition(record->Position);
        }
        if (assign_local_scale) {
            t.SetLocalScale(record->LocalScale);
        }
    }
}
