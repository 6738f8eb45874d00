#include "engine/nav/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourPathQueue.h>

#include <algorithm>
#include <array>

#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

dtCrowdAgentParams ToDetour(const NavAgentParams& p, float max_radius, bool following_path) {
    dtCrowdAgentParams d{};
    d.radius = std::clamp(p.radius, 0.0F, max_radius);
    d.height = std::max(p.height, 0.01F);
    d.maxAcceleration = std::max(p.max_acceleration, 0.0F);
    d.maxSpeed = std::max(p.max_speed, 0.0F);
    // Neighbours and walls within 3 m of a 0.5 m figure: over half a second ahead at running
    // speed, which is all that avoidance looks at.
    d.collisionQueryRange = d.radius * 6.0F;
    d.pathOptimizationRange = d.radius * 30.0F;
    d.separationWeight = 2.0F;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A velocity request is followed exactly: avoidance would bend the player's steering.
    if (p.avoid_others && following_path) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    }
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int capacity, float max_agent_radius)
    : mesh_(mesh), capacity_(std::max(capacity, 1)), max_agent_radius_(max_agent_radius) {
    crowd_ = dtAllocCrowd();
    if (crowd_ == nullptr || !crowd_->init(capacity_, max_agent_radius_, mesh.DetourMesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Low-quality adaptive sampling (11 samples an agent): figures only need to step round each
    // other, and hundreds of them must stay cheap.
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5F;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &oa);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params, bool& off_mesh) {
    off_mesh = false;
    if (crowd_ == nullptr) {
        return -1;
    }
    const dtCrowdAgentParams d = ToDetour(params, max_agent_radius_, false);
    const int slot = crowd_->addAgent(&position.x, &d);
    if (slot < 0) {
        return -1;
    }
    // Detour keeps an agent it cannot place, in an invalid state: keep it out instead.
    if (crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(slot);
        off_mesh = true;
        return -1;
    }
    ++count_;
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (crowd_ != nullptr && slot >= 0 && crowd_->getAgent(slot)->active) {
        crowd_->removeAgent(slot);
        --count_;
    }
}

void NavCrowd::SetParams(int slot, const NavAgentParams& params, bool following_path) {
    const dtCrowdAgentParams d = ToDetour(params, max_agent_radius_, following_path);
    crowd_->updateAgentParameters(slot, &d);
}

void NavCrowd::RequestVelocity(int slot, const Vec3& velocity) {
    crowd_->requestMoveVelocity(slot, &velocity.x);
}

bool NavCrowd::FollowPath(int slot, const NavPath& path) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    if (ag == nullptr || !ag->active || path.polygons.empty()) {
        return false;
    }
    // The corridor must start where the agent stands: skip the polygons it already left.
    const dtPolyRef current = ag->corridor.getFirstPoly();
    const auto it = std::find(path.polygons.begin(), path.polygons.end(), current);
    if (it == path.polygons.end()) {
        return false;
    }
    const auto first = static_cast<std::size_t>(it - path.polygons.begin());
    const Vec3 end = path.End();
    // Set the corridor directly (as Detour does when its own path search ends): the path is
    // the one the caller checked, and following it starts this very step.
    ag->corridor.setCorridor(&end.x, &path.polygons[first],
                             static_cast<int>(path.polygons.size() - first));
    ag->boundary.reset();
    ag->partial = path.status == NavPathStatus::Partial;
    ag->targetRef = path.polygons.back();
    dtVcopy(ag->targetPos, &end.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0F;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    return true;
}

void NavCrowd::Stop(int slot) {
    crowd_->resetMoveTarget(slot);
}

void NavCrowd::Step(float dt) {
    if (crowd_ != nullptr && count_ > 0 && dt > 0.0F) {
        crowd_->update(dt, nullptr);
    }
}

Vec3 NavCrowd::Position(int slot) const {
    const float* p = crowd_->getAgent(slot)->npos;
    return {p[0], p[1], p[2]};
}

Vec3 NavCrowd::Velocity(int slot) const {
    const float* v = crowd_->getAgent(slot)->vel;
    return {v[0], v[1], v[2]};
}

std::uint32_t NavCrowd::Polygon(int slot) const {
    return crowd_->getAgent(slot)->corridor.getFirstPoly();
}

bool NavCrowd::IsOnMesh(int slot) const {
    const dtCrowdAgent* ag = crowd_->getAgent(slot);
    return ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

NavCrowdTarget NavCrowd::Target(int slot) const {
    switch (crowd_->getAgent(slot)->targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
            return NavCrowdTarget::None;
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavCrowdTarget::Failed;
        case DT_CROWDAGENT_TARGET_VALID:
            return NavCrowdTarget::Path;
        case DT_CROWDAGENT_TARGET_VELOCITY:
            return NavCrowdTarget::Velocity;
        default:
            return NavCrowdTarget::Planning;
    }
}

float NavCrowd::RemainingDistance(int slot) const {
    // findCorners only reads the corridor, but Detour declares it non-const.
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0.0F;
    }
    constexpr int kMaxCorners = 32;
    std::array<float, kMaxCorners * 3> corners{};
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> polys{};
    const int n = ag->corridor.findCorners(corners.data(), flags.data(), polys.data(), kMaxCorners,
                                           mesh_.DetourQuery(), crowd_->getFilter(0));
    float sum = 0.0F;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3U];
        sum += dtVdist(prev, c);
        prev = c;
    }
    // More corners than fit: the rest is at least the straight line to the end.
    if (n == kMaxCorners && (flags[kMaxCorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        sum += dtVdist(prev, ag->corridor.getTarget());
    }
    return sum;
}

}  // namespace engine
