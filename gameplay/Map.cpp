#include "gameplay/Map.h"

#include <utility>

#include "gameplay/WayPoint.h"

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

engine::Vec3 CMap::GetRandomWayPoint(int& /*current_way_point_index*/) const {
    return engine::Vec3{0.0F};
}

engine::Vec3 CMap::GetRandomWayPointPos() const {
    return engine::Vec3{0.0F};
}
