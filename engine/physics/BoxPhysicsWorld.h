#pragma once
/// Our own physics world: boxes turned about the vertical axis, bodies that collide with
/// static boxes only, trigger contacts between any boxes. See `PhysicsWorld.h` for the seam,
/// `BoxCollider.h` and `RigidBody.h` for the rules a game sees.
///
/// One step, in order: read every collider's box from its transform (a static box that moved,
/// appeared or went away wakes the bodies at rest); move the bodies that are awake (gravity,
/// pushes, damping, turning); push each out of the static solid boxes it entered, stopping its
/// motion into them and applying friction along them; let slow bodies on a floor come to rest;
/// then find the trigger overlaps and report those that were not there in the last step.
///
/// Both searches for touching boxes keep the colliders sorted along x (from the last step, so
/// sorting again costs about one pass) and sweep: static boxes against moving bodies, triggers
/// against everything. Boxes of the same kind are never paired, so a crowd of bodies costs
/// nothing among itself; the cost grows with the number of triggers and static boxes sharing
/// an x range with each body. Everything runs in registration order, so the same inputs give
/// the same results.
///
/// Limits: a body moving sideways by more than its width plus a wall's thickness in one step
/// can pass through the wall (falling onto a floor is caught however fast); bodies do not turn
/// from contacts (their turning speed only dies away while they stand on a floor).

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldBox.h"

namespace engine {

class SceneObject;

class BoxPhysicsWorld final : public PhysicsWorld {
public:
    explicit BoxPhysicsWorld(const PhysicsSettings& settings = {});

    void AddCollider(BoxCollider& collider) override;
    void RemoveCollider(BoxCollider& collider) override;
    void AddBody(RigidBody& body) override;
    void RemoveBody(RigidBody& body) override;
    const PhysicsSettings& Settings() const override { return settings_; }
    void SetSettings(const PhysicsSettings& settings) override;
    std::size_t ColliderCount() const override { return colliders_.size(); }
    std::size_t BodyCount() const override { return bodies_.size(); }

protected:
    void Simulate(float dt_sec, std::vector<TriggerContact>& begun) override;

private:
    static constexpr std::size_t kNoBody = static_cast<std::size_t>(-1);

    struct ColliderSlot {
        BoxCollider* collider = nullptr;
        std::uint32_t id = 0;        // registration number: orders and names pairs
        std::size_t body = kNoBody;  // index into bodies_, or static
        WorldBox box;                // this step's box
        WorldBox last_box;           // the box at the end of the last step
        WorldBox start_box;          // a moving body's box before this step's move
        bool fresh = true;           // registered since the last step
        bool trigger = false;        // its `IsTrigger` as read in this step
    };
    struct BodySlot {
        RigidBody* body = nullptr;
        std::vector<std::size_t> colliders;  // indices into colliders_
        std::size_t last_collider_count = 0;
        bool moving = false;     // moved by this step
        bool supported = false;  // stood on a floor in this step
    };
    /// One box in a sweep along x, with what the pair tests need so that they stay in cache.
    struct SweepEntry {
        Vec3 min;
        Vec3 max;
        std::uint32_t id;
        std::uint32_t slot;
        bool flag;  // trigger sweep: a trigger; contact sweep: a static box
        bool body;  // belongs to a body
        const SceneObject* object;
    };
    /// A pair of colliders, by slot, that may touch.
    struct Candidate {
        std::size_t body;
        std::size_t collider;
        std::size_t other;
    };
    struct Overlap {
        std::uint64_t key;
        std::size_t a;
        std::size_t b;
    };

    bool IsStaticSolid(const ColliderSlot& s) const;
    bool IsMovingSolid(const ColliderSlot& s) const;
    void RebuildLinks();
    void ReadBoxes();
    void MoveBody(BodySlot& slot, float dt);
    void ResolveContacts();
    bool ResolveBody(BodySlot& slot, const Candidate* first, const Candidate* last);
    void Settle(BodySlot& slot, float dt);
    void FindTriggerContacts(std::vector<TriggerContact>& begun);

    PhysicsSettings settings_;
    std::vector<ColliderSlot> colliders_;
    std::vector<BodySlot> bodies_;
    std::uint32_t next_id_ = 1;
    bool links_dirty_ = true;
    bool wake_all_ = false;
    std::vector<std::uint32_t> static_solid_ids_;  // to see static colliders come and go
    std::vector<std::uint64_t> touching_;          // trigger overlaps of the last step, sorted
    // Collider slots sorted along x as of the last step: boxes move little between steps, so
    // sorting again from this order costs about one pass.
    std::vector<std::uint32_t> order_;

    // Scratch space kept between steps.
    std::vector<SweepEntry> sweep_a_;
    std::vector<SweepEntry> sweep_b_;
    std::vector<Candidate> candidates_;
    std::vector<Overlap> overlaps_;
    std::vector<std::uint32_t> ids_scratch_;
    std::vector<std::uint64_t> keys_scratch_;
};

}  // namespace engine
