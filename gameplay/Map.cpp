/*
 * Draws random waypoints for the level: an index comes from the runtime's random generator, and
 * `PositionAt` turns it into a position. `SetWayPoints` has to run first, since both random
 * choices draw from the stored list.
 */
#include "gameplay/Map.h"

#include <utility>

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "gameplay/WayPoint.h"

namespace {

int DrawIndex(int count) {
    return engine::Runtime::Current()->GetRandom().Range(0, count);
}

}  // namespace

CMap& CMap::GetInstance() {
    static CMap instance;
    return instance;
}

void CMap::SetWayPoints(std::vector<engine::Ref<CWayPoint>> list) {
    WayPoints = std::move(list);
}

int CMap::GetWayPointCount() const {
    return static_cast<int>(WayPoints.size());
}

engine::Vec3 CMap::PositionAt(int index) const {
    if (index < 0 || index >= GetWayPointCount()) {
        return engine::Vec3(0.0F);
    }
    const CWayPoint* way_point = WayPoints[static_cast<std::size_t>(index)].Get();
    return way_point != nullptr ? way_point->GetPosition() : engine::Vec3(0.0F);
}

engine::Vec3 CMap::GetRandomWayPoint(int& current_way_point_index) const {
    const int count = GetWayPointCount();
    if (count == 0) {
        return engine::Vec3(0.0F);
    }
    if (count == 1) {
        // No other waypoint to choose: drawing until the index differs would never end.
        current_way_point_index = 0;
        return PositionAt(0);
    }
    // A draw equal to the current index is thrown away and repeated. With four waypoints and a
    // current index of 2, the result is 0, 1 or 3 with equal chance. A caller without a waypoint
    // can pass -1, which accepts the first draw.
    int drawn = DrawIndex(count);
    while (drawn == current_way_point_index) {
        drawn = DrawIndex(count);
    }
    current_way_point_index = drawn;
    return PositionAt(drawn);
}

engine::Vec3 CMap::GetRandomWayPointPos() const {
    const int count = GetWayPointCount();
    return count == 0 ? engine::Vec3(0.0F) : PositionAt(DrawIndex(count));
}
