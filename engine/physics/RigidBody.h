#pragma once
/// A rigid body: moves its object under gravity, forces and velocity in the fixed physics
/// step, standing on and sliding along static solid colliders (see `BoxCollider.h`).
///
/// The body's colliders are the `BoxCollider`s on its own object; a body without any still
/// moves but touches nothing. It takes part while the component is enabled and its object
/// active in the hierarchy. It collides only with static colliders, not with other bodies.
///
/// Contacts stop a body's motion into a surface without bouncing; friction slows its sliding
/// along it. A body on a floor that stays slow for a while goes to rest (`IsResting`): it
/// stops, until a velocity, a force, a switch of `IsKinematic`, a move of its transform by
/// game code or a change of the static colliders wakes it.
///
/// Kinematic bodies are never moved by the world: they follow their transform (game code or
/// their parent moves them) and their velocity is not used. Their colliders still count as a
/// body's for trigger contacts.
///
/// Settings and velocities may be changed at any time; they take effect in the next physics
/// step. A step that finds the body kinematic clears its velocity, turning speed and pending
/// pushes: to throw a kinematic body, turn `IsKinematic` off and give it a velocity or a push
/// in the same frame, in either order.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

/// How `RigidBody::AddForce` treats its vector.
enum class ForceKind {
    /// A force in newtons, acting over the next physics step: velocity += force / mass * step.
    /// Forces added in one frame add up.
    Force = 0,
    /// An acceleration in m/s^2 for the next physics step, whatever the mass:
    /// velocity += acceleration * step.
    Acceleration = 1,
    /// An impulse in newton seconds, at once: velocity += impulse / mass.
    Impulse = 2,
    /// A change of velocity in m/s, at once, whatever the mass: velocity += change.
    VelocityChange = 3,
};

/// The run-time motion of a body, which a physics world reads and writes in its step. Game
/// code uses the `RigidBody` accessors instead.
struct BodyMotion {
    /// Linear velocity, m/s, world axes.
    Vec3 velocity{0.0F};
    /// Turning speed about world axes, radians per second.
    Vec3 angular_velocity{0.0F};
    /// Sum of the `Force` and `Acceleration` pushes for the next step, as an acceleration
    /// in m/s^2 (forces already divided by the mass).
    Vec3 pending_acceleration{0.0F};
    /// At rest: not moved until woken.
    bool resting = false;
    /// Stood on a floor (a surface facing upwards) in the last step.
    bool supported = false;
    /// Seconds it has been slow on a floor.
    float slow_sec = 0.0F;
    /// `IsKinematic` as the world saw it in the last step.
    bool was_kinematic = false;
    /// Pose the world left it in, to see whether game code moved it while at rest.
    Vec3 rest_position{0.0F};
    Quat rest_rotation = IdentityQuat();
};

class RigidBody : public Component {
    SCENE_COMPONENT(RigidBody)
public:
    /// Not moved by the world (see above).
    bool IsKinematic = false;
    /// Feels the world's gravity.
    bool UseGravity = true;
    /// Mass in kilograms, > 0 (smaller values count as 0.001). Only forces and impulses use it.
    float Mass = 1.0F;
    /// Share of the velocity lost per second to the air, >= 0: velocity *= 1 / (1 +
    /// LinearDamping * step) each step. 0: none.
    float LinearDamping = 0.0F;
    /// The same for the turning speed.
    float AngularDamping = 0.05F;

    static void Bind(auto& b) {
        b.Field("IsKinematic", &RigidBody::IsKinematic)
            .Field("UseGravity", &RigidBody::UseGravity)
            .Field("Mass", &RigidBody::Mass)
            .Field("LinearDamping", &RigidBody::LinearDamping)
            .Field("AngularDamping", &RigidBody::AngularDamping);
    }

    /// Linear velocity in m/s (world axes).
    Vec3 Velocity() const { return motion_.velocity; }
    /// Sets the velocity and wakes the body.
    void SetVelocity(const Vec3& velocity);
    /// Turning speed about world axes in radians per second.
    Vec3 AngularVelocity() const { return motion_.angular_velocity; }
    /// Sets the turning speed and wakes the body.
    void SetAngularVelocity(const Vec3& angular_velocity);
    /// Pushes the body (see `ForceKind`) and wakes it.
    void AddForce(const Vec3& force, ForceKind kind = ForceKind::Force);

    /// At rest on a floor: not moving until woken.
    bool IsResting() const { return motion_.resting; }
    /// Stood on a floor in the last physics step.
    bool IsSupported() const { return motion_.supported; }
    /// Wakes the body from rest (it moves again from the next step).
    void WakeUp();

    /// The body's motion, for physics worlds.
    BodyMotion& Motion() { return motion_; }
    const BodyMotion& Motion() const { return motion_; }

    /// Velocity, turning speed, kinematic flag, rest and support.
    void DumpState(nlohmann::json& out) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    BodyMotion motion_;
    PhysicsWorld* physics_ = nullptr;  // where it is registered, while it is
};

}  // namespace engine
