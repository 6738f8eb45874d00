/*
 * Keeps the navigation mesh, the crowd on it and the attached agents in step. A build drops the
 * old crowd and mesh, makes new ones and puts the agents back, planning their destinations again.
 * Step first takes in outside changes (agents waiting for a place, moved objects, new parameters),
 * then advances the crowd and writes positions and headings to the transforms. An agent is in the
 * crowd while its slot is 0 or more; otherwise its placement value tells why not. While a geometry
 * change is pending, agents are not placed until the next build.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string PointCm(const Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buf;
}

// SyncParams compares this copy with the last one sent, so a parameter left out here would never
// reach the crowd when it changes.
NavAgentParams ParamsOf(const NavAgent& a) {
    return NavAgentParams{.radius = a.Radius,
                          .height = a.Height,
                          .max_speed = a.Speed,
                          .max_acceleration = a.Acceleration,
                          .avoid_others = a.AvoidOthers};
}

// Moves made by the agent itself come back through float transforms: allow for rounding.
constexpr float kMovedEpsilon = 1e-3F;

}  // namespace

NavigationSystem::NavigationSystem(const NavigationSettings& settings) : settings_(settings) {}

NavigationSystem::~NavigationSystem() {
    // Agents still attached lose their slot numbers, which refer to a crowd that goes with this
    // object.
    for (NavAgent* a : agents_) {
        a->slot_ = -1;
        a->placement_ = NavAgentPlacement::Inactive;
    }
}

// ---------------------------------------------------------------- areas

int NavigationSystem::AreaIndex(std::string_view name) {
    const int index = areas_.Find(name);
    if (index < 0) {
        Log::Warning("Navigation: no area is named '" + std::string(name) + "'");
    }
    return index;
}

std::uint32_t NavigationSystem::AreaMask(std::string_view name) {
    const int index = AreaIndex(name);
    // Index 3 gives mask 8. An unknown name gives 0, which matches no area, so a misspelt name
    // finds nothing instead of everything.
    return index < 0 ? 0U : (1U << static_cast<unsigned>(index));
}

int NavigationSystem::DefineArea(std::string_view name) {
    const int index = areas_.Define(name);
    if (index < 0) {
        Log::Error("Navigation: cannot define the area '" + std::string(name) + "': all " +
                   std::to_string(NavAreaTable::kMaxAreas) + " areas are in use");
    }
    return index;
}

// ---------------------------------------------------------------- mesh

bool NavigationSystem::Build(const World& world, std::string_view level) {
    std::vector<NavBox> boxes;
    for (const NavGeometry* g : world.FindAll<NavGeometry>()) {
        if (!g->IsActiveAndEnabled() || g->IsBeingDestroyed()) {
            continue;
        }
        int area = 1;
        if (g->Kind == NavGeometryKind::Ground) {
            // With a full table DefineArea returns -1 and the ground falls back to area 0 instead
            // of leaving a hole in the mesh. Buildings keep the 1 set above, the index the builder
            // uses for roofs.
            area = std::max(DefineArea(g->Area), 0);
        }
        boxes.push_back(g->ToBox(area));
    }
    // The other overload still runs with no boxes: it clears the change flag and removes the
    // previous level's mesh and crowd.
    if (boxes.empty()) {
        // A level without geometry (a menu) simply has no mesh; agents there are worth a word.
        Build(std::span<const NavBox>(), level);
        if (!agents_.empty()) {
            Log::Warning("Navigation: level '" + std::string(level) + "' has no static geometry; " +
                         std::to_string(agents_.size()) + " agent(s) wait for a navigation mesh");
        }
        return false;
    }
    return Build(boxes, level);
}

bool NavigationSystem::Build(std::span<const NavBox> boxes, std::string_view level) {
    // Cleared first because Place refuses to work while it is set. It also means that PrepareFrame
    // does not repeat a failed build until the flag is set again.
    geometry_changed_ = false;
    level_ = std::string(level);
    // Slots belong to the old crowd: everyone leaves it before it goes.
    for (NavAgent* a : agents_) {
        a->slot_ = -1;
        a->placement_ = NavAgentPlacement::WaitingForMesh;
    }
    // The crowd works on the mesh's Detour objects, so it has to go before the mesh.
    crowd_.reset();
    mesh_.reset();
    if (boxes.empty()) {
        return false;
    }
    // Counted even when the build fails, so two meshes do not share a version and Follow can
    // refuse a path made on an older one.
    ++builds_;
    std::string error;
    mesh_ = NavMeshBuilder::Build(boxes, settings_.build, builds_, error);
    if (!mesh_) {
        int buildings = 0;
        for (const NavBox& b : boxes) {
            buildings += b.kind == NavGeometryKind::Building ? 1 : 0;
        }
        Log::Error("Navigation mesh of level '" + level_ + "': " + error + " (" +
                   std::to_string(boxes.size() - static_cast<std::size_t>(buildings)) +
                   " ground piece(s), " + std::to_string(buildings) + " building(s))");
        return false;
    }
    crowd_ =
        std::make_unique<NavCrowd>(*mesh_, settings_.crowd_capacity, settings_.max_agent_radius);
    // The mesh alone still serves SamplePosition and CalculatePath, so the result is true. Agents
    // stay WaitingForMesh, as Place needs a crowd.
    if (!crowd_->IsValid()) {
        Log::Error("Navigation crowd of level '" + level_ + "' could not be set up (capacity " +
                   std::to_string(settings_.crowd_capacity) + ")");
        crowd_.reset();
        return true;
    }
    // Walks a copy, so a change to `agents_` during placement cannot upset the loop.
    const std::vector<NavAgent*> agents = agents_;
    for (NavAgent* a : agents) {
        // Polygon ids of an old path mean nothing on the new mesh, so only the destination is
        // carried over and the path is planned from the new place. A requested velocity is handed
        // on inside Place.
        const bool had_destination = a->has_destination_;
        const Vec3 destination = a->destination_;
        if (Place(*a, a->GetTransform().Position()) && had_destination) {
            NavPath path;
            if (!PathFor(*a, destination, path) || !Follow(*a, path)) {
                a->has_destination_ = false;
                a->path_status_ = NavPathStatus::Invalid;
            }
        }
    }
    return true;
}

void NavigationSystem::PrepareFrame(const World& world) {
    // Several changes since the last call cost a single build.
    if (!geometry_changed_) {
        return;
    }
    const std::string& name = world.CurrentScene().Name();
    Build(world, name.empty() ? std::string_view("(unnamed scene)") : std::string_view(name));
}

// ---------------------------------------------------------------- queries

bool NavigationSystem::SamplePosition(const Vec3& point, float max_distance,
                                      std::uint32_t area_mask, NavHit* hit) const {
    NavHit h;
    const bool found = mesh_ != nullptr && mesh_->SamplePosition(point, max_distance, area_mask, h);
    // Written on a miss and without a mesh too, so the caller does not read a stale hit.
    if (hit != nullptr) {
        *hit = h;
    }
    return found;
}

bool NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to, std::uint32_t area_mask,
                                     NavPath& path) const {
    if (mesh_ == nullptr) {
        // Replaces the whole path, so corners of an earlier result do not survive.
        path = NavPath{.status = NavPathStatus::Invalid};
        return false;
    }
    return mesh_->FindPath(from, 0, settings_.placement_half_extents, to,
                           settings_.goal_half_extents, area_mask, path);
}

int NavigationSystem::CrowdCount() const {
    return crowd_ != nullptr ? crowd_->Count() : 0;
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Attach(NavAgent& agent) {
    // Attaching twice keeps one entry. The agent stays listed even when Place fails, which is how
    // a later build or RetryWaiting finds it.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
    agent.ClearCommands();
    Place(agent, agent.GetTransform().Position());
}

void NavigationSystem::Detach(NavAgent& agent) {
    // Runs while the slot is still known; otherwise the crowd would keep an entry that no agent
    // refers to.
    Unplace(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.placement_ = NavAgentPlacement::Inactive;
    agent.ClearCommands();
}

bool NavigationSystem::Place(NavAgent& agent, const Vec3& position) {
    // Recorded whatever the outcome. RetryWaiting tries an OffMesh agent again only once it has
    // left this spot, so the search and its warning are not repeated each step.
    agent.failed_position_ = position;
    // Pending geometry counts as no mesh: the coming build would take the slot away and places the
    // agent itself.
    if (mesh_ == nullptr || crowd_ == nullptr || geometry_changed_) {
        agent.placement_ = NavAgentPlacement::WaitingForMesh;
        return false;
    }
    std::uint32_t polygon = 0;
    Vec3 snapped{0.0F};
    bool off_mesh =
        !mesh_->Nearest(position, settings_.placement_half_extents, kAllAreas, polygon, snapped);
    int slot = -1;
    if (!off_mesh) {
        // Add can also report the spot as off the mesh through its last argument. That is checked
        // before the slot, so a negative slot further down means a full crowd.
        slot = crowd_->Add(snapped, ParamsOf(agent), off_mesh);
    }
    if (off_mesh) {
        agent.placement_ = NavAgentPlacement::OffMesh;
        Log::Warning("Navigation agent '" + agent.Object().Path() + "' at " + PointCm(position) +
                     " is not on the navigation mesh of level '" + level_ +
                     "': kept out of the crowd");
        return false;
    }
    if (slot < 0) {
        // Warns only on entering this state; a retry comes through here still marked CrowdFull.
        if (agent.placement_ != NavAgentPlacement::CrowdFull) {
            Log::Warning("Navigation crowd is full (" + std::to_string(crowd_->Capacity()) +
                         " agents): agent '" + agent.Object().Path() + "' waits for a place");
        }
        agent.placement_ = NavAgentPlacement::CrowdFull;
        return false;
    }
    agent.slot_ = slot;
    agent.placement_ = NavAgentPlacement::OnMesh;
    // Notes what the crowd has been told so far. If the agent has a destination, this differs from
    // false and the next SyncParams sends the following state.
    agent.applied_following_ = false;
    agent.applied_params_ = ParamsOf(agent);
    agent.GetTransform().SetPosition(snapped);
    // Read back and not copied from `snapped`: the transform may round, and Step takes a
    // difference above 1 mm for a move made by someone else.
    agent.synced_position_ = agent.GetTransform().Position();
    if (agent.has_velocity_) {
        crowd_->RequestVelocity(slot, agent.velocity_request_);
    }
    return true;
}

// Leaves `placement_` to the caller, and may be called for an agent without a slot.
void NavigationSystem::Unplace(NavAgent& agent) {
    if (agent.slot_ >= 0 && crowd_ != nullptr) {
        crowd_->Remove(agent.slot_);
    }
    agent.slot_ = -1;
}

bool NavigationSystem::PathFor(const NavAgent& agent, const Vec3& target, NavPath& path) const {
    if (mesh_ == nullptr || crowd_ == nullptr || agent.slot_ < 0) {
        path = NavPath{.status = NavPathStatus::Invalid};
        return false;
    }
    // Starts on the polygon the crowd has the agent on, where a search by position could pick
    // another surface close above or below.
    return mesh_->FindPath(crowd_->Position(agent.slot_), crowd_->Polygon(agent.slot_),
                           settings_.placement_half_extents, target, settings_.goal_half_extents,
                           kAllAreas, path);
}

bool NavigationSystem::Follow(NavAgent& agent, const NavPath& path) {
    // Ids from another build could name different polygons, so the version is compared before the
    // crowd sees the path.
    if (crowd_ == nullptr || agent.slot_ < 0 || mesh_ == nullptr ||
        path.mesh_version != mesh_->Version() ||
        (path.status != NavPathStatus::Complete && path.status != NavPathStatus::Partial)) {
        return false;
    }
    if (!crowd_->FollowPath(agent.slot_, path)) {
        // The agent moved on since the path was computed: plan again from where it stands.
        NavPath again;
        // The new plan must not be worse: a Complete path is not quietly replaced by a Partial
        // one, while a Partial path accepts either.
        if (!PathFor(agent, path.target, again) ||
            (path.status == NavPathStatus::Complete && again.status != NavPathStatus::Complete) ||
            !crowd_->FollowPath(agent.slot_, again)) {
            return false;
        }
    }
    // A destination replaces a requested velocity. These fields change only after the crowd has
    // accepted a path, so a refused one leaves them as they were. SyncParams comes last because it
    // reads `has_destination_`.
    agent.has_velocity_ = false;
    agent.has_destination_ = true;
    agent.destination_ = path.target;
    agent.path_status_ = path.status;
    SyncParams(agent);
    return true;
}

void NavigationSystem::SyncParams(NavAgent& agent) {
    const NavAgentParams params = ParamsOf(agent);
    // Sends only on a difference, so calling this each step costs little.
    if (agent.slot_ < 0 || crowd_ == nullptr ||
        (params == agent.applied_params_ && agent.has_destination_ == agent.applied_following_)) {
        return;
    }
    crowd_->SetParams(agent.slot_, params, agent.has_destination_);
    agent.applied_params_ = params;
    agent.applied_following_ = agent.has_destination_;
}

// Needs a crowd, which Step has checked. WaitingForMesh agents are left to Build; full-crowd ones
// are tried only when a place is free.
void NavigationSystem::RetryWaiting() {
    const std::vector<NavAgent*> agents = agents_;
    for (NavAgent* a : agents) {
        const Vec3 pos = a->GetTransform().Position();
        if (a->placement_ == NavAgentPlacement::CrowdFull && crowd_->Count() < crowd_->Capacity()) {
            Place(*a, pos);
        } else if (a->placement_ == NavAgentPlacement::OffMesh &&
                   glm::length(pos - a->failed_position_) > kMovedEpsilon) {
            Place(*a, pos);
        }
    }
}

void NavigationSystem::Step(float dt) {
    if (crowd_ == nullptr) {
        return;
    }
    RetryWaiting();
    // Has to come before the crowd advances, or WriteBack would overwrite a position set from
    // outside.
    for (NavAgent* a : agents_) {
        if (a->slot_ < 0) {
            continue;
        }
        const Vec3 pos = a->GetTransform().Position();
        if (glm::length(pos - a->synced_position_) > kMovedEpsilon) {
            // Someone moved the object: that is a warp.
            Unplace(*a);
            a->ClearCommands();
            Place(*a, pos);
            continue;
        }
        SyncParams(*a);
    }
    // A step of 0, a negative one or NaN ends here: placement and parameters are up to date, but
    // nobody moves.
    if (!(dt > 0.0F)) {
        return;
    }
    crowd_->Step(dt);
    for (NavAgent* a : agents_) {
        if (a->slot_ >= 0) {
            WriteBack(*a, dt);
        }
    }
}

void NavigationSystem::WriteBack(NavAgent& agent, float dt) {
    Transform& t = agent.GetTransform();
    // The object stays where the last good step left it. Storing that spot as the failed position
    // means a new try only after something moves it.
    if (!crowd_->IsOnMesh(agent.slot_)) {
        Log::Warning("Navigation agent '" + agent.Object().Path() + "' at " +
                     PointCm(t.Position()) + " lost the navigation mesh: kept out of the crowd");
        Unplace(agent);
        agent.placement_ = NavAgentPlacement::OffMesh;
        agent.failed_position_ = t.Position();
        agent.path_status_ = agent.has_destination_ ? NavPathStatus::Invalid : NavPathStatus::None;
        return;
    }
    t.SetPosition(crowd_->Position(agent.slot_));
    agent.synced_position_ = t.Position();
    const Vec3 v = crowd_->Velocity(agent.slot_);
    // The threshold is on the squared speed, so it is 1 mm/s; below that the direction is mostly
    // noise and would make the agent twitch.
    if (agent.UpdateRotation && v.x * v.x + v.z * v.z > 1e-6F) {
        const Vec3 f = t.Forward();
        // Yaw runs from +z towards +x: a forward of (0, 0, 1) is 0 degrees and (1, 0, 0) is 90.
        const float have = glm::degrees(std::atan2(f.x, f.z));
        const float want = glm::degrees(std::atan2(v.x, v.z));
        // Takes the short way round: from 170 to -170 the plain difference is -340, which becomes
        // 20. At 120 degrees per second and a step of 0.02 s the turn is cut to 2.4, giving 172.4.
        float diff = std::remainder(want - have, 360.0F);
        // A negative speed would put clamp's lower bound above its upper one, which is undefined,
        // so it counts as no turning.
        const float max_turn = std::max(agent.AngularSpeed, 0.0F) * dt;
        diff = std::clamp(diff, -max_turn, max_turn);
        // Builds the rotation from yaw alone, so pitch and roll become 0.
        t.SetRotation(QuatFromEulerDeg(Vec3(0.0F, have + diff, 0.0F)));
    }
    // Only the status changes; the destination is kept, so the next build plans a path to it
    // again.
    if (agent.has_destination_ && crowd_->Target(agent.slot_) == NavCrowdTarget::Failed) {
        agent.path_status_ = NavPathStatus::Invalid;
    }
}

}  // namespace engine
