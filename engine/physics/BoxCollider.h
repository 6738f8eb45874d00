#pragma once
/// A box collider: a solid box (ground, buildings, bodies) or a trigger volume.
///
/// The box is `Size` (metres, before the object's scale) around `Center` (local to the object),
/// turned with the object's heading (see `WorldBox.h`: tilts are left out). It takes part in
/// physics while the component is enabled and its object active in the hierarchy.
///
/// A collider belongs to the `RigidBody` on its own object, if there is an enabled one, and
/// moves with it; otherwise it is static: the world never moves it, though it follows its
/// transform when game code moves it. Bodies that are not kinematic stand on static solid
/// colliders and are pushed out of them; they pass through triggers and through the colliders
/// of other bodies.
///
/// Trigger contacts: when a trigger starts to overlap another collider and at least one of the
/// two belongs to a body (kinematic or not), every enabled component of both objects gets
/// `OnTriggerContact(other collider)` once, in the step the overlap begins; not again while they
/// overlap; again once they have been apart for a step and overlap anew. Two static colliders
/// never report a contact, nor do two colliders of the same object. Disabling a collider (or
/// deactivating its object) forgets its contacts: enabled again while still overlapping, it
/// reports the contact again in the next step.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/physics/WorldBox.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class BoxCollider : public Component {
    SCENE_COMPONENT(BoxCollider)
public:
    /// Centre of the box in the object's local space, metres.
    Vec3 Center{0.0F};
    /// Size of the box along the object's axes, metres, before the object's scale.
    Vec3 Size{1.0F};
    /// A trigger reports contacts and stops nothing.
    bool IsTrigger = false;

    static void Bind(auto& b) {
        b.Field("Center", &BoxCollider::Center)
            .Field("Size", &BoxCollider::Size)
            .Field("IsTrigger", &BoxCollider::IsTrigger);
    }

    /// The box in world space from the object's transform right now.
    WorldBox GetWorldBox() const;

    /// World centre and size of the box, and whether it takes part in physics.
    void DumpState(nlohmann::json& out) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    PhysicsWorld* physics_ = nullptr;  // where it is registered, while it is
};

}  // namespace engine
