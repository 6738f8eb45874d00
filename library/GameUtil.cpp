/*
 * Creates and removes scene objects through one set of calls, with or without a pool. A null pool
 * means a plain clone or a real destroy; otherwise the pool supplies the object or takes it back.
 * Both ways of cloning end by applying the requested active state.
 */
#include "library/GameUtil.h"

#include "engine/scene/World.h"
#include "library/ObjectPoolingSystem.h"

namespace {

// `pos` and `rotation` must be both null or both set, as only `pos` is tested before both are
// read. The name gains a prefix each time, so a clone of a clone starts with "cloned cloned ".
engine::SceneObject* PlainClone(engine::SceneObject& obj, const engine::Vec3* pos,
                                const engine::Quat* rotation) {
    engine::World& world = obj.GetWorld();
    engine::SceneObject* clone =
        pos != nullptr ? world.Clone(obj, *pos, *rotation) : world.Clone(obj);
    clone->SetName("cloned " + obj.Name());
    return clone;
}

// Passes null through, so callers can wrap a result without testing it first.
engine::SceneObject* WithActiveState(engine::SceneObject* obj, bool is_active) {
    if (obj != nullptr) {
        obj->SetActive(is_active);
    }
    return obj;
}

}  // namespace

engine::SceneObject* CGameUtil::Clone(engine::SceneObject* obj, CObjectPoolingSystem* pool,
                                      bool is_active) {
    if (pool == nullptr) {
        return obj == nullptr ? nullptr
                              : WithActiveState(PlainClone(*obj, nullptr, nullptr), is_active);
    }
    return WithActiveState(pool->GetGameObjectFromPool(obj), is_active);
}

engine::SceneObject* CGameUtil::CloneFromObjectPool(engine::SceneObject* obj,
                                                    CObjectPoolingSystem* pool, bool is_active) {
    return Clone(obj, pool, is_active);
}

engine::SceneObject* CGameUtil::Clone(engine::SceneObject* obj, CObjectPoolingSystem* pool,
                                      bool is_active, const engine::Vec3& pos,
                                      const engine::Quat& rotation) {
    if (pool == nullptr) {
        return obj == nullptr ? nullptr
                              : WithActiveState(PlainClone(*obj, &pos, &rotation), is_active);
    }
    return WithActiveState(pool->GetGameObjectFromPool(obj, pos, rotation), is_active);
}

// Without the flag, `return_to_pool` is false.
void CGameUtil::Destroy(engine::SceneObject* obj, CObjectPoolingSystem* pooling_system) {
    Destroy(obj, pooling_system, false);
}

void CGameUtil::Destroy(engine::SceneObject* obj, CObjectPoolingSystem* pooling_system,
                        bool return_to_pool) {
    // `return_to_pool` has no effect here; the object is switched off before it is destroyed.
    if (pooling_system == nullptr) {
        if (obj != nullptr) {
            obj->SetActive(false);
            obj->Destroy();
        }
        return;
    }
    pooling_system->ReturnObject(obj, return_to_pool);
}
