#pragma once
// The mark the object pool puts on every clone it makes.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CObjectPoolingSystem;

/// Added by `CObjectPoolingSystem` to each clone it makes ahead of time (also reachable as
/// `CObjectPoolingSystem::CPooledObjectTag`). Fresh clones made when a pool cannot serve a
/// request carry none, so they can never be taken back into a pool.
class CPooledObjectTag : public engine::Component {
    SCENE_COMPONENT(CPooledObjectTag)
public:
    /// The template this clone was made from; it keys the pool the clone returns to.
    engine::Ref<engine::SceneObject> SourceObject;

    static void Bind(auto& b) { b.Field("SourceObject", &CPooledObjectTag::SourceObject); }

    /// True while the clone waits in its template's pool list. Kept by the pool so that an
    /// object handed back twice is listed once, and so that disposing of an idle object takes
    /// it off the list. Not a setting: a copy of a pooled object starts outside every list.
    bool IsIdle() const { return idle_; }

private:
    friend class CObjectPoolingSystem;
    bool idle_ = false;
    // Key of the list the clone waits in, kept so it can be found even if the template is gone.
    int pool_key_ = 0;
};
