#pragma once
// The waypoints of the current level and the random choice among them. One instance for the
// whole run; the level processor replaces its list at every start of play, and it must not be
// used before. With no waypoints at all (an invalid level, refused when it loads) the random
// choices give the origin.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

class CWayPoint;

class CMap {
public:
    /// The single instance, created on first use.
    static CMap& GetInstance();

    /// The current level's waypoints.
    std::vector<engine::Ref<CWayPoint>> WayPoints;

    /// Replaces the waypoint list (the level processor, at the start of play).
    void SetWayPoints(std::vector<engine::Ref<CWayPoint>> list);
    /// The number of waypoints.
    int GetWayPointCount() const;
    /// The position of a uniformly drawn waypoint whose index differs from
    /// `current_way_point_index`, which receives the drawn index. With one waypoint, that one.
    engine::Vec3 GetRandomWayPoint(int& current_way_point_index) const;
    /// The position of a uniformly drawn waypoint (any).
    engine::Vec3 GetRandomWayPointPos() const;

private:
    /// The position of waypoint `index`; the origin for an index out of range or a waypoint
    /// that is gone.
    engine::Vec3 PositionAt(int index) const;
};
