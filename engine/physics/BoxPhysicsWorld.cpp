#include "engine/physics/BoxPhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A body whose bottom was at most this far below a box's top at the start of a step counts as
// coming from above: rounding in the transforms must not turn a floor into a wall.
constexpr float kSlop = 1e-3F;
// Surfaces facing up at least this much (cosine of the angle to straight up) are floors.
constexpr float kFloorNormalY = 0.7F;
// Share of its turning speed per second a body loses while it stands on a floor.
constexpr float kFloorSpinLoss = 8.0F;

PhysicsSettings Checked(PhysicsSettings s) {
    s.friction = std::max(s.friction, 0.0F);
    s.sleep_speed = std::max(s.sleep_speed, 0.0F);
    s.sleep_time_sec = std::max(s.sleep_time_sec, 0.0F);
    s.solver_passes = std::max(s.solver_passes, 1);
    return s;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (static_cast<std::uint64_t>(a) << 32U) | b
                 : (static_cast<std::uint64_t>(b) << 32U) | a;
}

// Where `cur` (whose body started the step with its box between `start_bottom` and
// `start_top`) must go to leave the static box `s`: a unit direction and a distance.
bool FindContact(const WorldBox& cur, float start_bottom, float start_top, const WorldBox& s,
                 Vec3& dir, float& depth) {
    Vec3 side;
    float side_depth = 0.0F;
    if (!HorizontalPenetration(cur, s, side, side_depth)) {
        return false;
    }
    const float up = s.Top() - cur.Bottom();
    const float down = cur.Top() - s.Bottom();
    // Came down onto it: the top holds the body, also when the step carried it right through.
    if (start_bottom >= s.Top() - kSlop) {
        if (up <= 0.0F) {
            return false;
        }
        dir = Vec3(0.0F, 1.0F, 0.0F);
        depth = up;
        return true;
    }
    if (up <= 0.0F || down <= 0.0F) {
        return false;
    }
    if (start_top <= s.Bottom() + kSlop) {
        dir = Vec3(0.0F, -1.0F, 0.0F);
        depth = down;
        return true;
    }
    // From the side, or already inside: the shortest way out.
    dir = side;
    depth = side_depth;
    if (up < depth) {
        dir = Vec3(0.0F, 1.0F, 0.0F);
        depth = up;
    }
    if (down < depth) {
        dir = Vec3(0.0F, -1.0F, 0.0F);
        depth = down;
    }
    return true;
}

// Stops the motion into a surface with outward normal `n` (no bounce) and lets friction take
// speed along it in proportion to the speed stopped.
void Respond(Vec3& v, const Vec3& n, float friction) {
    const float vn = glm::dot(v, n);
    if (vn >= 0.0F) {
        return;
    }
    v -= vn * n;
    const float speed = glm::length(v);
    const float drop = friction * -vn;
    v = speed <= drop ? Vec3(0.0F) : v * (1.0F - drop / speed);
}

// Sweep helpers over boxes sorted by their lowest x (ties by registration number).
template <class Entry>
bool Before(const Entry& a, const Entry& b) {
    return a.min.x != b.min.x ? a.min.x < b.min.x : a.id < b.id;
}

template <class Entry>
bool OverlapYZ(const Entry& a, const Entry& b) {
    return a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Insertion sort: the entries come in last step's order, nearly sorted already.
template <class Entry>
void SortAlongX(std::vector<Entry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!Before(entries[i], entries[i - 1])) {
            continue;
        }
        const Entry moving = entries[i];
        std::size_t j = i;
        for (; j > 0 && Before(moving, entries[j - 1]); --j) {
            entries[j] = entries[j - 1];
        }
        entries[j] = moving;
    }
}

// Every pair within one sorted list whose boxes touch.
template <class Entry, class OnPair>
void SweepWithin(const std::vector<Entry>& e, OnPair on_pair) {
    for (std::size_t i = 0; i < e.size(); ++i) {
        for (std::size_t j = i + 1; j < e.size() && e[j].min.x <= e[i].max.x; ++j) {
            if (OverlapYZ(e[i], e[j])) {
                on_pair(e[i], e[j]);
            }
        }
    }
}

// Every pair of one box from `a` and one from `b` (both sorted) whose boxes touch, never
// looking at two boxes of the same list: many bodies crowded along x cost nothing here.
template <class Entry, class OnPair>
void SweepBetween(const std::vector<Entry>& a, const std::vector<Entry>& b, OnPair on_pair) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (Before(a[i], b[j])) {
            for (std::size_t k = j; k < b.size() && b[k].min.x <= a[i].max.x; ++k) {
                if (OverlapYZ(a[i], b[k])) {
                    on_pair(a[i], b[k]);
                }
            }
            ++i;
        } else {
            for (std::size_t k = i; k < a.size() && a[k].min.x <= b[j].max.x; ++k) {
                if (OverlapYZ(a[k], b[j])) {
                    on_pair(a[k], b[j]);
                }
            }
            ++j;
        }
    }
}

}  // namespace

BoxPhysicsWorld::BoxPhysicsWorld(const PhysicsSettings& settings) : settings_(Checked(settings)) {}

void BoxPhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    settings_ = Checked(settings);
    wake_all_ = true;
}

void BoxPhysicsWorld::AddCollider(BoxCollider& collider) {
    for (const ColliderSlot& s : colliders_) {
        if (s.collider == &collider) {
            return;
        }
    }
    ColliderSlot slot;
    slot.collider = &collider;
    slot.id = next_id_++;
    order_.push_back(static_cast<std::uint32_t>(colliders_.size()));
    colliders_.push_back(slot);
    links_dirty_ = true;
}

void BoxPhysicsWorld::RemoveCollider(BoxCollider& collider) {
    // Erasing keeps the registration order; its pairs go with its id, which is never reused.
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const ColliderSlot& s) { return s.collider == &collider; });
    if (it == colliders_.end()) {
        return;
    }
    const auto gone = static_cast<std::uint32_t>(it - colliders_.begin());
    colliders_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), gone));
    for (std::uint32_t& slot : order_) {
        slot -= slot > gone ? 1U : 0U;
    }
    links_dirty_ = true;
}

void BoxPhysicsWorld::AddBody(RigidBody& body) {
    for (const BodySlot& s : bodies_) {
        if (s.body == &body) {
            return;
        }
    }
    BodySlot slot;
    slot.body = &body;
    bodies_.push_back(std::move(slot));
    body.Motion().was_kinematic = false;
    body.WakeUp();
    links_dirty_ = true;
}

void BoxPhysicsWorld::RemoveBody(RigidBody& body) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const BodySlot& s) { return s.body == &body; });
    if (it != bodies_.end()) {
        bodies_.erase(it);
        links_dirty_ = true;
    }
}

bool BoxPhysicsWorld::IsStaticSolid(const ColliderSlot& s) const {
    return s.body == kNoBody && !s.trigger;
}

bool BoxPhysicsWorld::IsMovingSolid(const ColliderSlot& s) const {
    return s.body != kNoBody && !s.trigger && bodies_[s.body].moving;
}

void BoxPhysicsWorld::RebuildLinks() {
    links_dirty_ = false;
    std::unordered_map<const SceneObject*, std::size_t> by_object;
    by_object.reserve(bodies_.size());
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i].colliders.clear();
        by_object.emplace(&bodies_[i].body->Object(), i);  // the first body of an object wins
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        auto it = by_object.find(&colliders_[i].collider->Object());
        colliders_[i].body = it == by_object.end() ? kNoBody : it->second;
        if (it != by_object.end()) {
            bodies_[it->second].colliders.push_back(i);
        }
    }
    for (BodySlot& b : bodies_) {
        // A body that lost a collider may have lost what it stood on.
        if (b.colliders.size() != b.last_collider_count) {
            b.last_collider_count = b.colliders.size();
            b.body->WakeUp();
        }
    }
}

void BoxPhysicsWorld::ReadBoxes() {
    ids_scratch_.clear();
    for (ColliderSlot& s : colliders_) {
        s.box = s.collider->GetWorldBox();
        s.trigger = s.collider->IsTrigger;
        if (IsStaticSolid(s)) {
            ids_scratch_.push_back(s.id);
            if (!s.fresh && s.box != s.last_box) {
                wake_all_ = true;
            }
        }
    }
    // Static solids that came, went or turned into triggers change what bodies stand on.
    if (ids_scratch_ != static_solid_ids_) {
        static_solid_ids_.swap(ids_scratch_);
        wake_all_ = true;
    }
    if (wake_all_) {
        wake_all_ = false;
        for (BodySlot& b : bodies_) {
            b.body->WakeUp();
        }
    }
}

void BoxPhysicsWorld::MoveBody(BodySlot& slot, float dt) {
    RigidBody& rb = *slot.body;
    BodyMotion& m = rb.Motion();
    Transform& t = rb.GetTransform();
    slot.moving = false;
    slot.supported = false;
    if (rb.IsKinematic) {
        m = BodyMotion{};
        m.was_kinematic = true;
        return;
    }
    if (m.was_kinematic) {
        m.was_kinematic = false;
        rb.WakeUp();
    }
    if (m.resting) {
        bool disturbed = t.Position() != m.rest_position || t.Rotation() != m.rest_rotation;
        for (std::size_t ci : slot.colliders) {
            const ColliderSlot& c = colliders_[ci];
            disturbed = disturbed || c.fresh || c.box != c.last_box;
        }
        if (!disturbed) {
            m.pending_acceleration = Vec3(0.0F);
            slot.supported = true;
            return;
        }
        rb.WakeUp();
    }

    Vec3 accel = m.pending_acceleration;
    if (rb.UseGravity) {
        accel += settings_.gravity;
    }
    m.pending_acceleration = Vec3(0.0F);
    m.velocity += accel * dt;
    m.velocity *= 1.0F / (1.0F + std::max(rb.LinearDamping, 0.0F) * dt);
    m.angular_velocity *= 1.0F / (1.0F + std::max(rb.AngularDamping, 0.0F) * dt);

    Vec3 p = t.Position();
    Quat q = t.Rotation();
    p += m.velocity * dt;
    if (glm::dot(m.angular_velocity, m.angular_velocity) > 0.0F) {
        q = glm::normalize(q + (Quat(0.0F, m.angular_velocity) * q) * (0.5F * dt));
    }
    for (std::size_t ci : slot.colliders) {
        colliders_[ci].start_box = colliders_[ci].box;
    }
    t.SetPositionAndRotation(p, q);
    for (std::size_t ci : slot.colliders) {
        colliders_[ci].box = colliders_[ci].collider->GetWorldBox();
    }
    slot.moving = true;
}

void BoxPhysicsWorld::ResolveContacts() {
    sweep_a_.clear();
    sweep_b_.clear();
    for (std::uint32_t i : order_) {
        const ColliderSlot& s = colliders_[i];
        if (IsStaticSolid(s)) {
            sweep_a_.push_back({s.box.AabbMin(), s.box.AabbMax(), s.id, i, true, false, nullptr});
        } else if (IsMovingSolid(s)) {
            // The whole way of the step, so that a fast fall cannot skip a floor.
            const Vec3 lo = glm::min(s.box.AabbMin(), s.start_box.AabbMin());
            const Vec3 hi = glm::max(s.box.AabbMax(), s.start_box.AabbMax());
            sweep_b_.push_back({lo, hi, s.id, i, false, true, nullptr});
        }
    }
    SortAlongX(sweep_a_);
    SortAlongX(sweep_b_);
    candidates_.clear();
    SweepBetween(sweep_a_, sweep_b_, [this](const SweepEntry& fixed, const SweepEntry& mover) {
        candidates_.push_back({colliders_[mover.slot].body, mover.slot, fixed.slot});
    });
    // Each body meets its boxes in registration order, whatever the sweep found first.
    std::sort(candidates_.begin(), candidates_.end(),
              [this](const Candidate& x, const Candidate& y) {
                  if (x.body != y.body) {
                      return x.body < y.body;
                  }
                  if (x.collider != y.collider) {
                      return x.collider < y.collider;
                  }
                  return colliders_[x.other].id < colliders_[y.other].id;
              });
    const Candidate* next = candidates_.data();
    const Candidate* end = next + candidates_.size();
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const Candidate* first = next;
        while (next != end && next->body == b) {
            ++next;
        }
        if (bodies_[b].moving && first != next) {
            bodies_[b].supported = ResolveBody(bodies_[b], first, next);
        }
    }
}

bool BoxPhysicsWorld::ResolveBody(BodySlot& slot, const Candidate* first, const Candidate* last) {
    BodyMotion& m = slot.body->Motion();
    Vec3 correction(0.0F);
    bool supported = false;
    for (int pass = 0; pass < settings_.solver_passes; ++pass) {
        bool pushed = false;
        for (const Candidate* c = first; c != last; ++c) {
            const ColliderSlot& mine = colliders_[c->collider];
            WorldBox cur = mine.box;
            cur.center += correction;
            Vec3 dir;
            float depth = 0.0F;
            if (!FindContact(cur, mine.start_box.Bottom(), mine.start_box.Top(),
                             colliders_[c->other].box, dir, depth)) {
                continue;
            }
            correction += dir * depth;
            pushed = true;
            Respond(m.velocity, dir, settings_.friction);
            supported = supported || dir.y >= kFloorNormalY;
        }
        if (!pushed) {
            break;
        }
    }
    if (correction != Vec3(0.0F)) {
        Transform& t = slot.body->GetTransform();
        t.SetPosition(t.Position() + correction);
        for (std::size_t ci : slot.colliders) {
            colliders_[ci].box.center += correction;
        }
    }
    return supported;
}

void BoxPhysicsWorld::Settle(BodySlot& slot, float dt) {
    RigidBody& rb = *slot.body;
    BodyMotion& m = rb.Motion();
    m.supported = slot.supported;
    if (!slot.moving) {
        return;
    }
    if (!slot.supported) {
        m.slow_sec = 0.0F;
        return;
    }
    m.angular_velocity *= std::max(0.0F, 1.0F - kFloorSpinLoss * dt);
    const float limit = settings_.sleep_speed;
    if (glm::length(m.velocity) >= limit || glm::length(m.angular_velocity) >= limit) {
        m.slow_sec = 0.0F;
        return;
    }
    m.slow_sec += dt;
    if (m.slow_sec >= settings_.sleep_time_sec) {
        m.resting = true;
        m.velocity = Vec3(0.0F);
        m.angular_velocity = Vec3(0.0F);
        m.rest_position = rb.GetTransform().Position();
        m.rest_rotation = rb.GetTransform().Rotation();
    }
}

void BoxPhysicsWorld::FindTriggerContacts(std::vector<TriggerContact>& begun) {
    // Triggers against each other and against the rest: two solid boxes never make a pair.
    sweep_a_.clear();
    sweep_b_.clear();
    for (std::uint32_t i : order_) {
        const ColliderSlot& s = colliders_[i];
        (s.trigger ? sweep_a_ : sweep_b_)
            .push_back({s.box.AabbMin(), s.box.AabbMax(), s.id, i, s.trigger, s.body != kNoBody,
                        &s.collider->Object()});
    }
    SortAlongX(sweep_a_);
    SortAlongX(sweep_b_);
    overlaps_.clear();
    auto test = [this](const SweepEntry& a, const SweepEntry& b) {
        if ((!a.body && !b.body) || a.object == b.object) {
            return;
        }
        if (Overlaps(colliders_[a.slot].box, colliders_[b.slot].box)) {
            overlaps_.push_back(a.id < b.id ? Overlap{PairKey(a.id, b.id), a.slot, b.slot}
                                            : Overlap{PairKey(a.id, b.id), b.slot, a.slot});
        }
    };
    SweepWithin(sweep_a_, test);
    SweepBetween(sweep_a_, sweep_b_, test);
    // Both lists are sorted: merged, they are the order for the next step.
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::uint32_t& slot : order_) {
        const bool from_a =
            j == sweep_b_.size() || (i < sweep_a_.size() && Before(sweep_a_[i], sweep_b_[j]));
        slot = from_a ? sweep_a_[i++].slot : sweep_b_[j++].slot;
    }
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Overlap& p, const Overlap& q) { return p.key < q.key; });
    // New pairs are those missing from the last step's sorted list.
    keys_scratch_.clear();
    auto old = touching_.begin();
    for (const Overlap& o : overlaps_) {
        while (old != touching_.end() && *old < o.key) {
            ++old;
        }
        if (old == touching_.end() || *old != o.key) {
            begun.push_back({colliders_[o.a].collider, colliders_[o.b].collider});
        }
        keys_scratch_.push_back(o.key);
    }
    touching_.swap(keys_scratch_);
}

void BoxPhysicsWorld::Simulate(float dt_sec, std::vector<TriggerContact>& begun) {
    if (!(dt_sec > 0.0F)) {
        return;
    }
    if (links_dirty_) {
        RebuildLinks();
    }
    ReadBoxes();
    for (BodySlot& b : bodies_) {
        MoveBody(b, dt_sec);
    }
    ResolveContacts();
    for (BodySlot& b : bodies_) {
        Settle(b, dt_sec);
    }
    FindTriggerContacts(begun);
    for (ColliderSlot& s : colliders_) {
        s.last_box = s.box;
        s.fresh = false;
    }
}

}  // namespace engine
