/*
 * Keeps the box registered with the current runtime's physics while the component is enabled, and
 * computes its world box from the transform on every call, caching nothing.
 */
#include "engine/physics/BoxCollider.h"

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

WorldBox BoxCollider::GetWorldBox() const {
    const Transform& t = GetTransform();
    return MakeWorldBox(t.Position(), t.Rotation(), t.LossyScale(), Center, Size);
}

void BoxCollider::DumpState(nlohmann::json& out) const {
    const WorldBox box = GetWorldBox();
    // The box holds half extents, hence the doubling: a `half.x` of 0.5 is written as 1.0.
    out = {{"world_center", {box.center.x, box.center.y, box.center.z}},
           {"world_size", {box.half.x * 2.0F, box.half.y * 2.0F, box.half.z * 2.0F}},
           {"registered", physics_ != nullptr}};
}

void BoxCollider::OnEnabled() {
    // Without a runtime (a bare world in a tool) there is no physics to take part in.
    if (Runtime* rt = Runtime::Current()) {
        physics_ = &rt->Physics();
        physics_->AddCollider(*this);
    }
}

void BoxCollider::OnDisabled() {
    // Null when enabling found no runtime, so there is nothing to unregister.
    if (physics_ != nullptr) {
        physics_->RemoveCollider(*this);
        physics_ = nullptr;
    }
}

}  // namespace engine
