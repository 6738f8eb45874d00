#pragma once
/// The physics seam: what the engine asks of a physics world, whichever implementation runs
/// behind it (our own `BoxPhysicsWorld` today; a library could be put behind the same calls).
///
/// Colliders and bodies register themselves while they are enabled and their object is active
/// in the hierarchy (`BoxCollider` and `RigidBody` do this in their enable and disable hooks),
/// so a world only ever sees live ones. A world reads every collider's box from its object's
/// transform at each step and writes the poses of the bodies it moves back into their
/// transforms; body velocities and forces live in `RigidBody::Motion()`, which a world reads
/// and writes during its step.
///
/// Trigger contacts: `Step` runs the simulation, then delivers each contact that began in it to
/// every enabled component of both objects (`Component::OnTriggerContact`), in an order that
/// depends only on the order in which colliders were registered. Delivery works on a copy of
/// the contacts and re-checks each collider and component before each call, so handlers may
/// destroy or deactivate objects and add or remove colliders and bodies.
///
/// Main thread only. A world must outlive every collider and body registered with it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class BoxCollider;
class RigidBody;

struct PhysicsSettings {
    /// Acceleration of bodies that use gravity, m/s^2.
    Vec3 gravity{0.0F, -9.81F, 0.0F};
    /// Friction between a body and the surfaces it touches (0: ice; 1: about rubber on
    /// concrete). A body sliding on a floor slows by `friction` * |gravity| m/s^2.
    float friction = 0.6F;
    /// A body on a floor whose speed stays below this (m/s, and the same in rad/s for its
    /// turning) for `sleep_time_sec` goes to rest: it stops and costs almost nothing until
    /// something wakes it.
    float sleep_speed = 0.05F;
    /// Seconds a body must stay slow on a floor before it goes to rest.
    float sleep_time_sec = 0.5F;
    /// Passes over a body's contacts per step (corners between several boxes need more than
    /// one). At least 1.
    int solver_passes = 4;
};

/// A contact that began in a step: the two colliders, at least one of them a trigger.
struct TriggerContact {
    Ref<BoxCollider> first;
    Ref<BoxCollider> second;
};

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    virtual ~PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Registers a collider (enabled, object active). Registering one twice does nothing.
    virtual void AddCollider(BoxCollider& collider) = 0;
    /// Unregisters it and forgets every contact it was part of, so registering it again while
    /// it overlaps something counts as a new contact. Unknown colliders are ignored.
    virtual void RemoveCollider(BoxCollider& collider) = 0;
    /// Registers a body: the colliders on the body's own object move with it from then on.
    virtual void AddBody(RigidBody& body) = 0;
    /// Unregisters a body; its colliders become static ones.
    virtual void RemoveBody(RigidBody& body) = 0;

    /// Current settings.
    virtual const PhysicsSettings& Settings() const = 0;
    /// Replaces the settings; bodies at rest wake up to feel the change.
    virtual void SetSettings(const PhysicsSettings& settings) = 0;
    /// Number of registered colliders and bodies (tools and tests).
    virtual std::size_t ColliderCount() const = 0;
    virtual std::size_t BodyCount() const = 0;

    /// Advances the world by `dt_sec` (the fixed step, > 0), then delivers the trigger
    /// contacts that began.
    void Step(float dt_sec);

protected:
    /// Moves the bodies by `dt_sec` and appends the trigger contacts that began to `begun`
    /// (the same pair at most once). No component hook may run in here.
    virtual void Simulate(float dt_sec, std::vector<TriggerContact>& begun) = 0;

private:
    std::vector<TriggerContact> begun_;
};

}  // namespace engine
