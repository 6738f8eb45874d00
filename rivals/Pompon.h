#pragma once
// A loose pompon spilled when the player's group takes a cheerleader from another group: it
// hops out of the figure when it appears and lies on the ground until the player's group
// collects it; one that falls off the map (below -10 m) goes back to the object pool.
//
// Sits on the pickup's root next to a non-kinematic `engine::RigidBody` and a solid
// `engine::BoxCollider` (the body the player's trigger touches).

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CPompon : public engine::Component {
    SCENE_COMPONENT(CPompon)
public:
    /// The rigid body on the same object (found on creation).
    engine::Ref<engine::RigidBody> Rigid;
    /// The box collider on the same object (found on creation); the collecting group switches
    /// it off.
    engine::Ref<engine::BoxCollider> Collider;

    /// The collider, valid for the current frame (nullptr = none).
    engine::BoxCollider* GetCollider() const { return Collider.Get(); }
    /// The rigid body, valid for the current frame (nullptr = none).
    engine::RigidBody* GetRigid() const { return Rigid.Get(); }

protected:
    /// Takes the body and the collider.
    void OnCreated() override;
    /// The hop: a push of 2 in a random direction, and the body no longer kinematic.
    void OnEnabled() override;
    /// Disposal below -10 m.
    void OnFrame() override;
};
