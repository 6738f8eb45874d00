/*
 * Keeps a list of deactivated clones per template, keyed by the template's instance id, so that
 * requests can reuse objects instead of cloning. `Init` fills the lists from `SourceObjectInfo`; a
 * request takes the front entry, tops up an empty list when the template's settings allow it, and
 * otherwise falls back to a plain clone. Returned objects go to the back of their list or are
 * parked in `DestroyedObjects` until `DestroyAllReturnedObjects` runs. The `CPooledObjectTag` on a
 * pooled clone records its list and whether it is idle, and has to agree with what the list holds.
 */
#include "library/ObjectPoolingSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

// An object marked for destruction can still resolve through its reference, so a null test alone
// would let it be handed out.
bool IsUsable(const engine::Ref<engine::SceneObject>& ref) {
    const engine::SceneObject* obj = ref.Get();
    return obj != nullptr && !obj->IsBeingDestroyed();
}

// Idle entries destroyed by someone else must never reach a caller.
void DropDeadFront(CObjectPoolingSystem::ObjectList& list) {
    while (!list.empty() && !IsUsable(list.front())) {
        list.pop_front();
    }
}

std::string ClonedName(const engine::SceneObject& src) {
    return "cloned " + src.Name();
}

}  // namespace

void CObjectPoolingSystem::OnCreated() {
    engine::Log::SetWriting(false);
    Instance = this;
    // When off, the configured pools exist only after a separate `Init` call; a template without a
    // list gets plain clones.
    if (InitOnCreate) {
        Init();
    }
}

void CObjectPoolingSystem::Init() {
    DestroyedObjects.clear();
    ObjectsPool.clear();
    ObjectSource.clear();
    for (const CSourceObjectInfo& info : SourceObjectInfo) {
        engine::SceneObject* source = info.SourceObject.Get();
        if (source == nullptr) {
            continue;
        }
        const std::int32_t key = source->InstanceId();
        if (ObjectSource.count(key) != 0) {
            engine::Log::Error("Multiple Object Pool Entry, Only one entry is enough " +
                               source->Name());
            continue;
        }
        ObjectSource[key] = SPoolInfo{.SourceObject = info.SourceObject,
                                      .InitialPoolCount = info.PoolCount,
                                      .IsRepool = info.Repool,
                                      .RepoolCount = info.RepoolCount};
        CreatePool(source, info.PoolCount);
    }
}

// Leaves an existing list untouched and returns false. No `ObjectSource` entry is added here, so a
// template known only through this call is neither topped up by `Autorepool` nor accepted by
// `Repool`.
bool CObjectPoolingSystem::CreatePool(engine::SceneObject* source_object, int count,
                                      bool /*should_repool*/, int /*repool_count*/) {
    if (source_object == nullptr) {
        return false;
    }
    auto [it, added] = ObjectsPool.try_emplace(source_object->InstanceId());
    if (!added) {
        return false;
    }
    CreateObjects(source_object, count, it->second);
    return true;
}

// Appends to `dest`, so entries already idle go out first. A zero or negative count makes nothing,
// which `RefillPool` relies on.
void CObjectPoolingSystem::CreateObjects(engine::SceneObject* source, int count, ObjectList& dest) {
    if (source == nullptr) {
        return;
    }
    if (count > kMaxCount) {
        engine::Log::Error("Object pool '" + Object().Path() + "': " + std::to_string(count) +
                           " clones of '" + source->Name() +
                           "' asked for, more than the limit of " + std::to_string(kMaxCount) +
                           "; that many are made");
        count = kMaxCount;
    }
    const std::string name = ClonedName(*source);
    const std::int32_t key = source->InstanceId();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* clone = GetWorld().Clone(*source);
        clone->SetName(name);
        auto* tag = clone->AddComponent<CPooledObjectTag>();
        tag->SourceObject = source;
        // Goes together with the listing below: `ReturnObjectToPool` reads this flag instead of
        // searching the list.
        tag->idle_ = true;
        tag->pool_key_ = key;
        clone->SetActive(false);
        dest.emplace_back(clone);
    }
}

// `has_list` lets callers tell a template without a pool from a pool that ran dry, since both give
// nullptr. The active state is not touched, so activating the object is left to the caller.
engine::SceneObject* CObjectPoolingSystem::TakeIdle(const engine::SceneObject& src,
                                                    bool& has_list) {
    auto it = ObjectsPool.find(src.InstanceId());
    has_list = it != ObjectsPool.end();
    if (!has_list) {
        return nullptr;
    }
    ObjectList& list = it->second;
    // Clearing the front is enough here: dead entries further back are dropped once they reach it.
    DropDeadFront(list);
    if (list.empty()) {
        Autorepool(it->first, list);
        DropDeadFront(list);
    }
    if (list.empty()) {
        return nullptr;
    }
    engine::SceneObject* obj = list.front().Get();
    list.pop_front();
    if (auto* tag = obj->GetComponent<CPooledObjectTag>()) {
        tag->idle_ = false;
    }
    return obj;
}

// `pos` and `rotation` go together: a non-null `pos` means `rotation` is dereferenced too. No tag
// is added, and `ReturnObjectToPool` refuses objects without one.
engine::SceneObject* CObjectPoolingSystem::CloneFresh(const engine::SceneObject& src,
                                                      const engine::Vec3* pos,
                                                      const engine::Quat* rotation) {
    engine::SceneObject* clone =
        pos != nullptr ? GetWorld().Clone(src, *pos, *rotation) : GetWorld().Clone(src);
    clone->SetName(ClonedName(src));
    return clone;
}

engine::SceneObject* CObjectPoolingSystem::GetGameObjectFromPool(engine::SceneObject* src_object) {
    if (src_object == nullptr) {
        engine::Log::Error("Null Object");
        return nullptr;
    }
    bool has_list = false;
    if (engine::SceneObject* obj = TakeIdle(*src_object, has_list)) {
        return obj;
    }
    // A template without a list is cloned silently here, while the overload with a position logs
    // an error in both cases.
    if (has_list) {
        engine::Log::Error("No Cached object: " + src_object->Name());
    }
    return CloneFresh(*src_object, nullptr, nullptr);
}

engine::SceneObject* CObjectPoolingSystem::GetGameObjectFromPool(engine::SceneObject* src_object,
                                                                 const engine::Vec3& pos,
                                                                 const engine::Quat& rotation) {
    if (src_object == nullptr) {
        engine::Log::Error("Null Object");
        return nullptr;
    }
    bool has_list = false;
    if (engine::SceneObject* obj = TakeIdle(*src_object, has_list)) {
        obj->GetTransform().SetPositionAndRotation(pos, rotation);
        return obj;
    }
    engine::Log::Error((has_list ? "No Cached object: " : "No Cached object") + src_object->Name());
    return CloneFresh(*src_object, &pos, &rotation);
}

void CObjectPoolingSystem::Autorepool(std::int32_t key, ObjectList& object_list) {
    auto it = ObjectSource.find(key);
    if (it == ObjectSource.end() || !it->second.IsRepool) {
        return;
    }
    // With a `RepoolCount` of 5, the request that found the list empty gets one of five new clones
    // and four stay idle.
    CreateObjects(it->second.SourceObject.Get(), it->second.RepoolCount, object_list);
}

// Adds `count` clones on top of those idle now, whatever the stored counts say.
bool CObjectPoolingSystem::Repool(engine::SceneObject* obj, int count) {
    if (obj == nullptr) {
        return false;
    }
    const std::int32_t key = obj->InstanceId();
    auto pool = ObjectsPool.find(key);
    if (ObjectSource.count(key) == 0 || pool == ObjectsPool.end()) {
        return false;
    }
    CreateObjects(obj, count, pool->second);
    return true;
}

void CObjectPoolingSystem::RefillPool() {
    for (auto& [key, info] : ObjectSource) {
        auto pool = ObjectsPool.find(key);
        if (pool == ObjectsPool.end()) {
            continue;
        }
        ObjectList& list = pool->second;
        // The whole list is purged, not just the front, because its size is counted next.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const auto& ref) { return !IsUsable(ref); }),
                   list.end());
        // Objects handed out are not counted: with an initial count of 10 and 7 idle, 3 are made;
        // with 12 idle the result is -2 and none are.
        const int missing = info.InitialPoolCount - static_cast<int>(list.size());
        CreateObjects(info.SourceObject.Get(), missing, list);
    }
}

void CObjectPoolingSystem::ReturnObject(engine::SceneObject* obj, bool return_object_to_pool) {
    if (obj == nullptr) {
        return;
    }
    obj->SetActive(false);
    if (return_object_to_pool) {
        ReturnObjectToPool(obj);
        return;
    }
    // A parked object is never handed out again, so an idle one leaves its list.
    auto* tag = obj->GetComponent<CPooledObjectTag>();
    if (tag != nullptr && tag->idle_) {
        auto pool = ObjectsPool.find(tag->pool_key_);
        if (pool != ObjectsPool.end()) {
            ObjectList& list = pool->second;
            const engine::Ref<engine::SceneObject> ref(obj);
            list.erase(std::remove(list.begin(), list.end(), ref), list.end());
        }
        tag->idle_ = false;
    }
    DestroyedObjects.emplace_back(obj);
}

bool CObjectPoolingSystem::ReturnObjectToPool(engine::SceneObject* obj) {
    if (obj == nullptr) {
        return false;
    }
    auto* tag = obj->GetComponent<CPooledObjectTag>();
    if (tag == nullptr) {
        return false;
    }
    // The stored key still finds the pool when the template itself is gone.
    const engine::SceneObject* source = tag->SourceObject.Get();
    const std::int32_t key = source != nullptr ? source->InstanceId() : tag->pool_key_;
    auto pool = ObjectsPool.find(key);
    if (pool == ObjectsPool.end()) {
        return false;
    }
    // Reached only once a list is found; on the failing returns above, the object is left as it
    // was.
    obj->SetActive(false);
    // Listing an object twice would hand it to two callers.
    if (tag->idle_ && tag->pool_key_ == key) {
        return true;
    }
    pool->second.emplace_back(obj);
    tag->idle_ = true;
    tag->pool_key_ = key;
    return true;
}

void CObjectPoolingSystem::DestroyAllReturnedObjects() {
    for (const auto& ref : DestroyedObjects) {
        // Objects destroyed elsewhere since they were parked no longer resolve and are skipped.
        if (engine::SceneObject* obj = ref.Get()) {
            obj->Destroy();
        }
    }
    DestroyedObjects.clear();
}
