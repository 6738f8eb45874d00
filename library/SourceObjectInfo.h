#pragma once
// One entry of the object pool's configuration: a template and how many clones to keep of it.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// A template to pool and its counts. Bound, so a scene file can list entries in the pool's
/// `SourceObjectInfo` field; a template file is named there as `{"template": "Name"}`.
class CSourceObjectInfo {
public:
    /// The template the clones are made from (a template root, or an inactive scene object).
    /// An entry whose template is none is skipped.
    engine::Ref<engine::SceneObject> SourceObject;
    /// Clones made when the pool is built.
    int PoolCount = 10;
    /// Whether an empty pool of this template is refilled when asked for an object.
    bool Repool = true;
    /// Clones made per refill.
    int RepoolCount = 10;

    /// The template's engine instance identifier, or 0 when the template is none (real
    /// identifiers start at 1).
    int GetInstanceId() const {
        const engine::SceneObject* source = SourceObject.Get();
        return source == nullptr ? 0 : source->InstanceId();
    }

    static void Bind(auto& b) {
        b.Field("SourceObject", &CSourceObjectInfo::SourceObject)
            .Field("PoolCount", &CSourceObjectInfo::PoolCount)
            .Field("Repool", &CSourceObjectInfo::Repool)
            .Field("RepoolCount", &CSourceObjectInfo::RepoolCount);
    }
};
