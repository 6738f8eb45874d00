/*
 * Forwards a component's calls to its object and, through that object, to the world and its
 * routine scheduler. `object_` and `type_` are dereferenced unchecked, so both must be set before
 * these methods are called. Routines are started under the instance id as owner key, the same key
 * `StopAllRoutines` stops by.
 */
#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

std::string_view Component::TypeName() const {
    return type_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the world is told, so `ComponentEnabledChanged` already reads the new value.
    enabled_ = enabled;
    object_->GetWorld().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(std::move(routine),
                                       static_cast<std::uint64_t>(instance_id_));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopOwnedBy(static_cast<std::uint64_t>(instance_id_));
}

void Component::Destroy() {
    GetWorld().QueueDestroy(*this);
}

}  // namespace engine
