/*
 * Holds a body's velocities, pending pushes and rest state between physics steps, and keeps it
 * registered with the runtime's physics world while it is enabled. The setters only change
 * `motion_` and wake the body; its transform is not touched here.
 */
#include "engine/physics/RigidBody.h"

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kMinMass = 0.001F;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    motion_.velocity = velocity;
    WakeUp();
}

void RigidBody::SetAngularVelocity(const Vec3& angular_velocity) {
    motion_.angular_velocity = angular_velocity;
    WakeUp();
}

void RigidBody::AddForce(const Vec3& force, ForceKind kind) {
    // The floor keeps the divisions below finite: with Mass 0, an impulse of 1 adds 1 / 0.001 =
    // 1000 m/s.
    const float mass = Mass < kMinMass ? kMinMass : Mass;
    switch (kind) {
        case ForceKind::Force:
            motion_.pending_acceleration += force / mass;
            break;
        case ForceKind::Acceleration:
            motion_.pending_acceleration += force;
            break;
        case ForceKind::Impulse:
            motion_.velocity += force / mass;
            break;
        case ForceKind::VelocityChange:
            motion_.velocity += force;
            break;
    }
    WakeUp();
}

void RigidBody::WakeUp() {
    motion_.resting = false;
    // With the timer left running, a body woken from rest could count as slow for long enough at
    // once.
    motion_.slow_sec = 0.0F;
}

void RigidBody::DumpState(nlohmann::json& out) const {
    const Vec3& v = motion_.velocity;
    const Vec3& w = motion_.angular_velocity;
    out = {{"velocity", {v.x, v.y, v.z}},
           {"angular_velocity", {w.x, w.y, w.z}},
           {"kinematic", IsKinematic},
           {"resting", motion_.resting},
           {"supported", motion_.supported}};
}

void RigidBody::OnEnabled() {
    if (Runtime* rt = Runtime::Current()) {
        physics_ = &rt->Physics();
        physics_->AddBody(*this);
    }
}

void RigidBody::OnDisabled() {
    // Unregisters from the world stored when enabled, whatever runtime is current by now. Null
    // means there was no runtime then, so nothing was registered.
    if (physics_ != nullptr) {
        physics_->RemoveBody(*this);
        physics_ = nullptr;
    }
}

}  // namespace engine
