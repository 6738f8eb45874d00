/*
 * Passes an agent's commands on to the navigation system and its crowd, while the agent keeps its
 * own record of what it was asked to do. The system is looked up through the current runtime on
 * each call, so it may be absent. Path commands share two steps, `PathFor` to plan and `Follow` to
 * take the path up. Velocity and stop requests go straight to the agent's crowd slot after
 * `SyncParams`.
 */
#include "engine/nav/NavAgent.h"

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

NavigationSystem* NavAgent::System() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? &rt->Navigation() : nullptr;
}

// Resets only the agent's own record and does not tell the crowd, so callers stop or replace the
// crowd agent themselves. `destination_` keeps its old value, which is read only while
// `has_destination_` is set.
void NavAgent::ClearCommands() {
    has_velocity_ = false;
    velocity_request_ = Vec3(0.0F);
    has_destination_ = false;
    path_status_ = NavPathStatus::None;
}

void NavAgent::OnEnabled() {
    if (NavigationSystem* s = System()) {
        s->Attach(*this);
    }
}

void NavAgent::OnDisabled() {
    if (NavigationSystem* s = System()) {
        s->Detach(*this);
    }
    // Set even without a runtime, so that `IsOnMesh` turns false and later commands are refused.
    placement_ = NavAgentPlacement::Inactive;
}

bool NavAgent::SetVelocity(const Vec3& velocity) {
    NavigationSystem* s = System();
    if (s == nullptr || !IsOnMesh()) {
        return false;
    }
    has_velocity_ = true;
    // A request of (3, 5, 4) becomes (3, 0, 4), a speed of 5 m/s.
    velocity_request_ = Vec3(velocity.x, 0.0F, velocity.z);
    has_destination_ = false;
    path_status_ = NavPathStatus::None;
    s->SyncParams(*this);
    s->crowd_->RequestVelocity(slot_, velocity_request_);
    return true;
}

bool NavAgent::SetDestination(const Vec3& target) {
    NavigationSystem* s = System();
    NavPath path;
    // Evaluated left to right: when planning fails, `Follow` is not reached and the current path
    // stays.
    return s != nullptr && IsOnMesh() && s->PathFor(*this, target, path) && s->Follow(*this, path);
}

bool NavAgent::CalculatePath(const Vec3& target, NavPath& path) const {
    NavigationSystem* s = System();
    if (s == nullptr || !IsOnMesh()) {
        // Replaces whatever the caller's `path` held, so old corners cannot pass for a result.
        path = NavPath{.status = NavPathStatus::Invalid};
        return false;
    }
    return s->PathFor(*this, target, path);
}

bool NavAgent::SetPath(const NavPath& path) {
    NavigationSystem* s = System();
    return s != nullptr && IsOnMesh() && s->Follow(*this, path);
}

bool NavAgent::TrySetCompletePath(const Vec3& target) {
    NavPath path;
    // The status is tested between planning and following because `CalculatePath` also returns
    // true for a partial path.
    return CalculatePath(target, path) && path.status == NavPathStatus::Complete && SetPath(path);
}

void NavAgent::ResetPath() {
    ClearCommands();
    NavigationSystem* s = System();
    if (s != nullptr && IsOnMesh()) {
        s->SyncParams(*this);
        s->crowd_->Stop(slot_);
    }
}

bool NavAgent::Warp(const Vec3& position) {
    // The object moves first and in every case, so it stands at `position` even when the call
    // returns false.
    GetTransform().SetPosition(position);
    ClearCommands();
    NavigationSystem* s = System();
    if (s == nullptr || placement_ == NavAgentPlacement::Inactive) {
        return false;
    }
    s->Unplace(*this);
    return s->Place(*this, position);
}

Vec3 NavAgent::Velocity() const {
    NavigationSystem* s = System();
    return s != nullptr && IsOnMesh() ? s->crowd_->Velocity(slot_) : Vec3(0.0F);
}

Vec3 NavAgent::Destination() const {
    return has_destination_ ? destination_ : GetTransform().Position();
}

float NavAgent::RemainingDistance() const {
    NavigationSystem* s = System();
    return s != nullptr && IsOnMesh() && HasPath() ? s->crowd_->RemainingDistance(slot_) : 0.0F;
}

void NavAgent::DumpState(nlohmann::json& out) const {
    auto vec = [](const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    out = nlohmann::json::object();
    out["position"] = vec(GetTransform().Position());
    // Null tells "no goal" apart from a goal at the agent's feet, which `Destination()` cannot do.
    out["destination"] = has_destination_ ? vec(destination_) : nlohmann::json(nullptr);
    out["pathStatus"] = std::string(EnumName(path_status_));
    out["velocity"] = vec(Velocity());
    out["onMesh"] = IsOnMesh();
    out["placement"] = std::string(EnumName(placement_));
    if (HasPath()) {
        out["remainingDistance"] = RemainingDistance();
    }
}

}  // namespace engine
