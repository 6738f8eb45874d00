#pragma once
// General helpers the game calls; here, cloning and disposal through the object pool.

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

class CObjectPoolingSystem;

/// Static helpers only.
///
/// The pool operations take the pool as an argument (usually `CObjectPoolingSystem::Instance
/// .Get()`). When it is nullptr (a scene without a pool) they do the same without pooling: a
/// plain clone named "cloned " + the template's name, or a deactivated object destroyed at the
/// end of the frame. Returned pointers stay valid until that object is destroyed.
class CGameUtil {
public:
    CGameUtil() = delete;

    /// `pool->GetGameObjectFromPool(obj)`, then the result's active state set to `is_active`.
    /// nullptr when `obj` is none.
    static engine::SceneObject* Clone(engine::SceneObject* obj, CObjectPoolingSystem* pool,
                                      bool is_active);
    /// The same as `Clone(obj, pool, is_active)`.
    static engine::SceneObject* CloneFromObjectPool(engine::SceneObject* obj,
                                                    CObjectPoolingSystem* pool, bool is_active);
    /// `pool->GetGameObjectFromPool(obj, pos, rotation)` (world position in metres and world
    /// rotation), then the active state set to `is_active`.
    static engine::SceneObject* Clone(engine::SceneObject* obj, CObjectPoolingSystem* pool,
                                      bool is_active, const engine::Vec3& pos,
                                      const engine::Quat& rotation);
    /// `pooling_system->ReturnObject(obj, false)`: deactivated at once and parked, never
    /// handed out again.
    static void Destroy(engine::SceneObject* obj, CObjectPoolingSystem* pooling_system);
    /// `pooling_system->ReturnObject(obj, return_to_pool)`.
    static void Destroy(engine::SceneObject* obj, CObjectPoolingSystem* pooling_system,
                        bool return_to_pool);
};
