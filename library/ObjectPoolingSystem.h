#pragma once
// The object pool: clones of configured templates made ahead of time, handed out on request
// and taken back, for reuse or for later destruction.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "library/PooledObjectTag.h"
#include "library/SourceObjectInfo.h"

/// The configuration the pool keeps per template: copies of the entry's four values.
struct SPoolInfo {
    engine::Ref<engine::SceneObject> SourceObject;
    int InitialPoolCount = 10;
    bool IsRepool = true;
    int RepoolCount = 10;
};

/// One pool per scene. On creation it switches the writing of the debug log off for the rest
/// of the run (entries are still issued and captured), publishes itself as `Instance` and,
/// when `InitOnCreate`, clones every configured template `PoolCount` times.
///
/// Clones are made at the root of the current scene, named "cloned " + the template's name,
/// carry a `CPooledObjectTag` and wait inactive. They are handed out from the front of their
/// template's list and taken back to its back. Pools are keyed by the template's
/// `SceneObject::InstanceId()`.
///
/// Lists hold weak references: an idle clone destroyed by someone else reads as none and is
/// skipped (and dropped) when objects are handed out or the pools are topped up, so it never
/// reaches a caller. Objects being destroyed this frame are skipped the same way.
///
/// Every pointer returned stays valid until that object is destroyed; keep an
/// `engine::Ref` across frames. Main thread only.
class CObjectPoolingSystem : public engine::Component {
    SCENE_COMPONENT(CObjectPoolingSystem)
public:
    /// The most clones one request makes (a start-up count, a refill, `Repool`): far above
    /// what a level pools (30 at most), and a bound on what a scene value can make a load
    /// build. A larger count is reported and this many are made.
    static constexpr int kMaxCount = 10000;

    /// The tag the pool adds to its clones.
    using CPooledObjectTag = ::CPooledObjectTag;
    /// Idle clones of one template, front first.
    using ObjectList = std::deque<engine::Ref<engine::SceneObject>>;

    /// Build the pools on creation.
    bool InitOnCreate = true;
    /// The pool's configuration, in order; a per-scene setting.
    std::vector<CSourceObjectInfo> SourceObjectInfo;
    /// Idle clones per template, keyed by the template's instance identifier.
    std::map<std::int32_t, ObjectList> ObjectsPool;
    /// Configuration per template, same key.
    std::map<std::int32_t, SPoolInfo> ObjectSource;
    /// Objects handed back for destruction (see `DestroyAllReturnedObjects`).
    std::vector<engine::Ref<engine::SceneObject>> DestroyedObjects;
    /// The pool in play; none once it is destroyed.
    static inline engine::Ref<CObjectPoolingSystem> Instance;

    static void Bind(auto& b) {
        b.Field("InitOnCreate", &CObjectPoolingSystem::InitOnCreate)
            .Field("SourceObjectInfo", &CObjectPoolingSystem::SourceObjectInfo);
    }

    /// Empties the three collections, then builds one pool per configured template, in order.
    /// Entries without a template are skipped; a template listed again is reported with the
    /// error "Multiple Object Pool Entry, Only one entry is enough " + its name and ignored.
    /// Clones made by an earlier `Init` are no longer tracked and stay inactive in the scene.
    void Init();
    /// Adds a pool of `count` clones of `source_object`. False when it has one already (or is
    /// none). `should_repool` and `repool_count` are not used: refills follow `ObjectSource`.
    bool CreatePool(engine::SceneObject* source_object, int count, bool should_repool = true,
                    int repool_count = 10);
    /// Appends `count` inactive, tagged clones of `source` to `dest` (nothing for a none
    /// source or a count below 1; `kMaxCount` and an error for a count above it). Linear in the
    /// count.
    void CreateObjects(engine::SceneObject* source, int count, ObjectList& dest);

    /// Hands out an idle clone of `src_object`, still inactive; refills an empty pool first when
    /// its template allows. A template without a pool, or whose pool stays empty, gets a fresh
    /// clone without a pool tag (an empty pool also writes the error "No Cached object: " +
    /// name). A none template writes the error "Null Object" and returns nullptr.
    engine::SceneObject* GetGameObjectFromPool(engine::SceneObject* src_object);
    /// The same, placed at the world position `pos` (metres) and rotation `rotation`. When the
    /// template has no pool at all the error reads "No Cached object" + name (no separator).
    engine::SceneObject* GetGameObjectFromPool(engine::SceneObject* src_object,
                                               const engine::Vec3& pos,
                                               const engine::Quat& rotation);

    /// Refills `object_list`, the pool of the template with identifier `key`, with
    /// `RepoolCount` clones when the template's configuration allows refills.
    void Autorepool(std::int32_t key, ObjectList& object_list);
    /// Makes `count` more clones for the template `obj`. False when `obj` has no configuration
    /// or no pool.
    bool Repool(engine::SceneObject* obj, int count);
    /// Tops every configured pool up to its `InitialPoolCount` idle clones.
    void RefillPool();

    /// Makes `obj` inactive, then takes it back into its pool (`return_object_to_pool`) or
    /// parks it in `DestroyedObjects`. A parked object is never handed out again (an idle one is
    /// taken off its list). Nothing for nullptr.
    void ReturnObject(engine::SceneObject* obj, bool return_object_to_pool);
    /// Makes `obj` inactive and appends it to the back of its template's list. False (the
    /// object left as it was) when it carries no `CPooledObjectTag` or its template has no
    /// pool. An object that is idle in its pool already is not listed twice.
    bool ReturnObjectToPool(engine::SceneObject* obj);
    /// Destroys (at the end of the frame) every object in `DestroyedObjects` and clears it.
    void DestroyAllReturnedObjects();

protected:
    void OnCreated() override;

private:
    engine::SceneObject* TakeIdle(const engine::SceneObject& src, bool& has_list);
    engine::SceneObject* CloneFresh(const engine::SceneObject& src, const engine::Vec3* pos,
                                    const engine::Quat* rotation);
};
